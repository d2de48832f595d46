// The placement logic of a decoration room: the level's 50 x 50 isometric
// grid laid over the room, which surface a screen point lies on, whether a
// held item may stand where it is, the cells an item takes and gives back,
// and the snapping of a held item to the cell under it.
//
// Surface codes: 0 wall B (along the grid's y axis from the back corner),
// 1 wall A (along its x axis), 2 floor, 3 outside the room. Cell codes: the
// level's own (0 free floor, 1 the floor's two corner cells), 3 under a flat
// floor item where the level had 0, 4 taken by an item, 5 taken by a
// surface that can carry one more item.
//
// Placement types of the library record: 1 floor furniture, 2 flat floor
// item (turns the free cells under it into 3, on which furniture still
// stands), 3 on a surface, 4 on the floor or wholly on a surface, 5 wall
// item, 6 placed by pointing at a wall, standing on the floor row next to
// it. Any other type is never placed.
//
// An item's area at an anchor cell (ax, ay) with a signed row count h is x
// from ax to ax + W - 1 and, for h >= 0, y from ay - h + 1 to ay; for h < 0,
// y from ay to ay - h - 1 (W and H the item's footprint). Sizes are 64-bit
// so that footprints read from a file cannot overflow.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/animation/rect.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/grid.h"
#include "game/modes/decor/decor_item.h"

struct CLevelRecord;

// The room's grid, a play-kit grid under a name of its own.
class CDecorGrid : public CGrid {
 public:
  using CGrid::CGrid;
};

using CDecorGridHolder = ZQ::THolder<CDecorGrid>;

class CDecorGridManager : public ZQ::CRefCount {
 public:
  enum ESurface : int { SurfaceWallB = 0, SurfaceWallA = 1, SurfaceFloor = 2, SurfaceOutside = 3 };
  using CCell = CGrid::CCell;

  // The floor rectangle is the room's (CDecorRoom::GetFloorRect); with an
  // empty one every point is outside, so nothing is placed or written. The
  // record stays the level data's.
  CDecorGridManager(const CLevelRecord& level, const ZQ::CRect& floor);
  ~CDecorGridManager() override;

  // The surface under a screen point and its cell: the floor's cell, or on
  // a wall the cell of the wall's row. Outside the room the cell is the one
  // the floor mapping gave, which may lie off the grid.
  int PointToCell(CCell& cell, int x, int y) const;
  // Whether the item may stand at its position.
  bool CanPlace(const CDecorItem& item) const;
  // Writes the item's area at its position.
  void Occupy(const CDecorItem& item);
  // Gives back the area at its position, or at its drag start.
  void Release(const CDecorItem& item, bool previous);
  // The counting Release stays reachable beside it.
  using ZQ::CRefCount::Release;
  // The item's snapped cell and display position; a carried item moves with
  // its carrier.
  void SnapToGrid(CDecorItem& item) const;

  // The first grid's cell under the point, when it lies on the grid.
  bool FindGridCell(const ZQ::TPoint<float>& point, CCell& cell) const;
  // Whether (x, y) lies over the straight wall base from E to S, at most
  // the wall's height above it; `base` is the base's y at x once x lies
  // between the two ends.
  static bool HitWallBand(float x, float y, const ZQ::TPoint<float>& end,
                          const ZQ::TPoint<float>& start, float& base);
  // The surface at (x, y) with the item's anchor cell (on the floor one row
  // nearer the back) and footprint.
  int LocateItem(const CDecorItem& item, int& width, int& depth, CCell& anchor, int x, int y) const;
  // Whether the area may not be taken by the placement type: any cell off
  // the grid, or a code the type does not accept.
  bool IsBlocked(const CDecorGrid& grid, const CCell& anchor, int64_t width, int64_t rows,
                 int placementType) const;
  // Cells off the grid are skipped. Code 3 with rows >= 0 keeps level codes
  // other than 0.
  void WriteCells(CDecorGrid& grid, const CCell& anchor, int64_t width, int64_t rows, int32_t code);
  // Each cell gets 5 (a surface's) or its level code.
  void RestoreCells(CDecorGrid& grid, const CCell& anchor, int64_t width, int64_t rows,
                    bool surface);

  const CDecorGridHolder& GetGrid() const { return m_grids.front(); }
  const ZQ::CRect& GetFloorRect() const { return m_floor; }
  // Cell or grid point to screen.
  ZQ::TPoint<float> CellToScreen(int x, int y) const;
  ZQ::TPoint<float> GridPointToScreen(const ZQ::TPoint<float>& point) const;

 private:
  // The code the level gives a cell; 0 past the end of its list.
  int32_t LevelCode(const CCell& cell) const;
  // Sets one cell inside the grid.
  static void SetCode(CDecorGrid& grid, const CCell& cell, int32_t code);

  std::vector<CDecorGridHolder> m_grids;
  const CLevelRecord* m_level;
  ZQ::CRect m_floor;
  ZQ::TPoint<float> m_origin;  // the level's first reference point
};

using CDecorGridManagerHolder = ZQ::THolder<CDecorGridManager>;
