// The two mouse states of the sell field: idle waits for a press on a
// character, drag carries the picked character with the mouse until the
// button is released and then hands it to the field's drop rules. The field
// runs the current state once per frame while the mouse is over the yard.
//
// A character that is leaving cannot be picked up; the first press on one
// shows the "sell_shopper_exit" tutorial step (while tutorials are on).
#pragma once

#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_state.h"
#include "game/modes/sell/pers.h"

class CSellGameField;

enum ESellMouseState : int {
  SellMouseIdle = 1,
  SellMouseDrag = 2,
};

class CSellMouseIdleState : public ZQ::CBaseState<CSellGameField> {
 public:
  // The mouse must move this far on either axis, in pixels, to drag.
  static constexpr int kDragDistance = 3;

  CSellMouseIdleState() : ZQ::CBaseState<CSellGameField>(SellMouseIdle) {}
  // A press picks the character under the mouse; moving it 3 pixels with
  // the button held starts the drag (false then: the state has handed
  // over); a release ends the press.
  bool Update(const float& dt) override;

  bool IsPressed() const { return m_pressed; }
  const ZQ::TPoint<int>& GetPressPoint() const { return m_pressPoint; }
  const CPersHolder& GetPicked() const { return m_picked; }

 private:
  bool m_pressed = false;
  ZQ::TPoint<int> m_pressPoint;
  CPersHolder m_picked;
};

class CSellMouseDragState : public ZQ::CBaseState<CSellGameField> {
 public:
  CSellMouseDragState(const CPersHolder& dragged, const ZQ::TPoint<int>& pressPoint);

  // The character is lifted (its drag state).
  bool Enter(CSellGameField* field) override;
  // While the button is held the character's animation follows the mouse;
  // on release a customer goes to the hand-over, anyone else to the drop,
  // and the field is idle again (false).
  bool Update(const float& dt) override;

  const CPersHolder& GetDragged() const { return m_dragged; }

 private:
  ZQ::TPoint<float> m_lastPoint;
  CPersHolder m_dragged;
};
