/*
 * Each overlay registers its answers in OnInitialized, after the base has done its part, and
 * UpdateIdle then runs it until a button or key ends it with a command for the opener. Two of them
 * take their text from a game property that must be filled before they open, because it is read
 * just once, during initialization. The yes-or-no question also keeps the game sounds paused from
 * OnInitialized to OnDestroyed, so those two methods have to stay paired.
 */
#include "game/screens/confirm_screens.h"

#include "framework/core/accessors.h"
#include "framework/core/animation/animation.h"
#include "framework/core/game_properties.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/keyset.h"

namespace {

using ZQ::HGENS::KC_FLOW_EXIT;
using ZQ::HGENS::KC_SHOW;

constexpr const char* kBack = "back";
// Answers by key also while the show part plays; they end the overlay then
// without its hide part.
constexpr unsigned kAnyTimeFlags = KC_FLOW_EXIT | KC_SHOW;
constexpr const char* kTextObject = "_item_text";

// The property into the layout's text object, then emptied for the next
// opener.
void ShowConsumedText(const ZQ::IAnimationPtr& layout, const char* property) {
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  // A reference into the property store, so the clear below empties the property itself and has to
  // come after the text is handed over. Without a layout the text is still emptied and cannot turn
  // up in a later overlay.
  std::u16string& text = properties->Value(property);
  if (layout) layout->SetObjectText(kTextObject, text);
  text.clear();
}

}  // namespace

ZQ::THolder<ZQ::IScreen> CConfirmScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CConfirmScreen());
}

void CConfirmScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("yes", "yes", false, KC_FLOW_EXIT);
  AddKeyCommand(GK_ENTER, "yes", 0, KC_FLOW_EXIT);
  AddMenuItem("no", "no", false, KC_FLOW_EXIT);
  AddKeyCommand(GK_ESCAPE, "no", 0, KC_FLOW_EXIT);
  ShowConsumedText(m_layout, kTextProperty);
  ZQ::HGENS::CGameSound::GetInstance()->PauseAll();
}

void CConfirmScreen::OnDestroyed() {
  ZQ::HGENS::CGameSound::GetInstance()->ResumeAll();
  CMenuScreenAbstract::OnDestroyed();
}

bool CConfirmScreen::UpdateIdle(const float& dt) { return UpdateIdleOrAnswer(dt, kBack, true); }

ZQ::THolder<ZQ::IScreen> CConfirmExitSortScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CConfirmExitSortScreen());
}

void CConfirmExitSortScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  // Button names and commands differ here: "yes" leaves with "back" and "no" goes on with "next".
  // Escape gives the same "back" as the "yes" button.
  AddMenuItem("yes", kBack, false, KC_FLOW_EXIT);
  AddMenuItem("replay", "replay", false, KC_FLOW_EXIT);
  // Enter answers a command that no button gives.
  AddKeyCommand(GK_ENTER, "yes", 0, kAnyTimeFlags);
  AddMenuItem("no", "next", false, KC_FLOW_EXIT);
  AddKeyCommand(GK_ESCAPE, kBack, 0, kAnyTimeFlags);
}

bool CConfirmExitSortScreen::UpdateIdle(const float& dt) {
  return UpdateIdleOrAnswer(dt, kBack, true);
}

void CConfirmExitSortScreen::OnCommand(const std::string& /*command*/) {
  // The command is not looked at, since whichever answer was chosen, the left button must no
  // longer count as pressed.
  ZQ::HGENS::GetKeyset()->SetPressed(GK_LBUTTON, false);
}

ZQ::THolder<ZQ::IScreen> CWarningScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CWarningScreen());
}

void CWarningScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("ok", kBack, false, KC_FLOW_EXIT);
  ShowConsumedText(m_layout, kTextProperty);
}

bool CWarningScreen::UpdateIdle(const float& dt) { return UpdateIdleOrAnswer(dt, kBack, true); }
