// Seven small actions that the fields and screens combine into feedback:
// wait, show a temporary animation, show a temporary particle effect, play a
// part and wait for its end, fade, pulse the scale, play a sound. Each is
// made by its Create and runs once started by a worker. Durations are
// milliseconds.
#pragma once

#include <string>
#include <utility>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/actions/action_worker.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

// Finished once its time has run out.
class CWaitAction : public CActionBase {
 public:
  static ZQ::THolder<CWaitAction> Create(float duration);
  void Update(const float& dt) override;

 private:
  explicit CWaitAction(float duration) : m_remaining(duration) {}

  float m_remaining;
};

// Starts an animation in the scene that removes itself when its part has
// played, and is finished at its first update: its follow-ups start while
// the animation plays on.
class CTempAnimationAction : public CActionBase {
 public:
  static ZQ::THolder<CTempAnimationAction> Create(const std::string& path,
                                                  const ZQ::TPoint<float>& position, int layer,
                                                  const ZQ::THolder<ZQ::IScene>& scene, int loops,
                                                  const std::string& part);
  void Start() override;
  void Update(const float& dt) override;

 private:
  CTempAnimationAction(const std::string& path, const ZQ::TPoint<float>& position, int layer,
                       const ZQ::THolder<ZQ::IScene>& scene, int loops, const std::string& part)
      : m_path(path), m_position(position), m_layer(layer), m_scene(scene), m_loops(loops),
        m_part(part) {}

  std::string m_path;
  ZQ::TPoint<float> m_position;
  int m_layer;
  ZQ::THolder<ZQ::IScene> m_scene;
  int m_loops;
  std::string m_part;
};

// Fires a particle effect that leaves its scene once its particles are
// gone; finished when the effect stops emitting. The position is copied
// when the action is made.
class CTempParticleAction : public CActionBase {
 public:
  static ZQ::THolder<CTempParticleAction> Create(const char* file,
                                                 const ZQ::TPoint<float>& position, int layer,
                                                 const ZQ::THolder<ZQ::IScene>& scene,
                                                 float emitSeconds);
  void Start() override;
  void Update(const float& dt) override;

  const ZQ::THolder<ZQ::HGENS::CVZParticle>& GetEffect() const { return m_effect; }

 private:
  CTempParticleAction(const char* file, const ZQ::TPoint<float>& position, int layer,
                      const ZQ::THolder<ZQ::IScene>& scene, float emitSeconds)
      : m_file(file ? file : ""), m_position(position), m_layer(layer), m_scene(scene),
        m_emitSeconds(emitSeconds) {}

  std::string m_file;
  ZQ::TPoint<float> m_position;  // a copy: the caller's point may be gone at the start
  int m_layer;
  ZQ::THolder<ZQ::IScene> m_scene;
  float m_emitSeconds;
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_effect;
};

// Plays a part (none when the name is empty) and is finished once the
// animation has stopped.
class CAnimationWaitAction : public CActionBase {
 public:
  static ZQ::THolder<CAnimationWaitAction> Create(const ZQ::IAnimationPtr& animation,
                                                  const std::string& part, int loops,
                                                  bool finishWhenDone);
  void Start() override;
  void Update(const float& dt) override;

 private:
  CAnimationWaitAction(const ZQ::IAnimationPtr& animation, const std::string& part, int loops,
                       bool finishWhenDone)
      : m_animation(animation), m_part(part), m_loops(loops), m_finishWhenDone(finishWhenDone) {}

  ZQ::IAnimationPtr m_animation;
  std::string m_part;
  int m_loops;
  bool m_finishWhenDone;
};

// Opacity from 0 to 1 (or 1 to 0) over the duration; the final value is set
// in the update that finishes it. A duration that is not positive jumps at
// once.
class CFadeAnimationAction : public CActionBase {
 public:
  static ZQ::THolder<CFadeAnimationAction> Create(const ZQ::IAnimationPtr& animation,
                                                  float duration, bool fadeOut,
                                                  bool destroyAtEnd);
  void Start() override;
  void Update(const float& dt) override;
  // Destroys the animation when asked to.
  void OnFinish() override;

 private:
  CFadeAnimationAction(const ZQ::IAnimationPtr& animation, float duration, bool fadeOut,
                       bool destroyAtEnd)
      : m_animation(animation), m_duration(duration), m_fadeOut(fadeOut),
        m_destroyAtEnd(destroyAtEnd) {}

  ZQ::IAnimationPtr m_animation;
  float m_elapsed = 0.0f;
  float m_duration;
  bool m_fadeOut;
  bool m_destroyAtEnd;
};

// Triangular pulses of the scale: each grows linearly from the base scale
// to amplitude x base at its middle and back. Without a positive, finite
// pulse duration (total not positive, fewer than one pulse) it is finished
// at its first update.
class CZoomAction : public CActionBase {
 public:
  static ZQ::THolder<CZoomAction> Create(const ZQ::IAnimationPtr& animation, float duration,
                                         int pulses, float amplitude);
  // Reads the base scale and starts a pulse.
  void Start() override;
  void Update(const float& dt) override;

 private:
  CZoomAction(const ZQ::IAnimationPtr& animation, float duration, int pulses, float amplitude);
  bool HasObjects() const;

  ZQ::IAnimationPtr m_animation;
  float m_pulseDuration = 0.0f;  // 0 when the pulses cannot run
  int m_pulseCount;
  float m_amplitude;
  int m_currentPulse = 1;
  float m_remaining = 0.0f;
  ZQ::TPoint<float> m_baseScale{1.0f, 1.0f};
};

// Plays a sound once and is finished in the same update.
class CPlaySoundAction : public CActionBase {
 public:
  static ZQ::THolder<CPlaySoundAction> Create(const std::string& name);
  void Update(const float& dt) override;

 private:
  explicit CPlaySoundAction(std::string name) : m_name(std::move(name)) {}

  std::string m_name;
};
