// The two mouse states of the mini-game field. Idle waits for the left
// button to be held over an item; drag carries the item with the mouse until
// the button is let go, then has the field judge the drop.
//
// A drag begins only in the second frame in which the button is held, and
// only over an item that was under the mouse when it went down: a press
// beside every item never picks one up. A state that switches the field to
// another state touches nothing of itself afterwards, since the switch may
// have dropped its last reference; the field keeps it alive only while its
// Update runs.
#pragma once

#include "framework/core/point.h"
#include "framework/services/controls/base_state.h"
#include "game/modes/mini/mini_item.h"

class CMiniGameField;

using CMiniMouseState = ZQ::CBaseState<CMiniGameField>;
using CMiniMouseStateHolder = ZQ::THolder<CMiniMouseState>;

class CMiniMouseIdleState : public CMiniMouseState {
 public:
  static constexpr int kId = 1;
  static constexpr char kSelectSound[] = "4 Item select";

  CMiniMouseIdleState();

  // False once it has started a drag.
  bool Update(const float& dt) override;

  bool IsPressed() const { return m_pressed; }
  const CMiniItemHolder& GetCandidate() const { return m_candidate; }

 private:
  bool m_pressed = false;
  ZQ::TPoint<int> m_pressPoint;
  CMiniItemHolder m_candidate;  // under the press point; may be empty
};

class CMiniMouseDragState : public CMiniMouseState {
 public:
  static constexpr int kId = 2;
  // A carried item is drawn this many layers above its own.
  static constexpr int kDragLayerLift = 1000;

  CMiniMouseDragState(const CMiniItemHolder& item, const ZQ::TPoint<int>& pressPoint);

  // Lifts the item above everything and keeps where the drag began.
  bool Enter(CMiniGameField* owner) override;
  // False once the button is up: the drop is judged and idle follows.
  bool Update(const float& dt) override;

  const CMiniItemHolder& GetItem() const { return m_item; }

 private:
  ZQ::TPoint<float> m_lastPoint;  // where the item was last moved
  CMiniItemHolder m_item;
};
