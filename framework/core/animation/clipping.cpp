/*
 * Turns keyframe tracks into a clipping rectangle for the HGE engine. Init loads the tracks,
 * Update samples them at the owning animation's time, combines them with its transform and cuts
 * the rectangle to the screen, and Render hands the rectangle left by the latest Update to the
 * engine. Detach leaves the scene through SetScene.
 */
#include "framework/core/animation/clipping.h"

#include "framework/core/accessors.h"
#include "framework/core/animation/drawable.h"
#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/core/truncate.h"

namespace ZQ::HGENS {

CClipping::CClipping() = default;

CClipping::~CClipping() {
  m_scene.Reset();
  m_modifier.Reset();
}

bool CClipping::QueryInterface(const int& id, void** result) {
  if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
  if (id == IID_IDrawable) return Answer<IDrawable>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CClipping::Init(const THolder<IObjectData>& data) {
  m_offset.Reset();
  m_hotspot.Reset();
  m_layer.Reset();
  m_scale.Reset();
  // Data of another kind casts to null, and the return below then leaves the tracks reset and the
  // modifier empty.
  m_objectData = THolder<IClippingObjectData>(dynamic_cast<IClippingObjectData*>(data.Get()));
  m_modifier.Reset();
  const THolder<IClippingObjectData> d = m_objectData;
  if (!d) return;
  m_offset.SetKeys(d->GetOffsetTrack());
  m_layer.SetKeys(d->GetLayerTrack());
  m_hotspot.SetKeys(d->GetHotspotTrack());
  m_scale.SetKeys(d->GetScaleTrack());
  m_modifier = MakeParamModifier(d->GetParamModifiers());
}

void CClipping::Detach() {
  // Dropping the animation or leaving the scene may release the last other reference, so this
  // holder keeps the object alive to the end.
  const THolder<IBase> keep(static_cast<IDrawable*>(this));
  m_animation.Reset();
  SetScene(THolder<IScene>());
}

bool CClipping::Update(const float&) {
  const IAnimationPtr animation = m_animation;
  if (animation) {
    if (m_active) {
      const float t = animation->GetTime();
      m_offset.Evaluate(t);
      m_hotspot.Evaluate(t);
      m_layer.Evaluate(t);
      m_scale.Evaluate(t);
    } else {
      // While inactive the tracks keep their last values and the animation's transform is still
      // followed, so stale flags must not mark them as changed again.
      m_offset.changed = false;
      m_hotspot.changed = false;
      m_layer.changed = false;
      m_scale.changed = false;
    }
    CDrawableAbstract::BuildTransform(m_transform, *this);
    m_transform.Combine(animation->GetTransform());
    if (m_active && animation->IsStopped()) {
      SetActive(false);
    } else if (!m_active && !animation->IsStopped()) {
      SetActive(true);
    }
  }

  // Scale 1 stands for 100 pixels, and the hotspot counts in ten-thousandths of the size. With
  // scale 2, hotspot 5000 and position 300, the width is 200, the hotspot offset 100, and the
  // rectangle runs from 200 to 400.
  const float scaledX = m_transform.scale.x * 100.0f;
  const float scaledY = m_transform.scale.y * 100.0f;
  // Scales and positions come from data: NaN or a value beyond int must not
  // reach an undefined conversion or sum.
  const int width = TruncateToInt(scaledX);
  const int height = TruncateToInt(scaledY);
  const TPoint<float> hotspot = m_hotspot.Value();
  const float hx = hotspot.x * scaledX / 10000.0f;
  const float hy = hotspot.y * scaledY / 10000.0f;

  if (m_modifier) ApplyModifierOffset(*m_modifier, FrameSeconds(), m_transform);

  CRect rect;
  rect.left = TruncateToInt(m_transform.position.x - hx);
  rect.top = TruncateToInt(m_transform.position.y - hy);
  // Adding the whole width to the whole left edge keeps the size steady in motion: 10.7 and 50.6
  // give 10 to 60, not 61.
  rect.right = TruncateToInt(static_cast<double>(rect.left) + width);
  rect.bottom = TruncateToInt(static_cast<double>(rect.top) + height);

  const THolder<CGameProperties> properties = GetGameProperties();
  const CRect screen{0, 0, properties ? properties->ScreenWidth : 0,
                     properties ? properties->ScreenHeight : 0};
  IntersectRects(rect, screen, m_clip);
  // Wholly off the screen: only the pixel at (0, 0) gets through.
  if (m_clip.right - m_clip.left <= 0) m_clip.right += 1;
  if (m_clip.bottom - m_clip.top <= 0) m_clip.bottom += 1;
  return true;
}

void CClipping::Render() {
  if (!m_visible) return;
  CEngineRef hge;
  if (hge) {
    // HGE takes a width of 0 as a reset to the full screen, which the widening of an empty
    // rectangle in Update prevents.
    hge->Gfx_SetClipping(m_clip.left, m_clip.top, m_clip.right - m_clip.left,
                         m_clip.bottom - m_clip.top);
  }
}

void CClipping::SetScene(const THolder<IScene>& scene) {
  // The copies keep both scenes alive through the calls, even if the caller passed a reference to
  // m_scene itself.
  const THolder<IScene> next = scene;
  const THolder<IScene> old = m_scene;
  if (old) old->RemoveDrawable(THolder<IBase>(static_cast<IDrawable*>(this)));
  m_scene = next;
  if (m_scene) m_scene->AddDrawable(THolder<IDrawable>(this));
}

}  // namespace ZQ::HGENS
