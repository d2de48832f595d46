/*
 * Wraps animations in buttons, keeps them in the order they were added and passes a click on as
 * the button's index.
 */
#include "game/modes/decor/decor_menu_buttons.h"

ZQ::THolder<CDecorMenuButtons> CDecorMenuButtons::Create() {
  return ZQ::THolder<CDecorMenuButtons>(new CDecorMenuButtons());
}

void CDecorMenuButtons::AddButton(const ZQ::IAnimationPtr& animation) {
  const CCustomButtonHolder button = CCustomButton::Create(animation, true);
  ZQ::AddDelegate(button->GetClickEvent(),
                  ZQ::CreateDelegate(this, &CDecorMenuButtons::OnButtonClick));
  // Taken before the push, so the index equals the position in m_buttons: the first button gets 0,
  // the third 2.
  button->SetIndex(static_cast<int>(m_buttons.size()));
  // A new button has no state until it is switched.
  button->SetEnabled(false);
  button->SetEnabled(true);
  m_buttons.push_back(button);
}

void CDecorMenuButtons::OnButtonClick(ZQ::CControlHolder control, const ZQ::TPoint<int>&, int) {
  // The sender arrives as a general control; one of another type fires nothing.
  const auto* button = dynamic_cast<const CCustomButton*>(control.Get());
  if (button) ZQ::InvokeValueDelegates(m_clickEvent, button->GetIndex());
}
