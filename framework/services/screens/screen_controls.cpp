// The screen's controls: created by kind, bound by name to the layout and
// walked by the phases.
#include "framework/services/controls/button_control.h"
#include "framework/services/controls/check_box_control.h"
#include "framework/services/controls/edit_control.h"
#include "framework/services/controls/list_box_control.h"
#include "framework/services/controls/slider_control.h"
#include "framework/services/screens/screen_abstract.h"

namespace ZQ::HGENS {

namespace {

// Binds a new control by name and puts it into its initial state; the kind's
// own set-up follows before it joins the vector.
template <class C>
THolder<C> MakeControl(CScreenAbstract& screen, const std::string& name) {
  THolder<C> control(new C());
  const CScreenHolder self(&screen);
  control->Init(name, self);
  control->Reset(CControlHolder(control.Get()), self);
  return control;
}

}  // namespace

CControlHolder CScreenAbstract::AddControl(const CControlHolder& control) {
  if (control) m_controls.push_back(control);
  return control;
}

CControlHolder CScreenAbstract::CreateListBox(const std::string& name, bool withSlider) {
  const THolder<CListBoxControl> control = MakeControl<CListBoxControl>(*this, name);
  // The slider joins the vector ahead of the list box that makes it.
  if (withSlider) control->SetScrollEnabled(true, CScreenHolder(this));
  return AddControl(CControlHolder(control.Get()));
}

CControlHolder CScreenAbstract::CreateEdit(const std::string& name, int maxLength) {
  const THolder<CEditControl> control = MakeControl<CEditControl>(*this, name);
  control->m_maxLength = maxLength;
  return AddControl(CControlHolder(control.Get()));
}

CControlHolder CScreenAbstract::CreateSlider(const std::string& name, int value, int minimum,
                                             int maximum, bool horizontal) {
  const THolder<CSliderControl> control = MakeControl<CSliderControl>(*this, name);
  control->SetRange(minimum, maximum);
  control->m_horizontal = horizontal;
  control->SetValue(value, false);
  return AddControl(CControlHolder(control.Get()));
}

CControlHolder CScreenAbstract::CreateRadioGroup(const std::string& name, int selected) {
  const THolder<CRadioGroupControl> control = MakeControl<CRadioGroupControl>(*this, name);
  control->SetSelectedIndex(selected);
  return AddControl(CControlHolder(control.Get()));
}

CControlHolder CScreenAbstract::CreateCheckBox(const std::string& name, bool checked) {
  const THolder<CCheckBoxControl> control = MakeControl<CCheckBoxControl>(*this, name);
  control->SetChecked(checked);
  return AddControl(CControlHolder(control.Get()));
}

CControlHolder CScreenAbstract::CreateButton(const std::string& name) {
  return AddControl(CControlHolder(MakeControl<CButtonControl>(*this, name).Get()));
}

CControlHolder CScreenAbstract::GetControl(const std::string& name) {
  for (const CControlHolder& control : m_controls) {
    if (control && control->GetName() == name) return control;
  }
  return {};
}

int CScreenAbstract::GetControlCount() { return static_cast<int>(m_controls.size()); }

// Each walk goes by index over the controls present when it began: a
// handler may create controls (the vector then grows, and may move) while a
// control runs.
void CScreenAbstract::UpdateControls(const float& dt) {
  const std::size_t count = m_controls.size();
  for (std::size_t i = 0; i < count && i < m_controls.size(); ++i) {
    const CControlHolder control = m_controls[i];
    if (control) control->Update(dt);
  }
}

void CScreenAbstract::UpdateControlHitRects() {
  const std::size_t count = m_controls.size();
  for (std::size_t i = 0; i < count && i < m_controls.size(); ++i) {
    const CControlHolder control = m_controls[i];
    if (control) control->UpdateHitRect();
  }
}

void CScreenAbstract::DestroyControls() {
  const std::size_t count = m_controls.size();
  for (std::size_t i = 0; i < count && i < m_controls.size(); ++i) {
    const CControlHolder control = m_controls[i];
    if (control) control->Destroy();
  }
}

}  // namespace ZQ::HGENS
