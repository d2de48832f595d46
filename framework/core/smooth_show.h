// The cross-fade between screens: a picture of the screen being left is
// captured into a render target and drawn over the new screen, fading out.
// The picture is opaque, as a screen is: where the old scene drew nothing it
// shows the colour the capture was cleared with.
#pragma once

#include <memory>

#include "framework/core/engine_ref.h"
#include "engine/hge.h"
#include "framework/core/gfx_effect.h"
#include "framework/core/object_model.h"

class hgeSprite;

namespace ZQ {

class IScene;

namespace HGENS {

class CSmoothShow final : public IGfxEffect {
 public:
  CSmoothShow();
  ~CSmoothShow() override;
  CSmoothShow(const CSmoothShow&) = delete;
  CSmoothShow& operator=(const CSmoothShow&) = delete;

  // Captures `scene` into a target of the screen size and fades it out over
  // `duration` ms. When no target can be made the fade is finished at once.
  void Start(const float& duration, const THolder<IScene>& scene);
  // Ends the fade: the layer drops it with its next update.
  void Cancel();

  void BeginFrame() override;
  void EndFrame() override;
  bool IsFinished() override;
  void Update(const float& dt) override;
  // Regaining the focus ends the fade.
  void OnWindowActive() override { Cancel(); }

  float GetDuration() const { return m_duration; }
  float GetRemaining() const { return m_remaining; }
  HTARGET GetTarget() const { return m_target; }
  // Null until a capture was made.
  const hgeSprite* GetSprite() const { return m_sprite.get(); }

 private:
  void FreeCapture();
  // Makes every pixel of the capture opaque, keeping its colour.
  void SealCapture(int width, int height);

  CEngineRef m_hge;
  HTARGET m_target = 0;
  float m_duration = 0.0f;
  float m_remaining = 0.0f;
  std::unique_ptr<hgeSprite> m_sprite;
};

}  // namespace HGENS
}  // namespace ZQ
