// The control base: a name that keys every layout lookup, a hit rectangle,
// nine event lists and a current state object that turns the pointer and
// the mouse buttons into events once per frame. Controls draw nothing of
// their own; the button family binds them to a visual in the layout.
#pragma once

#include <string>

#include "framework/core/animation/rect.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_state.h"
#include "framework/services/screens/screen.h"

namespace ZQ {

// Bits of the button mask, set while the button is held.
enum EMouseButtonBit : int {
  MB_LEFT = 1,
  MB_RIGHT = 2,
  MB_MIDDLE = 4,
};

// The buttons held now, from the engine's key states 1, 2 and 4.
int PollMouseButtons();

}  // namespace ZQ

namespace ZQ::HGENS {

class CBaseControl;

using CControlState = CBaseState<CBaseControl>;
using CControlStateHolder = THolder<CControlState>;

// Delegates taking the control.
using CControlEvent = TEvent1<CControlHolder>;
// Reset: the control and the screen.
using CControlResetEvent = TEvent2<CControlHolder, CScreenHolder>;
// Down, up and click: the control, the pointer position and the button mask.
using CControlPointerEvent = TEvent3<CControlHolder, const TPoint<int>&, int>;

// Controls are shared through holders: they are held before Init and Reset
// (a control hands holders of itself to its handlers, which would delete an
// object nobody holds yet).
class CBaseControl : public CRefCount {
 public:
  CBaseControl() = default;
  ~CBaseControl() override;
  CBaseControl(const CBaseControl&) = delete;
  CBaseControl& operator=(const CBaseControl&) = delete;

  // Runs the current state; always true.
  virtual bool UpdateState(const float& dt);
  virtual void OnDestroy(CControlHolder control);
  virtual void Init(const std::string& name, CScreenHolder screen);
  virtual void Destroy();
  // An invisible control keeps its state and gives true.
  virtual bool Update(const float& dt);
  // Starts in Out (one leave event), then fires the reset list.
  virtual void Reset(CControlHolder control, CScreenHolder screen);
  virtual void OnOver(CControlHolder control);
  virtual void OnLeave(CControlHolder control);
  virtual void OnDown(CControlHolder control, const TPoint<int>& point, int buttons);
  virtual void OnUp(CControlHolder control, const TPoint<int>& point, int buttons);
  virtual void OnClick(CControlHolder control, const TPoint<int>& point, int buttons);
  virtual void OnVisibleChanged(CControlHolder control);
  virtual void OnEnabledChanged(CControlHolder control);
  virtual void UpdateHitRect() {}

  void SetVisible(bool visible);
  // A change fires enabled-changed, then enters Init or Disabled.
  void SetEnabled(bool enabled);
  // False when the new state's Enter refused it; the old state stays.
  bool SetState(const CControlStateHolder& state);
  // The pointer position from the mouse singleton, and whether it is inside
  // the hit rectangle (all four bounds count as inside).
  bool HitTest(TPoint<int>& point) const;

  bool IsVisible() const { return m_visible; }
  bool IsEnabled() const { return m_enabled; }
  const std::string& GetName() const { return m_name; }
  const CControlStateHolder& GetState() const { return m_state; }

  CControlResetEvent& GetResetEvent() { return m_resetEvent; }
  CControlEvent& GetDestroyedEvent() { return m_destroyedEvent; }
  CControlEvent& GetOverEvent() { return m_overEvent; }
  CControlEvent& GetLeaveEvent() { return m_leaveEvent; }
  CControlPointerEvent& GetDownEvent() { return m_downEvent; }
  CControlPointerEvent& GetUpEvent() { return m_upEvent; }
  CControlPointerEvent& GetClickEvent() { return m_clickEvent; }
  CControlEvent& GetVisibleChangedEvent() { return m_visibleChangedEvent; }
  CControlEvent& GetEnabledChangedEvent() { return m_enabledChangedEvent; }

  // Read and written by owners.
  bool m_hovered = false;
  std::string m_name;
  CRect m_hitRect;
  // Free for the owner; a radio group keeps each item's index here.
  int m_tag = 0;

 protected:
  CControlHolder Self() { return CControlHolder(this); }

  CControlResetEvent m_resetEvent;
  CControlEvent m_destroyedEvent;
  CControlEvent m_overEvent;
  CControlEvent m_leaveEvent;
  CControlPointerEvent m_downEvent;
  CControlPointerEvent m_upEvent;
  CControlPointerEvent m_clickEvent;
  CControlEvent m_visibleChangedEvent;
  CControlEvent m_enabledChangedEvent;
  CControlStateHolder m_state;
  bool m_visible = true;
  bool m_enabled = true;
};

// The five states of a control.
enum EControlStateId : int {
  CS_OUT = 1,
  CS_OVER = 2,
  CS_DOWN = 3,
  CS_DISABLED = 4,
  CS_INIT = 5,
};

// Pointer outside; enters by firing the leave event.
class CBaseControlOutState : public CControlState {
 public:
  explicit CBaseControlOutState(float delay = 0.0f) : CControlState(CS_OUT), m_delay(delay) {}
  bool Enter(CBaseControl* owner) override;
  bool Update(const float& dt) override;

 private:
  float m_delay;
};

// Pointer inside; a fresh left press goes down.
class CBaseControlOverState : public CControlState {
 public:
  CBaseControlOverState() : CControlState(CS_OVER) {}
  bool Enter(CBaseControl* owner) override;
  bool Update(const float& dt) override;

  bool IsLeftHeldOnEntry() const { return m_leftHeldOnEntry; }

 private:
  bool m_leftHeldOnEntry = false;
};

// Pressed inside; a release inside clicks.
class CBaseControlDownState : public CControlState {
 public:
  CBaseControlDownState() : CControlState(CS_DOWN) {}
  bool Update(const float& dt) override;
};

// No pointer events at all.
class CBaseControlDisabledState : public CControlState {
 public:
  CBaseControlDisabledState() : CControlState(CS_DISABLED) {}
};

// After reset or enabling: silent until the pointer is found inside.
class CBaseControlInitState : public CControlState {
 public:
  CBaseControlInitState() : CControlState(CS_INIT) {}
  bool Update(const float& dt) override;
};

}  // namespace ZQ::HGENS
