// The objects of the mini game, both the items the player drags and the
// targets they are dropped on, made from the level's object records. The
// kind copied from the record tells them apart; the record's pairing number
// says which targets an item belongs on.
//
// Their hit test is the object library's mask alone: an object whose record
// does not ask for pixel-precise clicks is hit everywhere, and one the
// library lacks is never hit, so it is neither picked up nor dropped on.
#pragma once

#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/base_click_object.h"

struct CLevelObjectRecord;

class CMiniItem : public CBaseClickObject {
 public:
  // The kinds of the level's object records; other kinds are no part of the
  // mini game.
  static constexpr int kTargetKind = 0;
  static constexpr int kItemKind = 2;
  // Points of a target's rectangle that Overlaps samples lie this far apart.
  static constexpr int kOverlapStep = 5;

  // Built in the scene from the record, which stays the level data's.
  static ZQ::THolder<CMiniItem> Create(const CLevelObjectRecord& record,
                                       const ZQ::THolder<ZQ::IScene>& scene);
  ~CMiniItem() override;

  // The mask test alone; the rectangle is not looked at, so `refreshRect`
  // does nothing.
  bool HitTest(const ZQ::TPoint<int>& point, bool refreshRect) override;

  void MoveBy(const ZQ::TPoint<float>& delta);
  // Where a wrong drop flies the item back to: the animation's position now,
  // cut to whole pixels toward zero (GetSavedPosition gives it).
  void SaveStartPosition();
  // This object's bounding rectangle, sampled every kOverlapStep pixels,
  // has a point that both this object's and the other's hit test accept.
  // Only this object's rectangle is sampled: the field asks the target.
  bool Overlaps(CMiniItem& other);

  // The layer and pairing number of the object's record.
  int GetOwnLayer() const;
  int GetPairing() const;

 private:
  CMiniItem(const CLevelObjectRecord& record, const ZQ::THolder<ZQ::IScene>& scene);
};

using CMiniItemHolder = ZQ::THolder<CMiniItem>;
