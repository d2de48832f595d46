/*
 * Connects two kinds of particle effect to animations and scenes. CVZParticle is itself the
 * emitter: it follows its animation's position and can stop after a set time. CVZFParticle drives
 * a separate m_engine from keyed tracks: Init fills the tracks, and Update combines the
 * transforms, evaluates the tracks at the animation's time, applies what changed and then steps
 * the engine. Both register in g_ParticleList when constructed, and both can go on stepping their
 * particles after Detach has let go of the animation.
 */
#include "framework/core/render/particle_object.h"

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/drawable.h"
#include "framework/core/engine_ref.h"
#include "framework/core/render/drawable_resources.h"

namespace ZQ::HGENS {

// --- CVZParticle ---

CVZParticle::CVZParticle() { g_ParticleList.Register(static_cast<IParticle*>(this)); }

CVZParticle::~CVZParticle() {
  m_animation.Reset();
  m_scene.Reset();
}

THolder<CVZParticle> CVZParticle::Create(const char* file, float seconds, bool detach) {
  const THolder<CVZParticle> effect(new CVZParticle());
  // A missing file leaves the default parameters.
  effect->Load(file);
  // Emission is started by hand after loading. A time equal to kEndless is never counted down in
  // Update.
  effect->accumulator = 0.0f;
  effect->emitting = true;
  effect->emissionTimeLeft = seconds;
  effect->detachWhenDone = detach;
  // Without such a texture the emitter keeps the one it already has.
  if (const HTEXTURE texture = FindTextureByName("particles")) effect->texture = texture;
  return effect;
}

bool CVZParticle::QueryInterface(const int& id, void** result) {
  if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  if (id == IID_IParticle) return Answer<IParticle>(result);
  return CBaseObject::QueryInterface(id, result);
}

const std::string& CVZParticle::GetName() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string kEmpty;
  return kEmpty;
}

void CVZParticle::SetAnimation(const THolder<IBase>& animation) {
  JoinAnimation(this, m_animation, animation);
}

void CVZParticle::Detach() {
  // The animation may hold the last outside reference to us.
  const THolder<IBase> keep(static_cast<IParticle*>(this));
  SetActive(false);
  m_animation.Reset();
}

void CVZParticle::SetActive(bool active) {
  emitting = active;
  accumulator = 0.0f;
}

bool CVZParticle::Update(const float& dt) {
  const float step = dt;
  // The delay is in milliseconds like dt, and the update that uses it up still returns here: a
  // delay of 10 with a step of 16 leaves -6, and the effect starts with the next call.
  if (startDelay > 0.0f) {
    startDelay -= step;
    return true;
  }
  // Detach below may drop the last outside reference, yet the emitter is still stepped after it.
  const THolder<IBase> keep(static_cast<IParticle*>(this));
  if (emitting && m_animation) {
    const TPoint<float>& position = m_animation->GetTransform().position;
    CVZParticleImpl::MoveTo(position.x, position.y);
  }
  if (emissionTimeLeft != kEndless) {
    // The time left is in seconds: with 0.02 left, a step of 16 leaves 0.004 and the next one ends
    // emission.
    emissionTimeLeft -= step / 1000.0f;
    if (emissionTimeLeft <= 0.0f) {
      // The time stays 0, not endless: every later update stops it again.
      emitting = false;
      emissionTimeLeft = 0.0f;
      // Runs again on each later update, which is harmless to m_animation since it is already
      // empty by then.
      if (detachWhenDone) Detach();
    }
  }
  // Also reached once emission has ended, so that particles already born are still updated.
  CVZParticleImpl::Update(step / 1000.0f);
  return true;
}

void CVZParticle::SetScene(const THolder<IScene>& scene) {
  MoveDrawableToScene(this, m_scene, scene, m_visible);
}

void CVZParticle::SetVisible(bool visible) {
  ChangeDrawableVisibility(this, m_scene, m_visible, visible);
}

// --- CVZFParticle ---

CVZFParticle::CVZFParticle() { g_ParticleList.Register(static_cast<IParticle*>(this)); }

CVZFParticle::~CVZFParticle() {
  m_image.Reset();
  m_scene.Reset();
  m_modifier.Reset();
}

THolder<IObjectAnimation> CVZFParticle::Create(const THolder<IObjectData>& data) {
  const THolder<CVZFParticle> effect(new CVZFParticle());
  effect->Init(data);
  return THolder<IObjectAnimation>(effect.Get());
}

