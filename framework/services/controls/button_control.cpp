/*
 * Gives a control its look: Init finds the animation that the layout hosts for the control's name,
 * and the event overrides play the matching part of it before passing the event to the base class.
 * The caption and the hit rectangle are also taken when the visual is bound. Without a visual the
 * parts and the caption are skipped, but events still fire. One flag, shared by OnOver, OnDown and
 * OnUp, keeps a click from being followed by a second over event.
 */
#include "framework/services/controls/button_control.h"

#include "framework/services/resources/text_table.h"

namespace ZQ::HGENS {

namespace {

using CContainerPtr = TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer>;

IAnimationPtr HostedAnimation(const THolder<IDrawable>& drawable) {
  const CContainerPtr container(drawable);
  // A drawable that cannot host an animation ends here with an empty result.
  if (!container) return {};
  return container->GetSubstAnimation(0);
}

}  // namespace

IAnimationPtr FindHostedAnimation(const IAnimationPtr& animation, const std::string& name) {
  if (!animation) return {};
  return HostedAnimation(animation->FindObject(name));
}

CButtonControl::~CButtonControl() { DestroyBody(); }

// Only drops the references, so calling it again from the destructor does no harm. Destroying the
// visual itself is done in OnDestroy.
void CButtonControl::DestroyBody() {
  m_hitRectObject.Reset();
  m_visual.Reset();
}

void CButtonControl::PlayPart(const char* part) {
  if (m_visual) m_visual->Play(part, 0, false);
}

void CButtonControl::OnDestroy(CControlHolder control) {
  // The visual is destroyed before the destroyed handlers run, though m_visual still refers to it.
  if (m_visual) m_visual->Destroy();
  CBaseControl::OnDestroy(control);
}

void CButtonControl::Init(const std::string& name, CScreenHolder screen) {
  // Must come first: it stores m_name, from which BindVisual builds the drawable's name, such as
  // "_item_ok" for "ok".
  CBaseControl::Init(name, screen);
  if (!screen) return;
  const IAnimationPtr layout = screen->GetAnimation();
  if (!layout) return;
  if (BindVisual(layout)) return;
  // A layout whose whole content is one hosted animation holds the buttons
  // inside it.
  const IAnimationPtr inner = HostedAnimation(layout->GetObject(0));
  if (inner) BindVisual(inner);
}

bool CButtonControl::BindVisual(const IAnimationPtr& layout) {
  const IAnimationPtr visual = FindHostedAnimation(layout, "_item_" + m_name);
  if (!visual) return false;
  AttachVisual(visual);
  return true;
}

void CButtonControl::AttachVisual(const IAnimationPtr& visual) {
  m_visual = visual;
  SetText(GetTextTable().GetText("item_" + m_name));
  // Virtual, so a derived control shows its own part here, before the hit rectangle is taken.
  UpdateLook();
  // Drops the rectangle object of an earlier visual, which UpdateHitRect would otherwise prefer to
  // the new visual's bounds.
  m_hitRectObject.Reset();
  if (m_visual) {
    m_visual->Refresh();
    m_hitRectObject = CDrawablePtr(m_visual->FindObject("_button_rect"));
  }
  // The button's own rule: the kinds that widen it do so later.
  CButtonControl::UpdateHitRect();
}

void CButtonControl::Reset(CControlHolder control, CScreenHolder screen) {
  // The base Reset is not called, since it would enter Out and fire a leave event.
  SetState(CControlStateHolder(new CBaseControlInitState()));
  InvokeDelegates2(m_resetEvent, control, screen);
  PlayPart("_up");
}

void CButtonControl::OnOver(CControlHolder control) {
  PlayPart("_over");
  // After a click the control enters Over again though the pointer never left. OnUp has set the
  // flag to 0, so this call plays the part, fires nothing and sets the flag back to 1 for the next
  // real entry.
  if (m_overEventFlag) {
    CBaseControl::OnOver(control);
  } else {
    m_overEventFlag = 1;
  }
}

void CButtonControl::OnLeave(CControlHolder control) {
  PlayPart("_leave");
  CBaseControl::OnLeave(control);
}

void CButtonControl::OnDown(CControlHolder control, const TPoint<int>& point, int buttons) {
  // Lets a press that is dragged out and back in fire the over event again.
  m_overEventFlag = 1;
  PlayPart("_down");
  CBaseControl::OnDown(control, point, buttons);
}

void CButtonControl::OnUp(CControlHolder control, const TPoint<int>& point, int buttons) {
  m_overEventFlag = 0;
  PlayPart("_up");
  CBaseControl::OnUp(control, point, buttons);
}

void CButtonControl::OnVisibleChanged(CControlHolder control) {
  if (m_visual) m_visual->SetVisible(m_visible);
  CBaseControl::OnVisibleChanged(control);
}

void CButtonControl::OnEnabledChanged(CControlHolder control) {
  // A disabled control no longer polls the pointer, so no leave would clear this flag. It is
  // cleared before UpdateLook, which in the check box reads it.
  m_hovered = false;
  UpdateLook();
  CBaseControl::OnEnabledChanged(control);
}

// HitTest reads the stored m_hitRect, so a visual that has moved needs this call before the
// pointer is tested against its new place.
void CButtonControl::UpdateHitRect() {
  if (m_hitRectObject) {
    m_hitRect = m_hitRectObject->GetBoundingRect();
  } else if (m_visual) {
    m_hitRect = m_visual->GetBoundingRect();
  }
}

void CButtonControl::UpdateLook() { PlayPart(m_enabled ? "_up" : "_disabled"); }

void CButtonControl::SetText(const std::u16string& text) {
  if (m_visual) m_visual->SetObjectText("_text", text);
}

const char16_t* CButtonControl::GetText() {
  return m_visual ? m_visual->GetText("_text") : nullptr;
}

IAnimationPtr CButtonControl::GetVisual() { return m_visual; }

}  // namespace ZQ::HGENS
