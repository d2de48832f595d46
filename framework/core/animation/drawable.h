// The base of the drawables that show pictures and texts: ten keyframe
// tracks evaluated at the animation's time, the transform composed from
// them, scene and visibility bookkeeping, substituted animations and the
// command keys that start their parts.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/command_subst.h"
#include "framework/core/animation/list_snapshot.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/object_animation_base.h"
#include "framework/core/animation/scene.h"

namespace ZQ {

// Holds no reference count and answers no queries: the concrete class adds
// both (ids 0, 1, 3 and 4 at least) and supplies Render, GetBoundingRect and
// ApplyModifiers.
class CDrawableAbstract : public CObjectAnimationAbstract<THolder<IDrawableObjectData>>,
                          public IDrawable,
                          public ISubstitutedContainer,
                          public IPropertiesTransform {
 public:
  CDrawableAbstract();
  virtual ~CDrawableAbstract();

  // Takes the keys of a drawable's object data (other kinds give no keys),
  // creates the substituted animations and builds the command keys.
  void Init(const THolder<IObjectData>& data) override;
  bool Update(const float& dt) override;
  void Detach() override;

  virtual void ApplyModifiers() = 0;
  virtual const CIDResourceTrack* GetIDResourceTrack() const { return &m_idResource; }
  virtual CIDResourceTrack* GetIDResourceTrack() { return &m_idResource; }

  // IDrawable
  int GetLayer() const override { return m_transform.layer; }
  THolder<IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return m_visible; }
  void SetScene(const THolder<IScene>& scene) override;
  void SetVisible(bool visible) override;

  // ISubstitutedContainer
  IAnimationPtr CreateSubstAnimation(const std::string& module, const std::string& name) override;
  IAnimationPtr CreateSubstAnimationByPath(const std::string& path) override;
  IAnimationPtr GetSubstAnimation(int index) const override;
  IAnimationPtr GetSubstAnimationByName(const std::string& name) const override;
  const CTransform& GetHostTransform() const override { return m_transform; }
  bool RemoveSubstAnimation(const std::string& name) override;

  // IPropertiesTransform
  const COffsetTrack* GetOffsetTrack() const override { return &m_offset; }
  COffsetTrack* GetOffsetTrack() override { return &m_offset; }
  const CHotspotTrack* GetHotspotTrack() const override { return &m_hotspot; }
  CHotspotTrack* GetHotspotTrack() override { return &m_hotspot; }
  const CSkewTrack* GetSkewTrack() const override { return nullptr; }
  CSkewTrack* GetSkewTrack() override { return nullptr; }
  const CLayerTrack* GetLayerTrack() const override { return &m_layer; }
  CLayerTrack* GetLayerTrack() override { return &m_layer; }
  const COpaqueTrack* GetOpaqueTrack() const override { return &m_opaque; }
  COpaqueTrack* GetOpaqueTrack() override { return &m_opaque; }
  const CRotateTrack* GetRotateTrack() const override { return &m_rotate; }
  CRotateTrack* GetRotateTrack() override { return &m_rotate; }
  const CScaleTrack* GetScaleTrack() const override { return &m_scale; }
  CScaleTrack* GetScaleTrack() override { return &m_scale; }

  const CBlendTrack& GetBlendTrack() const { return m_blend; }
  const CColorTrack& GetColorTrack() const { return m_color; }
  const CCommandSubstTrack& GetCommandSubstTrack() const { return m_commandSubst; }
  const CTransform& GetTransform() const { return m_transform; }
  const THolder<IDrawableObjectData>& GetDrawableData() const { return m_objectData; }

  // Own tracks (offset, layer, opacity, angle, scale) into a transform that
  // starts with no dirty bits; a missing track leaves its component alone.
  static CTransform& BuildTransform(CTransform& transform, const IPropertiesTransform& properties);

 protected:
  // Own tracks, then the modifiers, then the animation's transform.
  void UpdateTransform();
  void UpdateSubstAnimations(const float& dt);
  void RunSubstCommand();
  void BuildSubstCommands();
  IAnimationPtr ResolveSubstPath(const std::string& path) const;
  // The hosted animation, created from data found by the registry.
  IAnimationPtr HostAnimation(const THolder<IAnimationData>& data);

  CBlendTrack m_blend;
  CColorTrack m_color;
  COffsetTrack m_offset;
  CHotspotTrack m_hotspot;
  CIDResourceTrack m_idResource;
  CLayerTrack m_layer;
  COpaqueTrack m_opaque;
  CRotateTrack m_rotate;
  CScaleTrack m_scale;
  CCommandSubstTrack m_commandSubst;
  CTransform m_transform;
  std::vector<IAnimationPtr> m_substAnimations;
  bool m_visible = true;
  THolder<IScene> m_scene;

 private:
  // The update walk's copy of the hosted animations, kept from frame to frame.
  TSnapshotStore<IAnimationPtr> m_substWalk;

  THolder<IBase> Self();
  void EvaluateTracks(float t);
  void ClearChangedFlags();
};

}  // namespace ZQ
