/*
 * Gives the seven actions their behaviour under the worker's protocol: Start, where there is one,
 * sets the effect going, Update advances or polls it and sets m_finished, and the worker acts on
 * that flag when it next reaches the action. No action starts another; chaining is left to the
 * worker. A missing animation, scene or effect does not hold up a chain, because the action then
 * finishes at its first update or runs out its time without drawing.
 */
#include "game/core/actions/generic_actions.h"

#include <cmath>

#include "framework/core/render/particle_object.h"
#include "game/core/play/base_game_field.h"

namespace {

constexpr float kNoDelay = 0.0f;
constexpr int kPlayOnce = 1;
constexpr bool kDetachWhenDone = true;

}  // namespace

// --- CWaitAction ---

ZQ::THolder<CWaitAction> CWaitAction::Create(float duration) {
  return ZQ::THolder<CWaitAction>(new CWaitAction(duration));
}

void CWaitAction::Update(const float& dt) {
  // Counts down: 100 ms in steps of 40 leaves 60, 20 and -20, so the third update finishes it. A
  // duration of zero or less finishes in the first, and time overshot is not passed on to
  // follow-ups.
  m_remaining -= dt;
  if (m_remaining <= 0.0f) m_finished = true;
}

// --- CTempAnimationAction ---

ZQ::THolder<CTempAnimationAction> CTempAnimationAction::Create(
    const std::string& path, const ZQ::TPoint<float>& position, int layer,
    const ZQ::THolder<ZQ::IScene>& scene, int loops, const std::string& part) {
  return ZQ::THolder<CTempAnimationAction>(
      new CTempAnimationAction(path, position, layer, scene, loops, part));
}

void CTempAnimationAction::Start() {
  if (!m_scene) return;
  // The scene keeps the animation and removes it when its part has ended.
  const ZQ::IAnimationPtr animation =
      m_scene->CreateAnimationAt(m_path, m_position, m_part.c_str(), m_loops, kNoDelay);
  if (animation) animation->SetLayer(m_layer);
}

void CTempAnimationAction::Update(const float& dt) {
  (void)dt;
  m_finished = true;
}

// --- CTempParticleAction ---

ZQ::THolder<CTempParticleAction> CTempParticleAction::Create(const char* file,
                                                             const ZQ::TPoint<float>& position,
                                                             int layer,
                                                             const ZQ::THolder<ZQ::IScene>& scene,
                                                             float emitSeconds) {
  return ZQ::THolder<CTempParticleAction>(
      new CTempParticleAction(file, position, layer, scene, emitSeconds));
}

void CTempParticleAction::Start() {
  // Made here and not in the constructor, so a queued action has no effect until its turn;
  // GetEffect is empty up to then.
  m_effect = ZQ::HGENS::CVZParticle::Create(m_file.c_str(), m_emitSeconds, kDetachWhenDone);
  if (!m_effect) return;
  m_effect->SetScene(m_scene);
  m_effect->layer = m_layer;
  m_effect->MoveTo(m_position.x, m_position.y);
}

void CTempParticleAction::Update(const float& dt) {
  (void)dt;
  // m_effect is a counted reference, so the effect can still be asked after it has left its scene.
  if (!m_effect || !m_effect->IsActive()) m_finished = true;
}

// --- CAnimationWaitAction ---

ZQ::THolder<CAnimationWaitAction> CAnimationWaitAction::Create(const ZQ::IAnimationPtr& animation,
                                                               const std::string& part, int loops,
                                                               bool finishWhenDone) {
  return ZQ::THolder<CAnimationWaitAction>(
      new CAnimationWaitAction(animation, part, loops, finishWhenDone));
}

void CAnimationWaitAction::Start() {
  // With an empty part the action waits for whatever is already playing, and finishes at its first
  // update if that has stopped.
  if (m_animation && !m_part.empty()) {
    m_animation->Play(m_part.c_str(), m_loops, m_finishWhenDone);
  }
}

void CAnimationWaitAction::Update(const float& dt) {
  (void)dt;
  if (!m_animation || m_animation->IsStopped()) m_finished = true;
}

// --- CFadeAnimationAction ---

ZQ::THolder<CFadeAnimationAction> CFadeAnimationAction::Create(const ZQ::IAnimationPtr& animation,
                                                               float duration, bool fadeOut,
                                                               bool destroyAtEnd) {
  return ZQ::THolder<CFadeAnimationAction>(
      new CFadeAnimationAction(animation, duration, fadeOut, destroyAtEnd));
}

