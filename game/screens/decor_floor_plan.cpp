/*
 * The floor plan is built in OnInitialized and then run by UpdateIdle, which works as a small
 * sequence: wait, unlock the chapter's room, let that animation end, and only then handle
 * tutorials, highlights and the basement. The unlock flag and the unlock animation together tell
 * how far the sequence has come. Clicks arrive through OnCommand, which can replace the clicked
 * command before the flow sees it. Tutorial pages are first queued and then shown by opening one
 * tutorial screen over the same scene.
 */
#include "game/screens/decor_floor_plan.h"

#include <numbers>

#include "framework/core/accessors.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/game_manager.h"
#include "game/core/flow/cheat.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/tutorial/tutorial_queue.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/tutorial_screen.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;

constexpr const char* kNext = "next";
constexpr const char* kMenu = "menu";
constexpr const char* kArrow = "Tutorial.arrow";
constexpr const char* kBackMove = "progress_map.back_move";
constexpr const char* kPlanTutorial = "decor_plan";
constexpr const char* kBasementTutorial = "decor_end_2";
constexpr const char* kEndTutorial = "decor_end_22";
// Past the last chapter.
constexpr float kAfterLastChapter = 11.0f;
constexpr int kCheatUnlockAll = 1;
// The basement's three variants: the last level played was one of them.
constexpr const char* const kBasementStages[] = {"Stage10_5", "Stage10_6", "Stage10_7"};

ZQ::IAnimationPtr VisualOf(const ZQ::CControlHolder& control) {
  // The cast gives null for a missing control as well as for one that is not a button, so callers
  // need to check just the returned picture.
  auto* button = dynamic_cast<ZQ::HGENS::CButtonControl*>(control.Get());
  return button ? button->GetVisual() : ZQ::IAnimationPtr();
}

ZQ::CPointF ScreenCentre() {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  return {static_cast<float>(properties->ScreenWidth) * 0.5f,
          static_cast<float>(properties->ScreenHeight) * 0.5f};
}

// Queuing alone shows nothing: the caller must open the tutorial screen afterwards. The helper is
// released when this returns, so it must not be kept.
void QueuePage(CDecorBluePrintScreen* screen, const std::string& key) {
  const ZQ::THolder<CDecorBluePrintTutorialHelper> helper(
      new CFirstDecorBluePrintTutorialHelper(screen, key));
  helper->Show();
}

}  // namespace

const char* const CDecorBluePrintScreen::kRoomCommands[kRoomCount] = {
    "room_masterbed", "room_masterbath", "room_kitchen", "room_pation", "room_office",
    "room_guestbed",  "room_guestbath",  "room_dining",  "room_living", kBasementCheck};

void CFirstDecorBluePrintTutorialHelper::Show() { QueueTextTutorialMessage(m_key, {0, 0}); }

ZQ::THolder<ZQ::IScreen> CDecorBluePrintScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CDecorBluePrintScreen());
}

CDecorBluePrintScreen::~CDecorBluePrintScreen() {
  m_backMove.Reset();
  m_tutorialArrow.Reset();
  m_unlockAnimation.Reset();
  m_roomHighlights.clear();
}

void CDecorBluePrintScreen::Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
                                 const char* parameter) {
  // The chapter is read once, here, so the choice between the two plans holds for the whole visit:
  // 9 keeps the layout passed in, 10 and 11 take the end plan.
  const bool end = GetCurrentPlayer().GetNumVar(PNV_CHAPTER) >= kEndChapter;
  CScreenWithPause::Init(end ? std::string(kEndLayout) : layout, scene, parameter);
}

void CDecorBluePrintScreen::OnInitialized() {
  CScreenWithPause::OnInitialized();
  const ZQ::IAnimationPtr next = VisualOf(GetControl(kNext));
  if (next) next->Play("_blink", 1, false);
  PlayScreenSound(kOpenSound);
  if (ZQ::HGENS::GetGameProperties()->GetInt(kArrowProperty) != 0 && m_scene) {
    m_tutorialArrow = m_scene->CreateAnimation(kArrow);
    if (m_tutorialArrow) {
      if (next) m_tutorialArrow->SetPosition(next->GetPosition());
      m_tutorialArrow->SetAngle(std::numbers::pi_v<float> / 2.0f);
      m_tutorialArrow->Play("all", 0, false);
      // Hidden until the opening move is over; UpdateIdle then makes it visible.
      m_tutorialArrow->SetVisible(false);
    }
  }
  if (m_scene) m_backMove = m_scene->CreateAnimationAt(kBackMove, ScreenCentre(), "_show", 1, 0.0f);
  UpdateRooms();
  UpdateMoneyText();
}

void CDecorBluePrintScreen::CreatePauseIcon() {
  const ZQ::CPointF centre = ScreenCentre();
  // Runs from 0 so that a room's number is its index, giving 11 entries for ten rooms. A highlight
  // that could not be made is still pushed as null, or the later rooms would shift by one.
  for (int room = 0; room <= kRoomCount; ++room) {
    ZQ::IAnimationPtr highlight;
    if (m_scene) {
      highlight = m_scene->CreateAnimation("progress_map.room_" + std::to_string(room) + "_play");
    }
    if (highlight) {
      highlight->SetVisible(false);
      highlight->SetPositionXY(centre.x, centre.y);
    }
    m_roomHighlights.push_back(highlight);
  }
  CScreenWithPause::CreatePauseIcon();
}

