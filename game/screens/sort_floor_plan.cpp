/*
 * Runs the chapter's house plan from its layout to its exit. Init fixes the chapter text, then
 * builds the statistic that the "room_15" button, the area badges and the money question all read,
 * so it has to run before them. Commands for an area only set a flag in m_transitionRequested;
 * UpdateIdle finds the flag, plays the transition and leaves once it has stopped. The same idle
 * update takes the cheat chapter, opens the tutorials and makes the badges once.
 */
#include "game/screens/sort_floor_plan.h"

#include "framework/core/accessors.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/game_manager.h"
#include "game/core/flow/cheat.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/sort_screen.h"
#include "game/screens/tutorial_screen.h"

// The position in this table is the area's number: m_transitionRequested uses the same index, and
// kAttic to kSecret below name it. Reordering the rows means changing those constants too.
const SFloorPlanArea g_FloorPlanAreas[4] = {
    {"room_13", "room_13_foto", "attic_transition", "progress_map.attic_transition_", "room_attic"},
    {"room_11", "room_11_foto", "garage_transition", "progress_map.garage_transition_",
     "room_garage"},
    {"room_9", "room_9_foto", "basement_transition", "progress_map.basement_transition_",
     "room_basement"},
    {"room_12", "room_12_foto", "secret_transition", "progress_map.secret_transition_",
     "room_secret"},
};

namespace {

constexpr int kAttic = 0;
constexpr int kGarage = 1;
constexpr int kBasement = 2;
constexpr int kSecret = 3;
// The order in which the transitions are looked at.
constexpr int kTransitionOrder[] = {kAttic, kBasement, kSecret, kGarage};

constexpr const char* kNextCommand = "next";
constexpr const char* kBackCommand = "back";
constexpr const char* kWholePart = "all";
constexpr int kCheatLastChapter = 10;

ZQ::TPoint<float> ScreenCentre() {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  return {static_cast<float>(properties->ScreenWidth) * 0.5f,
          static_cast<float>(properties->ScreenHeight) * 0.5f};
}

}  // namespace

// Only queues the page. UpdateTutorial opens the screen that shows it, after every step of the
// frame has been queued.
void CFirstSortFloorPlanTutorialHelper::Show() { QueueTextTutorialMessage(m_key, {0, 0}); }

ZQ::THolder<ZQ::IScreen> CSortBluePrintScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSortBluePrintScreen());
}

// The result 0 means "no chapter", so 0 as input has to stand for chapter 10 instead. A caller
// with nothing pending must therefore pass a number outside 0 to 10: 7 gives 7, 0 gives 10, 11 and
// -1 give 0.
int CSortBluePrintScreen::CheatChapter(int number) {
  if (number == 0) return kCheatLastChapter;
  return number >= 1 && number <= kCheatLastChapter ? number : 0;
}

CSortBluePrintScreen::~CSortBluePrintScreen() {
  m_stars.Reset();
  m_transition.Reset();
  m_statistic.Reset();
}

