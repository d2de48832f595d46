/*
 * Plays keyframe tracks into a transform and hosts nested animations. Init takes the keys, creates
 * the nested animations and then resolves the command keys against them. Update samples the tracks
 * at the owning animation's time, builds the transform, applies the modifiers and the animation's
 * transform, and steps the nested animations after a due command has started its part. The tracks'
 * changed flags link these steps: they set the dirty bits and trigger the commands. Scene and
 * visibility changes are passed on to the nested animations.
 */
#include "framework/core/animation/drawable.h"

#include <cmath>

#include "framework/core/animation/animation_object.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/engine_ref.h"

namespace ZQ {

CDrawableAbstract::CDrawableAbstract() = default;

CDrawableAbstract::~CDrawableAbstract() = default;

THolder<IBase> CDrawableAbstract::Self() { return THolder<IBase>(static_cast<IDrawable*>(this)); }

void CDrawableAbstract::Init(const THolder<IObjectData>& data) {
  m_offset.Reset();
  m_hotspot.Reset();
  m_idResource.Reset();
  m_layer.Reset();
  m_opaque.Reset();
  m_rotate.Reset();
  m_scale.Reset();
  m_commandSubst.Reset();
  // The old animations leave the member list before they are discarded, so a call back into this
  // drawable does not find them.
  const auto previous = std::move(m_substAnimations);
  m_substAnimations.clear();
  for (const auto& animation : previous) {
    if (animation) animation->Discard();
  }

  m_objectData = THolder<IDrawableObjectData>(dynamic_cast<IDrawableObjectData*>(data.Get()));
  const THolder<IDrawableObjectData> d = m_objectData;
  if (!d) return;
  m_blend.SetKeys(d->GetBlendTrack());
  m_color.SetKeys(d->GetColorTrack());
  m_offset.SetKeys(d->GetOffsetTrack());
  m_hotspot.SetKeys(d->GetHotspotTrack());
  m_idResource.SetKeys(d->GetIDResourceTrack());
  m_layer.SetKeys(d->GetLayerTrack());
  m_opaque.SetKeys(d->GetOpaqueTrack());
  m_rotate.SetKeys(d->GetRotateTrack());
  m_scale.SetKeys(d->GetScaleTrack());
  const int children = d->GetChildCount();
  // A missing child, or one whose data is not found, adds no entry, so list indexes can differ
  // from child indexes: without child 1, child 2 sits at index 1.
  for (int i = 0; i < children; ++i) {
    const THolder<ISubstAnimationDescription> child = d->GetChild(i);
    if (child) CreateSubstAnimation(child->GetModuleName(), child->GetAnimationName());
  }
  // Must follow the loop above: the commands look up their targets by name among the animations
  // just created.
  BuildSubstCommands();
}

void CDrawableAbstract::EvaluateTracks(float t) {
  m_blend.Evaluate(t);
  m_color.Evaluate(t);
  m_offset.Evaluate(t);
  m_hotspot.Evaluate(t);
  m_idResource.Evaluate(t);
  m_layer.Evaluate(t);
  m_opaque.Evaluate(t);
  m_rotate.Evaluate(t);
  m_scale.Evaluate(t);
  m_commandSubst.Evaluate(t);
}

void CDrawableAbstract::ClearChangedFlags() {
  m_blend.changed = false;
  m_color.changed = false;
  m_offset.changed = false;
  m_hotspot.changed = false;
  m_idResource.changed = false;
  m_layer.changed = false;
  m_opaque.changed = false;
  m_rotate.changed = false;
  m_scale.changed = false;
  m_commandSubst.changed = false;
}

bool CDrawableAbstract::Update(const float& dt) {
  const IAnimationPtr animation = m_animation;
  if (!animation) return true;
  const float step = dt;
  const float t = animation->GetTime();
  if (m_active) {
    EvaluateTracks(t);
    UpdateTransform();
    UpdateSubstAnimations(step);
    // The tracks were just sampled at the stop time, so the drawable rests on its final values
    // while inactive.
    if (animation->IsStopped()) SetActive(false);
  } else {
    // The tracks are not sampled here, so a flag left set would mark the transform dirty and
    // repeat the last command every frame.
    ClearChangedFlags();
    UpdateTransform();
    UpdateSubstAnimations(step);
    if (!animation->IsStopped()) SetActive(true);
  }
  if ((m_transform.dirty & CTransform::DirtyLayer) && m_scene) m_scene->RequestSort();
  return true;
}

// Values are copied even when unchanged, because the transform still holds the previous frame's
// result after modifiers and Combine; only the dirty bits depend on the changed flags. Hotspot and
// skew are not read here.
CTransform& CDrawableAbstract::BuildTransform(CTransform& transform,
                                              const IPropertiesTransform& properties) {
  transform.dirty = 0;
  if (const COffsetTrack* offset = properties.GetOffsetTrack()) {
    transform.position = offset->Value();
    if (offset->changed) transform.dirty |= CTransform::DirtyPosition;
  }
  if (const CLayerTrack* layer = properties.GetLayerTrack()) {
    transform.layer = layer->Value();
    if (layer->changed) transform.dirty |= CTransform::DirtyLayer;
  }
  if (const COpaqueTrack* opaque = properties.GetOpaqueTrack()) {
    transform.opacity = opaque->Value();
    if (opaque->changed) transform.dirty |= CTransform::DirtyOpacity;
  }
  if (const CRotateTrack* rotate = properties.GetRotateTrack()) {
    const float angle = rotate->Value();
    transform.angle = angle;
    // Kept in step with the angle, which is in radians as std::sin expects.
    transform.sine = std::sin(angle);
    transform.cosine = std::cos(angle);
    if (rotate->changed) transform.dirty |= CTransform::DirtyAngle;
  }
  if (const CScaleTrack* scale = properties.GetScaleTrack()) {
    transform.scale = scale->Value();
    if (scale->changed) transform.dirty |= CTransform::DirtyScale;
  }
  return transform;
}

void CDrawableAbstract::UpdateTransform() {
  BuildTransform(m_transform, *this);
  // Modifiers see the drawable's own values, before the animation's transform is combined in.
  ApplyModifiers();
  if (m_animation) m_transform.Combine(m_animation->GetTransform());
}

void CDrawableAbstract::UpdateSubstAnimations(const float& dt) {
  // Runs before the walk, so that a part started now is stepped in this same frame.
  RunSubstCommand();
  const float step = dt;
  // The animation updating us holds us for the walk, so the copy's storage lives.
  for (const auto& animation : m_substWalk.Take(m_substAnimations)) {
    if (animation) animation->Update(step);
  }
}

void CDrawableAbstract::RunSubstCommand() {
  if (!m_commandSubst.changed || !m_animation) return;
  const float time = m_commandSubst.current.span;
  const float start = m_animation->GetStartTime();
  const float end = m_animation->GetEndTime();
  // Both ends count: in an animation from 2 to 5 a command at 5 plays and one at 1 does not. The
  // negated form also turns away NaN.
  if (!(start <= time && time <= end)) return;
  // Copies, since Play may lead to a change of the track while the target and the text behind
  // c_str are still in use.
  const IAnimationPtr target = m_commandSubst.current.value.target;
  const std::string part = m_commandSubst.current.value.part;
  if (target) target->Play(part.c_str(), 0, false);
}

// Turns the data's commands into hold keys. The name "legs.run" at time 1.5 gives a key with span
// 1.5 that plays part "run" of the nested animation "legs"; plain "legs" plays "all". A command
// whose target is not found is dropped.
void CDrawableAbstract::BuildSubstCommands() {
  THolder<CCommandSubstKeys> keys = CreateCommandSubstAnimationTrack();
  const THolder<CCommandSubstAnimationList> source =
      m_objectData ? m_objectData->GetCommandSubstTrack() : THolder<CCommandSubstAnimationList>();
  if (source) {
    keys->data.reserve(source->data.size());
    for (const CCommandSubstAnimation& command : source->data) {
      const IAnimationPtr target = ResolveSubstPath(command.name);
      if (!target) continue;
      CCommandSubstKey key;
      const size_t dot = command.name.find('.');
      key.value.part = dot == std::string::npos ? std::string("all") : command.name.substr(dot + 1);
      key.kind = KK_Hold;
      key.span = command.time;
      key.value.target = target;
      // The target waits for its command; Play enables it again.
      target->SetEnabled(false);
      keys->data.push_back(std::move(key));
    }
  }
  m_commandSubst.keys = keys;
  // Spans are absolute times, so the last one is the length, not their sum: keys at 0.5 and 1.5
  // give 1.5. This relies on the source listing commands in time order, as nothing sorts them
  // here.
  m_commandSubst.duration = keys->data.empty() ? 0.0f : keys->data.back().span;
}

IAnimationPtr CDrawableAbstract::ResolveSubstPath(const std::string& path) const {
  // The first dot ends the animation's name; BuildSubstCommands cuts at the same place, so
  // "legs.run.fast" means part "run.fast" of "legs".
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return GetSubstAnimationByName(path);
  const IAnimationPtr found = GetSubstAnimationByName(path.substr(0, dot));
  if (path.find('#') != std::string::npos) {
    CEngineRef hge;
    if (hge) hge->System_Log("%s", "Still No Implement Substituted Included");
    return {};
  }
  return found;
}

IAnimationPtr CDrawableAbstract::HostAnimation(const THolder<IAnimationData>& data) {
  if (!data) return {};
  const THolder<CAnimationObject> created(new CAnimationObject());
  const IAnimationPtr animation(created);
  m_substAnimations.push_back(animation);
  animation->SetAnimationData(data);
  animation->SetHost(Self(), true);
  // The nested animation gets no scene itself, only its objects do; its time moves on through
  // UpdateSubstAnimations.
  animation->SetScene(THolder<IScene>());
  animation->SetObjectsScene(m_scene);
  animation->Play("all", 0, false);
  return animation;
}

IAnimationPtr CDrawableAbstract::CreateSubstAnimation(const std::string& module,
                                                      const std::string& name) {
  return HostAnimation(HGENS::FindAnimationData(module, name));
}

IAnimationPtr CDrawableAbstract::CreateSubstAnimationByPath(const std::string& path) {
  return HostAnimation(HGENS::FindAnimationDataByPath(path));
}

IAnimationPtr CDrawableAbstract::GetSubstAnimation(int index) const {
  if (index < 0 || index >= static_cast<int>(m_substAnimations.size())) return {};
  return m_substAnimations[static_cast<size_t>(index)];
}

// The first match in creation order wins, so a later animation with the same name can be reached
// only by index.
IAnimationPtr CDrawableAbstract::GetSubstAnimationByName(const std::string& name) const {
  for (const auto& animation : m_substAnimations) {
    if (!animation) continue;
    const char* own = animation->GetName();
    if (own && name == own) return animation;
  }
  return {};
}

bool CDrawableAbstract::RemoveSubstAnimation(const std::string& name) {
  const IAnimationPtr found = GetSubstAnimationByName(name);
  if (!found) return false;
  if (m_commandSubst.keys) {
    // Keys for the animation go before it is discarded, so that no later evaluation picks one that
    // would play it.
    auto& keys = m_commandSubst.keys->data;
    std::erase_if(keys, [&](const CCommandSubstKey& key) { return key.value.target == found; });
  }
  found->Discard();
  // Searched afresh, since Discard may have changed the list, and by identity, since names can
  // repeat.
  for (auto it = m_substAnimations.begin(); it != m_substAnimations.end(); ++it) {
    if (*it == found) {
      m_substAnimations.erase(it);
      break;
    }
  }
  return true;
}

void CDrawableAbstract::Detach() {
  // The animation may hold the last outside reference to us.
  const THolder<IBase> keep = Self();
  m_animation.Reset();
  SetScene(THolder<IScene>());
  // Walks a copy because Discard may call back and change the member list.
  const auto hosted = m_substAnimations;
  for (const auto& animation : hosted) {
    if (animation) animation->Discard();
  }
}

void CDrawableAbstract::SetScene(const THolder<IScene>& scene) {
  // The copy stays valid if the caller passed m_scene itself, and it is needed again for the
  // nested animations below.
  const THolder<IScene> next = scene;
  MoveDrawableToScene(this, m_scene, next, m_visible);
  const auto hosted = m_substAnimations;
  for (const auto& animation : hosted) {
    if (animation) animation->SetObjectsScene(next);
  }
}

void CDrawableAbstract::SetVisible(bool visible) {
  // Nested animations are touched only when the change is reported as made; they then take this
  // drawable's visibility, whatever they had before.
  if (!ChangeDrawableVisibility(this, m_scene, m_visible, visible)) return;
  const auto hosted = m_substAnimations;
  for (const auto& animation : hosted) {
    if (animation) animation->SetVisible(visible);
  }
}

}  // namespace ZQ
