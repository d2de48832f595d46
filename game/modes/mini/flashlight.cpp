/*
 * Counts down a start delay, then keeps an animation at the mouse for as long as it is visible.
 * The animation's own visibility is the on/off state, shared by Update, Switch and IsLit.
 */
#include "game/modes/mini/flashlight.h"

#include <algorithm>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "game/core/play/base_game_field.h"

CFlashlight::CFlashlight(const ZQ::IAnimationPtr& light, int layer, float delay)
    : m_light(light), m_delay(delay) {
  if (!m_light) return;
  m_light->SetLayer(layer);
  // A negative delay leaves the light dark until Switch, since Update counts down only from above
  // 0.
  m_light->SetVisible(m_delay == 0.0f);
}

CFlashlight::~CFlashlight() { m_light.Reset(); }

void CFlashlight::Update(float dt) {
  if (!m_light) return;
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  if (m_delay > 0.0f) {
    m_delay -= dt;
    if (m_delay <= 0.0f) {
      m_light->SetVisible(true);
      m_light->SetPosition(
          ZQ::TPoint<float>(static_cast<float>(mouse->x), static_cast<float>(mouse->y)));
      CBaseGameField::PlaySound(kSwitchSound, 1);
    }
  }
  if (!m_light->IsVisible()) return;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  // A screen of no width keeps the light at 0 rather than at -1.
  const int right = std::max(properties->ScreenWidth - 1, 0);
  const int bottom = std::max(properties->ScreenHeight - 1, 0);
  // On a screen 800 wide, a mouse x of 805 becomes 799 and -5 becomes 0.
  m_light->SetPosition(ZQ::TPoint<float>(static_cast<float>(std::clamp(mouse->x, 0, right)),
                                         static_cast<float>(std::clamp(mouse->y, 0, bottom))));
}

void CFlashlight::Switch() {
  if (m_light) m_light->SetVisible(!m_light->IsVisible());
  // Ends a running countdown, so Update can't light it again later.
  m_delay = 0.0f;
}

bool CFlashlight::IsLit() const { return m_light && m_light->IsVisible(); }
