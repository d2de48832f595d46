/*
 * Runs one mini-game level from its start to an exit command, and shows the bonus on a second
 * screen. The play screen lends its scene and layout to the field, updates it while idle and turns
 * its won or lost state into the command the flow follows. Giving up travels through game
 * properties: the screen marks its request for the menu, and a skip flag found at 1 makes the
 * field lose.
 */
#include "game/screens/mini_screens.h"

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/services/game_manager.h"
#include "framework/services/screens/screen_abstract.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/screens/screen_helpers.h"

namespace {

constexpr const char* kMenuCommand = "menu";
constexpr const char* kWonCommand = "next";
constexpr const char* kLostCommand = "fail_score";

}  // namespace

ZQ::THolder<ZQ::IScreen> CMiniGameScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CMiniGameScreen());
}

std::string CMiniGameScreen::CurrentStageKey() {
  CPlayerRecord& player = GetCurrentPlayer();
  // With chapter 3 and progress 4, the key is built from chapter 3 and stage 4 + 2 = 6.
  return MakeStageKey(player.GetNumVar(PNV_CHAPTER),
                      player.GetNumVar(PNV_CHAPTER_PROGRESS) + kStageOffset);
}

CMiniGameScreen::~CMiniGameScreen() { m_field.Reset(); }

void CMiniGameScreen::OnInitialized() {
  CScreenWithPause::OnInitialized();
  m_field = CMiniGameFieldHolder(new CMiniGameField());
  // The field has its scene and layout before InitLevel starts the level.
  m_field->SetScene(m_scene);
  m_field->SetLevelAnimation(m_layout);
  m_field->InitLevel(CurrentStageKey());
}

void CMiniGameScreen::OnDestroyed() {
  // Takes back the mark set by "menu", so that an in-game menu opened later over another screen
  // does not ask the mini game's question.
  ZQ::HGENS::GetGameProperties()->SetInt(kWasMiniGameProperty, 0);
  CScreenWithPause::OnDestroyed();
}

void CMiniGameScreen::CreateControls() {
  AddMenuItem(kMenuCommand, kMenuCommand, false, ZQ::HGENS::KC_FLOW_EXIT);
  CScreenWithPause::CreateControls();
}

void CMiniGameScreen::OnCommand(const std::string& command) {
  if (command == kMenuCommand) ZQ::HGENS::GetGameProperties()->SetInt(kWasMiniGameProperty, 1);
}

bool CMiniGameScreen::UpdateIdle(const float& dt) {
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  // Held for the update: the field's tutorial step opens a screen.
  const CMiniGameFieldHolder field = m_field;
  field->Update(dt);
  const ZQ::THolder<ZQ::IScreen> top = ZQ::HGENS::GetGameManager()->GetTopScreen();
  const bool tutorialOnTop = top && top->GetName() == CMiniGameField::kTutorialScreen;
  if (!tutorialOnTop) {
    // The pot may empty as the last item lands: a won level stays won.
    if (field->IsWon()) {
      ExitWithCommand(kWonCommand, ZQ::HGENS::KC_FLOW_EXIT);
    } else if (field->IsLost()) {
      ExitWithCommand(kLostCommand, ZQ::HGENS::KC_FLOW_EXIT);
    }
  }
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  // This comes after the end check, so a Lose made here can lead to "fail_score" in the next
  // update at the earliest. Clearing the flag makes one request count once.
  if (properties->GetInt(kSkipProperty) == 1) {
    field->Lose();
    properties->SetInt(kSkipProperty, 0);
  }
  return true;
}

ZQ::THolder<ZQ::IScreen> CMiniStatisticScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CMiniStatisticScreen());
}

void CMiniStatisticScreen::OnInitialized() {
  // Fires the initialised event directly instead of going through the base's OnInitialized.
  ZQ::InvokeScreenDelegates(m_initializedEvent, ZQ::CScreenHolder(this));
  CPlayerRecord& player = GetCurrentPlayer();
  const CPlayerStageRecord& stage = player.GetStageRecord(player.GetStrVar(PSV_LAST_STAGE));
  SetObjectText(kBonusHostIndex, m_layout, u"$" + FloatToText(static_cast<float>(stage.value5)), 0,
                kBonusObject);
  AddMenuItem("continue", kWonCommand, false, ZQ::HGENS::KC_FLOW_EXIT);
  PlayScreenSound(kWinSound);
}
