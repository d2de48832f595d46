// The floor plan's rooms: their buttons and looks from the player's lists
// of unlocked and entered rooms, their stars, the hover highlights, the
// chapter's unlock and the piggy bank's money.
#include <algorithm>
#include <cmath>

#include "framework/core/animation/object_animation.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/game_manager.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/screens/decor_floor_plan.h"
#include "game/screens/screen_helpers.h"

namespace {

using CContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

constexpr const char* kLookAnimation = "lock_unlock";
// The room picture's hosted animation that shows the stars.
constexpr int kStarsIndex = 1;
constexpr float kLastChapter = 10.0f;

// Entries are compared as text, so the lists must hold room numbers in the form std::to_string
// gives, such as "3".
bool Contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

std::string RoomButton(int room) { return "room_" + std::to_string(room); }

}  // namespace

// Gives an empty holder without a layout; the callers turn it into a container pointer and stop
// when that is null.
ZQ::THolder<ZQ::IDrawable> CDecorBluePrintScreen::RoomPicture(int room) const {
  if (!m_layout) return {};
  return m_layout->FindObject("_item_room_" + std::to_string(room) + "_locked_unlocked");
}

// Sets everything anew from the player's lists, so it must run again after those lists change. It
// also restarts the looks, which would cut off an "open" part still playing; UpdateIdle therefore
// waits for that part to stop.
void CDecorBluePrintScreen::UpdateRooms() {
  const CPlayerRecord& player = GetCurrentPlayer();
  for (int room = 1; room <= kRoomCount; ++room) {
    // Comes before the button check, so a room without a button still gets its stars.
    ShowRoomStars(room);
    const ZQ::CControlHolder button = GetControl(RoomButton(room));
    if (!button) continue;
    const std::string number = std::to_string(room);
    if (!Contains(player.unlocksShown, number)) {
      button->SetVisible(false);
      button->SetEnabled(false);
      // The last argument has no effect here, because a locked room takes "lock" whatever it says.
      SetRoomLook(room, true, true);
    } else {
      button->SetVisible(true);
      button->SetEnabled(true);
      SetRoomLook(room, false, Contains(player.decoratedRooms, number));
    }
  }
}

void CDecorBluePrintScreen::SetRoomLook(int room, bool locked, bool entered) {
  const CContainerPtr picture(RoomPicture(room));
  if (!picture) return;
  const ZQ::IAnimationPtr look = picture->GetSubstAnimationByName(kLookAnimation);
  if (!look) return;
  // Locked is decided first; an unlocked room then plays "unlock" if entered and "open_new" if
  // not.
  look->Play(locked ? "lock" : entered ? "unlock" : "open_new", 1, false);
}

void CDecorBluePrintScreen::ShowRoomStars(int room) {
  const CContainerPtr picture(RoomPicture(room));
  if (!picture) return;
  const ZQ::IAnimationPtr stars = picture->GetSubstAnimation(kStarsIndex);
  if (!stars) return;
  const std::vector<int32_t>& counts = GetCurrentPlayer().chapterStarCounts;
  const size_t index = static_cast<size_t>(room - 1);
  // Room 3 reads entry 2. If the list holds only two entries, the count falls back to 0 and
  // "rating_0" plays, so a short list is never read past its end.
  const int32_t count = index < counts.size() ? counts[index] : 0;
  stars->Play(("rating_" + std::to_string(count)).c_str(), 1, false);
}

void CDecorBluePrintScreen::UnlockCurrentRoom() {
  CPlayerRecord& player = GetCurrentPlayer();
  const float chapter = player.GetNumVar(PNV_CHAPTER);
  if (chapter > kLastChapter) return;
  const std::string key = NumberToKeyText(chapter);
  if (!Contains(player.unlocksShown, key)) {
    // Recorded before the picture is looked up, so the room counts as unlocked and its sound plays
    // even if there is nothing to animate. On a later visit the key is found and both are skipped.
    player.unlocksShown.push_back(key);
    // The key names the room: "3" for chapter 3.
    const CContainerPtr picture(m_layout
                                    ? m_layout->FindObject("_item_room_" + key + "_locked_unlocked")
                                    : ZQ::THolder<ZQ::IDrawable>());
    if (picture) {
      m_unlockAnimation = picture->GetSubstAnimationByName(kLookAnimation);
      if (m_unlockAnimation) m_unlockAnimation->Play("open", 1, false);
    }
    PlayScreenSound(kUnlockSound);
  }
  ZQ::HGENS::GetGameManager()->SaveSettings();
}

void CDecorBluePrintScreen::UnlockAllRooms() {
  // The chapter is borrowed as the loop variable because UnlockCurrentRoom reads it from the
  // player. Truncation means that a value such as 4.5 would come back as 4.
  const float kept = std::trunc(GetCurrentPlayer().GetNumVar(PNV_CHAPTER));
  for (int room = 1; room <= kRoomCount; ++room) {
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = static_cast<float>(room);
    UnlockCurrentRoom();
  }
  GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = kept;
  // Rooms opened in the loop go straight to their settled looks, since this plays over the "open"
  // parts just started on the same animations.
  UpdateRooms();
}

void CDecorBluePrintScreen::UpdateRoomHighlights() {
  for (int room = 1; room <= kRoomCount; ++room) {
    const ZQ::CControlHolder button = GetControl(RoomButton(room));
    const size_t index = static_cast<size_t>(room);
    // Rooms still locked have hidden buttons and are passed over. The size check covers a
    // highlight list that has not been filled yet.
    if (!button || !button->IsVisible() || index >= m_roomHighlights.size()) continue;
    const ZQ::IAnimationPtr& highlight = m_roomHighlights[index];
    if (!highlight) continue;
    if (button->m_hovered) {
      // Visibility doubles as the hover state: the first hovered update starts "_show", and later
      // ones start "_idle" whenever the current part has stopped. Without this test "_show" would
      // restart on every update.
      if (!highlight->IsVisible()) {
        highlight->SetVisible(true);
        highlight->Play("_show", 0, false);
      } else if (highlight->IsStopped()) {
        highlight->Play("_idle", 0, false);
      }
    } else if (highlight->IsVisible()) {
      highlight->SetVisible(false);
      highlight->Play("_hide", 0, false);
    }
  }
}

void CDecorBluePrintScreen::UpdateMoneyText() {
  // The money animation sits inside the pig's, so it takes two lookups. OnInitialized calls this
  // once, so code that changes the money while the plan is open must call it again.
  const ZQ::IAnimationPtr pig = ZQ::HGENS::FindHostedAnimation(m_layout, "_item_pig");
  const ZQ::IAnimationPtr money = ZQ::HGENS::FindHostedAnimation(pig, "_item_money");
  if (!money) return;
  const std::u16string text = u"$" + FloatToText(GetCurrentPlayer().GetNumVar(PNV_MONEY));
  money->SetObjectText("_text", text);
  money->SetObjectText("_text2", text);
}
