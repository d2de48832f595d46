// The hint effect: a coin flies in an arc from a fixed point of the screen
// to the hinted object, trailing sparks; on landing it circles while the
// object swells to one and a half times its size, then the coin goes and the
// object shrinks back. 800 ms of flight, 500 ms of growth, 500 ms of
// shrinking. Run by a play field's action worker; the flights go to the
// field's fly-object worker.
#pragma once

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

class CBaseGameField;

class CPlayHintAction : public CActionBase {
 public:
  static constexpr char kCoinPath[] = "zorbe_attic_level_5.5_coin_cener";
  static constexpr char kSparkFile[] = "Particle\\hint_2.vzp";
  static constexpr float kFlightMs = 800.0f;
  static constexpr float kGrowMs = 500.0f;
  static constexpr float kShrinkMs = 500.0f;
  static constexpr float kSparkIntervalMs = 25.0f;
  static constexpr int kTopLayer = 5000;

  // The target is any object answering the animation interface (an empty
  // one makes the coin fly to (minimum x, 0) and grows nothing). The coin
  // never aims left of minimum x. The field must outlive the action.
  static ZQ::THolder<CPlayHintAction> Create(const ZQ::IAnimationPtr& target, CBaseGameField* field,
                                             float minimumX, int startX, int startY);
  ~CPlayHintAction() override;

  void Start() override;
  void Update(const float& dt) override;
  // The shrink has ended: the target's layer comes back and the action is
  // finished. The sort mode's form releases its object first.
  virtual void OnFinished(CFlyObjectHolder fly);

  void OnCoinArrived(CFlyObjectHolder fly);
  void OnGrowFinished(CFlyObjectHolder fly);

  const ZQ::IAnimationPtr& GetTarget() const { return m_target; }
  const ZQ::IAnimationPtr& GetCoin() const { return m_coin; }

 protected:
  CPlayHintAction(const ZQ::IAnimationPtr& target, CBaseGameField* field, float minimumX,
                  int startX, int startY);

 private:
  void EmitSpark();
  // A flight of the animation for the duration, set up by the caller,
  // updated once with a zero step and handed to the field.
  CFlyObjectHolder NewFlight(const ZQ::IAnimationPtr& animation, float duration);
  void Launch(const CFlyObjectHolder& fly);

  ZQ::IAnimationPtr m_target;
  int m_startX;
  int m_startY;
  CBaseGameField* m_field;  // not counted: the field owns the worker running this
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_trailParticle;
  int m_targetLayer = 0;
  ZQ::TPoint<float> m_targetScale;  // on landing
  ZQ::IAnimationPtr m_coin;
  float m_trailTimer = 0.0f;
  bool m_coinActive = true;
  int m_trailLayer = kTopLayer;
  float m_minimumX;
};
