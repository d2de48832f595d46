/*
 * Marks the target object as being collected for as long as the hint runs: the constructor sets
 * the mark, OnFinished clears it, and the base class handles the coin in between.
 */
#include "game/modes/sort/sort_hint_action.h"

namespace {

// The base class needs its target before the constructor body can test the object, so a null
// object gives an empty animation pointer here.
ZQ::IAnimationPtr AnimationOf(const CSortObjectHolder& object) {
  return object ? object->GetAnimation() : ZQ::IAnimationPtr();
}

}  // namespace

ZQ::THolder<CSortPlayHintAction> CSortPlayHintAction::Create(const CSortObjectHolder& object,
                                                             CBaseGameField* field, float minimumX,
                                                             int startX, int startY) {
  return ZQ::THolder<CSortPlayHintAction>(
      new CSortPlayHintAction(object, field, minimumX, startX, startY));
}

CSortPlayHintAction::CSortPlayHintAction(const CSortObjectHolder& object, CBaseGameField* field,
                                         float minimumX, int startX, int startY)
    : CPlayHintAction(AnimationOf(object), field, minimumX, startX, startY), m_object(object) {
  if (m_object) m_object->SetBeingCollected(true);
}

CSortPlayHintAction::~CSortPlayHintAction() { m_object.Reset(); }

void CSortPlayHintAction::OnFinished(CFlyObjectHolder fly) {
  if (m_object) m_object->SetBeingCollected(false);
  CPlayHintAction::OnFinished(fly);
}
