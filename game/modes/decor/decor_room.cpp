/*
 * Turns the corner cells of a level's grid into screen points and covers the floor and two walls
 * between them with tiled quads. Build loads the corners first, then sets both covering names, and
 * the last of these calls creates the surfaces. After that a new covering only changes the texture
 * on the existing surfaces, which keep their corners and colour. The room and the scene share the
 * surfaces, so the destructor takes them out of the scene again.
 */
#include "game/modes/decor/decor_room.h"

#include <algorithm>
#include <cmath>

#include "framework/core/log.h"
#include "framework/core/truncate.h"
#include "framework/services/resources/resource_cache.h"
#include "game/core/data/level_data.h"
#include "game/core/play/grid.h"

namespace {

// The code the level gives the floor's two corner cells.
constexpr int32_t kCornerCode = 1;
// Limits the scan in LoadCorners to one grid, however many codes the level holds.
constexpr int kGridCells = CGrid::kSize * CGrid::kSize;
// A tile of this size repeats at kTiledSide pixels.
constexpr float kFullTileSide = 128.0f;
constexpr float kTiledSide = 102.0f;
constexpr float kFlushLineDepth = 0.5f;

// Only an exact 128 is replaced, each side by itself: a 128 x 64 texture tiles at 102 x 64.
float TileSide(float side) { return side == kFullTileSide ? kTiledSide : side; }

float Distance(const ZQ::TPoint<int>& a, const ZQ::TPoint<int>& b) {
  return std::hypot(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y));
}

// A level with too few reference points gives a default point here instead of an access past the
// end.
ZQ::TPoint<float> ReferencePoint(const CLevelRecord& level, std::size_t index) {
  return index < level.gridCorners.size() ? level.gridCorners[index].point : ZQ::TPoint<float>();
}

}  // namespace

// --- Surfaces ---

ZQ::THolder<CRoomSurface> CRoomSurface::Create(const std::string& textureName,
                                               const ZQ::TPoint<int>& c1, const ZQ::TPoint<int>& c2,
                                               const ZQ::TPoint<int>& c3,
                                               const ZQ::TPoint<int>& c4) {
  const ZQ::THolder<CRoomSurface> surface(new CRoomSurface(c1, c2, c3, c4));
  surface->SetTexture(textureName);
  return surface;
}

// The edge lengths are measured once, here; SetTexture works out the repeats from them each time
// the covering changes.
CRoomSurface::CRoomSurface(const ZQ::TPoint<int>& c1, const ZQ::TPoint<int>& c2,
                           const ZQ::TPoint<int>& c3, const ZQ::TPoint<int>& c4)
    : m_edge14(Distance(c1, c4)), m_edge34(Distance(c3, c4)), m_rect{c1.x, c1.y, c2.x, c2.y} {
  const ZQ::TPoint<int> corners[4] = {c1, c2, c3, c4};
  for (int i = 0; i < 4; ++i) {
    m_quad.v[i].x = static_cast<float>(corners[i].x);
    m_quad.v[i].y = static_cast<float>(corners[i].y);
    m_quad.v[i].z = 0.0f;
    m_quad.v[i].col = m_color;
  }
  m_quad.blend = BLEND_DEFAULT;
}

// Only the drawable interface is answered here; other ids go on to the base class.
bool CRoomSurface::QueryInterface(const int& id, void** result) {
  if (id == ZQ::IID_IDrawable) return Answer<ZQ::IDrawable>(result);
  return CBaseObject::QueryInterface(id, result);
}

