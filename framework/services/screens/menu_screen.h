// The menu screen, base of every screen of the system: menu items bind
// buttons of the layout to commands, with a hint shown in "_hint" while
// the pointer is over them and an optional confirmation before the command
// is issued; ExitWithCommand ends the screen from code.
#pragma once

#include <string>
#include <vector>

#include "framework/core/point.h"
#include "framework/services/screens/screen_abstract.h"

namespace ZQ::HGENS {

struct SMenuItem {
  bool confirm = false;
  std::string command;
  std::string name;
  std::u16string hint;
  CControlHolder button;
  int flags = 0;
};

class CMenuScreenAbstract : public CScreenAbstract {
 public:
  CMenuScreenAbstract() = default;
  ~CMenuScreenAbstract() override;

  // Issued at once, whatever the phase; bits 0x10 and 0x20 count.
  void ExitWithCommand(const std::string& command, int flags) override;
  void AddMenuItem(const std::string& name, const std::string& command, bool confirm,
                   int flags) override;
  void OnActivated() override;
  void OnClosed() override;
  bool UpdateIdle(const float& dt) override;

  void ExecuteMenuItem(int index);

  // Delegate targets.
  void OnItemClick(CControlHolder button, const TPoint<int>& point, int buttons);
  void OnItemOver(CControlHolder button);
  void OnItemLeave(CControlHolder button);
  void OnConfirmClosed(THolder<IScreen> confirmation);

  const std::vector<SMenuItem>& GetMenuItems() const { return m_menuItems; }
  bool IsIssued() const { return m_issued; }

 protected:
  // The idle update of the yes/no dialogs: without a layout the dialog
  // answers `answer` at once and ends (logged); with `publish` the answer
  // also becomes the exit command, otherwise only the pending one.
  bool UpdateIdleOrAnswer(const float& dt, const std::string& answer, bool publish);

  std::vector<SMenuItem> m_menuItems;
  int m_confirmItemIndex = -1;
  bool m_confirmed = false;
  bool m_issued = false;

 private:
  // The item whose button this is, or null.
  const SMenuItem* ItemOf(const CControlHolder& button) const;
};

}  // namespace ZQ::HGENS
