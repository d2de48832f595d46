/*
 * Draws a square drifting over a colour gradient and passes screen events on to their delegates,
 * with no layout, controls or scene behind it. The control, scene and animation methods give empty
 * holders, so a caller must test them before use. Update gathers the elapsed time that Render
 * turns into a position, and its false return reports an exit requested through ExitWithCommand.
 */
#include "game/app/standin_screen.h"

#include <cmath>

#include "framework/core/engine_ref.h"
#include "engine/hge.h"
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

// Only records the request and ignores the flags; no event is fired here. A later command replaces
// the earlier one, and the request is not withdrawn, so Update returns false from then on.
void CStandInScreen::ExitWithCommand(const std::string& command, int flags) {
  m_exitCommand = command;
  m_exitRequested = true;
}

void CStandInScreen::Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
                          const char* parameter) {
  OnInitialized();
}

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
  ZQ::InvokeScreenDelegates(event, ZQ::THolder<ZQ::IScreen>(this));
}

namespace {

void RenderRect(HGE* hge, float x, float y, float w, float h, DWORD top, DWORD bottom) {
  hgeQuad quad{};
  const float xs[4] = {x, x + w, x + w, x};
  const float ys[4] = {y, y, y + h, y + h};
  // Corners go clockwise from the top left; 0 and 1 take the top colour, 2 and 3 the bottom one,
  // which blends vertically between them.
  for (int i = 0; i < 4; ++i) {
    quad.v[i] = hgeVertex{xs[i], ys[i], 0.5f, i < 2 ? top : bottom, 0.0f, 0.0f};
  }
  quad.tex = 0;
  quad.blend = BLEND_DEFAULT;
  hge->Gfx_RenderQuad(&quad);
}

}  // namespace

void CStandInScreen::Render() {
  const ZQ::CEngineRef hge;
  const float w = static_cast<float>(hge->System_GetStateInt(HGE_SCREENWIDTH));
  const float h = static_cast<float>(hge->System_GetStateInt(HGE_SCREENHEIGHT));
  RenderRect(hge.Get(), 0.0f, 0.0f, w, h, 0xFF203050, 0xFF101018);
  const float t = m_updatedMs / 1000.0f;
  const float size = h / 6.0f;
  // The factor stays between 0.1 and 0.9, which keeps the square on the screen. At 800 by 600 its
  // size is 100, so x runs from 70 to 630, starting at 350. In the same way y runs from 100 to
  // 400.
  const float x = (w - size) * (0.5f + 0.4f * std::sin(t));
  const float y = (h - size) * (0.5f + 0.3f * std::sin(t * 1.7f));
  RenderRect(hge.Get(), x, y, size, size, 0xFFFFC040, 0xFFE05020);
}
