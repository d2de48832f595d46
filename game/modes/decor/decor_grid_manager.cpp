/*
 * Decides where decoration items may stand and keeps the grid codes that record it. PointToCell
 * turns a screen point into a surface and a cell; from these come an anchor and a signed row
 * count, which AreaOf makes into the rectangle that tests and writes visit. CanPlace only reads
 * the codes, Occupy writes them and Release gives them back. No area is stored: each call works it
 * out afresh, so Release must see the position (or drag start) and footprint that Occupy saw.
 * SnapToGrid uses the same mapping but changes the item, not the grid.
 */
#include "game/modes/decor/decor_grid_manager.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/accessors.h"
#include "framework/core/mouse.h"
#include "framework/core/truncate.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/modes/decor/decor_room.h"

namespace {

using CCell = CDecorGridManager::CCell;

constexpr int kLast = CGrid::kSize - 1;

// Cell codes written by the placements.
constexpr int32_t kFreeCode = 0;
constexpr int32_t kCornerCode = 1;
constexpr int32_t kFlatCode = 3;
constexpr int32_t kTakenCode = 4;
constexpr int32_t kSurfaceCode = 5;

// Placement types.
constexpr int kFloorFurniture = 1;
constexpr int kFlatItem = 2;
constexpr int kOnSurface = 3;
constexpr int kFloorOrSurface = 4;
constexpr int kWallItem = 5;
constexpr int kAgainstWall = 6;

// An inclusive rectangle of cells, computed in 64 bits so that footprints
// from a file cannot overflow; empty when an end lies before its start.
struct CArea {
  int64_t left, top, right, bottom;
  bool IsEmpty() const { return right < left || bottom < top; }
  bool IsOnGrid() const { return left >= 0 && top >= 0 && right <= kLast && bottom <= kLast; }
};

// At anchor (4, 7) with width 2, rows 3 covers x 4 to 5 and y 5 to 7, while rows -3 covers y 7 to
// 9. Zero rows give top 8 and bottom 7, which is an empty area.
CArea AreaOf(const CCell& anchor, int64_t width, int64_t rows) {
  CArea area{anchor.x, 0, anchor.x + width - 1, 0};
  if (rows >= 0) {
    area.top = anchor.y - rows + 1;
    area.bottom = anchor.y;
  } else {
    area.top = anchor.y;
    area.bottom = anchor.y - rows - 1;
  }
  return area;
}

// Calls `visit` for every cell of the area that lies on the grid.
template <class F>
void ForEachCellOnGrid(const CArea& area, F visit) {
  for (int64_t y = std::max<int64_t>(area.top, 0); y <= std::min<int64_t>(area.bottom, kLast);
       ++y) {
    for (int64_t x = std::max<int64_t>(area.left, 0); x <= std::min<int64_t>(area.right, kLast);
         ++x) {
      visit(CCell(static_cast<int>(x), static_cast<int>(y)));
    }
  }
}

// The anchor and signed rows of an item on a wall: along wall A the rows
// run toward the front, and an item standing against a wall takes the
// floor row next to it.
void WallArea(int surface, int placementType, const CCell& cell, int64_t depth, CCell& anchor,
              int64_t& rows) {
  // PointToCell reports wall cells just outside the floor, at y0 - 1 on wall A and x0 - 1 on wall
  // B. Adding 1 brings an item that stands against the wall onto the first floor row or column.
  const bool against = placementType == kAgainstWall;
  if (surface == CDecorGridManager::SurfaceWallA) {
    anchor = against ? CCell(cell.x, cell.y + 1) : cell;
    rows = -depth;
  } else {
    anchor = against ? CCell(cell.x + 1, cell.y) : cell;
    rows = depth;
  }
}

}  // namespace

CDecorGridManager::CDecorGridManager(const CLevelRecord& level, const ZQ::CRect& floor)
    : m_level(&level), m_floor(floor) {
  // GetGrid returns the front of the list, so one grid must be there from the start. The level
  // record is kept by pointer and read again at later writes, so it has to outlive the manager.
  m_grids.push_back(CDecorGridHolder(new CDecorGrid(level)));
  if (!level.gridCorners.empty()) m_origin = level.gridCorners.front().point;
}

CDecorGridManager::~CDecorGridManager() { m_grids.clear(); }

// --- Mapping ---

ZQ::TPoint<float> CDecorGridManager::GridPointToScreen(const ZQ::TPoint<float>& point) const {
  // A step along x goes right and down, a step along y left and down. With cell size (20, 10) and
  // origin (0, 0), grid point (3, 1) lands at screen (40, 40).
  const ZQ::TPoint<float>& size = GetGrid()->GetCellSize();
  return ZQ::TPoint<float>((point.x - point.y) * size.x + m_origin.x,
                           (point.x + point.y) * size.y + m_origin.y);
}