void CRoomSurface::SetTexture(const std::string& name) {
  m_texture = ZQ::HGENS::CResourceCache::GetInstance()->GetTextureByName(name);
  float tileWidth = 0.0f;
  float tileHeight = 0.0f;
  // Without a texture or an engine both sizes stay 0, which leads to the plain branch below.
  if (m_texture && m_hge) {
    tileWidth = static_cast<float>(m_hge->Texture_GetWidth(m_texture, false));
    tileHeight = static_cast<float>(m_hge->Texture_GetHeight(m_texture, false));
  }
  if (tileWidth > 0.0f && tileHeight > 0.0f) {
    tileWidth = TileSide(tileWidth);
    tileHeight = TileSide(tileHeight);
    // A wall 186 high and 510 long with a 128 x 128 texture tiles at 102: 186 / 102 gives about
    // 1.82 rows, and 510 / 102 gives 5 repeats across.
    const float rows = m_edge34 / tileHeight;
    m_repeatV = std::max(rows, 1.0f);
    // On a surface 51 high a tile of 102 gives 0.5 rows, so V is held at 1 and the tile narrows to
    // 51; a length of 510 then takes 10 repeats.
    const float across = rows >= 1.0f ? tileWidth : tileWidth * rows;
    // An edge C3-C4 of length 0 makes the width 0, and the test avoids dividing by it.
    m_repeatU = across > 0.0f ? std::max(m_edge14 / across, 1.0f) : 1.0f;
    m_quad.tex = m_texture;
  } else {
    // No picture to tile: one plain quad in the surface's colour.
    m_repeatU = 1.0f;
    m_repeatV = 1.0f;
    m_quad.tex = 0;
  }
  // U grows from C1 to C4 and V from C1 to C2, so the corners must come in that order for the
  // picture to stand upright.
  m_quad.v[0].tx = 0.0f;
  m_quad.v[0].ty = 0.0f;
  m_quad.v[1].tx = 0.0f;
  m_quad.v[1].ty = m_repeatV;
  m_quad.v[2].tx = m_repeatU;
  m_quad.v[2].ty = m_repeatV;
  m_quad.v[3].tx = m_repeatU;
  m_quad.v[3].ty = 0.0f;
}

void CRoomSurface::SetColor(DWORD color) {
  m_color = color;
  for (hgeVertex& vertex : m_quad.v) vertex.col = color;
}

void CRoomSurface::Render() {
  if (!m_visible || !m_hge) return;
  m_hge->Gfx_SetTextureAddress(HGE_TEXADDRESS_WRAP);
  m_hge->Gfx_RenderQuad(&m_quad);
  // HGE gathers quads in a batch and draws it when the primitive type changes. The line forces
  // that while wrapping is on; otherwise the quad could be drawn after the switch to clamp,
  // without its repeats.
  m_hge->Gfx_RenderLine(0.0f, 0.0f, 0.0f, 0.0f, kPlainColor, kFlushLineDepth);
  m_hge->Gfx_SetTextureAddress(HGE_TEXADDRESS_CLAMP);
}

// --- The room ---

ZQ::THolder<CDecorRoom> CDecorRoom::Create(const std::string& floorTexture,
                                           const std::string& wallTexture) {
  return ZQ::THolder<CDecorRoom>(new CDecorRoom(floorTexture, wallTexture));
}

CDecorRoom::CDecorRoom(const std::string& floorTexture, const std::string& wallTexture)
    : m_initialFloorTexture(floorTexture), m_initialWallTexture(wallTexture) {}

CDecorRoom::~CDecorRoom() {
  // Surfaces are registered only when there is a scene, so without one there is nothing to remove.
  if (!m_scene) return;
  for (const CRoomSurfaceHolder& surface : {m_floor, m_wallB, m_wallA}) {
    if (surface) m_scene->RemoveDrawable(ZQ::THolder<ZQ::IBase>(surface.Get()));
  }
}

void CDecorRoom::Build(const std::string& stageKey, const ZQ::THolder<ZQ::IScene>& scene,
                       int wallHeight) {
  m_wallHeight = wallHeight;
  m_scene = scene;
  LoadCorners(stageKey);
  // Only stores the floor's name. The wall call below then builds all three surfaces at once, with
  // both names in place.
  SetFloorTexture(m_initialFloorTexture, false);
  SetWallTexture(m_initialWallTexture, true);
}

void CDecorRoom::SetWallTexture(const std::string& name, bool rebuild) {
  // Compared before the name is overwritten. A name stored without a rebuild counts as in use, so
  // passing it again with rebuild set does nothing.
  const bool changed = name != m_wallTexture;
  m_wallTexture = name;
  if (rebuild && changed) BuildSurfaces();
}

void CDecorRoom::SetFloorTexture(const std::string& name, bool rebuild) {
  const bool changed = name != m_floorTexture;
  m_floorTexture = name;
  if (rebuild && changed) BuildSurfaces();
}

