// The 50 x 50 grid of cell codes laid isometrically over a screen rectangle:
// routes, free places and occupied cells of the sell yard (and the same kind
// of grid in the decoration rooms).
//
// Cell (x, y) has 0 <= x, y <= 49. On screen x + 1 moves by (+w, +h) and
// y + 1 by (-w, +h), where (w, h) is the cell size. Directions are 1 (x - 1),
// 2 (x + 1), 3 (y - 1), 4 (y + 1); 0 is none. Inside the grid code 1 blocks
// routes and placements, 2 marks the waypoints of the fallback route, 3 is a
// blocking cell for HasBlockingCell and 4 is never overwritten by FillRect.
//
// Rectangles are an origin cell (smallest x and y) with a width and height
// in cells, unless said otherwise. An object of w x h cells centred on cell
// c has its origin at (c.x - w / 2, c.y - h / 2), truncating toward zero.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/animation/rect.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/data/checked_reading.h"

struct CLevelRecord;

class CGrid : public ZQ::CRefCount {
 public:
  static constexpr int kSize = 50;
  // The codes with a meaning inside the grid.
  static constexpr int32_t kBlocked = 1;
  static constexpr int32_t kWaypoint = 2;
  static constexpr int32_t kBlocking = 3;
  static constexpr int32_t kKept = 4;
  // The directions.
  enum EDirection : int { DirNone = 0, DirLeft = 1, DirRight = 2, DirUp = 3, DirDown = 4 };

  using CCell = ZQ::TPoint<int>;
  using CCellList = std::vector<CCell>;
  using CDirectionList = std::vector<int>;

  // The first two corner points span the grid on screen (missing ones count
  // as (0, 0)); the code table lists the initial codes row by row (entry
  // y x 50 + x; missing entries count as 0) and must outlive the grid.
  CGrid(const std::vector<CTaggedPoint>& corners, const std::vector<int32_t>& codes);
  // The level's grid corners and codes; the record must outlive the grid.
  explicit CGrid(const CLevelRecord& level);
  ~CGrid() override;
  CGrid(const CGrid&) = delete;
  CGrid& operator=(const CGrid&) = delete;

  // Kind 0, used by every placement test, accepts 0, 2, 3, 4 and 5; 1 only
  // 2; 3 only 5; 4 accepts 2 and 5; 5 only 3; every other kind nothing.
  virtual bool IsCellAllowed(int kind, int32_t code) const;

  // The code of a cell; 0 outside the grid.
  int32_t GetCell(const CCell& cell) const;
  // Writes the code into the rectangle's cells inside the grid, except
  // cells holding 4.
  void FillRect(const CCell& origin, int width, int height, int32_t code);
  // The rectangle's cells inside the grid get their initial codes again.
  void LoadCells(const CCell& origin, int width, int height);
  // The rectangle lies wholly inside the grid, holds no forbidden code and
  // only codes that kind 0 accepts.
  bool CanPlace(const CCell& origin, int width, int height, int32_t forbidden) const;
  // Whether the object centred on `centre` would cover a code-3 cell that
  // the same object centred on `other` does not; false when it would not lie
  // wholly inside the grid.
  bool HasBlockingCell(const CCell& centre, const CCell& other, int width, int height) const;
  // The cells holding the code, by y, then x.
  CCellList CollectCells(int32_t code) const;
  // A random cell holding the code (the game's random source); false, and
  // `out` unchanged, when none does.
  bool GetRandomCell(int32_t code, CCell& out) const;
  // The nearest places for a centred object: the first ring of cells at
  // Chebyshev distance r = 0, 1, 2, ... around `centre` in which any place
  // fits (CanPlace with the forbidden code), in ring order; empty when none.
  void FindPlaceNear(const CCell& centre, int width, int height, int32_t forbidden,
                     CCellList& out) const;
  // The cells of an inclusive rectangle (clipped to the grid) that kind 0
  // accepts, x outer, y inner.
  CCellList CollectAllowedCells(const ZQ::CRect& rect) const;
  // The cell under a screen point, not clamped to the grid; (-1, -1) when
  // the cell size is 0 or the result is not finite or lies beyond 10,000.
  void ScreenToCell(const ZQ::TPoint<float>& point, CCell& out) const;
  // The unit screen vector of one step in a direction; (0, 0) for none.
  ZQ::TPoint<float> GetDirectionStep(int direction) const;
  // How many of the four placements of the centred object shifted by one
  // cell (x + 1, x - 1, y + 1, y - 1) fit without covering code 1.
  int CountFreeNeighbours(const CCell& centre, int width, int height) const;
  // The 5 x 5 square around the cell (clamped to the grid) with the side of
  // the direction moved onto the cell; inclusive.
  ZQ::CRect SetRectEdge(const CCell& cell, int direction) const;
  static int OppositeDirection(int direction);
  // The cell one step away in a direction.
  static CCell Step(const CCell& cell, int direction);

  // A route of one direction per step for a centred object (see
  // grid_path.h): the direct search, else the shortest route through a
  // waypoint cell. True on a direct route, or a fallback of more than one
  // direction.
  bool FindPath(const CCell& from, const CCell& to, int width, int height,
                CDirectionList& out) const;

  const CCellList& GetWaypoints() const { return m_waypoints; }
  // P0, the screen point of the top corner of cell (0, 0).
  const ZQ::TPoint<float>& GetOrigin() const { return m_origin; }
  const ZQ::TPoint<float>& GetCellSize() const { return m_cellSize; }

  static bool IsInside(const CCell& cell) {
    return cell.x >= 0 && cell.x < kSize && cell.y >= 0 && cell.y < kSize;
  }

 private:
  static constexpr int kCellCount = kSize * kSize;

  int32_t& At(int x, int y) { return m_cells[static_cast<size_t>(y * kSize + x)]; }
  int32_t At(int x, int y) const { return m_cells[static_cast<size_t>(y * kSize + x)]; }
  // The initial code of a cell; 0 past the end of the table.
  int32_t InitialCode(int x, int y) const;
  // Appends the centre when the object fits centred on it.
  void TryPlace(const CCell& centre, int width, int height, int32_t forbidden,
                CCellList& out) const;

  std::vector<int32_t> m_cells;
  const std::vector<int32_t>& m_codes;
  ZQ::TPoint<float> m_origin;    // P0
  ZQ::TPoint<float> m_cellSize;  // (w, h)
  ZQ::TPoint<float> m_stepDirection;
  CCellList m_waypoints;
};

using CGridHolder = ZQ::THolder<CGrid>;