ZQ::TPoint<float> CDecorGridManager::CellToScreen(int x, int y) const {
  return GridPointToScreen(ZQ::TPoint<float>(static_cast<float>(x), static_cast<float>(y)));
}

bool CDecorGridManager::FindGridCell(const ZQ::TPoint<float>& point, CCell& cell) const {
  for (const CDecorGridHolder& grid : m_grids) {
    CCell found;
    grid->ScreenToCell(point, found);
    if (CGrid::IsInside(found)) {
      cell = found;
      return true;
    }
  }
  return false;
}

bool CDecorGridManager::HitWallBand(float x, float y, const ZQ::TPoint<float>& end,
                                    const ZQ::TPoint<float>& start, float& base) {
  // A wall without width has no band (and no slope to divide by).
  if (start.x == end.x) return false;
  if (!(start.x <= x && x <= end.x)) return false;
  // The straight line through both ends, read at x. From start (100, 300) to end (300, 200), x =
  // 200 gives 200 + (-100 * 100) / -200 = 250.
  base = end.y + (x - end.x) * (start.y - end.y) / (start.x - end.x);
  return base - static_cast<float>(kDecorWallHeight) <= y && y <= base;
}

int CDecorGridManager::PointToCell(CCell& cell, int x, int y) const {
  const ZQ::TPoint<float> point(static_cast<float>(x), static_cast<float>(y));
  // Filled before any test, because FindGridCell leaves the cell alone on a miss and SnapToGrid
  // uses the cell even outside the room.
  GetGrid()->ScreenToCell(point, cell);
  if (m_floor.IsEmpty() || !FindGridCell(point, cell)) return SurfaceOutside;
  const int x0 = m_floor.left, y0 = m_floor.top, x1 = m_floor.right, y1 = m_floor.bottom;
  // The y range is shifted by one against the x range, since the anchor is later moved one row
  // back. A floor from 10 to 20 accepts x 10 to 19 and y 11 to 20, and the anchors then fall on
  // rows 10 to 19.
  if (x0 <= cell.x && cell.x < x1 && y0 < cell.y && cell.y <= y1) return SurfaceFloor;
  // Wall A's band starts two cells left of the back corner, so near the
  // corner it is tested first and wins.
  float base = 0.0f;
  const auto at = [this](int gx, int gy) {
    return GridPointToScreen(ZQ::TPoint<float>(static_cast<float>(gx), static_cast<float>(gy)));
  };
  if (HitWallBand(point.x, point.y, at(x1, y0), at(x0, y0 + 2), base)) {
    // The column is read one pixel above the wall's base, not at the pointer, so the height within
    // the band does not change the cell.
    GetGrid()->ScreenToCell(ZQ::TPoint<float>(point.x, base - 1.0f), cell);
    cell.y = y0 - 1;
    return SurfaceWallA;
  }
  if (HitWallBand(point.x, point.y, at(x0, y0), at(x0, y1), base)) {
    GetGrid()->ScreenToCell(ZQ::TPoint<float>(point.x, base - 1.0f), cell);
    cell.y -= 1;
    cell.x = x0 - 1;
    return SurfaceWallB;
  }
  return SurfaceOutside;
}

int CDecorGridManager::LocateItem(const CDecorItem& item, int& width, int& depth, CCell& anchor,
                                  int x, int y) const {
  const int surface = PointToCell(anchor, x, y);
  width = item.GetFootprintWidth();
  depth = item.GetFootprintDepth();
  // The anchor is the footprint's cell with the greatest y.
  if (surface == SurfaceFloor) anchor.y -= 1;
  return surface;
}

// --- Tests ---

bool CDecorGridManager::IsBlocked(const CDecorGrid& grid, const CCell& anchor, int64_t width,
                                  int64_t rows, int placementType) const {
  const CArea area = AreaOf(anchor, width, rows);
  // An item without a footprint is never blocked. One that sticks out of the grid is refused,
  // whereas the writes merely skip such cells.
  if (area.IsEmpty()) return false;
  if (!area.IsOnGrid()) return true;
  bool onFloor = false;
  bool onSurface = false;
  bool blocked = false;
  ForEachCellOnGrid(area, [&](const CCell& cell) {
    const int32_t code = grid.GetCell(cell);
    switch (placementType) {
      case kFloorOrSurface:
        onFloor = onFloor || code == kFreeCode;
        onSurface = onSurface || code == kSurfaceCode;
        blocked = blocked || !(code == kFreeCode || code == kCornerCode || code == kSurfaceCode);
        break;
      case kOnSurface: blocked = blocked || code != kSurfaceCode; break;
      // Only another flat item, code 3, is in the way; cells taken by furniture, code 4, are
      // accepted.
      case kFlatItem: blocked = blocked || code == kFlatCode; break;
      default:
        blocked = blocked || !(code == kFreeCode || code == kCornerCode || code == kFlatCode);
        break;
    }
  });
  // All on the floor or all on a surface.
  return blocked || (onFloor && onSurface);
}

