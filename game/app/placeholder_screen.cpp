#include "game/app/placeholder_screen.h"

ZQ::THolder<ZQ::IScreen> CPlaceholderScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CPlaceholderScreen());
}

// The game manager names a screen before its initialisation.
void CPlaceholderScreen::OnInitialized() {
  ZQ::HGENS::LogScreenLine("Screen \"%s\" is a placeholder", GetName());
  CMenuScreenAbstract::OnInitialized();
}
