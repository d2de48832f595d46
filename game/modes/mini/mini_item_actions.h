// The feedback of a drop, as actions on the mini-game field's worker. A
// right drop collects the item: it shrinks away where it lies and then
// leaves the field. A wrong drop puts it back: it flies in a straight line
// to where its drag began. Both fly the item's animation on the field's
// fly-object worker.
//
// Each holds its item by holder and the field by plain pointer (the field
// owns the worker that runs it), so a level left during a flight still frees
// its field.
#pragma once

#include "framework/core/object_model.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"
#include "game/modes/mini/mini_item.h"

class CMiniGameField;

class CCollectMiniItemAction : public CActionBase {
 public:
  static constexpr float kShrinkMs = 200.0f;
  static constexpr float kShrunkScale = 0.1f;
  // Half transparent: the alpha byte 128 on the 0..1 scale of opacities.
  static constexpr float kShrunkOpacity = 128.0f / 255.0f;

  // The field must outlive the action.
  static ZQ::THolder<CCollectMiniItemAction> Create(const CMiniItemHolder& item,
                                                    CMiniGameField* field);
  ~CCollectMiniItemAction() override;

  void Start() override;
  // After the arrival the field removes the item, and the action is done.
  void Update(const float& dt) override;
  void OnArrived(CFlyObjectHolder fly);

 private:
  CCollectMiniItemAction(const CMiniItemHolder& item, CMiniGameField* field);

  CMiniItemHolder m_item;  // emptied when the action finishes
  bool m_arrived = false;
  CMiniGameField* m_field;  // not counted
};

class CPutBackMiniItemAction : public CActionBase {
 public:
  static constexpr float kFlightMs = 100.0f;

  // The field must outlive the action.
  static ZQ::THolder<CPutBackMiniItemAction> Create(const CMiniItemHolder& item,
                                                    CMiniGameField* field);
  ~CPutBackMiniItemAction() override;

  void Start() override;
  // Finishes the action.
  void OnArrived(CFlyObjectHolder fly);

 private:
  CPutBackMiniItemAction(const CMiniItemHolder& item, CMiniGameField* field);

  CMiniItemHolder m_item;
  CMiniGameField* m_field;  // not counted
};