void CDecorRoom::LoadCorners(const std::string& stageKey) {
  m_corners.clear();
  m_floorCorners.clear();
  const CLevelRecord& level = GetLevelData().GetLevel(stageKey);
  const std::size_t cells = std::min(level.gridCodes.size(), static_cast<std::size_t>(kGridCells));
  std::vector<ZQ::TPoint<int>> found;
  int count = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    if (level.gridCodes[i] != kCornerCode) continue;
    // Counting goes on past two so that the log gives the true number; with three marked cells the
    // first two are still used.
    ++count;
    // The first two in index order: the back corner, then the front one.
    if (found.size() < 2) {
      // The codes run row by row: index 2 * kSize + 3 is column 3, row 2, and becomes grid point
      // (4, 3).
      found.emplace_back(static_cast<int>(i % CGrid::kSize) + 1,
                         static_cast<int>(i / CGrid::kSize) + 1);
    }
  }
  if (count != 2) {
    ZQ::HGENS::Log("Decoration level \"%s\": %d corner cells", stageKey.c_str(), count);
  }
  if (found.size() < 2) return;
  const ZQ::TPoint<int> back = found[0];
  const ZQ::TPoint<int> front = found[1];
  // Two cells in one row or one column span no area, and a second cell further left is refused
  // too; both corner lists then stay empty.
  if (!(back.x < front.x && back.y < front.y)) return;
  // GetFloorRect relies on the first two entries, BuildSurfaces on the order of all four.
  m_floorCorners = {back, front, {front.x, back.y}, {back.x, front.y}};
  for (const ZQ::TPoint<int>& point : m_floorCorners) {
    m_corners.push_back(CellToScreen(level, point.x, point.y, CGrid::kSize));
  }
}

// A step in x adds dx and dy, a step in y takes dx away and adds dy, which gives the slanted grid.
// With reference points (400, 100) and (800, 300) and n = 40, dx is 10 and dy 5, so point (4, 2)
// lands at (420, 130).
ZQ::TPoint<int> CDecorRoom::CellToScreen(const CLevelRecord& level, int x, int y, int n) {
  const ZQ::TPoint<float> a = ReferencePoint(level, 0);
  const ZQ::TPoint<float> b = ReferencePoint(level, 1);
  const float dx = (b.x - a.x) / static_cast<float>(n);
  const float dy = (b.y - a.y) / static_cast<float>(n);
  return ZQ::TPoint<int>(ZQ::TruncateToInt(static_cast<float>(x - y) * dx + a.x),
                         ZQ::TruncateToInt(static_cast<float>(x + y) * dy + a.y));
}

// These are grid points, not pixels; the screen points are in m_corners.
ZQ::CRect CDecorRoom::GetFloorRect() const {
  if (m_floorCorners.size() < 2) return {};
  return ZQ::CRect{m_floorCorners[0].x, m_floorCorners[0].y, m_floorCorners[1].x,
                   m_floorCorners[1].y};
}

CRoomSurfaceHolder CDecorRoom::AddSurface(const std::string& texture, const ZQ::TPoint<int>& c1,
                                          const ZQ::TPoint<int>& c2, const ZQ::TPoint<int>& c3,
                                          const ZQ::TPoint<int>& c4) {
  const CRoomSurfaceHolder surface = CRoomSurface::Create(texture, c1, c2, c3, c4);
  if (m_scene) m_scene->AddDrawable(ZQ::THolder<ZQ::IDrawable>(surface.Get()));
  return surface;
}

void CDecorRoom::BuildSurfaces() {
  // Without corners nothing is built, and surfaces that already exist keep their old texture.
  if (m_corners.size() < 4) return;
  const ZQ::TPoint<int>& p0 = m_corners[0];
  const ZQ::TPoint<int>& p1 = m_corners[1];
  const ZQ::TPoint<int>& p2 = m_corners[2];
  const ZQ::TPoint<int>& p3 = m_corners[3];
  // Screen y grows downward, so taking this away from a floor corner gives the top of the wall
  // above it.
  const ZQ::TPoint<int> up(0, m_wallHeight);
  if (!m_floor) {
    // This order puts P0 last, so C1-C4 is the edge P3-P0 and C3-C4 the edge P2-P0: the two floor
    // edges along the walls set the repeats.
    m_floor = AddSurface(m_floorTexture, p3, p1, p2, p0);
  } else {
    m_floor->SetTexture(m_floorTexture);
  }
  if (!m_wallB) {
    // Top and bottom at P0, then bottom and top at the far end, so C3-C4 is the wall's height and
    // C1-C4 its length.
    m_wallB = AddSurface(m_wallTexture, p0 - up, p0, p3, p3 - up);
    // Needed only once, since SetTexture leaves the colour alone and the tint outlasts a change of
    // covering.
    m_wallB->SetColor(kWallBTint);
  } else {
    m_wallB->SetTexture(m_wallTexture);
  }
  if (!m_wallA) {
    m_wallA = AddSurface(m_wallTexture, p0 - up, p0, p2, p2 - up);
  } else {
    m_wallA->SetTexture(m_wallTexture);
  }
}
