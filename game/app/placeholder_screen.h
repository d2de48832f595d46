// The screen a name gets until its own class exists: it says so in the log,
// plays the layout it was given (when there is one) and finishes on its
// first command, such as a flow step's or the close request's "quit".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CPlaceholderScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;
};