// Changes nothing in the grid. Furniture that still holds its cells would be blocked by its own
// code 4, so its area has to be given back before the test.
bool CDecorGridManager::CanPlace(const CDecorItem& item) const {
  CCell cell;
  const int surface = PointToCell(cell, item.GetPosition().x, item.GetPosition().y);
  if (surface == SurfaceOutside) return false;
  const int64_t width = item.GetFootprintWidth();
  const int64_t depth = item.GetFootprintDepth();
  const int64_t cx = cell.x, cy = cell.y;
  const int64_t x0 = m_floor.left, y0 = m_floor.top, x1 = m_floor.right, y1 = m_floor.bottom;
  // The item covers rows cy - depth to cy - 1. On a floor from 10 to 20 both ways, a 2 x 3 item at
  // cell (18, 13) just fits, with columns 18 to 19 and rows 10 to 12; at x = 19 it would reach 21
  // and be refused.
  const bool onFloorBounds =
      x0 <= cx && cx + width <= x1 && cy - 1 - depth >= y0 - 1 && cy - 1 <= y1;
  // One row of a wall item on wall B needs no room behind it.
  const int64_t rowsBehind = depth == 1 ? 0 : depth;
  // With y0 = 10, a depth of 2 needs cy of at least 11 and covers rows 10 and 11, while a depth of
  // 1 is accepted from cy = 9.
  const bool onWallBBounds =
      cx >= x0 - 1 && cx + width < x1 && cy - rowsBehind >= y0 - 1 && cy <= y1;
  const bool onWallABounds =
      cx >= x0 - 1 && cx + width < x1 && cy + depth <= y1 - 1 && cy >= y0 - 1;
  const int type = item.GetLibrary().placementType;
  const CCell floorAnchor(cell.x, cell.y - 1);

  CCell anchor = cell;
  int64_t rows = depth;
  bool bounds = false;
  switch (type) {
    case kFloorFurniture:
    case kFloorOrSurface:
      if (surface != SurfaceFloor) return false;
      anchor = floorAnchor;
      bounds = onFloorBounds;
      break;
    // No surface test is needed here: wall cells lie at y0 - 1 or x0 - 1, which the floor bounds
    // refuse for a depth of 0 or more.
    case kFlatItem:
      anchor = floorAnchor;
      bounds = onFloorBounds;
      break;
    case kOnSurface:
      if (surface != SurfaceFloor) return false;
      anchor = floorAnchor;
      // The room's bounds need no check, because IsBlocked demands code 5 in each covered cell.
      bounds = true;
      break;
    case kWallItem:
    case kAgainstWall:
      if (surface == SurfaceFloor) return false;
      WallArea(surface, type, cell, depth, anchor, rows);
      bounds = surface == SurfaceWallA ? onWallABounds : onWallBBounds;
      break;
    default: return false;
  }
  return bounds && !IsBlocked(*GetGrid(), anchor, width, rows, type);
}

// --- Cells ---

int32_t CDecorGridManager::LevelCode(const CCell& cell) const {
  // The codes are stored row by row: cell (3, 2) is entry 2 * 50 + 3 = 103.
  const std::size_t index = static_cast<std::size_t>(cell.y) * CGrid::kSize + cell.x;
  return index < m_level->gridCodes.size() ? m_level->gridCodes[index] : 0;
}

void CDecorGridManager::SetCode(CDecorGrid& grid, const CCell& cell, int32_t code) {
  // The play-kit grid writes only through FillRect, which never overwrites
  // a 4; the cell gets its level code first, so only a level's own 4 stays.
  grid.LoadCells(cell, 1, 1);
  grid.FillRect(cell, 1, 1, code);
}

void CDecorGridManager::WriteCells(CDecorGrid& grid, const CCell& anchor, int64_t width,
                                   int64_t rows, int32_t code) {
  // A flat item turns a level's 0 into 3 but leaves a corner cell's 1 as it is. The choice looks
  // at the level's code, not at the code the cell holds now.
  const bool keepLevelCodes = code == kFlatCode && rows >= 0;
  ForEachCellOnGrid(AreaOf(anchor, width, rows), [&](const CCell& cell) {
    const int32_t level = LevelCode(cell);
    SetCode(grid, cell, keepLevelCodes && level != kFreeCode ? level : code);
  });
}

