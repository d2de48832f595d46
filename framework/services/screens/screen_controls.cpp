// The screen's controls: created by kind, bound by name to the layout and
// walked by the phases.
#include "framework/services/screens/screen_abstract.h"

namespace ZQ::HGENS {

// The control kinds are not part of the build yet: the create operations
// give empty holders and the walks have nothing to visit.
CControlHolder CScreenAbstract::CreateListBox(const std::string&, bool) { return {}; }
CControlHolder CScreenAbstract::CreateEdit(const std::string&, int) { return {}; }
CControlHolder CScreenAbstract::CreateSlider(const std::string&, int, int, int, bool) { return {}; }
CControlHolder CScreenAbstract::CreateRadioGroup(const std::string&, int) { return {}; }
CControlHolder CScreenAbstract::CreateCheckBox(const std::string&, bool) { return {}; }
CControlHolder CScreenAbstract::CreateButton(const std::string&) { return {}; }
CControlHolder CScreenAbstract::GetControl(const std::string&) { return {}; }
int CScreenAbstract::GetControlCount() { return static_cast<int>(m_controls.size()); }
CControlHolder CScreenAbstract::AddControl(const CControlHolder& control) {
  if (control) m_controls.push_back(control);
  return control;
}
void CScreenAbstract::UpdateControls(const float&) {}
void CScreenAbstract::UpdateControlHitRects() {}
void CScreenAbstract::DestroyControls() {}

}  // namespace ZQ::HGENS