// The opacity is not touched yet: the animation keeps its old one until the first Update.
void CFadeAnimationAction::Start() { m_elapsed = 0.0f; }

void CFadeAnimationAction::Update(const float& dt) {
  // With 200 ms and steps of 50, t runs 0.25, 0.5, 0.75, 1; a fade out sets 1 - t, so 0.75 comes
  // first.
  m_elapsed += dt;
  // Without a positive duration the fade jumps to its end.
  float t = m_duration > 0.0f ? m_elapsed / m_duration : 1.0f;
  if (t >= 1.0f) {
    // A long last step may give t = 1.3; clamping makes the fade end on exactly 1, or 0 when
    // fading out.
    t = 1.0f;
    m_finished = true;
  }
  if (m_animation) m_animation->SetOpacity(m_fadeOut ? 1.0f - t : t);
}

void CFadeAnimationAction::OnFinish() {
  // The worker calls this before it starts the follow-ups, so they find the animation already
  // destroyed.
  if (m_destroyAtEnd && m_animation) m_animation->Destroy();
}

// --- CZoomAction ---

ZQ::THolder<CZoomAction> CZoomAction::Create(const ZQ::IAnimationPtr& animation, float duration,
                                             int pulses, float amplitude) {
  return ZQ::THolder<CZoomAction>(new CZoomAction(animation, duration, pulses, amplitude));
}

CZoomAction::CZoomAction(const ZQ::IAnimationPtr& animation, float duration, int pulses,
                         float amplitude)
    : m_animation(animation), m_pulseCount(pulses), m_amplitude(amplitude) {
  // Divided only when there is something to divide.
  if (pulses >= 1 && duration > 0.0f) {
    const float pulse = duration / static_cast<float>(pulses);
    // An infinite duration gives an infinite quotient and a tiny one can underflow to 0; both
    // leave m_pulseDuration at 0, which Update takes as nothing to run.
    if (std::isfinite(pulse) && pulse > 0.0f) m_pulseDuration = pulse;
  }
}

bool CZoomAction::HasObjects() const { return m_animation && m_animation->GetObjectCount() > 0; }

void CZoomAction::Start() {
  if (HasObjects()) {
    m_animation->Refresh();
    // Read again for each pulse. Update has put the base back by then, so pulses do not build on
    // one another.
    m_baseScale = m_animation->GetScale();
  }
  m_remaining = m_pulseDuration;
}

void CZoomAction::Update(const float& dt) {
  if (!(m_pulseDuration > 0.0f)) {
    m_finished = true;
    return;
  }
  if (m_remaining > 0.0f) {
    m_remaining -= dt;
    if (m_remaining > 0.0f) {
      // v rises to 1 at half time and falls again. For a 100 ms pulse and amplitude 1.5: 75 left
      // gives 1.5, folded to 0.5, so s = 1.25; 50 left gives v = 1 and s = 1.5; 25 left gives s =
      // 1.25 again.
      float v = m_remaining / m_pulseDuration * 2.0f;
      if (v > 1.0f) v = 2.0f - v;
      const float s = 1.0f + v * (m_amplitude - 1.0f);
      if (m_animation) {
        m_animation->SetScale(s * m_baseScale.x, s * m_baseScale.y);
        m_animation->Refresh();
      }
      return;
    }
  }
  // The last step seldom lands exactly on the base scale, so it is put back outright.
  if (HasObjects()) m_animation->SetScale(m_baseScale.x, m_baseScale.y);
  // Counting begins at 1, so three pulses restart twice and then finish. Each restart gets the
  // full pulse duration, whatever the last step overshot.
  if (m_currentPulse < m_pulseCount) {
    ++m_currentPulse;
    Start();
  } else {
    m_finished = true;
  }
}

// --- CPlaySoundAction ---

ZQ::THolder<CPlaySoundAction> CPlaySoundAction::Create(const std::string& name) {
  return ZQ::THolder<CPlaySoundAction>(new CPlaySoundAction(name));
}

void CPlaySoundAction::Update(const float& dt) {
  (void)dt;
  // The worker does not update a finished action; this keeps the sound to one play for a caller
  // that updates it directly.
  if (m_finished) return;
  CBaseGameField::PlaySound(m_name, kPlayOnce);
  m_finished = true;
}
