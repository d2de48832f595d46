// The push button, base of the check box, the edit control, the list box,
// the slider and the game's own buttons. Its visual is the substituted
// animation 0 of the layout's drawable "_item_" + name; its caption comes
// from the text table under "item_" + name; it plays the visual's parts
// "_up", "_over", "_leave", "_down" and "_disabled" for its looks.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/object_animation.h"
#include "framework/services/controls/base_control.h"

namespace ZQ::HGENS {

using CDrawablePtr = TSmartIPtr<IDrawable, IID_IDrawable>;

class CButtonControl : public CBaseControl {
 public:
  CButtonControl() = default;
  ~CButtonControl() override;

  void OnDestroy(CControlHolder control) override;
  void Init(const std::string& name, CScreenHolder screen) override;
  // Starts in Init (no leave event), fires the reset list, plays "_up".
  void Reset(CControlHolder control, CScreenHolder screen) override;
  // Plays "_over"; the over event fires unless a click has just cleared
  // the over-event flag.
  void OnOver(CControlHolder control) override;
  void OnLeave(CControlHolder control) override;
  void OnDown(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void OnUp(CControlHolder control, const TPoint<int>& point, int buttons) override;
  void OnVisibleChanged(CControlHolder control) override;
  void OnEnabledChanged(CControlHolder control) override;
  // The "_button_rect" drawable's bounds when there is one, else the
  // visual's; unchanged without either.
  void UpdateHitRect() override;

  // "_up" when enabled, "_disabled" when not.
  virtual void UpdateLook();
  virtual void SetText(const std::u16string& text);
  // The caption; null without a visual or a "_text" sprite.
  virtual const char16_t* GetText();
  virtual IAnimationPtr GetVisual();

  // Binds the visual from animation `layout`; false when it has no
  // "_item_" + name drawable hosting an animation.
  bool BindVisual(const IAnimationPtr& layout);

 protected:
  // What binding does once the visual is found: keeps it, writes the caption
  // "item_" + name, shows the look, refreshes it and takes the hit rectangle
  // from its "_button_rect" drawable or, without one, from its bounds.
  void AttachVisual(const IAnimationPtr& visual);
  // The button's own destruction; derived destructors may call it first.
  void DestroyBody();
  // Plays a part of the visual once through its own loop count.
  void PlayPart(const char* part);

  IAnimationPtr m_visual;
  CDrawablePtr m_hitRectObject;
  // While 0 the next OnOver fires no over event.
  int m_overEventFlag = 1;
};

// The substituted animation 0 of `animation`'s drawable `name`; empty when
// there is no such drawable, it hosts nothing, or `animation` is empty.
IAnimationPtr FindHostedAnimation(const IAnimationPtr& animation, const std::string& name);

}  // namespace ZQ::HGENS
