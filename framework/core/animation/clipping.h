// An invisible member of an animation that restricts the drawing of the
// drawables after it (in the scene's layer order) to an animated rectangle.
#pragma once

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/object_animation_base.h"
#include "framework/core/animation/param_modifier.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"

namespace ZQ::HGENS {

// Implements IPropertiesTransform so that CDrawableAbstract::BuildTransform can fill m_transform
// from these tracks without this class being a CDrawableAbstract.
class CClipping : public CObjectAnimationAbstract<THolder<IClippingObjectData>>,
                  public IDrawable,
                  public CBaseObject,
                  public IPropertiesTransform {
 public:
  CClipping();
  ~CClipping() override;

  bool QueryInterface(const int& id, void** result) override;

  // IObjectAnimation
  void Init(const THolder<IObjectData>& data) override;
  void Detach() override;
  bool Update(const float& dt) override;

  // IDrawable
  void Render() override;
  // Layer, rectangle and transform are those of the latest Update; changes to the tracks show only
  // after the next one.
  int GetLayer() const override { return m_transform.layer; }
  CRect GetBoundingRect() override { return m_clip; }
  THolder<IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return m_visible; }
  // Registered with its scene whether visible or not.
  void SetScene(const THolder<IScene>& scene) override;
  // Only the flag changes: the clipping stays in its scene, and Render skips it while hidden, so
  // the engine's current clipping stands.
  void SetVisible(bool visible) override { m_visible = visible; }

  // IPropertiesTransform: offset, hotspot, layer and scale only.
  const COffsetTrack* GetOffsetTrack() const override { return &m_offset; }
  COffsetTrack* GetOffsetTrack() override { return &m_offset; }
  const CHotspotTrack* GetHotspotTrack() const override { return &m_hotspot; }
  CHotspotTrack* GetHotspotTrack() override { return &m_hotspot; }
  const CSkewTrack* GetSkewTrack() const override { return nullptr; }
  CSkewTrack* GetSkewTrack() override { return nullptr; }
  const CLayerTrack* GetLayerTrack() const override { return &m_layer; }
  CLayerTrack* GetLayerTrack() override { return &m_layer; }
  // Null makes BuildTransform leave the component and its dirty bit alone; the same holds for the
  // rotation below.
  const COpaqueTrack* GetOpaqueTrack() const override { return nullptr; }
  COpaqueTrack* GetOpaqueTrack() override { return nullptr; }
  const CRotateTrack* GetRotateTrack() const override { return nullptr; }
  CRotateTrack* GetRotateTrack() override { return nullptr; }
  const CScaleTrack* GetScaleTrack() const override { return &m_scale; }
  CScaleTrack* GetScaleTrack() override { return &m_scale; }

  const CTransform& GetTransform() const { return m_transform; }

 private:
  // Empty when Init got no clipping data, so Update tests it before use.
  THolder<IParamModifier> m_modifier;
  COffsetTrack m_offset;
  CHotspotTrack m_hotspot;
  CLayerTrack m_layer;
  CScaleTrack m_scale;
  // In screen pixels, with right and bottom exclusive: left 200 and right 400 make a width of 200.
  CRect m_clip;
  // Changed through SetScene, which removes the clipping from the old scene before adding it to
  // the new one.
  THolder<IScene> m_scene;
  bool m_visible = true;
  CTransform m_transform;
};

}  // namespace ZQ::HGENS
