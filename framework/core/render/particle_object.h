// The particle effect objects that put the particle system into scenes:
// CVZParticle, fired by game code by file name, which emits for a time or
// forever and follows the position the game gives it; and CVZFParticle,
// declared inside an animation, whose tracks load its file, pick its point
// texture, start and stop its emission and place and fade it with the
// animation. Both register themselves in g_ParticleList, through which the
// scenes keep updating effects that left their animation until their last
// particle has died.
#pragma once

#include <string>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/object_animation_base.h"
#include "framework/core/animation/param_modifier.h"
#include "framework/core/animation/param_track.h"
#include "framework/core/animation/particle.h"
#include "framework/core/animation/scene.h"
#include "framework/core/animation/transform.h"
#include "framework/core/render/image.h"
#include "framework/core/render/particle_system.h"

namespace ZQ {

namespace HGENS {

// The effect game code fires by file name.
class CVZParticle : public IObjectAnimation,
                    public IDrawable,
                    public CBaseObject,
                    public IParticle,
                    public CVZParticleImpl {
 public:
  static constexpr float kEndless = -1.0f;

  // A new, registered effect that emits for `seconds` (kEndless: forever)
  // from the file (a missing file leaves the default parameters) with the
  // texture "particles" of the resource script when there is one.
  static THolder<CVZParticle> Create(const char* file, float seconds, bool detachWhenDone);

  ~CVZParticle() override;
  CVZParticle(const CVZParticle&) = delete;
  CVZParticle& operator=(const CVZParticle&) = delete;

  bool QueryInterface(const int& id, void** result) override;

  // Moves the emitter; live particles stay where they were born.
  void MoveTo(const float& x, const float& y) { CVZParticleImpl::MoveTo(x, y); }

  // IObjectAnimation
  bool IsActive() const override { return emitting; }
  const std::string& GetName() const override;
  THolder<IObjectData> GetObjectData() const override { return {}; }
  IAnimationPtr GetAnimation() const override { return m_animation; }
  void Init(const THolder<IObjectData>&) override {}
  void SetAnimation(const THolder<IBase>& animation) override;
  // Stops emitting and drops the animation (without leaving it through its
  // RemoveObject); the effect stays in its scene.
  void Detach() override;
  void SetActive(bool active) override;
  // dt in ms; always true.
  bool Update(const float& dt) override;

  // IDrawable
  void Render() override { CVZParticleImpl::Render(); }
  int GetLayer() const override { return layer; }
  CRect GetBoundingRect() override { return {}; }
  THolder<IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return m_visible; }
  void SetScene(const THolder<IScene>& scene) override;
  void SetVisible(bool visible) override;

  // IParticle
  bool IsDetached() override { return !m_animation; }
  bool IsAlive() override { return liveCount != 0 || emitting; }
  void SetEmitting(bool on) override { SetActive(on); }

  // Game code writes these directly.
  float startDelay = 0.0f;  // ms; while positive, updates only count it down
  bool detachWhenDone = false;
  float emissionTimeLeft = kEndless;  // seconds
  int layer = 10000;

 private:
  CVZParticle();

  bool m_visible = true;
  THolder<IScene> m_scene;
  IAnimationPtr m_animation;
};

// The particle effect of an animation.
class CVZFParticle : public CObjectAnimationAbstract<THolder<IParticleObjectData>>,
                     public IParticle,
                     public IDrawable,
                     public CBaseObject,
                     public IPropertiesTransform {
 public:
  // Command values.
  enum Command : int { Cmd_Emit = 1, Cmd_Stop = 2, Cmd_Disable = 3 };

  // What particle object data's CreateObject does: a new, registered effect
  // set up from the data (Init), held by the result.
  static THolder<IObjectAnimation> Create(const THolder<IObjectData>& data);

  ~CVZFParticle() override;
  CVZFParticle(const CVZFParticle&) = delete;
  CVZFParticle& operator=(const CVZFParticle&) = delete;

  bool QueryInterface(const int& id, void** result) override;

  // IObjectAnimation
  // Every track back to its start value, then the data's keys and modifiers.
  void Init(const THolder<IObjectData>& data) override;
  // The step is not used: the particles run on the engine's frame time.
  bool Update(const float& dt) override;
  // Drops the animation (without RemoveObject) and stops emitting; the
  // effect stays in its scene until its particles have died.
  void Detach() override;

  // IDrawable
  void Render() override { m_engine.Render(); }
  int GetLayer() const override { return m_transform.layer; }
  CRect GetBoundingRect() override { return {}; }
  THolder<IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return m_visible; }
  void SetScene(const THolder<IScene>& scene) override;
  void SetVisible(bool visible) override;

  // IParticle
  bool IsDetached() override { return !m_animation; }
  // Emission does not count.
  bool IsAlive() override { return m_engine.liveCount > 0; }
  // Only stored: the command track alone starts and stops the emission.
  void SetEmitting(bool on) override { m_emittingRequest = on; }

  // IPropertiesTransform: offset, layer and opacity only.
  const COffsetTrack* GetOffsetTrack() const override { return &m_offset; }
  COffsetTrack* GetOffsetTrack() override { return &m_offset; }
  const CHotspotTrack* GetHotspotTrack() const override { return nullptr; }
  CHotspotTrack* GetHotspotTrack() override { return nullptr; }
  const CSkewTrack* GetSkewTrack() const override { return nullptr; }
  CSkewTrack* GetSkewTrack() override { return nullptr; }
  const CLayerTrack* GetLayerTrack() const override { return &m_layer; }
  CLayerTrack* GetLayerTrack() override { return &m_layer; }
  const COpaqueTrack* GetOpaqueTrack() const override { return &m_opaque; }
  COpaqueTrack* GetOpaqueTrack() override { return &m_opaque; }
  const CRotateTrack* GetRotateTrack() const override { return nullptr; }
  CRotateTrack* GetRotateTrack() override { return nullptr; }
  const CScaleTrack* GetScaleTrack() const override { return nullptr; }
  CScaleTrack* GetScaleTrack() override { return nullptr; }

  CVZParticleImpl& GetEngine() { return m_engine; }
  const CTransform& GetTransform() const { return m_transform; }
  const THolder<IImage>& GetImage() const { return m_image; }
  const THolder<IParamModifier>& GetParamModifier() const { return m_modifier; }
  const CParticleCommandTrack& GetParticleCommandTrack() const { return m_command; }
  bool GetEmittingRequest() const { return m_emittingRequest; }

 private:
  CVZFParticle();

  void EvaluateTracks(float t);
  void ClearChangedFlags();
  void ApplyCommand();
  void ApplyBlend();
  void ApplySpriteId();

  THolder<IParamModifier> m_modifier;
  bool m_visible = true;
  THolder<IScene> m_scene;
  CBlendTrack m_blend;
  COffsetTrack m_offset;
  CIDResourceTrack m_particleId;
  CIDResourceTrack m_spriteId;
  CLayerTrack m_layer;
  COpaqueTrack m_opaque;
  CParticleCommandTrack m_command;
  CTransform m_transform;
  CVZParticleImpl m_engine;
  THolder<IImage> m_image;
  bool m_emittingRequest = false;
};

}  // namespace HGENS
}  // namespace ZQ
