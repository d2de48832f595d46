/*
 * Starts each frame through the current effect or, without one, plainly, and keeps the custom
 * cursor going. The layer holds at most one effect and drops it once it reports that it has
 * finished. A plain frame opens the engine's scene in BeginFrame but EndFrame does not close it,
 * so that is left to the caller.
 */
#include "framework/services/show_effect.h"

#include "engine/hge.h"
#include "framework/core/custom_cursor.h"
#include "framework/core/screen_transform.h"

namespace ZQ::HGENS {

namespace {

void BeginPlainFrame(HGE* hge, const SScreenTransform& t) {
  hge->Gfx_BeginScene();
  hge->Gfx_SetTransform(t.x, t.y, t.dx, t.dy, t.rotation, t.hscale, t.vscale);
}

}  // namespace

CNoneEffect::CNoneEffect() : m_transform(&g_ScreenTransform) {}

CNoneEffect::~CNoneEffect() = default;

void CNoneEffect::BeginFrame() { BeginPlainFrame(m_hge.Get(), *m_transform); }

CScreenEffectLayer::CScreenEffectLayer()
    : m_transform(&g_ScreenTransform), m_cursor(CCustomCursor::GetInstance()) {}

CScreenEffectLayer::~CScreenEffectLayer() {
  // This resets the cursor object itself; the next line only lets go of the holder.
  if (m_cursor) m_cursor->Reset();
  m_cursor.Reset();
  m_effect.Reset();
}

void CScreenEffectLayer::SetEffect(const THolder<IGfxEffect>& effect) { m_effect = effect; }

void CScreenEffectLayer::Update(const float& dt) {
  m_cursor->Update(dt);
  if (!m_effect) return;
  // Held while it runs: its update may replace it.
  const THolder<IGfxEffect> effect = m_effect;
  effect->Update(dt);
  // The comparison spares an effect that was set during the update.
  if (effect->IsFinished() && m_effect == effect) m_effect.Reset();
}

void CScreenEffectLayer::OnWindowActive() {
  if (!m_effect) return;
  // Held while it runs: it may replace itself.
  const THolder<IGfxEffect> effect = m_effect;
  effect->OnWindowActive();
}

void CScreenEffectLayer::BeginFrame() {
  if (m_effect) {
    m_effect->BeginFrame();
  } else {
    BeginPlainFrame(m_hge.Get(), *m_transform);
  }
}

void CScreenEffectLayer::EndFrame() {
  if (m_effect) m_effect->EndFrame();
}

void CScreenEffectLayer::RenderCursor() { m_cursor->Render(); }

}  // namespace ZQ::HGENS