bool CVZFParticle::QueryInterface(const int& id, void** result) {
  if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  if (id == IID_IParticle) return Answer<IParticle>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CVZFParticle::Init(const THolder<IObjectData>& data) {
  // The tracks are emptied first so that a repeated Init keeps no old keys when the new data is
  // null or of another type; the cast gives null in both cases, and the effect is left without
  // tracks or modifier.
  m_blend.Reset();
  m_offset.Reset();
  m_particleId.Reset();
  m_spriteId.Reset();
  m_layer.Reset();
  m_opaque.Reset();
  m_command.Reset();
  m_objectData = THolder<IParticleObjectData>(dynamic_cast<IParticleObjectData*>(data.Get()));
  const THolder<IParticleObjectData> d = m_objectData;
  if (!d) {
    m_modifier.Reset();
    return;
  }
  m_blend.SetKeys(d->GetBlendTrack());
  m_offset.SetKeys(d->GetOffsetTrack());
  m_particleId.SetKeys(d->GetIDResourceTrack());
  m_layer.SetKeys(d->GetLayerTrack());
  m_opaque.SetKeys(d->GetOpaqueTrack());
  m_spriteId.SetKeys(d->GetSpriteIDTrack());
  m_command.SetKeys(d->GetParticleCommandTrack());
  m_modifier = MakeParamModifier(d->GetParamModifiers());
}

void CVZFParticle::EvaluateTracks(float t) {
  m_blend.Evaluate(t);
  m_offset.Evaluate(t);
  m_particleId.Evaluate(t);
  m_spriteId.Evaluate(t);
  m_layer.Evaluate(t);
  m_opaque.Evaluate(t);
  m_command.Evaluate(t);
}

// Flags left over from the last evaluation would make Update load the particle file and create the
// image again on each pass while inactive.
void CVZFParticle::ClearChangedFlags() {
  m_blend.changed = false;
  m_offset.changed = false;
  m_particleId.changed = false;
  m_spriteId.changed = false;
  m_layer.changed = false;
  m_opaque.changed = false;
  m_command.changed = false;
}

// The caller's time step is ignored; the step comes from FrameSeconds, in seconds. Without an
// animation the track part is skipped and the engine runs on with the last m_transform.
bool CVZFParticle::Update(const float&) {
  const THolder<IBase> keep(static_cast<IParticle*>(this));
  const float frame = FrameSeconds();
  if (const IAnimationPtr animation = m_animation) {
    // Built afresh: the tracks have no rotation or scale of their own, so
    // the animation's must not pile up from one update to the next.
    CTransform transform;
    CDrawableAbstract::BuildTransform(transform, *this);
    transform.Combine(animation->GetTransform());
    m_transform = transform;

    // Brings m_active in line with the animation before the tracks are looked at, so a restarted
    // animation is evaluated in this same update.
    if (m_active && animation->IsStopped()) {
      SetActive(false);
    } else if (!m_active && !animation->IsStopped()) {
      SetActive(true);
    }
    if (m_active) {
      EvaluateTracks(animation->GetTime());
    } else {
      // Nothing evaluated, nothing to apply again.
      ClearChangedFlags();
    }

    if (m_particleId.changed) {
      // An id of 7 loads "Particle\7.PSI".
      const std::string file = "Particle\\" + std::to_string(m_particleId.Value()) + ".PSI";
      m_engine.Load(file.c_str());
      m_engine.enabled = true;
    }
    // A new sprite gets blend and command applied inside ApplySpriteId even when those tracks did
    // not change, because the fresh image knows nothing of the earlier blend. The modifier is
    // skipped for that one update.
    if (m_spriteId.changed) {
      ApplySpriteId();
    } else {
      if (m_modifier) ApplyModifierOffset(*m_modifier, frame, m_transform);
      if (m_command.changed) ApplyCommand();
      if (m_blend.changed) ApplyBlend();
    }
  }

  if ((m_transform.dirty & CTransform::DirtyLayer) && m_scene) m_scene->RequestSort();

  // Particles born now carry the animation's fade.
  const float startAlpha = m_engine.params.startA;
  // The fade is multiplied in only for the duration of this step: startA 0.8 at opacity 0.5 is 0.4
  // while the engine updates.
  const float endAlpha = m_engine.params.endA;
  m_engine.params.startA = startAlpha * m_transform.opacity;
  m_engine.params.endA = endAlpha * m_transform.opacity;
  // Moved before the step, so that the engine updates at the current position.
  m_engine.MoveTo(m_transform.position.x, m_transform.position.y);
  m_engine.Update(frame);
  // Without restoring the plain values the fade would compound: 0.4 would become 0.2 at the next
  // update.
  m_engine.params.startA = startAlpha;
  m_engine.params.endA = endAlpha;
  return true;
}

void CVZFParticle::ApplySpriteId() {
  // Set before the command is applied, so that a Cmd_Disable still in force has the last word.
  // When no image is found the engine stays enabled with its previous texture.
  m_engine.enabled = true;
  m_image = CreateDrawableImage(m_spriteId.Value());
  if (!m_image) return;
  ApplyBlend();
  const THolder<CHGESprite> sprite = m_image->GetSprite();
  if (sprite) {
    // Centres the hotspot: a 32 x 32 image gets (16, 16).
    sprite->SetHotSpot(m_image->GetWidth() * 0.5f, m_image->GetHeight() * 0.5f);
    m_engine.texture = sprite->GetTexture();
  }
  ApplyCommand();
}

void CVZFParticle::ApplyCommand() {
  switch (m_command.Value()) {
    // Sets emitting alone; after Cmd_Disable, enabled comes back through a new particle or sprite
    // id.
    case Cmd_Emit: m_engine.emitting = true; break;
    case Cmd_Stop: m_engine.emitting = false; break;
    case Cmd_Disable:
      m_engine.emitting = false;
      m_engine.enabled = false;
      break;
    default: break;
  }
}

void CVZFParticle::ApplyBlend() {
  if (!m_image) return;
  const THolder<CHGESprite> sprite = m_image->GetSprite();
  if (!sprite) return;
  // Works on the sprite of the current image, so it has to run again for each new image. Values
  // other than 0 to 2 leave its mode as it was.
  switch (m_blend.Value()) {
    case 0:
    case 2: sprite->SetBlendMode(2); break;
    case 1: sprite->SetBlendMode(0); break;
    default: break;
  }
}

void CVZFParticle::Detach() {
  // The animation may hold the last outside reference to us.
  const THolder<IBase> keep(static_cast<IParticle*>(this));
  m_animation.Reset();
  // Only emission ends here; Update still steps the engine afterwards.
  m_engine.emitting = false;
}

void CVZFParticle::SetScene(const THolder<IScene>& scene) {
  MoveDrawableToScene(this, m_scene, scene, m_visible);
}

void CVZFParticle::SetVisible(bool visible) {
  ChangeDrawableVisibility(this, m_scene, m_visible, visible);
}

}  // namespace ZQ::HGENS