void CDecorBluePrintScreen::CreateControls() {
  AddMenuItem(kNext, kNext, false, KC_FLOW_EXIT);
  AddMenuItem(kMenu, kMenu, false, KC_FLOW_EXIT);
  // Buttons count from 1 and the command table from 0: "room_10" takes entry 9, the basement
  // check. UpdateRooms looks the buttons up by these same names.
  for (int room = 1; room <= kRoomCount; ++room) {
    AddMenuItem("room_" + std::to_string(room), kRoomCommands[room - 1], false, KC_FLOW_EXIT);
  }
  CScreenWithPause::CreateControls();
}

void CDecorBluePrintScreen::OnCommand(const std::string& command) {
  if (command == kNext) {
    // Sets the count rather than adding to it: a player with 2 hints leaves with 5, not 7.
    GetCurrentPlayer().GetNumVar(PNV_HINTS) = kHintRefill;
  } else if (command == kBasementCheck) {
    ZQ::HGENS::GetGameManager()->CreateScreenInScene(kChoiceScreen, kChoiceLayout, m_scene,
                                                     nullptr);
    m_basementChoiceOpened = true;
    // Replaces the clicked command: the flow never sees the check.
    ExitWithCommand(kBasement, KC_FLOW_EXIT);
  }
}

bool CDecorBluePrintScreen::UpdateIdle(const float& dt) {
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  // Counts down only while the base reports idle, so time spent in the show part does not shorten
  // the wait. With updates of 100 ms the unlock comes on the 15th.
  if (m_unlockDelay > 0.0f) m_unlockDelay -= dt;
  if (!m_unlockDone && m_unlockDelay <= 0.0f) {
    UnlockCurrentRoom();
    m_unlockDone = true;
  }
  if (GetCheat()->TakePendingNumber() == kCheatUnlockAll) UnlockAllRooms();
  // Tested before the arrow, so the arrow can appear in the same update in which the opening move
  // ends.
  if (m_backMove && m_backMove->IsStopped()) {
    m_backMove->Destroy();
    m_backMove.Reset();
  }
  if (!m_backMove && m_tutorialArrow && !m_tutorialArrow->IsVisible()) {
    m_tutorialArrow->SetVisible(true);
  }
  const ZQ::CControlHolder next = GetControl(kNext);
  // Gone for good; the holder stays, so the arrow is not shown again.
  if (next && next->m_hovered && m_tutorialArrow) m_tutorialArrow->Destroy();
  if (m_unlockAnimation && m_unlockAnimation->IsStopped()) {
    m_unlockAnimation.Reset();
    // The buttons were last set before the unlock, with the new room still hidden. This refresh
    // makes it clickable and takes its look from "open" to "open_new".
    UpdateRooms();
  }
  if (!m_unlockAnimation && m_unlockDone) {
    const ZQ::THolder<ZQ::IScreen> top = ZQ::HGENS::GetGameManager()->GetTopScreen();
    // While the choice of variants lies over the plan, the top screen is another one and nothing
    // is issued. Once the plan is on top again, the basement command goes out for the variant
    // chosen.
    if (m_basementChoiceOpened && top.Get() == this) ExitWithCommand(kBasement, KC_FLOW_EXIT);
    UpdateTutorial();
    UpdateRoomHighlights();
  }
  return true;
}

void CDecorBluePrintScreen::UpdateTutorial() {
  CPlayerRecord& player = GetCurrentPlayer();
  // This is reached on every idle update after the unlock, so with tutorials off it should end
  // before any page is looked up.
  if (player.GetNumVar(PNV_TUTORIALS) == 0.0f) return;
  bool queued = false;
  if (IsNewTutorial(kPlanTutorial)) {
    QueuePage(this, kPlanTutorial);
    queued = true;
  }
  if (IsNewTutorial(kBasementTutorial)) {
    const std::string& last = player.GetStrVar(PSV_LAST_STAGE);
    for (const char* stage : kBasementStages) {
      // Compares the text of the stage names. One match is enough, and the break keeps the page
      // from being queued twice.
      if (last != stage) continue;
      QueuePage(this, kBasementTutorial);
      queued = true;
      break;
    }
  }
  // Both pages may be queued in one pass, for instance on a first visit right after "Stage10_6"; a
  // single tutorial screen then serves them.
  if (queued) OpenTutorialScreen();
}

void CDecorBluePrintScreen::OnActivated() {
  CMenuScreenAbstract::OnActivated();
  if (IsNewTutorial(kEndTutorial) &&
      GetCurrentPlayer().GetNumVar(PNV_CHAPTER) == kAfterLastChapter) {
    QueuePage(this, kEndTutorial);
    OpenTutorialScreen();
  }
}

void CDecorBluePrintScreen::OnClosed() {}

void CDecorBluePrintScreen::OpenTutorialScreen() {
  ZQ::HGENS::GetGameManager()->CreateScreenInScene(CTutorialScreen::kScreenName,
                                                   CTutorialScreen::kPlainLayout, m_scene, nullptr);
}

void CDecorBluePrintScreen::OnDestroyed() {
  if (m_tutorialArrow) m_tutorialArrow->Destroy();
  // The request for the arrow holds for one visit; left set, it would bring the arrow back on the
  // next plan.
  ZQ::HGENS::GetGameProperties()->SetInt(kArrowProperty, 0);
  CScreenWithPause::OnDestroyed();
}
