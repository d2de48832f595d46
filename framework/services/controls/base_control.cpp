/*
 * Turns the mouse position and the held buttons into control events through a small state machine.
 * Update runs the current state, which hit-tests the pointer and, on a change, has the control
 * enter a new state; entering Out or Over fires leave or over. A press leads from Over to Down,
 * and a release there fires up, then click, and returns to Over if the control is still enabled.
 * Until Reset or SetEnabled has installed a state, Update fires nothing.
 */
#include "framework/services/controls/base_control.h"

#include "framework/core/accessors.h"
#include "framework/core/engine_ref.h"
#include "framework/core/mouse.h"

namespace ZQ {

int PollMouseButtons() {
  const CEngineRef hge;
  if (!hge) return 0;
  // Left and middle held together give 1 | 4 = 5; without an engine the result is 0, the same as
  // no button held.
  int mask = 0;
  if (hge->Input_GetKeyState(1)) mask |= MB_LEFT;
  if (hge->Input_GetKeyState(2)) mask |= MB_RIGHT;
  if (hge->Input_GetKeyState(4)) mask |= MB_MIDDLE;
  return mask;
}

}  // namespace ZQ

namespace ZQ::HGENS {

namespace {

bool LeftHeld() { return (PollMouseButtons() & MB_LEFT) != 0; }

}  // namespace

CBaseControl::~CBaseControl() {
  m_state.Reset();
  m_resetEvent.Clear();
  m_destroyedEvent.Clear();
  m_overEvent.Clear();
  m_leaveEvent.Clear();
  m_downEvent.Clear();
  m_upEvent.Clear();
  m_clickEvent.Clear();
  m_visibleChangedEvent.Clear();
  m_enabledChangedEvent.Clear();
}

bool CBaseControl::UpdateState(const float& dt) {
  // Held for the call: a state that switches away drops its last reference.
  const CControlStateHolder state = m_state;
  if (state) state->Update(dt);
  return true;
}

void CBaseControl::OnDestroy(CControlHolder control) {
  InvokeHolderDelegates(m_destroyedEvent, control);
}

void CBaseControl::Init(const std::string& name, CScreenHolder screen) {
  (void)screen;
  m_name = name;
  m_hovered = false;
}

// Goes through the virtual OnDestroy, so a derived control cleans up before the handlers run.
// Nothing is deleted here; the object lives as long as it is held.
void CBaseControl::Destroy() { OnDestroy(Self()); }

bool CBaseControl::Update(const float& dt) {
  // While hidden the state is frozen: an Out delay, for example, does not count down.
  if (!m_visible) return true;
  return UpdateState(dt);
}

void CBaseControl::Reset(CControlHolder control, CScreenHolder screen) {
  // With a delay of 0 the first update already tests the pointer, so one resting inside gives an
  // over event then.
  SetState(CControlStateHolder(new CBaseControlOutState(0.0f)));
  InvokeDelegates2(m_resetEvent, control, screen);
}

void CBaseControl::OnOver(CControlHolder control) {
  m_hovered = true;
  InvokeHolderDelegates(m_overEvent, control);
}

void CBaseControl::OnLeave(CControlHolder control) {
  m_hovered = false;
  InvokeHolderDelegates(m_leaveEvent, control);
}

void CBaseControl::OnDown(CControlHolder control, const TPoint<int>& point, int buttons) {
  InvokeDelegates3(m_downEvent, control, point, buttons);
}

void CBaseControl::OnUp(CControlHolder control, const TPoint<int>& point, int buttons) {
  InvokeDelegates3(m_upEvent, control, point, buttons);
}

void CBaseControl::OnClick(CControlHolder control, const TPoint<int>& point, int buttons) {
  InvokeDelegates3(m_clickEvent, control, point, buttons);
}

void CBaseControl::OnVisibleChanged(CControlHolder control) {
  InvokeHolderDelegates(m_visibleChangedEvent, control);
}

void CBaseControl::OnEnabledChanged(CControlHolder control) {
  InvokeHolderDelegates(m_enabledChangedEvent, control);
}

void CBaseControl::SetVisible(bool visible) {
  if (visible == m_visible) return;
  // Set before the notification, because overrides of OnVisibleChanged read m_visible to pass it
  // on.
  m_visible = visible;
  OnVisibleChanged(Self());
}

void CBaseControl::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // The handlers run while the old state is still current; the switch follows them.
  const CControlHolder self = Self();
  OnEnabledChanged(self);
  if (enabled) {
    SetState(CControlStateHolder(new CBaseControlInitState()));
  } else {
    SetState(CControlStateHolder(new CBaseControlDisabledState()));
  }
}

