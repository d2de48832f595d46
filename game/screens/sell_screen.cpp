/*
 * Runs a sale by passing time and commands to the sell field and watching it for an end. In each
 * idle step the field moves first, then its result is checked, then the hint button and the menu
 * controls are updated. A menu or pause command stops the field and skips its next step. The leave
 * property, read on activation and again at the end, decides whether a lost sale exits as a
 * failure or as a departure.
 */
#include "game/screens/sell_screen.h"

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/core/flow/hints.h"
#include "game/screens/screen_helpers.h"

namespace {

constexpr const char* kHint = "hint";
constexpr const char* kMenu = "menu";

}  // namespace

ZQ::THolder<ZQ::IScreen> CSellScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSellScreen());
}

CSellScreen::~CSellScreen() { m_field.Reset(); }

void CSellScreen::OnInitialized() {
  // Creates the controls through the override below, so the hint button is there for the refresh
  // further down, while m_field is still empty during this call.
  CScreenWithPause::OnInitialized();
  m_field = CSellGameFieldHolder(new CSellGameField());
  m_field->SetScene(m_scene);
  m_field->OnScreenReady();
  m_field->CreatePanel(m_layout);
  m_field->InitLevel(CurrentStageKey());
  RefreshHintButton(0.0f);
  ZQ::AddDelegate(m_field->GetReminderEvent(), ZQ::CreateDelegate(this, &CSellScreen::OnReminder));
}

void CSellScreen::CreateControls() {
  AddMenuItem(kMenu, kMenu, false, kInPlaceFlags);
  AddMenuItem(kHint, kHint, false, kInPlaceFlags);
  CScreenWithPause::CreateControls();
}

void CSellScreen::OnCommand(const std::string& command) {
  if (!m_field) return;
  if (command == kHint) {
    m_field->UseHint();
  } else if (command == kMenu || command == kPauseCommand) {
    // The shoppers stop at once; the field wakes them in its next update.
    m_field->Pause();
    // Without the skip, the next idle step would wake the shoppers again straight away.
    m_skipFieldUpdate = true;
  }
}

void CSellScreen::StartShow() { StartShowWithFirstPart(m_firstShowDone); }

void CSellScreen::OnActivated() {
  CMenuScreenAbstract::OnActivated();
  // Only marks the sale as lost; the property stays 1 so that ExitAtTheEnd can tell this from an
  // ordinary loss.
  if (m_field && ZQ::HGENS::GetGameProperties()->GetInt(kLeaveProperty) == 1) m_field->Lose();
}

bool CSellScreen::UpdateIdle(const float& dt) {
  // The flag lasts one step, and the check for the end is left out with the update.
  if (m_skipFieldUpdate) {
    m_skipFieldUpdate = false;
  } else {
    m_field->Update(dt);
    ExitAtTheEnd();
  }
  RefreshHintButton(dt);
  // The field's drag reads the left button after the controls have: what
  // they do to its flag must not reach the field's next update.
  const ZQ::THolder<ZQ::CKeyset> keys = ZQ::HGENS::GetKeyset();
  const bool leftButton = keys->IsPressed(GK_LBUTTON);
  const bool result = CMenuScreenAbstract::UpdateIdle(dt);
  keys->SetPressed(GK_LBUTTON, leftButton);
  return result;
}

void CSellScreen::ExitAtTheEnd() {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  if (m_field->IsWon()) {
    properties->SetInt(kReplayProperty, m_field->IsPoorResult() ? 1 : 0);
    ExitWithCommand("score", ZQ::HGENS::KC_FLOW_EXIT);
  } else if (m_field->IsLost()) {
    if (properties->GetInt(kLeaveProperty) == 1) {
      // Cleared once used, or the next sale would be lost as soon as its screen is activated.
      properties->SetInt(kLeaveProperty, 0);
      ExitWithCommand("exit", ZQ::HGENS::KC_FLOW_EXIT);
    } else {
      properties->SetInt(kReplayProperty, 1);
      ExitWithCommand("fail_score", ZQ::HGENS::KC_FLOW_EXIT);
    }
  }
}

void CSellScreen::RefreshHintButton(const float& dt) {
  // A layout without the button gets no refresh.
  if (const ZQ::CControlHolder hint = GetControl(kHint))
    ShowHintButton(g_HintButtonClock, hint, dt);
}

void CSellScreen::OnReminder() {
  if (const ZQ::CControlHolder hint = GetControl(kHint)) AddHintParticle(m_scene, hint);
}
