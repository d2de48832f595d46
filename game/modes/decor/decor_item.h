// One piece of the decoration mode: furniture, a wall covering or a floor
// covering. The same object is offered by the carousel, held by the player
// and placed in the room. It is made from a level's object record (name,
// start transform, kind) and shows the animation of that name; the object
// library's record of the name gives its footprint, placement type, flags
// and click mask.
//
// An item has four views, each an animation and a library record of its
// own: the name, name + "_back", name + "_back_F" and name + "_F". Its own
// drawable only draws a 30 x 30 placeholder when the name has no animation.
#pragma once

#include <string>

#include "engine/hge.h"
#include "framework/core/animation/animation.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/engine_ref.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/base_click_object.h"

struct CLevelObjectRecord;
struct CLibRecord;

class CDecorItem;
using CDecorItemHolder = ZQ::THolder<CDecorItem>;

// The animation name of a path "module.name": everything after the first
// "."; the whole path without one.
std::string AnimationNameOfPath(const std::string& path);

class CDecorItem : public CBaseClickObject, public ZQ::IDrawable {
 public:
  // Where the item is.
  enum EMode : int {
    ModeCatalogue = 0,  // offered by the carousel
    ModePlaced = 1,
    ModeHeld = 2,
    ModeDropped = 3,  // placed at its next Update
  };
  // How it looks.
  enum EDisplayState : int {
    DisplayInvalid = 0,  // red, with the red sign
    DisplayNormal = 1,
    DisplayHighlighted = 2,
    DisplayDimmed = 3,
  };
  // The decoration kinds of level objects.
  enum EKind : int {
    KindFurniture = 5,
    KindWallCovering = 6,
    KindFloorCovering = 7,
  };
  // The snapped display position before any snap.
  static constexpr ZQ::TPoint<int> kUnsnapped{-1, -1};

  // The record stays the level data's. A name the object library lacks
  // gets an empty record (no footprint, price 0, never placeable), logged.
  static CDecorItemHolder Create(const CLevelObjectRecord& record,
                                 const ZQ::THolder<ZQ::IScene>& scene);
  ~CDecorItem() override;

  // IBase: ids 0 and 3.
  int AddRef() override { return ZQ::CRefCount::AddRef(); }
  int Release() override { return ZQ::CRefCount::Release(); }
  bool QueryInterface(const int& id, void** result) override;

  // IDrawable: the placeholder of an item without animation.
  void Detach() override {}
  void Render() override;
  int GetLayer() const override { return m_drawLayer; }
  // The animation's bounds (kept as the hit rectangle); zeros without one.
  ZQ::CRect GetBoundingRect() override;
  ZQ::THolder<ZQ::IScene> GetScene() const override { return {}; }
  bool IsVisible() const override { return m_drawVisible; }
  void SetScene(const ZQ::THolder<ZQ::IScene>&) override {}
  // Also shows or hides the animation.
  void SetVisible(bool visible) override;

  // The scene the item creates its animations in.
  const ZQ::THolder<ZQ::IScene>& GetItemScene() const { return m_scene; }
  // The library record; the empty one when the library lacks the name.
  const CLibRecord& GetLibrary() const { return *m_libRecord; }
  bool HasLibRecord() const;
  // "wall_<n>" or "floor_<n>" for a covering, else empty.
  const std::string& GetTextureName() const { return m_textureName; }
  HTEXTURE GetTexture() const { return m_texture; }

