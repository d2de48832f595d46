/*
 * Collects a player name and writes it to a game property when the screen is asked to hide. Each
 * text change decides anew whether the name can be accepted, switching the button and the Enter
 * key together. Accept issues "back" and cancel "back2", so StartHide can tell them apart before
 * it reports a cancel as "back" too.
 */
#include "framework/services/screens/new_player_screen.h"

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/services/controls/edit_control.h"
#include "framework/services/keyset.h"
#include "framework/services/screens/confirm_screen.h"

namespace ZQ::HGENS {

THolder<IScreen> CNewPlayerMenuScreen::Create() {
  return THolder<IScreen>(new CNewPlayerMenuScreen());
}

CNewPlayerMenuScreen::~CNewPlayerMenuScreen() {
  m_acceptButton.Reset();
  m_nameEdit.Reset();
}

void CNewPlayerMenuScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddMenuItem("ok", "back", false, KC_FLOW_EXIT);
  AddMenuItem("cancel", "back2", false, KC_FLOW_EXIT);
  m_acceptButton = GetControl("ok");
  if (m_acceptButton) {
    AddDelegate(m_acceptButton->GetClickEvent(),
                CreateDelegate(this, &CNewPlayerMenuScreen::OnButtonClick));
    AddDelegate(m_acceptButton->GetOverEvent(),
                CreateDelegate(this, &CNewPlayerMenuScreen::OnButtonOver));
  }
  m_nameEdit = CreateEdit("edit", -1);
  if (auto* edit = dynamic_cast<CEditControl*>(m_nameEdit.Get())) {
    edit->m_keepFocus = true;
    AddDelegate(edit->GetTextChangedEvent(),
                CreateDelegate(this, &CNewPlayerMenuScreen::OnNameChanged));
  }
  // Run once by hand so that the button and Enter match the starting text before any change event.
  OnNameChanged(m_nameEdit);
}

std::u16string CNewPlayerMenuScreen::EditText() const {
  const auto* edit = dynamic_cast<const CEditControl*>(m_nameEdit.Get());
  return edit ? edit->GetString() : std::u16string();
}

void CNewPlayerMenuScreen::OnNameChanged(CControlHolder /*edit*/) {
  const std::u16string name = EditText();
  // Three spaces are refused and " a" is accepted; an empty name finds nothing and is refused too.
  const bool usable = name.find_first_not_of(u' ') != std::u16string::npos;
  if (m_acceptButton) m_acceptButton->SetEnabled(usable);
  // One Enter record at most, however many keystrokes change the name.
  RemoveKeyCommand(GK_ENTER);
  if (usable) AddKeyCommand(GK_ENTER, "back", 0, KC_FLOW_EXIT);
}

void CNewPlayerMenuScreen::StartHide() {
  if (m_exitCommand == "back" && !EditText().empty()) {
    CMenuScreenAbstract::StartHide();
  } else if (m_exitCommand == "back2") {
    if (auto* edit = dynamic_cast<CEditControl*>(m_nameEdit.Get())) edit->SetText(u"");
    CMenuScreenAbstract::StartHide();
    // Both are rewritten, since UpdateHide copies the pending command into the exit command at the
    // end.
    m_pendingCommand = m_exitCommand = "back";
  }
  // After a cancel the edit has been emptied, so the property is written empty.
  GetGameProperties()->Value(kNameProperty) = EditText();
}

void CNewPlayerMenuScreen::OnButtonOver(CControlHolder) { PlayMenuSound("mouse_over"); }

void CNewPlayerMenuScreen::OnButtonClick(CControlHolder, const TPoint<int>&, int) {
  PlayMenuSound("click_menu");
}

}  // namespace ZQ::HGENS
