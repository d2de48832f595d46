// The framework's yes/no dialog, registered as "confirm_screen" and opened
// over the asking screen in its scene with a phrase key as the parameter:
// it shows up to three lines found under that key and ends with "yes" or
// "no".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

namespace ZQ::HGENS {

class CConfirmMenuScreen : public CMenuScreenAbstract {
 public:
  static THolder<IScreen> Create();

  CConfirmMenuScreen() = default;
  ~CConfirmMenuScreen() override = default;

  void Init(const std::string& layout, THolder<IScene> scene, const char* parameter) override;
  void OnInitialized() override;
  // Without a layout the dialog answers "yes" at once.
  bool UpdateIdle(const float& dt) override;
  // The texts of key + "_01", "_02" and "_03" go into "_phrase_1" to
  // "_phrase_3"; an element without a text is hidden. A null key counts as
  // the empty one; keys have no length limit.
  virtual void FillPhrases(const char* phraseKey);

  // The sounds of the two buttons.
  void OnButtonOver(CControlHolder button);
  void OnButtonClick(CControlHolder button, const TPoint<int>& point, int buttons);
};

// The hover and click sounds that the framework's dialogs play.
void PlayMenuSound(const char* name);

}  // namespace ZQ::HGENS