void CDecorGridManager::RestoreCells(CDecorGrid& grid, const CCell& anchor, int64_t width,
                                     int64_t rows, bool surface) {
  ForEachCellOnGrid(AreaOf(anchor, width, rows), [&](const CCell& cell) {
    SetCode(grid, cell, surface ? kSurfaceCode : LevelCode(cell));
  });
}

void CDecorGridManager::Occupy(const CDecorItem& item) {
  int width = 0, depth = 0;
  CCell anchor;
  const int surface =
      LocateItem(item, width, depth, anchor, item.GetPosition().x, item.GetPosition().y);
  const CLibRecord& library = item.GetLibrary();
  if (surface == SurfaceOutside) return;
  if (surface == SurfaceFloor) {
    // The flat type is tested first, so a flat item writes 3 even when its record has the surface
    // flag.
    const int32_t code = library.placementType == kFlatItem ? kFlatCode
                         : library.surface                  ? kSurfaceCode
                                                            : kTakenCode;
    WriteCells(*GetGrid(), anchor, width, depth, code);
    return;
  }
  CCell wallAnchor;
  int64_t rows = 0;
  WallArea(surface, library.placementType, anchor, depth, wallAnchor, rows);
  WriteCells(*GetGrid(), wallAnchor, width, rows, kTakenCode);
}

void CDecorGridManager::Release(const CDecorItem& item, bool previous) {
  // The drag start is the position saved by BeginDrag, so the old cells can still be found after
  // the item has moved. A footprint swapped since Occupy would give back different cells.
  const ZQ::TPoint<int>& at = previous ? item.GetDragStart() : item.GetPosition();
  int width = 0, depth = 0;
  CCell anchor;
  const int surface = LocateItem(item, width, depth, anchor, at.x, at.y);
  const int type = item.GetLibrary().placementType;
  if (surface == SurfaceOutside) return;
  if (surface == SurfaceFloor) {
    // What stood on a surface gives the surface its code back.
    RestoreCells(*GetGrid(), anchor, width, depth, type == kOnSurface);
    return;
  }
  CCell wallAnchor;
  int64_t rows = 0;
  WallArea(surface, type, anchor, depth, wallAnchor, rows);
  RestoreCells(*GetGrid(), wallAnchor, width, rows, false);
}

// --- Snapping ---

void CDecorGridManager::SnapToGrid(CDecorItem& item) const {
  CCell cell;
  const int surface = PointToCell(cell, item.GetPosition().x, item.GetPosition().y);
  ZQ::TPoint<float> snap = CellToScreen(cell.x, cell.y);
  const int type = item.GetLibrary().placementType;
  if (surface == SurfaceOutside) {
    // A wall item held outside the room follows the pointer.
    if (type == kWallItem) {
      const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
      snap = ZQ::TPoint<float>(static_cast<float>(mouse->x), static_cast<float>(mouse->y));
    }
  } else if ((type == kWallItem || type == kAgainstWall) && surface != SurfaceFloor) {
    // The "_F" view on wall A, the plain one on wall B.
    item.SetFlipped(surface == SurfaceWallA);
    snap.y -= static_cast<float>(item.GetLift());
  }
  if (const CDecorItemHolder& carried = item.GetCarriedItem()) {
    // The carried item shifts by as many cells as its carrier, so this must run before the
    // carrier's own snapped cell is replaced below. A carrier going from (10, 10) to (12, 9) takes
    // an item at (11, 10) to (13, 9).
    const CCell moved = carried->GetSnappedCell() + (cell - item.GetSnappedCell());
    carried->SetSnappedCell(moved);
    const ZQ::TPoint<float> point = CellToScreen(moved.x, moved.y);
    const int x = ZQ::TruncateToInt(point.x);
    const int y = ZQ::TruncateToInt(point.y);
    // The snapped position is set first because SetPosition moves a placed or held item's
    // animation there. The lift goes into the display position only; the plain position stays on
    // the grid point.
    carried->SetSnappedPosition(
        ZQ::TPoint<int>(x, y - ZQ::TruncateToInt(carried->GetCarriedLift())));
    carried->SetPosition(x, y);
  }
  // A carried item gets its snapped cell and position from its carrier's snap, so its own call
  // must not overwrite them.
  if (item.IsCarried()) return;
  ZQ::TPoint<int> display(ZQ::TruncateToInt(snap.x),
                          ZQ::TruncateToInt(snap.y) - ZQ::TruncateToInt(item.GetCarriedLift()));
  // What stands on a surface is drawn on its top.
  if (type == kOnSurface) display.y -= item.GetLift();
  // This only stores the point; the animation moves there at the item's next SetPosition, which
  // Update makes for held items and for placed ones that are not replacements.
  item.SetSnappedPosition(display);
  item.SetSnappedCell(cell);
}
