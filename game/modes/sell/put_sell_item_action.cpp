/*
 * Plays a pop-in against one countdown of the time left, from which Update derives the burst, the
 * growth and the end. Creation saves the scale before Start sets it to zero, and later sizes are
 * multiples of the saved one. Start must come first, since a timer at 0 makes Update do nothing.
 */
#include "game/modes/sell/put_sell_item_action.h"

#include <algorithm>

#include "framework/core/render/particle_object.h"
#include "game/core/game_random.h"

ZQ::THolder<CPutSellItemAction> CPutSellItemAction::Create(const CSellStuffHolder& object,
                                                           const ZQ::THolder<ZQ::IScene>& scene) {
  return ZQ::THolder<CPutSellItemAction>(new CPutSellItemAction(object, scene));
}

CPutSellItemAction::CPutSellItemAction(const CSellStuffHolder& object,
                                       const ZQ::THolder<ZQ::IScene>& scene)
    : m_object(object), m_scene(scene) {
  if (m_object && m_object->GetAnimation()) m_scale = m_object->GetAnimation()->GetScale();
  m_delay = RandomBelow(kDelaySpread);
}

CPutSellItemAction::~CPutSellItemAction() {
  m_burst.Reset();
  m_scene.Reset();
  m_object.Reset();
}

void CPutSellItemAction::Start() {
  if (m_object && m_object->GetAnimation()) {
    m_object->GetAnimation()->SetScale(0.0f, 0.0f);
    m_object->GetAnimation()->SetVisible(true);
  }
  m_timer = kDuration;
}

void CPutSellItemAction::Update(const float& dt) {
  const ZQ::IAnimationPtr animation = m_object ? m_object->GetAnimation() : ZQ::IAnimationPtr();
  // A delay of 500 puts the burst at 1500 ms left and the growth at 1300; the longest, 1780,
  // leaves 20 ms for growing.
  const float burstAt = kDuration - static_cast<float>(m_delay);
  const float growAt = burstAt - kBurstLead;
  if (m_timer > 0.0f) {
    m_timer -= dt;
    if (m_timer <= 0.0f) {
      if (animation) animation->SetScale(m_scale.x, m_scale.y);
      m_finished = true;
      return;
    }
  }
  if (m_timer > 0.0f && m_timer < burstAt && !m_burst) {
    if (m_object) m_burst = m_object->StartBurst(m_scene);
  }
  if (m_timer > 0.0f && m_timer < growAt && animation) {
    // With growAt at 1300, 1040 ms left gives the peak of 1.3, 1000 gives 1.5, which is turned
    // into 1.1, and from 980 down it stays 1.
    float s = (growAt - m_timer) / kBurstLead;
    // Past the peak it shrinks back as fast as it grew, down to its size.
    if (s > kPeakScale) s = std::max(1.0f, 2.0f * kPeakScale - s);
    animation->SetScale(m_scale.x * s, m_scale.y * s);
  }
}
