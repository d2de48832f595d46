/*
 * Turns presses and movements of the left button into picking up, carrying and dropping the
 * characters of the yard. Idle remembers the press point and the character found there, and passes
 * both to a new drag state once the mouse has moved far enough. Drag moves the character by the
 * mouse's travel between updates and, on release, gives it to the field and installs a fresh idle
 * state. An Update that has switched states through the field returns false and no longer touches
 * its own members.
 */
#include "game/modes/sell/sell_mouse_states.h"

#include <cstdlib>

#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/core/data/profile_store.h"
#include "game/core/profiles.h"
#include "game/core/utilities.h"
#include "game/modes/sell/pers_states.h"
#include "game/modes/sell/sell_game_field.h"
#include "game/modes/sell/sell_tutorials.h"

namespace {

// The left button's pressed flag, read without consuming it.
bool ButtonDown() { return ZQ::HGENS::GetKeyset()->IsPressed(GK_LBUTTON); }

bool IsLeaving(const CPers& pers) { return pers.GetStateId() == PersStateExit || pers.IsLeaving(); }

}  // namespace

// --- CSellMouseIdleState ---

bool CSellMouseIdleState::Update(const float& dt) {
  (void)dt;
  // Picking happens on the update that first sees the button down. While the button stays held,
  // that pick is kept even if another character walks under the mouse.
  if (!m_pressed) {
    if (!ButtonDown()) return true;
    const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
    m_pressed = true;
    m_pressPoint = ZQ::TPoint<int>(mouse->x, mouse->y);
    m_picked = m_owner->PickStuffAt(m_pressPoint);
    if (m_picked && IsLeaving(*m_picked)) {
      // A leaving shopper cannot be served; the first time, the player is
      // told so.
      if (IsNewTutorial(selltutorial::kShopperExit) &&
          GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) != 0.0f) {
        const CTutorialHelperHolder helper(new CShopperExitTutorialHelper(m_owner, m_picked));
        helper->Show();
      }
      // With the pick dropped but m_pressed still set, the held button can neither start a drag
      // nor show the helper again until it is released.
      m_picked.Reset();
    }
    return true;
  }
  if (!ButtonDown()) {
    // A press that did not move far enough does nothing.
    m_pressed = false;
    // m_picked may still be set here; the next press overwrites it before this method reads it
    // again.
    return true;
  }
  if (!m_picked) return true;
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  // Each axis counts by itself: after a press at (100, 100), the point (102, 102) is not yet a
  // drag, while (103, 100) is.
  if (std::abs(mouse->x - m_pressPoint.x) >= kDragDistance ||
      std::abs(mouse->y - m_pressPoint.y) >= kDragDistance) {
    // The switch releases this state: nothing of it is touched afterwards.
    m_owner->SetMouseState(
        CSellGameField::CMouseStateHolder(new CSellMouseDragState(m_picked, m_pressPoint)));
    return false;
  }
  return true;
}

// --- CSellMouseDragState ---

CSellMouseDragState::CSellMouseDragState(const CPersHolder& dragged,
                                         const ZQ::TPoint<int>& pressPoint)
    : ZQ::CBaseState<CSellGameField>(SellMouseDrag),
      m_lastPoint(static_cast<float>(pressPoint.x), static_cast<float>(pressPoint.y)),
      m_dragged(dragged) {}

bool CSellMouseDragState::Enter(CSellGameField* field) {
  ZQ::CBaseState<CSellGameField>::Enter(field);
  if (m_dragged) m_dragged->SetState(CPers::CStateHolder(new CPersDragState()));
  return true;
}

bool CSellMouseDragState::Update(const float& dt) {
  (void)dt;
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  if (ButtonDown()) {
    const ZQ::TPoint<float> at(mouse->fx, mouse->fy);
    // m_lastPoint begins at the press point, so the first step also covers the pixels moved before
    // the drag started and the character keeps its offset from the mouse.
    if (m_dragged) m_dragged->MoveBy(ZQ::TPoint<float>(at.x - m_lastPoint.x, at.y - m_lastPoint.y));
    m_lastPoint = at;
    return true;
  }
  // The field may release this state below: keep what is needed.
  CSellGameField* field = m_owner;
  const CPersHolder dragged = m_dragged;
  if (dragged && dragged->GetKind() == CPers::kKindCustomer) {
    field->HandOver(dragged);
  } else if (dragged) {
    field->DropShopper(dragged);
  }
  field->SetMouseState(CSellGameField::CMouseStateHolder(new CSellMouseIdleState()));
  return false;
}
