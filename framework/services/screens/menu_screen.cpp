/*
 * Links layout buttons to commands and carries an issued command through to the end of the screen.
 * A click finds its item through the index stored in the button's tag, then either issues the
 * command or opens a confirmation dialog. A "yes" there only sets m_confirmed; the next UpdateIdle
 * executes the item. ExitWithCommand records the command and notifies the game manager, while
 * UpdateIdle sees m_issued and ends the screen or starts its hide phase.
 */
#include "framework/services/screens/menu_screen.h"

#include "framework/core/animation/animation.h"
#include "framework/services/controls/base_control.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/text_table.h"

namespace ZQ::HGENS {

CMenuScreenAbstract::~CMenuScreenAbstract() { m_menuItems.clear(); }

void CMenuScreenAbstract::AddMenuItem(const std::string& name, const std::string& command,
                                      bool confirm, int flags) {
  SMenuItem item;
  item.name = name;
  item.command = command;
  item.hint = GetTextTable().GetText("hint_" + name);
  item.confirm = confirm;
  item.flags = flags;
  item.button = CreateButton(name);
  if (item.button) {
    AddDelegate(item.button->GetClickEvent(),
                CreateDelegate(this, &CMenuScreenAbstract::OnItemClick));
    AddDelegate(item.button->GetOverEvent(),
                CreateDelegate(this, &CMenuScreenAbstract::OnItemOver));
    AddDelegate(item.button->GetLeaveEvent(),
                CreateDelegate(this, &CMenuScreenAbstract::OnItemLeave));
    // The index this item gets from the push_back below. ItemOf relies on it, so items must not be
    // removed or reordered.
    item.button->m_tag = static_cast<int>(m_menuItems.size());
  }
  m_menuItems.push_back(std::move(item));
}

const SMenuItem* CMenuScreenAbstract::ItemOf(const CControlHolder& button) const {
  if (!button) return nullptr;
  const int index = button->m_tag;
  if (index < 0 || index >= static_cast<int>(m_menuItems.size())) return nullptr;
  return &m_menuItems[static_cast<size_t>(index)];
}

void CMenuScreenAbstract::OnItemClick(CControlHolder button, const TPoint<int>& /*point*/,
                                      int /*buttons*/) {
  const SMenuItem* item = ItemOf(button);
  if (!item) return;
  const int index = button->m_tag;
  if (!item->confirm) {
    ExecuteMenuItem(index);
    return;
  }
  const THolder<IScreen> self(this);
  // An item named "quit" passes the key "confirm_quit". Its index is remembered only if the dialog
  // opened.
  if (OpenConfirmation("confirm_" + item->name,
                       CreateDelegate(this, &CMenuScreenAbstract::OnConfirmClosed))) {
    m_confirmItemIndex = index;
  }
}

void CMenuScreenAbstract::ExecuteMenuItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_menuItems.size())) return;
  // Copies: the command's handlers may add items.
  const SMenuItem& item = m_menuItems[static_cast<size_t>(index)];
  const std::string command = item.command;
  const int flags = item.flags;
  ExitWithCommand(command, flags);
}

void CMenuScreenAbstract::ExitWithCommand(const std::string& command, int flags) {
  // Keeps the screen alive if a command handler releases it.
  const THolder<IScreen> self(this);
  m_issued = true;
  m_showAgain = (flags & KC_SHOW_AGAIN) != 0;
  // Both are set because UpdateHide copies the pending command over the exit command when the hide
  // phase ends.
  m_pendingCommand = m_exitCommand = command;
  m_hideFlag = (flags & KC_PLAY_HIDE) != 0;
  OnCommand(m_exitCommand);
  GetGameManager()->FireScreenCommand(self);
}

bool CMenuScreenAbstract::UpdateIdle(const float& dt) {
  if (m_confirmed) ExecuteMenuItem(m_confirmItemIndex);
  if (m_issued) {
    // Without the hide flag the screen ends now; otherwise the base StartHide switches the phase
    // and later frames go to UpdateHide.
    if (!m_hideFlag) return false;
    StartHide();
  }
  return CScreenAbstract::UpdateIdle(dt);
}

bool CMenuScreenAbstract::UpdateIdleOrAnswer(const float& dt, const std::string& answer,
                                             bool publish) {
  if (m_layout) return CMenuScreenAbstract::UpdateIdle(dt);
  LogScreenLine("Screen \"%s\" has no layout: answered \"%s\"", m_name, answer);
  m_pendingCommand = answer;
  if (publish) m_exitCommand = answer;
  return false;
}

void CMenuScreenAbstract::OnItemOver(CControlHolder button) {
  const SMenuItem* item = ItemOf(button);
  if (item && m_layout) m_layout->SetObjectText("_hint", item->hint);
}

void CMenuScreenAbstract::OnItemLeave(CControlHolder button) {
  if (ItemOf(button) && m_layout) m_layout->SetObjectText("_hint", u" ");
}

void CMenuScreenAbstract::OnConfirmClosed(THolder<IScreen> confirmation) {
  const THolder<IScreen> self(this);
  if (confirmation && confirmation->GetExitCommand() == "yes") m_confirmed = true;
  GetGameManager()->DestroyScreen(kConfirmScreenName);
}

void CMenuScreenAbstract::OnActivated() {
  // Cleared before the handlers run, so that a command they issue is not lost.
  m_issued = false;
  CScreenAbstract::OnActivated();
}

void CMenuScreenAbstract::OnClosed() {
  CScreenAbstract::OnClosed();
  // A confirmation left set would execute the item again at the next idle update.
  m_confirmed = false;
}

}  // namespace ZQ::HGENS
