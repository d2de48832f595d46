/*
 * Converts between an integer value and a cursor position along a track measured from the visual's
 * own animation. Input arrives through OnDown, the drag step in Update and the step buttons, and
 * is turned into a value that SetValue clamps, shows and announces. The first Update measures the
 * track again and shows the held value; until then SetValue draws the animation frame without
 * notifying. During a drag SetValue stays silent and DragStep raises the event itself, so a change
 * there must keep the two in agreement.
 */
#include "framework/services/controls/slider_control.h"

#include <cmath>
#include <utility>

#include "framework/core/accessors.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/mouse.h"

namespace ZQ::HGENS {

namespace {

bool Inside(const CRect& rect, const TPoint<int>& p) {
  // All four edges count as inside.
  return rect.left <= p.x && p.x <= rect.right && rect.top <= p.y && p.y <= rect.bottom;
}

}  // namespace

CSliderControl::~CSliderControl() {
  // The buttons are created through the screen and can outlive the slider, so its handlers come
  // off before the holders are released.
  if (m_upButton) {
    RemoveDelegate(m_upButton->GetClickEvent(), CreateDelegate(this, &CSliderControl::OnUpClick));
  }
  if (m_downButton) {
    RemoveDelegate(m_downButton->GetClickEvent(),
                   CreateDelegate(this, &CSliderControl::OnDownClick));
  }
  m_upButton.Reset();
  m_downButton.Reset();
  m_valueChangedEvent.Clear();
  m_progress.Reset();
  m_cursor.Reset();
}

void CSliderControl::SetRange(int minimum, int maximum) {
  if (minimum > maximum) std::swap(minimum, maximum);
  // Widened by one: the range is never 0, so the arithmetic never divides
  // by it.
  if (minimum == maximum) maximum = minimum + 1;
  // The held value is not touched here; the next SetValue clamps it to the new limits.
  m_minimum = minimum;
  m_maximum = maximum;
}

float CSliderControl::CoordinateForValue(int value) const {
  // With a range of 0 to 100, a track starting at 40 and a travel of 200, value 25 lies at 40 + 2
  // * 25 = 90.
  return Axis(m_trackStart) +
         Axis(m_travel) / static_cast<float>(Range()) * static_cast<float>(value);
}

int CSliderControl::ValueForCoordinate(float c) const {
  if (!m_cursor) return 0;
  const float perValue = Axis(m_travel) / static_cast<float>(Range());
  // A track of no length stands for no value but the one held.
  if (perValue == 0.0f) return m_value;
  // The added half rounds to the nearest value for positions past the start: with the track at 40
  // and 2 units per value, coordinate 91 gives 25.5 + 0.5 = 26.
  const float value = (c - Axis(m_trackStart)) / perValue + 0.5f;
  if (!std::isfinite(value)) return m_value;
  // Converting a float outside int's range is undefined, so extreme results become a limit before
  // the cast. The bound is the largest float below 2 to the power 31.
  if (value >= 2147483520.0f) return m_maximum;
  if (value <= -2147483520.0f) return m_minimum;
  return static_cast<int>(value);
}

void CSliderControl::Init(const std::string& name, CScreenHolder screen) {
  CButtonControl::Init(name, screen);
  // Done before the visual is checked, so a slider without a visual still gets its step buttons.
  BindStepButtons(screen);
  if (!m_visual) return;
  m_visual->PlayAndRefresh("all", 0, false);
  m_cursor = FindHostedAnimation(m_visual, "_cursor");
  if (m_cursor) m_cursor->Play("_idle", 0, false);
  MeasureTrack();
  m_visual->SetSpeed(4.0f);
  m_progress = FindHostedAnimation(m_visual, "_progress");
  if (m_progress) {
    m_progress->Stop();
    m_progress->SetSpeed(4.0f);
  }
}

// Reads the cursor's position at the current frame as the start and at the last frame as the end,
// so the animation has to be at its beginning when this is called. It leaves the visual on the
// last frame; the first Update then calls SetValue to show the real one.
void CSliderControl::MeasureTrack() {
  if (!m_visual || !m_cursor) return;
  m_trackStart = m_cursor->GetPosition();
  const float end = m_visual->GetEndTime();
  m_visual->ShowFrame(end);
  m_trackEnd = m_cursor->GetPosition();
  m_travel = m_trackEnd - m_trackStart;
}

void CSliderControl::BindStepButtons(const CScreenHolder& screen) {
  if (!screen) return;
  const IAnimationPtr layout = screen->GetAnimation();
  if (!layout) return;
  const THolder<IDrawable> first = layout->GetObject(0);
  const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> container(first);
  const IAnimationPtr inner = container ? container->GetSubstAnimation(0) : IAnimationPtr();
  // A button's drawable may sit in the layout itself or in the animation substituted into the
  // layout's first object, so both are searched before a button is created.
  const auto present = [&](const std::string& drawable) {
    if (layout->FindObject(drawable)) return true;
    return inner && inner->FindObject(drawable);
  };
  if (present("_item_" + m_name + "_up")) {
    m_upButton = screen->CreateButton(m_name + "_up");
    if (m_upButton) {
      m_upButton->GetClickEvent().Add(CreateDelegate(this, &CSliderControl::OnUpClick));
    }
  }
  if (present("_item_" + m_name + "_down")) {
    m_downButton = screen->CreateButton(m_name + "_down");
    if (m_downButton) {
      m_downButton->GetClickEvent().Add(CreateDelegate(this, &CSliderControl::OnDownClick));
    }
  }
  UpdateStepButtons();
}

void CSliderControl::OnUpClick(CControlHolder, const TPoint<int>&, int) {
  // SetValue clamps the result, so value 4 with a step of 10 goes to 0.
  SetValue(m_value - m_step, false);
}

void CSliderControl::OnDownClick(CControlHolder, const TPoint<int>&, int) {
  SetValue(m_value + m_step, false);
}

void CSliderControl::UpdateStepButtons() {
  // A button is disabled at its own end of the range, and both are while the slider is disabled.
  if (m_upButton) m_upButton->SetEnabled(m_enabled && m_value > m_minimum);
  if (m_downButton) m_downButton->SetEnabled(m_enabled && m_value < m_maximum);
}

bool CSliderControl::Update(const float& dt) {
  if (!m_visible) return true;
  DragStep();
  if (!m_initialised) {
    // Set before SetValue below, which is still kept from notifying by its quiet argument: showing
    // the initial value is not a change.
    m_initialised = true;
    if (m_visual) {
      m_visual->SetEnabled(true);
      m_visual->PlayAndRefresh("all", 0, false);
      m_visual->Refresh();
      MeasureTrack();
    }
    SetValue(m_value, true);
  }
  return UpdateState(dt);
}

float CSliderControl::ClampToTrack(float c) const {
  // Takes the start of the track to be its lower coordinate.
  if (c < Axis(m_trackStart)) c = Axis(m_trackStart);
  if (c > Axis(m_trackEnd)) c = Axis(m_trackEnd);
  return c;
}

void CSliderControl::SetCursorCoordinate(float c) {
  if (!m_cursor) return;
  if (m_horizontal) {
    m_cursor->SetX(c);
  } else {
    m_cursor->SetY(c);
  }
}

void CSliderControl::DragStep() {
  if (m_dragging) {
    // The button is polled, so a release away from the slider also ends the drag. The value was
    // already announced on the last frame it was held.
    if (!(PollMouseButtons() & MB_LEFT)) {
      if (m_cursor) m_cursor->Play("_idle", 0, false);
      m_dragging = false;
    } else {
      const THolder<CMouse> mouse = GetMouse();
      const TPoint<float> pointer(static_cast<float>(mouse->x), static_cast<float>(mouse->y));
      // Keeps the distance between pointer and cursor from the moment of the grab. A cursor at 100
      // grabbed at 105 goes to 125 when the pointer reaches 130, instead of jumping under it.
      const float c = ClampToTrack(Axis(pointer) - Axis(m_grabPoint) + Axis(m_cursorAtGrab));
      SetCursorCoordinate(c);
      // SetValue also moves the cursor to the exact place of the rounded value, so it travels in
      // whole values.
      SetValue(ValueForCoordinate(c), false);
      OnValueChanged(Self());
    }
  }
  // Runs on each visible frame, dragging or not. SetValue's notifying path returns without
  // refreshing the buttons, so this is where they catch up.
  UpdateStepButtons();
}

void CSliderControl::ShowValueFrame(const IAnimationPtr& animation, int value, int range) {
  animation->Play("all", 0, false);
  const float length = animation->GetEndTime() - animation->GetStartTime();
  // The value's share of the range picks the time: for a length of 2, value 25 in a range of 100
  // shows 0.5.
  animation->ShowFrame(length * static_cast<float>(value) / static_cast<float>(range));
}

void CSliderControl::SetValue(int value, bool quiet) {
  if (value < m_minimum) value = m_minimum;
  if (value > m_maximum) value = m_maximum;
  m_value = value;
  if (m_initialised && !quiet) {
    SetCursorCoordinate(CoordinateForValue(value));
    // DragStep raises the event after this call, so raising it here too would announce a drag
    // twice per frame.
    if (!m_dragging) OnValueChanged(Self());
    if (m_progress) ShowValueFrame(m_progress, value, Range());
    return;
  }
  if (m_visual) ShowValueFrame(m_visual, value, Range());
  if (m_progress) ShowValueFrame(m_progress, value, Range());
  UpdateStepButtons();
}

void CSliderControl::OnOver(CControlHolder control) { CBaseControl::OnOver(control); }

void CSliderControl::OnLeave(CControlHolder control) { CBaseControl::OnLeave(control); }

void CSliderControl::OnDown(CControlHolder control, const TPoint<int>& point, int buttons) {
  if (m_cursor && Inside(m_cursor->GetBoundingRect(), point)) {
    m_dragging = true;
    // The pointer and cursor positions are stored together, as DragStep needs both for its offset.
    m_grabPoint = TPoint<float>(static_cast<float>(point.x), static_cast<float>(point.y));
    m_cursorAtGrab = m_cursor->GetPosition();
    m_cursor->Play("_down", 0, false);
  } else {
    const TPoint<float> at(static_cast<float>(point.x), static_cast<float>(point.y));
    const float c = ClampToTrack(Axis(at));
    SetCursorCoordinate(c);
    SetValue(ValueForCoordinate(c), false);
    OnValueChanged(Self());
  }
  CBaseControl::OnDown(control, point, buttons);
}

void CSliderControl::OnClick(CControlHolder control, const TPoint<int>& point, int buttons) {
  CBaseControl::OnClick(control, point, buttons);
}

void CSliderControl::EndDrag() {
  if (!m_dragging) return;
  // Cleared before the event, so handlers already see the drag as finished.
  m_dragging = false;
  OnValueChanged(Self());
}

void CSliderControl::OnEnabledChanged(CControlHolder control) {
  // A drag does not survive a change of enabled state; its last value is announced first.
  EndDrag();
  UpdateStepButtons();
  if (m_visual) {
    const THolder<IAnimationData> data = m_visual->GetAnimationData();
    const THolder<INamedPart> part =
        data ? data->FindNamedPart(m_enabled ? "_enabled" : "_disabled") : THolder<INamedPart>();
    // If the animation lacks the named part, the visual stays as it is.
    if (part) m_visual->PlayFrom(part->GetStart());
  }
  CButtonControl::OnEnabledChanged(control);
}

void CSliderControl::OnVisibleChanged(CControlHolder control) {
  EndDrag();
  // The step buttons are separate controls, so visibility has to be passed on to them.
  if (m_upButton) m_upButton->SetVisible(m_visible);
  if (m_downButton) m_downButton->SetVisible(m_visible);
  CButtonControl::OnVisibleChanged(control);
}

void CSliderControl::OnValueChanged(CControlHolder control) {
  InvokeHolderDelegates(m_valueChangedEvent, control);
}

}  // namespace ZQ::HGENS
