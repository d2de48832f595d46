/*
 * Turns the polled left button into picking up, carrying and dropping an item. Idle remembers the
 * press point and the item found there and passes both to a new drag state. Drag moves the item by
 * the mouse's way since the last frame and, on release, has the field judge the drop before it
 * returns to idle.
 */
#include "game/modes/mini/mini_mouse_states.h"

#include <climits>
#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/modes/mini/mini_game_field.h"

namespace {

bool IsButtonDown() { return ZQ::HGENS::GetKeyset()->IsPressed(GK_LBUTTON); }

// Kept inside the int range: the layer comes from the level data.
int LiftedLayer(int layer) {
  // Layer 20 becomes 1020; a layer within 1000 of INT_MAX is held at INT_MAX instead of wrapping
  // round.
  const int64_t lifted = int64_t{layer} + CMiniMouseDragState::kDragLayerLift;
  return lifted > INT_MAX ? INT_MAX : static_cast<int>(lifted);
}

}  // namespace

CMiniMouseIdleState::CMiniMouseIdleState() : CMiniMouseState(kId) {}

bool CMiniMouseIdleState::Update(const float& dt) {
  (void)dt;
  const bool down = IsButtonDown();
  if (!m_pressed) {
    if (down) {
      const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
      m_pressed = true;
      m_pressPoint = ZQ::TPoint<int>(mouse->x, mouse->y);
      m_candidate = m_owner->FindItemAt(m_pressPoint);
    }
    return true;
  }
  if (!down) {
    // The old candidate may stay, since the next press replaces it before it is read again.
    m_pressed = false;
    return true;
  }
  if (!m_candidate) return true;
  const CMiniMouseStateHolder drag(new CMiniMouseDragState(m_candidate, m_pressPoint));
  // A refused switch leaves idle in charge, and the next frame with the button held tries again.
  if (!m_owner->SetMouseState(drag)) return true;
  // This state may be gone now.
  CBaseGameField::PlaySound(kSelectSound, 1);
  return false;
}

CMiniMouseDragState::CMiniMouseDragState(const CMiniItemHolder& item,
                                         const ZQ::TPoint<int>& pressPoint)
    : CMiniMouseState(kId),
      m_lastPoint(static_cast<float>(pressPoint.x), static_cast<float>(pressPoint.y)),
      m_item(item) {}

bool CMiniMouseDragState::Enter(CMiniGameField* owner) {
  CMiniMouseState::Enter(owner);
  if (m_item) {
    if (m_item->GetAnimation())
      m_item->GetAnimation()->SetLayer(LiftedLayer(m_item->GetOwnLayer()));
    // Saved before the first MoveBy, so a wrong drop returns the item to where it lay.
    m_item->SaveStartPosition();
  }
  return true;
}

bool CMiniMouseDragState::Update(const float& dt) {
  (void)dt;
  if (IsButtonDown()) {
    const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
    const ZQ::TPoint<float> now(mouse->fx, mouse->fy);
    // The first difference counts from the press point: a press at (100, 100) and a mouse now at
    // (104, 98) move the item by (4, -2).
    if (m_item) m_item->MoveBy(now - m_lastPoint);
    m_lastPoint = now;
    return true;
  }
  // Copies: entering idle releases this state.
  CMiniGameField* const field = m_owner;
  const CMiniItemHolder item = m_item;
  if (item && item->GetKind() == CMiniItem::kItemKind) {
    field->DropItem(item);
    if (item->GetAnimation()) item->GetAnimation()->SetLayer(item->GetOwnLayer());
  }
  field->SetMouseState(CMiniMouseStateHolder(new CMiniMouseIdleState()));
  return false;
}
