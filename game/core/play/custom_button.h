// A push button around an animation that already lives in a scene, instead
// of one bound by name to a screen's layout. Its caption is the text
// "item_" + the animation's name, its hit area the "_button_rect" drawable
// of the animation (or the animation's bounds), optionally kept in step with
// an animation that moves. States, looks and the click, down and over events
// are the framework button's.
//
// A new button has no state yet: its users switch it disabled and enabled
// (or reset it) to put it into its enabled state.
#pragma once

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "framework/services/controls/button_control.h"

class CCustomButton : public ZQ::HGENS::CButtonControl {
 public:
  static ZQ::THolder<CCustomButton> Create(const ZQ::IAnimationPtr& animation, bool followVisual);

  // Takes the animation as the visual and the control's name from it, then
  // the caption, look and hit rectangle.
  void BindVisual(const ZQ::IAnimationPtr& animation);
  // Follows the visual when asked to; a hidden button keeps its state.
  bool Update(const float& dt) override;

  bool GetFollowVisual() const { return m_followVisual; }
  // Free for the users (a button's position among its siblings); 0 at first.
  int GetIndex() const { return m_index; }
  void SetIndex(int index) { m_index = index; }

 private:
  CCustomButton() = default;

  bool m_followVisual = true;
  int m_index = 0;
};

using CCustomButtonHolder = ZQ::THolder<CCustomButton>;
