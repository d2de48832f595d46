/*
 * Acts as a screen without any content: requests for controls, the scene or the animation give
 * empty holders, so callers must be ready for those. What does work is the life cycle: Init and
 * the event methods fire their delegates through Fire, and Update counts calls and elapsed time.
 * ExitWithCommand only records the request, which Update then reports by returning false.
 */
#include "game/core/standin_screen.h"

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"

ZQ::THolder<ZQ::IScreen> CStandInScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CStandInScreen());
}

ZQ::CControlHolder CStandInScreen::CreateListBox(const std::string& name, bool withSlider) {
  return {};
}
ZQ::CControlHolder CStandInScreen::CreateEdit(const std::string& name, int maxLength) { return {}; }
ZQ::CControlHolder CStandInScreen::CreateSlider(const std::string& name, int value, int minimum,
                                                int maximum, bool horizontal) {
  return {};
}
ZQ::CControlHolder CStandInScreen::CreateRadioGroup(const std::string& name, int selected) {
  return {};
}
ZQ::CControlHolder CStandInScreen::CreateCheckBox(const std::string& name, bool checked) {
  return {};
}
ZQ::CControlHolder CStandInScreen::CreateButton(const std::string& name) { return {}; }
ZQ::CControlHolder CStandInScreen::GetControl(const std::string& name) { return {}; }

ZQ::THolder<ZQ::IScene> CStandInScreen::GetScene() { return {}; }
ZQ::CAnimationPtr CStandInScreen::GetAnimation() { return {}; }

// The flags are ignored, and a second call replaces the command of the first.
void CStandInScreen::ExitWithCommand(const std::string& command, int flags) {
  m_exitCommand = command;
  m_exitRequested = true;
}

void CStandInScreen::Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
                          const char* parameter) {
  OnInitialized();
}

// The call that reports the exit still adds its update and its time first.
bool CStandInScreen::Update(const float& dt) {
  ++m_updates;
  m_updatedMs += dt;
  return !m_exitRequested;
}

void CStandInScreen::OnActivated() { Fire(m_activated); }
void CStandInScreen::OnClosed() { Fire(m_closed); }
void CStandInScreen::OnInitialized() { Fire(m_initialized); }
void CStandInScreen::OnDestroyed() { Fire(m_destroyed); }
void CStandInScreen::OnAuxEvent1() { Fire(m_aux1); }
void CStandInScreen::OnAuxEvent2() { Fire(m_aux2); }

void CStandInScreen::Fire(ZQ::CScreenEvent& event) {
  // Delegates get the screen through a new holder made from the bare pointer.
  ZQ::InvokeScreenDelegates(event, ZQ::THolder<ZQ::IScreen>(this));
}
