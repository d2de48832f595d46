// The sort mode's hint: the coin of CPlayHintAction flies to an object of
// the picture, which cannot be clicked away while the hint runs.
#pragma once

#include "framework/core/object_model.h"
#include "game/core/actions/play_hint_action.h"
#include "game/modes/sort/sort_click_object.h"

class CSortPlayHintAction : public CPlayHintAction {
 public:
  // The target is the object's animation; the object counts as being
  // collected (the field ignores clicks on it) until the hint is over.
  static ZQ::THolder<CSortPlayHintAction> Create(const CSortObjectHolder& object,
                                                 CBaseGameField* field, float minimumX, int startX,
                                                 int startY);
  ~CSortPlayHintAction() override;

  // The object can be clicked again, then the hint ends.
  void OnFinished(CFlyObjectHolder fly) override;

  const CSortObjectHolder& GetObject() const { return m_object; }

 private:
  CSortPlayHintAction(const CSortObjectHolder& object, CBaseGameField* field, float minimumX,
                      int startX, int startY);

  CSortObjectHolder m_object;
};
