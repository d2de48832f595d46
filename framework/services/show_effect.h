// The screen-effect layer of the game manager: it starts each frame, lets an
// effect draw over the top screen and keeps the custom cursor.
//
// Without an effect (or with CNoneEffect) a frame is drawn plainly: the
// engine's scene begins on the screen with the identity transform. The
// cross-fade between screens, CSmoothShow, is in framework/core/smooth_show.h.
#pragma once

#include "framework/core/engine_ref.h"
#include "framework/core/gfx_effect.h"
#include "framework/core/object_model.h"

class HGE;

namespace ZQ::HGENS {

class CCustomCursor;
struct SScreenTransform;

// The plain frame as an effect; it never finishes, so it stays until another
// effect replaces it.
class CNoneEffect final : public IGfxEffect {
 public:
  CNoneEffect();
  ~CNoneEffect() override;

  void BeginFrame() override;
  void EndFrame() override {}
  bool IsFinished() override { return false; }
  void Update(const float& dt) override {}
  void OnWindowActive() override {}

 private:
  CEngineRef m_hge;
  const SScreenTransform* m_transform;
};

class CScreenEffectLayer {
 public:
  CScreenEffectLayer();
  ~CScreenEffectLayer();
  CScreenEffectLayer(const CScreenEffectLayer&) = delete;
  CScreenEffectLayer& operator=(const CScreenEffectLayer&) = delete;

  // The old effect is released; an empty holder leaves the layer without one.
  void SetEffect(const THolder<IGfxEffect>& effect);
  bool HasEffect() const { return static_cast<bool>(m_effect); }
  const THolder<IGfxEffect>& GetEffect() const { return m_effect; }

  // The cursor, then the effect; a finished effect is dropped.
  void Update(const float& dt);
  // Passed on to the effect, if there is one.
  void OnWindowActive();
  void BeginFrame();
  void EndFrame();
  void RenderCursor();

 private:
  CEngineRef m_hge;
  const SScreenTransform* m_transform;
  THolder<IGfxEffect> m_effect;
  THolder<CCustomCursor> m_cursor;
};

}  // namespace ZQ::HGENS
