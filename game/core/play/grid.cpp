/*
 * Keeps a table of cell codes and answers placement, coordinate and route questions from it. The
 * constructor derives the cell size from two screen corners, loads the initial codes and then
 * collects the waypoints. FillRect and LoadCells change the codes afterwards, and the queries read
 * the current ones. Placement tests meet in CanPlace, which the ring search and the neighbour
 * count call with a centred object turned into an origin rectangle. FindPath leaves the search
 * itself to CGridPathLeg and falls back on the waypoints.
 */
#include "game/core/play/grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/core/data/level_data.h"
#include "game/core/game_random.h"
#include "game/core/play/grid_path.h"

namespace {

using CCell = CGrid::CCell;

constexpr int kLast = CGrid::kSize - 1;
// Half the side of the square SetRectEdge starts from.
constexpr int kEdgeReach = 2;
// ScreenToCell's answer for a point it cannot map.
constexpr CCell kNoCell(-1, -1);
// Bounds the value before it is cast, because converting a float outside the range of int is
// undefined.
constexpr float kFarthestCell = 10000.0f;

// The origin of an object of that size centred on the cell.
CCell OriginOf(const CCell& centre, int width, int height) {
  // An odd width is symmetric: width 3 at x = 10 covers 9 to 11. An even one has its extra cell on
  // the low side: width 4 covers 8 to 11.
  return CCell(centre.x - width / 2, centre.y - height / 2);
}

// Whether [origin, origin + size - 1] lies in 0..49 (no overflow for any
// size).
bool SpanInside(int origin, int size) {
  // For origin 48, size 2 fits because 1 <= 49 - 48, and size 3 does not.
  return origin >= 0 && origin <= kLast && size - 1 <= kLast - origin;
}

// An inclusive rectangle cut to the grid; empty (right < left or bottom <
// top) when nothing of it is inside.
ZQ::CRect ClampToGrid(const ZQ::CRect& rect) {
  return ZQ::CRect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, kLast),
                   std::min(rect.bottom, kLast)};
}

// The cells of an origin-and-size rectangle that lie inside the grid, as
// an inclusive rectangle; the far edges are computed in 64 bits, so a huge
// size reaches the last cell and not past it.
ZQ::CRect ClipToGrid(const CCell& origin, int width, int height) {
  // Gives the last cell covered, not the one after it: start -3 and size 5 give 1, which
  // ClampToGrid then turns into the span 0 to 1. Size 0 gives start - 1, an empty span that the
  // loops skip.
  const auto far = [](int start, int size) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{start} + size - 1, INT32_MIN, kLast));
  };
  return ClampToGrid(ZQ::CRect{origin.x, origin.y, far(origin.x, width), far(origin.y, height)});
}

}  // namespace

CGrid::CGrid(const std::vector<CTaggedPoint>& corners, const std::vector<int32_t>& codes)
    : m_cells(kCellCount, 0), m_codes(codes) {
  const ZQ::TPoint<float> first = corners.size() > 0 ? corners[0].point : ZQ::TPoint<float>();
  const ZQ::TPoint<float> second = corners.size() > 1 ? corners[1].point : ZQ::TPoint<float>();
  m_origin = first;
  // The corners span 50 steps: (0, 0) and (1000, 500) give a cell size of (20, 10).
  m_cellSize = ZQ::TPoint<float>((second.x - first.x) / kSize, (second.y - first.y) / kSize);
  const float length = std::sqrt(m_cellSize.x * m_cellSize.x + m_cellSize.y * m_cellSize.y);
  m_stepDirection = m_cellSize;
  // Coinciding corners give length 0; the direction then stays (0, 0) instead of becoming NaN.
  if (length != 0.0f) {
    m_stepDirection = ZQ::TPoint<float>(m_cellSize.x / length, m_cellSize.y / length);
  }
  LoadCells(CCell(0, 0), kSize, kSize);
  // Must follow LoadCells, as it reads the loaded codes. The list is taken once, so later changes
  // to the cells do not alter it.
  m_waypoints = CollectCells(kWaypoint);
}

CGrid::CGrid(const CLevelRecord& level) : CGrid(level.gridCorners, level.gridCodes) {}

CGrid::~CGrid() = default;

bool CGrid::IsCellAllowed(int kind, int32_t code) const {
  switch (kind) {
    case 0:
      return code == 0 || code == 2 || code == 3 || code == 4 || code == 5;
    case 1:
      return code == 2;
    case 3:
      return code == 5;
    case 4:
      return code == 2 || code == 5;
    case 5:
      return code == 3;
    default:
      return false;
  }
}

int32_t CGrid::GetCell(const CCell& cell) const {
  return IsInside(cell) ? At(cell.x, cell.y) : 0;
}

int32_t CGrid::InitialCode(int x, int y) const {
  const size_t index = static_cast<size_t>(y) * kSize + static_cast<size_t>(x);
  return index < m_codes.size() ? m_codes[index] : 0;
}

