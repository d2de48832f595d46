// The pop-in of a table or good at the start of a sell level: invisible at
// first, a short sparkle burst on its spot after a random delay of 0 to
// 1780 ms, then it grows from nothing to 1.3 times its size in 260 ms,
// settles back in 60 ms and holds; after 2000 ms it has exactly its own
// scale again and the action is finished. A late delay cuts the growth
// short and the object jumps to its size at the end.
#pragma once

#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/actions/action_worker.h"
#include "game/modes/sell/sell_stuff.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

class CPutSellItemAction : public CActionBase {
 public:
  static constexpr float kDuration = 2000.0f;  // ms
  static constexpr int kDelaySpread = 1781;    // the delay is drawn below this, in ms
  static constexpr float kBurstLead = 200.0f;  // ms from the burst to the growth
  static constexpr float kPeakScale = 1.3f;

  // Reads the object's scale and draws the delay. The burst goes to the
  // object's position field.
  static ZQ::THolder<CPutSellItemAction> Create(const CSellStuffHolder& object,
                                                const ZQ::THolder<ZQ::IScene>& scene);
  ~CPutSellItemAction() override;

  // Scale 0, made visible.
  void Start() override;
  void Update(const float& dt) override;

  int GetDelay() const { return m_delay; }
  const ZQ::THolder<ZQ::HGENS::CVZParticle>& GetBurst() const { return m_burst; }

 private:
  CPutSellItemAction(const CSellStuffHolder& object, const ZQ::THolder<ZQ::IScene>& scene);

  CSellStuffHolder m_object;
  ZQ::THolder<ZQ::HGENS::CVZParticle> m_burst;
  ZQ::THolder<ZQ::IScene> m_scene;
  float m_timer = 0.0f;  // ms left
  ZQ::TPoint<float> m_scale;
  int m_delay = 0;  // ms
};
