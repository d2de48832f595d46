/*
 * Plays out the result of a drop as a short flight of the item's animation and finishes once that
 * flight arrives. Start picks the motion, hooks up the arrival handler and launches the flight on
 * the field. Putting back ends in the handler itself, while collecting only notes the arrival
 * there and removes the item in its next Update. Without an item or a field, Start finishes the
 * action and launches nothing.
 */
#include "game/modes/mini/mini_item_actions.h"

#include "game/core/actions/arrival_delegate.h"
#include "game/core/play/fly_motion.h"
#include "game/modes/mini/mini_game_field.h"

namespace {

constexpr float kNoTime = 0.0f;

// A flight of the item's animation (none when it has none) for the
// duration; the caller sets its motion before launching it.
CFlyObjectHolder NewFlight(const CMiniItem& item, float duration) {
  const CFlyObjectHolder fly = CFlyObject::Create();
  if (item.GetAnimation()) fly->AddAnimation(item.GetAnimation().ToHolder());
  fly->SetDuration(duration);
  return fly;
}

// Placed at its start at once, then flown by the field.
void Launch(const CFlyObjectHolder& fly, CMiniGameField& field) {
  fly->Update(kNoTime);
  field.AddFlyObject(fly);
}

}  // namespace

ZQ::THolder<CCollectMiniItemAction> CCollectMiniItemAction::Create(const CMiniItemHolder& item,
                                                                   CMiniGameField* field) {
  return ZQ::THolder<CCollectMiniItemAction>(new CCollectMiniItemAction(item, field));
}

CCollectMiniItemAction::CCollectMiniItemAction(const CMiniItemHolder& item, CMiniGameField* field)
    : m_item(item), m_field(field) {}

CCollectMiniItemAction::~CCollectMiniItemAction() { m_item.Reset(); }

// The shrinking begins at the scale the animation has now: an item drawn at 0.8 goes from 0.8 to
// 0.1 in 200 ms. The flight is launched even without an animation, because only its arrival can
// finish the action.
void CCollectMiniItemAction::Start() {
  if (!m_item || !m_field) {
    m_finished = true;  // nothing to collect
    return;
  }
  const ZQ::IAnimationPtr& animation = m_item->GetAnimation();
  if (animation) animation->SetVisible(true);
  const CFlyObjectHolder fly = NewFlight(*m_item, kShrinkMs);
  const ZQ::TPoint<float> scale = animation ? animation->GetScale() : ZQ::TPoint<float>(1.0f, 1.0f);
  SetScaleMotion(*fly, scale, ZQ::TPoint<float>(kShrunkScale, kShrunkScale));
  // Hooked up before Launch, which already updates the flight once.
  ZQ::AddDelegate(fly->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CCollectMiniItemAction::OnArrived));
  Launch(fly, *m_field);
}

void CCollectMiniItemAction::OnArrived(CFlyObjectHolder) {
  if (m_item && m_item->GetAnimation()) m_item->GetAnimation()->SetOpacity(kShrunkOpacity);
  m_arrived = true;
}

void CCollectMiniItemAction::Update(const float& dt) {
  (void)dt;
  if (!m_arrived) return;
  // Copied first: the removal may drop the field's own holder of the item.
  const CMiniItemHolder item = m_item;
  m_item.Reset();
  m_finished = true;
  // The field needs no test here: an arrival follows a flight, and Start launches one only when it
  // has a field.
  m_field->RemoveItem(item);
}

ZQ::THolder<CPutBackMiniItemAction> CPutBackMiniItemAction::Create(const CMiniItemHolder& item,
                                                                   CMiniGameField* field) {
  return ZQ::THolder<CPutBackMiniItemAction>(new CPutBackMiniItemAction(item, field));
}

CPutBackMiniItemAction::CPutBackMiniItemAction(const CMiniItemHolder& item, CMiniGameField* field)
    : m_item(item), m_field(field) {}

CPutBackMiniItemAction::~CPutBackMiniItemAction() { m_item.Reset(); }

void CPutBackMiniItemAction::Start() {
  if (!m_item || !m_field) {
    m_finished = true;  // nothing to put back
    return;
  }
  const ZQ::IAnimationPtr& animation = m_item->GetAnimation();
  const CFlyObjectHolder fly = NewFlight(*m_item, kFlightMs);
  const ZQ::TPoint<float> from = animation ? animation->GetPosition() : ZQ::TPoint<float>();
  // The saved position was written when the drag began. The duration is fixed, so a long way back
  // is flown faster than a short one.
  SetLineMotion(*fly, from, m_item->GetSavedPosition());
  ZQ::AddDelegate(fly->GetArrivalEvent(),
                  MakeArrivalDelegate(this, &CPutBackMiniItemAction::OnArrived));
  Launch(fly, *m_field);
}

// Nothing is removed here, so the item stays in the field's list and can be dragged again.
void CPutBackMiniItemAction::OnArrived(CFlyObjectHolder) { m_finished = true; }
