// An object hidden in the picture of a sort level: an item (kind 2), which
// the player collects for money, or a helper (kind 1), which repairs the
// found items that name it. A found item sits, scaled down, in a slot of the
// panel's item list. The object writes its price text and keeps a hidden
// description animation up to date.
//
// An object whose name the object library does not know reads as an empty
// record: price 0, value after repair 0, empty names, no pixel-precise
// clicks. It is never hit on the field and counts as a plain item worth 0.
#pragma once

#include <deque>
#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/base_click_object.h"

struct CLevelObjectRecord;
struct CLibRecord;

class CSortClickObject;
using CSortObjectHolder = ZQ::THolder<CSortClickObject>;
// The field's lists of objects (found items newest first).
using CSortObjectList = std::deque<CSortObjectHolder>;

class CSortClickObject : public CBaseClickObject {
 public:
  static constexpr int kHelperKind = 1;
  static constexpr int kItemKind = 2;
  static constexpr char kDescriptionPath[] = "interface.object_descriptions";

  static CSortObjectHolder Create(const CLevelObjectRecord& record,
                                  const ZQ::THolder<ZQ::IScene>& scene);
  ~CSortClickObject() override;

  // In a slot the whole rectangle counts; on the field only the mask of a
  // record asking for pixel precision.
  bool HitTest(const ZQ::TPoint<int>& point, bool refreshRect) override;

  // " ", "$5", "$12.5", "$5-20" (not yet repaired) or "$20" (repaired).
  std::u16string GetPriceText() const;
  // The price text into the description; its other two texts blank.
  void UpdateDescription();
  // This item names the helper (by its library key) and is not repaired
  // yet; a plain item (naming no helper) is repaired by nothing.
  bool IsRepairedBy(CSortObjectHolder helper);
  // The animation and the description leave the scene; the record is
  // forgotten.
  void ReleaseDescription();
  // Keeps the animation's current scale (before a repair zooms it).
  void SaveScale();
  void SetPosition(float x, float y);
  // The animation's and the description's layer.
  void SetLayer(int layer);
  // Scales the object down once so that it fits a square of that size; an
  // object that fits already is left alone and stays unfitted.
  void FitToSlot(float size);
  // The scale FitToSlot would give, changing nothing but a zero-step
  // refresh of the animation.
  ZQ::TPoint<float> GetScaleToFit(float size) const;
  // Into a panel slot at (x, y): fitted anew, shown and animating, enabled.
  void PlaceInSlot(float x, float y, float size);

  // The library record, or an empty one when the object has none.
  const CLibRecord& GetLibValues() const;

  bool IsFitted() const { return m_fitted; }
  // Cleared when the object changes its animation, so it is measured anew.
  void SetFitted(bool fitted) { m_fitted = fitted; }
  bool IsRepaired() const { return m_repaired; }
  void SetRepaired(bool repaired) { m_repaired = repaired; }
  bool IsInSlot() const { return m_inSlot; }
  float GetSlotSize() const { return m_slotSize; }
  int GetObjectId() const { return m_objectId; }
  void SetObjectId(int id) { m_objectId = id; }
  int GetFoundOrder() const { return m_foundOrder; }
  void SetFoundOrder(int order) { m_foundOrder = order; }
  // (-1, -1) until SaveScale.
  const ZQ::TPoint<float>& GetSavedScale() const { return m_savedScale; }
  bool IsBeingCollected() const { return m_beingCollected; }
  void SetBeingCollected(bool collected) { m_beingCollected = collected; }
  const ZQ::IAnimationPtr& GetDescription() const { return m_description; }

 private:
  CSortClickObject(const CLevelObjectRecord& record, const ZQ::THolder<ZQ::IScene>& scene);
  // The factor that brings the larger side of the animation's rectangle down
  // to `size`; false when the object fits (or has no animation).
  bool GetFitFactor(float size, float& factor) const;

  bool m_fitted = false;
  bool m_repaired = false;
  bool m_inSlot = false;
  ZQ::IAnimationPtr m_description;  // never shown
  float m_slotSize = 30.0f;
  int m_objectId = 0;
  int m_foundOrder = 0;  // 1 for the first item the level counts, 2 for the next, ...
  ZQ::TPoint<float> m_savedScale{-1.0f, -1.0f};
  bool m_beingCollected = false;
};