bool CBaseControl::SetState(const CControlStateHolder& state) {
  // Enter runs before m_state is replaced, so events fired from it still see the previous state in
  // GetState.
  return SwitchState(this, m_state, state);
}

bool CBaseControl::HitTest(TPoint<int>& point) const {
  const THolder<CMouse> mouse = GetMouse();
  // The point is written on a miss too. As the bounds are inclusive, rectangles spanning 10 to 20
  // and 20 to 30 both contain x = 20.
  point = TPoint<int>(mouse->x, mouse->y);
  return m_hitRect.left <= point.x && point.x <= m_hitRect.right && m_hitRect.top <= point.y &&
         point.y <= m_hitRect.bottom;
}

// States. Each switch creates a fresh state object; after it the running
// state returns false at once.

bool CBaseControlOutState::Enter(CBaseControl* owner) {
  CControlState::Enter(owner);
  owner->OnLeave(CControlHolder(owner));
  return true;
}

bool CBaseControlOutState::Update(const float& dt) {
  // A delay of 40 with updates of 16 leaves 24, then 8, then -8: the third update is the first to
  // test the pointer.
  if (m_delay > 0.0f) {
    m_delay -= dt;
    if (m_delay > 0.0f) return true;
  }
  TPoint<int> point;
  if (m_owner->HitTest(point)) {
    m_owner->SetState(CControlStateHolder(new CBaseControlOverState()));
    return false;
  }
  return true;
}

bool CBaseControlOverState::Enter(CBaseControl* owner) {
  CControlState::Enter(owner);
  owner->OnOver(CControlHolder(owner));
  // A button already held when the pointer arrives is no press on this control, so dragging in
  // from outside fires no down event.
  m_leftHeldOnEntry = LeftHeld();
  return true;
}

bool CBaseControlOverState::Update(const float& dt) {
  (void)dt;
  // Stays true until the left button is seen released, and from then on a new press counts.
  m_leftHeldOnEntry = m_leftHeldOnEntry && LeftHeld();
  TPoint<int> point;
  if (!m_owner->HitTest(point)) {
    m_owner->SetState(CControlStateHolder(new CBaseControlOutState(0.0f)));
    return false;
  }
  const int mask = PollMouseButtons();
  if (!m_leftHeldOnEntry && (mask & MB_LEFT)) {
    // Marks the press as used before the handlers run, so another update of this state with the
    // button still held fires no second down.
    m_leftHeldOnEntry = true;
    CBaseControl* owner = m_owner;
    // Keeps the control alive through the handlers and the switch, even if a handler drops the
    // other holders.
    const CControlHolder keep(owner);
    owner->OnDown(keep, point, mask);
    owner->SetState(CControlStateHolder(new CBaseControlDownState()));
    return false;
  }
  return true;
}

bool CBaseControlDownState::Update(const float& dt) {
  (void)dt;
  TPoint<int> point;
  if (!m_owner->HitTest(point)) {
    // Dragging out cancels the press: neither up nor click fires, and coming back with the button
    // still held does not press again.
    m_owner->SetState(CControlStateHolder(new CBaseControlOutState(0.0f)));
    return false;
  }
  const int mask = PollMouseButtons();
  // Only the left button matters here. With the right one still held at the release, the handlers
  // get the mask 2.
  if (mask & MB_LEFT) return true;
  const CControlHolder owner(m_owner);
  owner->OnUp(owner, point, mask);
  owner->OnClick(owner, point, mask);
  // A handler may have disabled the control, which has then already entered Disabled; going to
  // Over would bring its pointer events back.
  if (owner->IsEnabled()) owner->SetState(CControlStateHolder(new CBaseControlOverState()));
  return false;
}

bool CBaseControlInitState::Update(const float& dt) {
  (void)dt;
  TPoint<int> point;
  if (m_owner->HitTest(point)) {
    m_owner->SetState(CControlStateHolder(new CBaseControlOverState()));
    return false;
  }
  return true;
}

}  // namespace ZQ::HGENS
