#include "framework/core/custom_cursor.h"

#include "framework/core/engine_ref.h"
#include "engine/hge.h"
#include "framework/core/accessors.h"
#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/singleton.h"

namespace ZQ::HGENS {

namespace {

// SDL redraws the system cursor when it is shown or hidden, so moving it to
// its own position (to force that redraw) is not needed here.
void HideSystemCursor(bool hide) { CEngineRef()->System_SetStateBool(HGE_HIDEMOUSE, hide); }

}  // namespace

// The animation holds its drawables and they hold it: Destroy breaks that.
CCustomCursor::~CCustomCursor() { DropAnimation(); }

THolder<CCustomCursor> CCustomCursor::GetInstance() {
  return THolder<CCustomCursor>(SingletonInstance<CCustomCursor>());
}

void CCustomCursor::DropAnimation() {
  const IAnimationPtr held = m_animation;
  m_animation.Reset();
  if (held) held->Destroy();
}

void CCustomCursor::SetCursor(const std::string& path) {
  DropAnimation();
  const THolder<IAnimationData> data = FindAnimationDataByPath(path);
  if (data) m_animation = data->CreateAnimation();
  if (m_animation) {
    m_animation->Play("all", 0, false);
    HideSystemCursor(true);
  } else {
    HideSystemCursor(false);
  }
}

void CCustomCursor::Update(const float& dt) {
  if (!m_animation) return;
  // Held while it runs: a command key may replace the cursor.
  const IAnimationPtr animation = m_animation;
  const THolder<CMouse> mouse = GetMouse();
  animation->SetPosition(TPoint<float>(mouse->fx, mouse->fy));
  animation->Update(dt);
}

void CCustomCursor::Render() {
  if (!m_animation) return;
  const IAnimationPtr animation = m_animation;
  const THolder<CGameProperties> props = GetGameProperties();
  const TPoint<float>& at = animation->GetPosition();
  if (!(at.x >= 0.0f && at.x <= static_cast<float>(props->ScreenWidth - 1) && at.y >= 0.0f &&
        at.y <= static_cast<float>(props->ScreenHeight - 1))) {
    return;
  }
  const int count = animation->GetObjectCount();
  for (int i = 0; i < count; ++i) {
    const THolder<IDrawable> drawable = animation->GetObject(i);
    if (drawable) drawable->Render();
  }
}

void CCustomCursor::Reset() {
  DropAnimation();
  HideSystemCursor(false);
}

}  // namespace ZQ::HGENS
