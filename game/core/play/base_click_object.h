// The clickable object of the play fields: an animation in the field's
// scene, a cached hit rectangle, the pixel mask of its object-library record
// and the polling that turns a pending click on it into OnClick.
//
// The base hit test accepts a point only inside the rectangle, when the
// record asks for pixel-precise clicks and the mask byte under the point is
// 0; an object without a record is never hit. The modes' objects replace
// the test with their own combination of HitRect and HitMask.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"

struct CLevelObjectRecord;
struct CLibRecord;

class CBaseClickObject : public ZQ::CRefCount {
 public:
  // Made from a level's object: its name and kind, its animation created in
  // the scene and placed as the record says (position, scale, angle,
  // opacity, layer). The record stays the level data's.
  CBaseClickObject(const CLevelObjectRecord& description, const ZQ::THolder<ZQ::IScene>& scene);
  // With the animation of the name when the registry has one, else none.
  CBaseClickObject(const std::string& name, int kind, const ZQ::THolder<ZQ::IScene>& scene);
  // Around an animation that exists already; its current bounds are the hit
  // rectangle.
  CBaseClickObject(const std::string& name, const ZQ::IAnimationPtr& animation, int kind,
                   const ZQ::THolder<ZQ::IScene>& scene);
  ~CBaseClickObject() override;
  CBaseClickObject(const CBaseClickObject&) = delete;
  CBaseClickObject& operator=(const CBaseClickObject&) = delete;

  // HitRect, then (only for a record asking for pixel precision) HitMask.
  virtual bool HitTest(const ZQ::TPoint<int>& point, bool refreshRect);
  virtual void OnClick() {}
  // False freezes the animation, true lets it run again.
  virtual void SetPlaying(bool playing);

  // Inside the rectangle, all edges included; with refreshRect the
  // rectangle is first taken from the animation anew.
  bool HitRect(const ZQ::TPoint<int>& point, bool refreshRect);
  // True for any point when the record does not ask for pixel precision;
  // otherwise the point, carried into the animation's local space, must lie
  // on a 0 byte of the mask. False without a record or an animation.
  bool HitMask(const ZQ::TPoint<int>& point) const;
  // A left click pending over the object (the mouse's position, the
  // rectangle refreshed) is consumed and reaches OnClick; true then. A
  // disabled object, or a miss, leaves the click pending.
  bool PollClick();

  // The record of name + suffix when the library has one; otherwise the
  // record stays as it is.
  void SelectLibraryRecord(const char* suffix);
  // CreateAnimation of name + suffix.
  void CreateAnimationVariant(const char* suffix);
  // A new animation from the path. One that replaces the current animation
  // takes its position, scale (never mirrored), angle, opacity and layer;
  // when the scene makes nothing, the current animation stays.
  void CreateAnimation(const char* path);
  // The animation leaves the scene and the record is forgotten.
  void ClearAnimation();

  const ZQ::IAnimationPtr& GetAnimation() const { return m_animation; }
  const std::string& GetName() const { return m_name; }
  int GetKind() const { return m_kind; }
  const CLevelObjectRecord* GetDescription() const { return m_description; }
  const CLibRecord* GetLibRecord() const { return m_libRecord; }
  const ZQ::CRect& GetHitRect() const { return m_hitRect; }
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // Where the object stood before an action moved it away.
  const ZQ::TPoint<float>& GetSavedPosition() const { return m_savedPosition; }
  void SetSavedPosition(const ZQ::TPoint<float>& position) { m_savedPosition = position; }

 protected:
  // The hit rectangle from the animation, refreshed first.
  void RefreshHitRect();

  ZQ::THolder<ZQ::IScene> m_scene;
  const CLevelObjectRecord* m_description = nullptr;  // the level data's
  ZQ::CRect m_hitRect;
  bool m_enabled = true;
  ZQ::IAnimationPtr m_animation;
  const CLibRecord* m_libRecord = nullptr;  // the object library's
  ZQ::TPoint<float> m_savedPosition;
  std::string m_name;
  int m_kind = 0;
};

using CClickObjectHolder = ZQ::THolder<CBaseClickObject>;