  // Moves the item: its animation goes to the snapped display position
  // while placed or held and snapped, else to (x, y).
  void SetPosition(int x, int y);
  const ZQ::TPoint<int>& GetPosition() const { return m_position; }
  // Placed: back to its position (unless it is a replacement); held: after
  // the pointer; dropped: placed. Then the animation runs by dt.
  void Update(const float& dt);
  void FollowMouse(const float& dt);
  void BeginDrag();
  void SetPlaced();
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }

  // The footprint in cells: the library's extents, exchanged while the
  // footprint is swapped.
  void RefreshFootprint();
  int GetFootprintWidth() const { return m_footprintWidth; }
  int GetFootprintDepth() const { return m_footprintDepth; }
  // Swaps the footprint (and refreshes it) for a placement test.
  void SetFootprintSwapped(bool swapped);
  bool IsFootprintSwapped() const { return m_footprintSwapped; }

  // Each does nothing when the item already looks that way.
  void SetNormal();
  void SetDimmed();
  void SetHighlighted();
  void ShowRedSign();
  int GetDisplayState() const { return m_displayState; }
  const ZQ::IAnimationPtr& GetRedSign() const { return m_redSign; }

  // The next of the four views; the orientation advances even when that
  // view is missing.
  void Rotate();
  int GetOrientation() const { return m_orientation; }
  // The "_F" view (true) or the plain one.
  void SetFlipped(bool flipped);
  bool IsFlipped() const { return m_flipped; }
  // Shows the view of that name when the library has a record of it and it
  // is not shown already; the new animation takes over the old one's
  // position, scale (never mirrored), angle, opacity and layer.
  void SwitchVariant(const std::string& name);
  // Becomes the object of that name (a bought replacement): layer,
  // position, angle and scale carry over, opacity does not.
  void ChangeObject(const std::string& name);

  // Inside the animation's bounds (edges included) and, for a pixel-precise
  // record, on the mask.
  bool ContainsPoint(const ZQ::TPoint<int>& point);
  // Once per item: scales the animation down until its larger side is
  // `size` pixels.
  void FitToSize(float size);
  bool IsFitted() const { return m_fitted; }
  void SetFitted(bool fitted) { m_fitted = fitted; }
  // Puts `other` onto this item when it is a surface carrying nothing yet.
  bool AttachItem(const CDecorItemHolder& other);
  const CDecorItemHolder& GetCarriedItem() const { return m_carriedItem; }
  void SetCarriedItem(const CDecorItemHolder& item) { m_carriedItem = item; }
  // Set on the item that stands on another one.
  float GetCarriedLift() const { return m_carriedLift; }
  bool IsCarried() const { return m_carried; }
  void SetCarried(bool carried, float lift);

  // The drawing layer of the drawable and the animation; the red sign lies
  // one above.
  void SetLayer(int layer);
  int GetSurfaceHeight() const { return m_surfaceHeight; }
  int GetLift() const { return m_lift; }
  void SetPointerPosition(const ZQ::TPoint<int>& pointer);
  const ZQ::TPoint<int>& GetPointerPosition() const { return m_pointer; }
  bool HasPointerPosition() const { return m_hasPointer; }
  const ZQ::TPoint<int>& GetDragOffset() const { return m_dragOffset; }
  const ZQ::TPoint<int>& GetDragStart() const { return m_dragStart; }
  void SetSnappedPosition(const ZQ::TPoint<int>& position) { m_snappedPosition = position; }
  const ZQ::TPoint<int>& GetSnappedPosition() const { return m_snappedPosition; }
  bool IsSnapped() const { return !(m_snappedPosition == kUnsnapped); }
  void SetSnappedCell(const ZQ::TPoint<int>& cell) { m_snappedCell = cell; }
  const ZQ::TPoint<int>& GetSnappedCell() const { return m_snappedCell; }
  // Set by the field for placement types 1 to 4; the item menu reads it.
  void SetFloorItem(bool floorItem) { m_floorItem = floorItem; }
  bool IsFloorItem() const { return m_floorItem; }
  // The placeholder drawn without an animation.
  const hgeQuad& GetPlaceholder() const { return m_placeholder; }

 private:
  CDecorItem(const CLevelObjectRecord& record, const ZQ::THolder<ZQ::IScene>& scene);

  // The look of states 0 to 2 on the animation's first drawable.
  void SetSpriteColor(DWORD color);
  // The red sign over the centre of the animation's bounds.
  void CentreRedSign();
  void DestroyRedSign();
  void BuildPlaceholder();
  // The animation name of an orientation.
  std::string ViewName(int orientation) const;

  ZQ::IAnimationPtr m_redSign;
  int m_surfaceHeight = 0;
  int m_lift = 0;
  bool m_hasPointer = false;
  ZQ::TPoint<int> m_pointer;
  int m_mode = ModeCatalogue;
  int m_drawLayer = 0;
  bool m_drawVisible = false;
  ZQ::CEngineRef m_hge;
  HTEXTURE m_texture = 0;
  std::string m_textureName;
  bool m_fitted = false;
  bool m_flipped = false;
  bool m_footprintSwapped = false;
  ZQ::TPoint<int> m_position;
  hgeQuad m_placeholder{};
  bool m_hasPlaceholder = false;
  int m_orientation = 0;
  ZQ::TPoint<int> m_dragOffset;
  ZQ::TPoint<int> m_dragStart;
  ZQ::TPoint<int> m_snappedPosition = kUnsnapped;
  ZQ::TPoint<int> m_snappedCell;
  int m_footprintWidth = 0;
  int m_footprintDepth = 0;
  CDecorItemHolder m_carriedItem;
  bool m_floorItem = false;
  float m_carriedLift = 0.0f;
  bool m_carried = false;
  int m_displayState = DisplayNormal;
};
