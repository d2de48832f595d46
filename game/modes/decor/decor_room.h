// The room of a decoration level: its floor and two walls, each a quad that
// tiles its covering's texture, and the floor's corners worked out from the
// level's grid.
//
// The level marks the floor's back and front corner cells with code 1; each
// plus (1, 1) is a grid point, (x0, y0) and (x1, y1), spanning the floor
// rectangle. On screen P0 is the back corner (x0, y0), P1 the front corner
// (x1, y1), P2 (x1, y0) and P3 (x0, y1). Wall A stands on P0-P2, wall B on
// P0-P3, both `wall height` pixels high; wall B is tinted a little darker.
#pragma once

#include <string>
#include <vector>

#include "engine/hge.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/engine_ref.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"

struct CLevelRecord;

// The height of every room's walls, in pixels.
constexpr int kDecorWallHeight = 186;

// A four-cornered area tiled with a texture: its texture coordinates run
// past 1 and the texture addressing wraps while it is drawn.
class CRoomSurface : public ZQ::CBaseObject, public ZQ::IDrawable {
 public:
  static constexpr DWORD kPlainColor = 0xFFFFFFFF;
  // The drawing layer of every surface.
  static constexpr int kLayer = 2;

  // Corners in drawing order; the edges C1-C4 and C3-C4 set the repeats.
  static ZQ::THolder<CRoomSurface> Create(const std::string& textureName, const ZQ::TPoint<int>& c1,
                                          const ZQ::TPoint<int>& c2, const ZQ::TPoint<int>& c3,
                                          const ZQ::TPoint<int>& c4);

  bool QueryInterface(const int& id, void** result) override;

  void Detach() override {}
  // Wrap, the quad, a zero-length line that draws it at once, clamp.
  void Render() override;
  int GetLayer() const override { return kLayer; }
  // (C1.x, C1.y, C2.x, C2.y).
  ZQ::CRect GetBoundingRect() override { return m_rect; }
  ZQ::THolder<ZQ::IScene> GetScene() const override { return {}; }
  bool IsVisible() const override { return m_visible; }
  void SetScene(const ZQ::THolder<ZQ::IScene>&) override {}
  void SetVisible(bool visible) override { m_visible = visible; }

  // The texture of the resource cache's name. A texture of 128 pixels
  // repeats every 102; a surface lower than one tile shows one tile
  // stretched over its height, its width keeping the tile's proportions.
  // Without a texture (or of size 0) it is drawn plain, once.
  void SetTexture(const std::string& name);
  // The colour of the surface and of its four vertices.
  void SetColor(DWORD color);

  float GetRepeatU() const { return m_repeatU; }
  float GetRepeatV() const { return m_repeatV; }
  DWORD GetColor() const { return m_color; }
  const hgeQuad& GetQuad() const { return m_quad; }

 private:
  CRoomSurface(const ZQ::TPoint<int>& c1, const ZQ::TPoint<int>& c2, const ZQ::TPoint<int>& c3,
               const ZQ::TPoint<int>& c4);

  float m_repeatU = 1.0f;
  float m_repeatV = 1.0f;
  float m_edge14 = 0.0f;  // C1 to C4
  float m_edge34 = 0.0f;  // C3 to C4
  ZQ::CRect m_rect;
  bool m_visible = true;
  ZQ::CEngineRef m_hge;
  HTEXTURE m_texture = 0;
  hgeQuad m_quad{};
  DWORD m_color = kPlainColor;
};

using CRoomSurfaceHolder = ZQ::THolder<CRoomSurface>;

class CDecorRoom : public ZQ::CRefCount {
 public:
  static constexpr DWORD kWallBTint = 0xFFDDDDDD;

  // The coverings the room starts with ("floor_<n>", "wall_<n>").
  static ZQ::THolder<CDecorRoom> Create(const std::string& floorTexture,
                                        const std::string& wallTexture);
  // Takes its surfaces out of the scene.
  ~CDecorRoom() override;

  // The corners of the stage's level, then the three surfaces in the scene.
  void Build(const std::string& stageKey, const ZQ::THolder<ZQ::IScene>& scene, int wallHeight);
  // A new name rebuilds the surfaces when asked to; the name in use again
  // changes nothing.
  void SetWallTexture(const std::string& name, bool rebuild);
  void SetFloorTexture(const std::string& name, bool rebuild);
  // Without a valid floor rectangle (see GetFloorRect) nothing is built.
  void LoadCorners(const std::string& stageKey);
  void BuildSurfaces();
  // The screen point of grid point (x, y) of a grid of n x n cells spanned
  // by the level's two reference points, truncated toward zero.
  static ZQ::TPoint<int> CellToScreen(const CLevelRecord& level, int x, int y, int n);

  // The grid points (x0, y0, x1, y1); empty when the level does not give
  // two corner cells with x0 < x1 and y0 < y1.
  ZQ::CRect GetFloorRect() const;
  // P0 to P3, empty without a floor rectangle.
  const std::vector<ZQ::TPoint<int>>& GetCorners() const { return m_corners; }
  const std::string& GetFloorTexture() const { return m_floorTexture; }
  const std::string& GetWallTexture() const { return m_wallTexture; }
  const CRoomSurfaceHolder& GetFloor() const { return m_floor; }
  const CRoomSurfaceHolder& GetWallA() const { return m_wallA; }
  const CRoomSurfaceHolder& GetWallB() const { return m_wallB; }

 private:
  CDecorRoom(const std::string& floorTexture, const std::string& wallTexture);

  // A new surface, registered with the scene.
  CRoomSurfaceHolder AddSurface(const std::string& texture, const ZQ::TPoint<int>& c1,
                                const ZQ::TPoint<int>& c2, const ZQ::TPoint<int>& c3,
                                const ZQ::TPoint<int>& c4);

  ZQ::THolder<ZQ::IScene> m_scene;
  std::vector<ZQ::TPoint<int>> m_corners;
  int m_wallHeight = 0;
  std::string m_wallTexture;
  std::string m_floorTexture;
  CRoomSurfaceHolder m_floor;
  CRoomSurfaceHolder m_wallB;
  CRoomSurfaceHolder m_wallA;
  std::vector<ZQ::TPoint<int>> m_floorCorners;
  std::string m_initialFloorTexture;
  std::string m_initialWallTexture;
};

using CDecorRoomHolder = ZQ::THolder<CDecorRoom>;