void CSortBluePrintScreen::Init(const std::string& /*layout*/, ZQ::THolder<ZQ::IScene> scene,
                                const char* /*parameter*/) {
  CPlayerRecord& player = GetCurrentPlayer();
  // The reset comes before the statistic is made below, so a restarted chapter is counted from its
  // emptied stage records and not from the results of the earlier try.
  if (player.GetNumVar(PNV_SORT_RESTORE) == 1.0f) ResetSortChapterResults();
  m_chapterText = NumberToKeyText(player.GetNumVar(PNV_CHAPTER));
  CScreenWithPause::Init(kLayoutPrefix + m_chapterText, scene, nullptr);

  m_statistic = CSortStageStatistic::CreateForCurrentPlayer();
  // Decides three things at once: whether "room_15" can be seen, whether the yard and its marker
  // are played, and, through the button's visibility, whether UpdateTutorial may queue the sell
  // tutorial.
  const bool allFound = m_statistic->GetTotalFound() >= m_statistic->GetTotalRequired();
  if (const ZQ::CControlHolder next = GetControl(kNextButton)) next->SetVisible(allFound);
  const ZQ::TPoint<float> centre = ScreenCentre();
  if (allFound && m_scene) {
    if (const ZQ::IAnimationPtr yard = m_scene->CreateAnimation("progress_map.yard")) {
      yard->SetPosition(centre);
      yard->Play(kWholePart, 1, false);
    }
    if (const ZQ::IAnimationPtr marker = m_scene->CreateAnimation("progress_map.play_marker")) {
      marker->SetPosition(centre);
      marker->Play(kWholePart, 0, false);
    }
  }
  PlayScreenSound(kOpenSound);

  // A reference into the game properties, so the clear below empties the stored property itself.
  // The sound has to be stopped first, because its name is read from the same string.
  std::u16string& ambient = ZQ::HGENS::GetGameProperties()->Value(kAmbientProperty);
  ZQ::HGENS::CGameSound::GetInstance()->Stop(WideToNarrow(ambient));
  ambient.clear();

  if (m_scene) m_stars = m_scene->CreateAnimation("progress_map.sort_stars");
  if (m_stars) {
    m_stars->SetPosition(centre);
    ShowRoomStars();
  }
}

void CSortBluePrintScreen::OnInitialized() {
  CScreenWithPause::OnInitialized();
  // The money text sits two levels deep: the layout hosts the pig, and the pig's animation hosts
  // the money. Both text objects get the same string.
  const ZQ::IAnimationPtr pig = HostedAnimation(m_layout, "_item_pig");
  const ZQ::IAnimationPtr money = HostedAnimation(pig, "_item_money");
  if (money) {
    const std::u16string text = u"$" + FloatToText(GetCurrentPlayer().GetNumVar(PNV_MONEY));
    money->SetObjectText("_text", text);
    money->SetObjectText("_text2", text);
  }
  // It leaves the scene at its end.
  if (m_scene)
    m_scene->CreateAnimationAt("progress_map.back_move", ScreenCentre(), kWholePart, 1, 0.0f);
}

// The room buttons send the request names that OnCommand compares with. The photo buttons have an
// empty command, which matches no area there.
void CSortBluePrintScreen::CreateControls() {
  AddMenuItem(kNextButton, kNextCommand, false, kInPlaceFlags);
  AddMenuItem("menu", "menu", false, ZQ::HGENS::KC_FLOW_EXIT);
  for (const SFloorPlanArea& area : g_FloorPlanAreas) {
    AddMenuItem(area.room, area.request, false, ZQ::HGENS::KC_FLOW_EXIT);
    AddMenuItem(area.photo, "", false, ZQ::HGENS::KC_FLOW_EXIT);
  }
  CScreenWithPause::CreateControls();
}

// An area's command starts nothing by itself. "garage_transition", for example, sets
// m_transitionRequested[1] and hides "room_11_foto"; the next idle update begins the animation.
void CSortBluePrintScreen::OnCommand(const std::string& command) {
  for (int i = 0; i < 4; ++i) {
    if (command != g_FloorPlanAreas[i].request) continue;
    m_transitionRequested[i] = true;
    if (const ZQ::CControlHolder photo = GetControl(g_FloorPlanAreas[i].photo)) {
      photo->SetVisible(false);
    }
    return;
  }
  // From here on only "next" matters, and it opens the question just when money is missing. With a
  // goal of 500 and 499 collected it opens; with 500 it does not. The time left selects which of
  // the two layouts is shown.
  if (command != kNextCommand || !m_statistic) return;
  // Exact: money equal to its goal is money complete.
  if (m_statistic->GetTotalMoneyGoal() > m_statistic->GetTotalMoney()) {
    ZQ::HGENS::GetGameManager()->CreateScreenInScene(
        kConfirmScreen, HasChapterTimeLeft() ? kConfirmLayout : kConfirmReplayLayout, m_scene,
        nullptr);
  }
}

bool CSortBluePrintScreen::HasChapterTimeLeft() const {
  return m_statistic && HasWholeSecondsLeft(m_statistic->GetChapterTimeBudget(),
                                            m_statistic->GetChapterTimeUsed());
}

