// The row of category buttons of the decoration screen: every added button
// gets the next index, and a click on one fires the click event with it.
#pragma once

#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_control.h"
#include "game/core/play/custom_button.h"

class CDecorMenuButtons : public ZQ::CRefCount {
 public:
  // Delegates taking the clicked button's index.
  using CClickEvent = ZQ::TEvent1<int>;

  static ZQ::THolder<CDecorMenuButtons> Create();

  // A button around an animation of the screen's layout.
  void AddButton(const ZQ::IAnimationPtr& animation);
  void OnButtonClick(ZQ::CControlHolder control, const ZQ::TPoint<int>& point, int buttons);

  CClickEvent& GetClickEvent() { return m_clickEvent; }
  // In index order; the screen runs them each frame.
  const std::vector<CCustomButtonHolder>& GetButtons() const { return m_buttons; }

 private:
  CDecorMenuButtons() = default;

  CClickEvent m_clickEvent;
  std::vector<CCustomButtonHolder> m_buttons;
};

using CDecorMenuButtonsHolder = ZQ::THolder<CDecorMenuButtons>;