void CGrid::FillRect(const CCell& origin, int width, int height, int32_t code) {
  const ZQ::CRect r = ClipToGrid(origin, width, height);
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      // LoadCells has no such test, so restoring the initial codes is the way to replace a 4 once
      // it is set.
      if (At(x, y) != kKept) At(x, y) = code;
    }
  }
}

void CGrid::LoadCells(const CCell& origin, int width, int height) {
  const ZQ::CRect r = ClipToGrid(origin, width, height);
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) At(x, y) = InitialCode(x, y);
  }
}

bool CGrid::CanPlace(const CCell& origin, int width, int height, int32_t forbidden) const {
  // Must come before the loop, because At does not check its range.
  if (!SpanInside(origin.x, width) || !SpanInside(origin.y, height)) return false;
  for (int y = origin.y; y < origin.y + height; ++y) {
    for (int x = origin.x; x < origin.x + width; ++x) {
      const int32_t code = At(x, y);
      // The forbidden code comes on top of the kind 0 rule. That rule already refuses code 1 here,
      // but a derived class may override it.
      if (code == forbidden || !IsCellAllowed(0, code)) return false;
    }
  }
  return true;
}

bool CGrid::HasBlockingCell(const CCell& centre, const CCell& other, int width,
                            int height) const {
  const CCell origin = OriginOf(centre, width, height);
  if (!SpanInside(origin.x, width) || !SpanInside(origin.y, height)) return false;
  const CCell own = OriginOf(other, width, height);
  for (int y = origin.y; y < origin.y + height; ++y) {
    for (int x = origin.x; x < origin.x + width; ++x) {
      if (At(x, y) != kBlocking) continue;
      // Cells the object covers from `other` do not count, so it is not blocked by its own code-3
      // cells. A 2 x 2 object going from (9, 10) to (10, 10) leaves columns 8 and 9 for 9 and 10,
      // and only column 10 can block it.
      const bool insideOwn = x >= own.x && x - own.x < width && y >= own.y && y - own.y < height;
      if (!insideOwn) return true;
    }
  }
  return false;
}

CGrid::CCellList CGrid::CollectCells(int32_t code) const {
  CCellList cells;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (At(x, y) == code) cells.emplace_back(x, y);
    }
  }
  return cells;
}

bool CGrid::GetRandomCell(int32_t code, CCell& out) const {
  const CCellList cells = CollectCells(code);
  // Tested before drawing, since an empty list has no index to draw.
  if (cells.empty()) return false;
  out = cells[static_cast<size_t>(RandomBelow(static_cast<int>(cells.size())))];
  return true;
}

void CGrid::TryPlace(const CCell& centre, int width, int height, int32_t forbidden,
                     CCellList& out) const {
  if (CanPlace(OriginOf(centre, width, height), width, height, forbidden)) out.push_back(centre);
}

void CGrid::FindPlaceNear(const CCell& c, int width, int height, int32_t forbidden,
                          CCellList& out) const {
  out.clear();
  TryPlace(c, width, height, forbidden, out);
  if (!out.empty()) return;
  for (int r = 1;; ++r) {
    // The ring at distance r: its top and bottom rows, then its left and
    // right columns without the corners, each clipped to the grid.
    for (int x = std::max(c.x - r, 0); x <= std::min(c.x + r, kLast); ++x) {
      if (c.y - r >= 0) TryPlace(CCell(x, c.y - r), width, height, forbidden, out);
      if (c.y + r <= kLast) TryPlace(CCell(x, c.y + r), width, height, forbidden, out);
    }
    for (int y = std::max(c.y - r + 1, 0); y <= std::min(c.y + r - 1, kLast); ++y) {
      if (c.x - r >= 0) TryPlace(CCell(c.x - r, y), width, height, forbidden, out);
      if (c.x + r <= kLast) TryPlace(CCell(c.x + r, y), width, height, forbidden, out);
    }
    if (!out.empty()) return;
    const bool leftRows = c.y - r < 0 && c.y + r > kLast;
    const bool leftColumns = c.x - r < 0 && c.x + r > kLast;
    // Ends the search once the ring lies outside the grid on all four sides. For centre (10, 40)
    // the columns are out from r = 40 and the rows from r = 41, so it stops at 41.
    if (leftRows && leftColumns) return;
  }
}

CGrid::CCellList CGrid::CollectAllowedCells(const ZQ::CRect& rect) const {
  CCellList cells;
  const ZQ::CRect r = ClampToGrid(rect);
  for (int x = r.left; x <= r.right; ++x) {
    for (int y = r.top; y <= r.bottom; ++y) {
      if (IsCellAllowed(0, At(x, y))) cells.emplace_back(x, y);
    }
  }
  return cells;
}

