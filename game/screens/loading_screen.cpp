/*
 * Holds the layout on screen for the wait, then picks the exit command by whether a player profile
 * is selected. OnInitialized has to run first, since it arms the countdown that UpdateIdle spends.
 */
#include "game/screens/loading_screen.h"

#include "game/core/data/game_data.h"
#include "game/core/profiles.h"

namespace {

constexpr const char* kNewPlayerCommand = "new_player";
constexpr const char* kMainMenuCommand = "main_menu";
constexpr int kLowByte = 0xFF;

}  // namespace

ZQ::THolder<ZQ::IScreen> CLoadingScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CLoadingScreen());
}

std::string StageGroupText(int groupEntry) {
  // Only the low byte counts: 0x0141 gives 0x41, the text "A". The count constructor keeps code 0
  // as a one-character string.
  return std::string(1, static_cast<char>(groupEntry & kLowByte));
}

void CLoadingScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  GetCurrentPlayer().GetStrVar(PSV_STAGE_GROUP) = StageGroupText(GetCurrentStageEntry());
  m_wait = kWait;
}

bool CLoadingScreen::UpdateIdle(const float& dt) {
  // Nothing else runs while it waits: no controls, no key commands.
  if (m_wait > 0.0f) {
    // Updates of 400 ms take the wait to 600, 200 and -200, and the third goes straight on to the
    // exit.
    m_wait -= dt;
    if (m_wait > 0.0f) return true;
  }
  if (!CMenuScreenAbstract::UpdateIdle(dt)) return false;
  const bool noPlayer = GetGameData().GetProfileStore().currentPlayer.empty();
  ExitWithCommand(noPlayer ? kNewPlayerCommand : kMainMenuCommand, ZQ::HGENS::KC_FLOW_EXIT);
  return true;
}
