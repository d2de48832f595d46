// The two screens that manage the players of the profile store:
//
// - CChangePlayerScreen, "ProfileScreen": every player in a list, one of
//   them chosen with "ok" (or Enter, or Escape), a new one made in the
//   new-player screen opened over this one, the selected one removed after
//   a question;
// - CNewPlayerScreen, "NewPlayerScreen": a field for the new player's name
//   under the name rules, opened over the profile screen or by the flow as
//   a screen of its own. Its "ok" reaches the flow as "back".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CChangePlayerScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kNewPlayerScreen = "NewPlayerScreen";
  static constexpr const char* kNewPlayerLayout = "game_menu._player";
  // The question's format; its one text argument is the selected name.
  static constexpr const char* kRemoveQuestionKey = "Remove_player";

  static ZQ::THolder<ZQ::IScreen> Create();

  // The buttons "new", "ok" and "remove", then the list box "listbox" with
  // its scroll slider.
  void OnInitialized() override;
  // Refreshes the list (refilled only when the number of players differs),
  // selects the current player, then the menu's own activation.
  void OnActivated() override;
  // "new" opens the new-player screen, "remove" the question, "back" makes
  // the selected player current with its options applied.
  void OnCommand(const std::string& command) override;

  // Delegate targets.
  void OnListChanged(ZQ::CControlHolder list);
  void OnConfirmClosed(ZQ::THolder<ZQ::IScreen> confirmation);

  const ZQ::CControlHolder& GetListBox() const { return m_listBox; }

 private:
  // With players listed, Enter and Escape give "back" and "ok" and "remove"
  // are enabled; without, neither key does anything and both are disabled.
  void UpdateButtons();
  void SelectCurrentPlayer();
  // The selected name; empty when nothing is selected.
  std::u16string SelectedName() const;

  ZQ::CControlHolder m_listBox;
  ZQ::CControlHolder m_okButton;
  ZQ::CControlHolder m_removeButton;
};

class CNewPlayerScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  // The characters a name may hold: the digits, the unaccented Latin
  // letters, the space and 28 marks, in the edit control's order.
  static constexpr const char16_t* kAllowedCharacters =
      u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ,.:;~!?@%^&()[]{}_+-=/<>|`'\"";
  static constexpr int kMaxNameLength = 8;
  // The warning's text when the name is refused.
  static constexpr const char* kRefusedKey = "warning";

  static ZQ::THolder<ZQ::IScreen> Create();

  // "ok" (and Enter), "cancel" (and Escape) only when the layout has a
  // button animation in "_item_cancel", then the field "edit".
  void OnInitialized() override;
  // "ok" makes the player of the trimmed name, or opens the warning when a
  // player has the name; either way the flow hears "back".
  void OnCommand(const std::string& command) override;

  // Delegate target: leading spaces go as they are typed; "ok" and Enter
  // work only while a name is left.
  void OnTextChanged(ZQ::CControlHolder edit);

  const ZQ::CControlHolder& GetEdit() const { return m_edit; }
  const ZQ::CControlHolder& GetOkButton() const { return m_okButton; }

 private:
  bool HasCancelButton() const;
  std::u16string EditText() const;

  ZQ::CControlHolder m_edit;
  ZQ::CControlHolder m_okButton;
};