void CGrid::ScreenToCell(const ZQ::TPoint<float>& point, CCell& out) const {
  // Set first, so that each early return below leaves this answer.
  out = kNoCell;
  if (m_cellSize.x == 0.0f || m_cellSize.y == 0.0f) return;
  // Undoes the isometric layout: u equals x - y and v equals x + y, so half their sum is x and
  // half their difference is y. Cell (3, 1) starts at (2w, 4h) from the origin, giving u = 2, v =
  // 4 and back (3, 1).
  const float u = (point.x - m_origin.x) / m_cellSize.x;
  const float v = (point.y - m_origin.y) / m_cellSize.y;
  const float x = std::trunc((u + v) * 0.5f);
  const float y = std::trunc((v - u) * 0.5f);
  // NaN fails both comparisons.
  if (!(std::fabs(x) <= kFarthestCell) || !(std::fabs(y) <= kFarthestCell)) return;
  out = CCell(static_cast<int>(x), static_cast<int>(y));
}

ZQ::TPoint<float> CGrid::GetDirectionStep(int direction) const {
  const ZQ::TPoint<float>& u = m_stepDirection;
  switch (direction) {
    case DirLeft:
      return ZQ::TPoint<float>(-u.x, -u.y);
    case DirRight:
      return ZQ::TPoint<float>(u.x, u.y);
    case DirUp:
      // y - 1 goes right and up on screen. With a cell size of (4, 3) the unit vector is (0.8,
      // 0.6) and this gives (0.8, -0.6).
      return ZQ::TPoint<float>(u.x, -u.y);
    case DirDown:
      return ZQ::TPoint<float>(-u.x, u.y);
    default:
      return ZQ::TPoint<float>();
  }
}

int CGrid::CountFreeNeighbours(const CCell& centre, int width, int height) const {
  int count = 0;
  for (const int direction : {DirRight, DirLeft, DirDown, DirUp}) {
    const CCell origin = OriginOf(Step(centre, direction), width, height);
    if (CanPlace(origin, width, height, kBlocked)) ++count;
  }
  return count;
}

// Keeps the part of the square that lies away from the direction: cell (10, 10) with DirLeft gives
// x from 10 to 12 and y from 8 to 12. The moved side takes the cell's coordinate unclamped, so a
// cell outside the grid can give a side outside it.
ZQ::CRect CGrid::SetRectEdge(const CCell& cell, int direction) const {
  ZQ::CRect rect;
  rect.left = std::clamp(cell.x - kEdgeReach, 0, kLast);
  rect.top = std::clamp(cell.y - kEdgeReach, 0, kLast);
  rect.right = std::clamp(cell.x + kEdgeReach, 0, kLast);
  rect.bottom = std::clamp(cell.y + kEdgeReach, 0, kLast);
  switch (direction) {
    case DirLeft:
      rect.left = cell.x;
      break;
    case DirRight:
      rect.right = cell.x;
      break;
    case DirUp:
      rect.top = cell.y;
      break;
    case DirDown:
      rect.bottom = cell.y;
      break;
    default:
      break;
  }
  return rect;
}

int CGrid::OppositeDirection(int direction) {
  switch (direction) {
    case DirLeft:
      return DirRight;
    case DirRight:
      return DirLeft;
    case DirUp:
      return DirDown;
    case DirDown:
      return DirUp;
    default:
      return DirNone;
  }
}

CCell CGrid::Step(const CCell& cell, int direction) {
  switch (direction) {
    case DirLeft:
      return CCell(cell.x - 1, cell.y);
    case DirRight:
      return CCell(cell.x + 1, cell.y);
    case DirUp:
      return CCell(cell.x, cell.y - 1);
    case DirDown:
      return CCell(cell.x, cell.y + 1);
    default:
      // An unknown direction, like DirNone, leaves the cell where it is.
      return cell;
  }
}

bool CGrid::FindPath(const CCell& from, const CCell& to, int width, int height,
                     CDirectionList& out) const {
  out.clear();
  if (CGridPathLeg(*this, from, to, width, height).Run(out)) return true;
  if (m_waypoints.empty()) return false;
  // An empty list means "no route yet" in the loop below, so whatever the direct search left must
  // go.
  out.clear();
  CDirectionList route;
  for (const CCell& waypoint : m_waypoints) {
    route.clear();
    if (!CGridPathLeg(*this, from, waypoint, width, height).Run(route)) continue;
    // Both legs write to the same list, and a waypoint counts only when both succeed. A fallback
    // can therefore cost two searches per waypoint.
    if (!CGridPathLeg(*this, waypoint, to, width, height).Run(route)) continue;
    // Ties keep the earlier waypoint.
    if (out.empty() || out.size() > route.size()) out = route;
  }
  // A one-direction fallback stays in `out` although the result is false, so callers must go by
  // the result and not by whether the list is empty.
  return out.size() > 1;
}