bool CSortBluePrintScreen::UpdateIdle(const float& dt) {
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  const int number = GetCheat()->TakePendingNumber();
  if (const int chapter = CheatChapter(number)) {
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = static_cast<float>(chapter);
    ExitWithCommand(kBackCommand, ZQ::HGENS::KC_FLOW_EXIT);
  }
  UpdateTransitions();
  UpdateTutorial();
  UpdateRoomHover();
  // The timer doubles as a "done" mark. It counts up from 0 until it reaches kBadgeDelayMs, then
  // is set to -1, which counting up from 0 cannot reach. With frames of 16 ms it runs 16, 32, 48,
  // 64, and the badges are made in the fourth frame.
  if (m_badgeTimer != kBadgesShown) {
    m_badgeTimer += dt;
    if (m_badgeTimer >= kBadgeDelayMs) {
      ShowAreaRooms();
      m_badgeTimer = kBadgesShown;
    }
  }
  return true;
}

// Runs in every idle frame. The first frame with a request creates and plays the animation; later
// frames only ask whether it has stopped.
void CSortBluePrintScreen::UpdateTransitions() {
  for (const int i : kTransitionOrder) {
    if (!m_transitionRequested[i]) continue;
    const SFloorPlanArea& area = g_FloorPlanAreas[i];
    // One flag serves all four areas and is not set back, so the animation and the entering sound
    // start once in the life of this screen. The chapter text completes the path: chapter 3 gives
    // "progress_map.basement_transition_3".
    if (!m_transitionStarted) {
      m_transitionStarted = true;
      if (m_scene) m_transition = m_scene->CreateAnimation(area.transition + m_chapterText);
      if (m_transition) {
        m_transition->SetPosition(ScreenCentre());
        m_transition->Play(kWholePart, 1, false);
      }
      PlayScreenSound(kEnterSound);
    }
    // Without its animation the area is entered at once.
    if (!m_transition || m_transition->IsStopped()) {
      ExitWithCommand(area.exit, ZQ::HGENS::KC_FLOW_EXIT);
    }
  }
}

void CSortBluePrintScreen::UpdateTutorial() {
  if (GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) == 0.0f) return;
  // Both steps may queue a page in the same frame. The flag makes one tutorial screen open for
  // them together, and none when nothing was queued.
  bool queued = false;
  if (IsNewTutorial(kPlanTutorial)) {
    const ZQ::THolder<CSortFloorPlanTutorialHelper> helper(
        new CFirstSortFloorPlanTutorialHelper(this, kPlanTutorial));
    helper->Show();
    queued = true;
  }
  const ZQ::CControlHolder next = GetControl(kNextButton);
  if (IsNewTutorial(kSellTutorial) && next && next->IsVisible()) {
    const ZQ::THolder<CSortFloorPlanTutorialHelper> helper(
        new CFirstSortFloorPlanTutorialHelper(this, kSellTutorial));
    helper->Show();
    queued = true;
  }
  if (queued) {
    ZQ::HGENS::GetGameManager()->CreateScreenInScene(
        CTutorialScreen::kScreenName, CTutorialScreen::kPlainLayout, m_scene, nullptr);
  }
}

void CSortBluePrintScreen::ShowRoomStars() {
  if (!m_stars) return;
  const std::vector<int32_t>& ratings = GetCurrentPlayer().chapterStarCounts;
  for (int room = 1; room <= kStarRooms; ++room) {
    const ZQ::IAnimationPtr stars =
        HostedAnimation(m_stars, "_item_room_stars_" + std::to_string(room));
    if (!stars) continue;
    const size_t index = static_cast<size_t>(room - 1);
    // Ratings are stored from index 0 and rooms count from 1. A list shorter than the ten rooms is
    // allowed: with ratings {2, 1}, room 2 plays "rating_1" and room 3 plays "rating_0".
    const int rating = index < ratings.size() ? ratings[index] : 0;
    stars->Play(("rating_" + std::to_string(rating)).c_str(), 1, false);
  }
}
