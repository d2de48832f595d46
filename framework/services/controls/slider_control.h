// The slider: an integer value shown by the position of a cursor along a
// track. The visual's part "all" moves the cursor from the track's start
// to its end; the value changes by dragging the cursor, pressing the track
// and with the optional step buttons name + "_up" and name + "_down".
#pragma once

#include <string>

#include "framework/services/controls/button_control.h"

namespace ZQ::HGENS {

class CSliderControl : public CButtonControl {
 public:
  CSliderControl() = default;
  ~CSliderControl() override;

  void Init(const std::string& name, CScreenHolder screen) override;
  // Drag step, first-frame measuring, then the state step.
  bool Update(const float& dt) override;
  void OnOver(CControlHolder control) override;
  void OnLeave(CControlHolder control) override;
  // On the cursor a drag begins; elsewhere the cursor jumps there.
  void OnDown(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void OnClick(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void OnVisibleChanged(CControlHolder control) override;
  void OnEnabledChanged(CControlHolder control) override;
  void UpdateLook() override {}
  virtual void OnValueChanged(CControlHolder control);

  // Clamped to the range. Before the first frame, or quiet, the visual
  // shows the value and nothing is notified.
  void SetValue(int value, bool quiet);
  // Swaps a reversed range and widens an empty one by 1.
  void SetRange(int minimum, int maximum);

  int GetValue() const { return m_value; }
  int GetMinimum() const { return m_minimum; }
  int GetMaximum() const { return m_maximum; }
  bool IsDragging() const { return m_dragging; }
  bool IsInitialised() const { return m_initialised; }
  const IAnimationPtr& GetCursor() const { return m_cursor; }
  const TPoint<float>& GetTrackStart() const { return m_trackStart; }
  const TPoint<float>& GetTrackEnd() const { return m_trackEnd; }
  const CControlHolder& GetUpButton() const { return m_upButton; }
  const CControlHolder& GetDownButton() const { return m_downButton; }
  CControlEvent& GetValueChangedEvent() { return m_valueChangedEvent; }

  // The value a cursor coordinate on the axis stands for; 0 without a
  // cursor or without a track.
  int ValueForCoordinate(float c) const;
  float CoordinateForValue(int value) const;

  bool m_horizontal = true;
  int m_step = 10;

 private:
  void BindStepButtons(const CScreenHolder& screen);
  void OnUpClick(CControlHolder control, const TPoint<int>& point, int buttons);
  void OnDownClick(CControlHolder control, const TPoint<int>& point, int buttons);
  void UpdateStepButtons();
  void MeasureTrack();
  void DragStep();
  // Shows the frame of "all" that stands for the value.
  static void ShowValueFrame(const IAnimationPtr& animation, int value, int range);
  float Axis(const TPoint<float>& p) const { return m_horizontal ? p.x : p.y; }
  float ClampToTrack(float c) const;
  void SetCursorCoordinate(float c);
  void EndDrag();
  int Range() const { return m_maximum - m_minimum; }

  int m_minimum = 0;
  int m_maximum = 100;
  int m_value = 0;
  TPoint<float> m_grabPoint;
  TPoint<float> m_cursorAtGrab;
  TPoint<float> m_trackStart;
  TPoint<float> m_trackEnd;
  TPoint<float> m_travel;
  bool m_initialised = false;
  IAnimationPtr m_cursor;
  IAnimationPtr m_progress;
  bool m_dragging = false;
  CControlEvent m_valueChangedEvent;
  CControlHolder m_upButton;
  CControlHolder m_downButton;
};

}  // namespace ZQ::HGENS
