// The floor plan's areas: which rooms each chapter uses, the badge over each
// of them, and the sound of the pointer entering a room button.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/truncate.h"
#include "framework/services/controls/base_control.h"
#include "game/core/profiles.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/sort_floor_plan.h"

namespace {

// Ties a room button to the stage whose results its badge shows. The same room can stand for
// different stages in different chapters.
struct SChapterArea {
  const char* room;
  int stage;  // within the chapter
};

// The areas of chapters 1 to 10, in the order their badges are made.
const std::vector<SChapterArea>& ChapterAreas(int chapter) {
  // Row 0 is chapter 1. Chapter 6 reads row 5: "room_9" shows stage 1 and "room_12" stage 2.
  static const std::vector<SChapterArea> kAreas[] = {
      {{"room_11", 1}},
      {{"room_13", 1}},
      {{"room_9", 1}},
      {{"room_13", 1}, {"room_9", 2}},
      {{"room_11", 1}, {"room_13", 2}},
      {{"room_9", 1}, {"room_12", 2}},
      {{"room_9", 1}, {"room_11", 2}},
      {{"room_13", 1}, {"room_12", 2}},
      {{"room_9", 1}, {"room_12", 2}},
      {{"room_9", 1}, {"room_13", 2}, {"room_11", 3}},
  };
  // Static because the function returns a reference; a local list would be gone before the
  // caller's loop used it. Chapters outside 1 to 10 get this empty list and so no badges.
  static const std::vector<SChapterArea> kNone;
  constexpr int kChapters = static_cast<int>(std::size(kAreas));
  return chapter >= 1 && chapter <= kChapters ? kAreas[chapter - 1] : kNone;
}

constexpr const char* kDoneBadge = "_bt_ok";
constexpr const char* kCounterBadge = "_bt_counter";
constexpr const char* kHelpersBadge = "_bt_helpers";
constexpr const char* kBadgeText = "_item_text";
constexpr const char* kBadgePart = "_over";
constexpr const char* kPlayMarker = "play_marker";
// The room buttons the hover sound looks at; 10 and 14 are not buttons.
constexpr int kFirstRoom = 9;
constexpr int kLastRoom = 14;

// Halves, in 64 bits: the rectangle comes from the layout.
int Middle(int a, int b) { return static_cast<int>((int64_t{a} + b) / 2); }

std::u16string Ratio(int part, int whole) {
  const std::string text = std::to_string(part) + "/" + std::to_string(whole);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

void CSortBluePrintScreen::ShowAreaRooms() {
  const int chapter = ZQ::TruncateToInt(GetCurrentPlayer().GetNumVar(PNV_CHAPTER));
  for (const SChapterArea& area : ChapterAreas(chapter)) ShowAreaRoom(area.room, area.stage);
}

// Picks one of three badges by checking money first, then items. A missing button, or no
// statistic, leaves the area without a badge.
void CSortBluePrintScreen::ShowAreaRoom(const std::string& room, int stage) {
  const ZQ::CControlHolder button = GetControl(room);
  if (!button || !m_statistic) return;
  const ZQ::CRect& rect = button->m_hitRect;
  // The badge is placed from the button's hit rectangle. With left 100 and right 201 the middle is
  // 150, and the badge stands at x 180.
  const float x = static_cast<float>(Middle(rect.left, rect.right) + kBadgeOffset);
  const float y = static_cast<float>(Middle(rect.top, rect.bottom) + kBadgeOffset);

  const float goal = m_statistic->GetMoneyGoal(stage);
  // A stage without money to find has goal 0, which its money of 0 would equal at once. The second
  // test keeps such a stage from counting as done, so its item counts decide the badge.
  if (m_statistic->GetMoney(stage) == goal && goal != 0.0f) {
    CreateBadge(kDoneBadge, {}, x, y);
    HideArea(room);
    return;
  }
  const int found = m_statistic->GetFoundCount(stage);
  const int required = m_statistic->GetRequiredCount(stage);
  // Items are still missing: 7 found of 12 shows "7/12", and the area stays open whether or not
  // time is left.
  if (found != required) {
    CreateBadge(kCounterBadge, Ratio(found, required), x, y);
    return;
  }
  CreateBadge(kHelpersBadge,
              Ratio(m_statistic->GetHelpersFound(stage), m_statistic->GetHelperCount(stage)), x, y);
  // Everything found and no time to look for the rest: nothing to do there.
  if (!HasChapterTimeLeft()) HideArea(room);
}

void CSortBluePrintScreen::CreateBadge(const char* path, const std::u16string& text, float x,
                                       float y) {
  const ZQ::IAnimationPtr badge = m_scene ? m_scene->CreateAnimation(path) : ZQ::IAnimationPtr();
  if (!badge) return;
  // The done badge passes an empty text, so its text object is left as the animation has it.
  if (!text.empty()) badge->SetObjectText(kBadgeText, text);
  badge->SetPosition({x, y});
  badge->Play(kBadgePart, 1, false);
}

// All names are built from the room: "room_9" hides "room_9" and "room_9_foto", then looks for the
// marker in "_item_room_9_play". Each part may be absent from the layout without stopping the
// others.
void CSortBluePrintScreen::HideArea(const std::string& room) {
  for (const std::string& name : {room, room + "_foto"}) {
    if (const ZQ::CControlHolder control = GetControl(name)) control->SetVisible(false);
  }
  const ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer> host(
      m_layout ? m_layout->FindObject("_item_" + room + "_play") : ZQ::THolder<ZQ::IDrawable>());
  if (!host) return;
  if (const ZQ::IAnimationPtr marker = host->GetSubstAnimationByName(kPlayMarker)) {
    marker->SetVisible(false);
  }
}

// Remembers the one room last entered, so the sound plays on entering and not in each frame the
// pointer stays. Leaving clears the name, and coming back sounds again. Going straight from room
// 11 to room 9 also works: 9 replaces the name first, and the check of 11 then no longer matches.
void CSortBluePrintScreen::UpdateRoomHover() {
  for (int i = kFirstRoom; i <= kLastRoom; ++i) {
    const std::string name = "room_" + std::to_string(i);
    const ZQ::CControlHolder control = GetControl(name);
    if (!control) continue;
    if (control->m_hovered && name != m_hoveredRoom) {
      m_hoveredRoom = name;
      PlayScreenSound(kHoverSound);
    } else if (!control->m_hovered && name == m_hoveredRoom) {
      m_hoveredRoom.clear();
    }
  }
}
