// The goal side of the decoration screen: "goal" while the room's goal is
// not met and "goal_ok" once it is (one shown at a time, both issuing
// "goal"), their switch, animated with the flying coin when the field
// reports the fifth star reached or lost, the cards that "goal" opens and
// the rule for enabling the screen's four buttons.
#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"
#include "framework/services/controls/button_control.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/text_table.h"
#include "game/modes/decor/decor_actions.h"
#include "game/screens/decor_cards.h"
#include "game/screens/decor_screen.h"
#include "game/screens/screen_helpers.h"

namespace {

constexpr const char* kGoal = "goal";
constexpr const char* kGoalMet = "goal_ok";
constexpr const char* kDone = "done";
constexpr const char* kMenu = "menu";
constexpr float kFullPercent = 100.0f;

// Empty when the control is empty or is not a CButtonControl, since dynamic_cast gives null for
// both; callers test the result before using it.
ZQ::IAnimationPtr VisualOf(const ZQ::CControlHolder& control) {
  auto* button = dynamic_cast<ZQ::HGENS::CButtonControl*>(control.Get());
  return button ? button->GetVisual() : ZQ::IAnimationPtr();
}

void SetVisualVisible(const ZQ::CControlHolder& control, bool visible) {
  if (const ZQ::IAnimationPtr visual = VisualOf(control)) visual->SetVisible(visible);
}

}  // namespace

// Only the direction is chosen here. The present state is not looked at or stored, so the caller
// decides which button is left showing.
void CDecorScreen::OnGoalChanged(bool complete, bool animate) {
  if (complete) {
    SwitchGoalButtons(this, kGoal, kGoalMet, animate);
  } else {
    SwitchGoalButtons(this, kGoalMet, kGoal, animate);
  }
}

void CDecorScreen::OnFiveStars(bool reached) { OnGoalChanged(reached, true); }

void CDecorScreen::SwitchGoalButtons(CDecorScreen* screen, const std::string& from,
                                     const std::string& to, bool animate) {
  if (!screen) return;
  const ZQ::CControlHolder fromButton = screen->GetControl(from);
  const ZQ::CControlHolder toButton = screen->GetControl(to);
  // Both buttons are looked up before either is touched, so a layout with just one of them does
  // not lose it to half a switch.
  if (!fromButton || !toButton) return;
  if (animate) {
    // This sound belongs to a goal met; the switch back to "goal" does not play it.
    if (to == kGoalMet) PlayScreenSound(kGoalSound);
    const ZQ::IAnimationPtr done = VisualOf(screen->GetControl(kDone));
    const ZQ::IAnimationPtr turn = VisualOf(fromButton);
    // Without the coin's start or turn the buttons switch at once.
    if (done && turn) {
      // The coin starts at "done", turns at the button being left and ends at the fixed point.
      // Returning here leaves both buttons as they are until the action switches them by the names
      // it is given.
      screen->AddAction(CDecorGoalCompleteAction::Create(
          screen, ZQ::TruncateToInt(done->GetPosition().x),
          ZQ::TruncateToInt(done->GetPosition().y), ZQ::TruncateToInt(turn->GetPosition().x),
          ZQ::TruncateToInt(turn->GetPosition().y), kCoinEndX, kCoinEndY, from, to));
      return;
    }
  }
  fromButton->SetEnabled(false);
  SetVisualVisible(fromButton, false);
  // In the basement the new button is shown but stays disabled.
  toButton->SetEnabled(!screen->IsBasement());
  SetVisualVisible(toButton, true);
}

void CDecorScreen::SetButtonsEnabled(bool enabled) {
  for (const char* name : {kDone, kMenu}) {
    if (const ZQ::CControlHolder button = GetControl(name)) button->SetEnabled(enabled);
  }
  // The return comes after the first loop, so "done" and "menu" follow `enabled` in the basement
  // too.
  if (IsBasement()) return;
  for (const char* name : {kGoal, kGoalMet}) {
    if (const ZQ::CControlHolder button = GetControl(name)) button->SetEnabled(enabled);
  }
}

void CDecorScreen::OpenGoalCard() {
  const CDecorGoalCardHolder card = m_field ? m_field->GetGoalCard() : CDecorGoalCardHolder();
  if (!card) return;
  // An exact comparison: 100.0 opens the completion card, while 99.5 still opens the goal card.
  const bool complete = card->GetPercent() == kFullPercent;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  const char16_t* goal = ZQ::HGENS::GetTextTable().GetText(card->GetText());
  // The texts are stored before the card's screen is created below; a goal without a text is
  // stored as an empty string.
  properties->Value(CDecorGoalScreen::kGoalTextProperty) = goal ? goal : u"";
  properties->SetInt(CDecorGoalScreen::kCompleteProperty, complete ? 1 : 0);
  properties->Value(CDecorGoalScreen::kRoomNameProperty) = m_field->GetRoomName();
  const auto manager = ZQ::HGENS::GetGameManager();
  // The basement's warning wins over both cards, whatever the percentage.
  if (IsBasement()) {
    manager->CreateScreenInScene("WarningScreen", kBasementCard, m_scene, nullptr);
  } else {
    manager->CreateScreenInScene(complete ? "DecorCompleteScreen" : "DecorGoalScreen", kCardLayout,
                                 m_scene, nullptr);
  }
  // Not reached when there is no field or no card, so the buttons then stay as they were.
  // OnActivated enables them again.
  SetButtonsEnabled(false);
}
