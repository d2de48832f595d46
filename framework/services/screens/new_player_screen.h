// The framework's screen for typing a new player's name, registered as
// "new_player_screen": an edit "edit", an accepting item "ok" and a
// cancelling item "cancel". The name reaches the program through the game
// property "NewPlayerName"; the screen ends with "back".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

namespace ZQ::HGENS {

class CNewPlayerMenuScreen : public CMenuScreenAbstract {
 public:
  static constexpr const char* kNameProperty = "NewPlayerName";

  static THolder<IScreen> Create();

  CNewPlayerMenuScreen() = default;
  ~CNewPlayerMenuScreen() override;

  void OnInitialized() override;
  // Hides only for an accepted name or a cancel; writes the property in
  // every case.
  void StartHide() override;

  void OnButtonOver(CControlHolder button);
  void OnButtonClick(CControlHolder button, const TPoint<int>& point, int buttons);
  // Accept is enabled, and Enter bound to it, while the name has a
  // character other than a space.
  void OnNameChanged(CControlHolder edit);

  const CControlHolder& GetNameEdit() const { return m_nameEdit; }
  const CControlHolder& GetAcceptButton() const { return m_acceptButton; }

 private:
  std::u16string EditText() const;

  CControlHolder m_nameEdit;
  CControlHolder m_acceptButton;
};

}  // namespace ZQ::HGENS
