/*
 * Wraps an existing animation as a button, with Create binding the visual before the holder is
 * returned.
 */
#include "game/core/play/custom_button.h"

#include <string>

CCustomButtonHolder CCustomButton::Create(const ZQ::IAnimationPtr& animation, bool followVisual) {
  const CCustomButtonHolder button(new CCustomButton());
  button->BindVisual(animation);
  button->m_followVisual = followVisual;
  return button;
}

void CCustomButton::BindVisual(const ZQ::IAnimationPtr& animation) {
  const char* name = animation ? animation->GetName() : nullptr;
  CBaseControl::Init(name ? name : "", ZQ::CScreenHolder());
  AttachVisual(animation);
}

bool CCustomButton::Update(const float& dt) {
  // This runs before the visibility test, so a hidden button's hit area still follows its
  // animation.
  if (m_visual && m_followVisual) UpdateHitRect();
  if (!m_visible) return true;
  return UpdateState(dt);
}
