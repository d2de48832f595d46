/*
 * Lets the field pick up, move and match mini-game objects. An object is built from its level
 * record and afterwards answers from its hit mask and its description. The start of a drag saves
 * the resting position, MoveBy then shifts the animation, and the drop asks a target whether it
 * overlaps the item.
 */
#include "game/modes/mini/mini_item.h"

#include <cstdint>

#include "framework/core/truncate.h"
#include "game/core/data/level_data.h"

CMiniItemHolder CMiniItem::Create(const CLevelObjectRecord& record,
                                  const ZQ::THolder<ZQ::IScene>& scene) {
  return CMiniItemHolder(new CMiniItem(record, scene));
}

CMiniItem::CMiniItem(const CLevelObjectRecord& record, const ZQ::THolder<ZQ::IScene>& scene)
    : CBaseClickObject(record, scene) {}

CMiniItem::~CMiniItem() = default;

bool CMiniItem::HitTest(const ZQ::TPoint<int>& point, bool refreshRect) {
  (void)refreshRect;
  return HitMask(point);
}

void CMiniItem::MoveBy(const ZQ::TPoint<float>& delta) {
  if (m_animation) m_animation->SetPosition(m_animation->GetPosition() + delta);
}

// An object without an animation keeps the position saved before. An animation at (120.7, -3.2)
// gives (120, -3).
void CMiniItem::SaveStartPosition() {
  if (!m_animation) return;
  const ZQ::TPoint<float>& position = m_animation->GetPosition();
  SetSavedPosition(ZQ::TPoint<float>(static_cast<float>(ZQ::TruncateToInt(position.x)),
                                     static_cast<float>(ZQ::TruncateToInt(position.y))));
}

bool CMiniItem::Overlaps(CMiniItem& other) {
  if (!m_animation) return false;
  const ZQ::CRect rect = m_animation->GetBoundingRect();
  // In 64 bits: a rectangle reaching the end of the int range ends the loop.
  for (int64_t x = rect.left; x <= rect.right; x += kOverlapStep) {
    // Both ends can be sampled, but only in whole steps from the top left corner: a side from 10
    // to 22 is tested at 10, 15 and 20.
    for (int64_t y = rect.top; y <= rect.bottom; y += kOverlapStep) {
      const ZQ::TPoint<int> sample(static_cast<int>(x), static_cast<int>(y));
      if (HitTest(sample, false) && other.HitTest(sample, false)) return true;
    }
  }
  return false;
}

int CMiniItem::GetOwnLayer() const { return m_description ? m_description->layer : 0; }

int CMiniItem::GetPairing() const { return m_description ? m_description->objectId : 0; }
