/*
 * Checks the 50 x 50 cell grid: filling and testing cells, listing them in a fixed order, mapping
 * screen points to cells and searching routes with and without waypoints. Many tests build a Yard,
 * which draws its code table from text rows and keeps it beside the grid. A route is a list of
 * directions, 1 for x - 1, 2 for x + 1, 3 for y - 1 and 4 for y + 1, and two tests replay one with
 * CGrid::Step. Lists are compared in order, so a changed scan order fails here even when the same
 * cells are found.
 */
#include "game/core/play/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/data/level_data.h"
#include "game/core/game_random.h"
#include "game/core/play/grid_path.h"

namespace {

using Cell = CGrid::CCell;
using Cells = CGrid::CCellList;
using Directions = CGrid::CDirectionList;
using Point = ZQ::TPoint<float>;

// The grid lies at (400, 100) with cells of 20 x 10 screen pixels.
const Point kOrigin(400.0f, 100.0f);
const Point kCellSize(20.0f, 10.0f);

// Two opposite corners of the grid's area, from which the grid works out its cell size: the
// defaults give (400, 100) and (1400, 600), and 1000 / 50 = 20, 500 / 50 = 10.
std::vector<CTaggedPoint> Corners(Point origin = kOrigin, Point cell = kCellSize) {
  std::vector<CTaggedPoint> corners(2);
  corners[0].point = origin;
  corners[1].point = Point(origin.x + cell.x * CGrid::kSize, origin.y + cell.y * CGrid::kSize);
  return corners;
}

// A code table drawn as text rows from the top-left cell: '.' is 0, '#' is
// 1, a digit is its code; every cell not drawn holds `rest`.
std::vector<int32_t> Drawn(const std::vector<std::string>& rows, int32_t rest) {
  std::vector<int32_t> codes(CGrid::kSize * CGrid::kSize, rest);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      // The table runs row by row, so cell (x, y) is at y * 50 + x; cell (2, 1) is entry 52.
      codes[y * CGrid::kSize + x] = c == '.' ? 0 : c == '#' ? 1 : c - '0';
    }
  }
  return codes;
}

// A grid together with the tables it refers to.
struct Yard {
  Yard(const std::vector<std::string>& rows, int32_t rest)
      : corners(Corners()), codes(Drawn(rows, rest)), grid(corners, codes) {}
  // The tables stand before the grid because members are built in declaration order and destroyed
  // in reverse: the grid is made from filled tables and never outlives them.
  std::vector<CTaggedPoint> corners;
  std::vector<int32_t> codes;
  CGrid grid;
};

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  int32_t rest;
  Cell from;
  Cell to;
  bool found;
  // The exact steps, not just a valid route. In these cases a failed search leaves a single 0,
  // which is no direction.
  Directions route;
};

// Found by the test library when it prints a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTest, FindsTheRouteOfItsSearch) {
  const PathCase& c = GetParam();
  Yard yard(c.rows, c.rest);
  Directions route = {9, 9};  // emptied first
  EXPECT_EQ(yard.grid.FindPath(c.from, c.to, 1, 1, route), c.found);
  EXPECT_EQ(route, c.route);
}

const PathCase kPathCases[] = {
    {"FromTheTargetItselfIsEmpty", {}, 0, {7, 7}, {7, 7}, true, {}},
    {"AnOpenGridGoesAlongXThenY", {}, 0, {0, 0}, {3, 1}, true, {2, 2, 2, 4}},
    // Step 2 reorders at (0, 1) and (1, 1); the node moved to after a turn
    // keeps the previous back direction flagged, so (0, 0) cannot go right
    // and the search backs up into the shorter way down column 1.
    {"TheSearchBacksUpOutOfADeadEnd",
     {"..#", "...", "#..", "..."}, 1, {2, 1}, {0, 3}, true, {1, 4, 4, 1}},
    {"ABoxedInStartFails", {"...", ".#.", "#.#", ".#."}, 0, {1, 2}, {1, 0}, false, {0}},
    // The direct search cannot turn back toward x after going down, so only
    // the route through a code-2 cell gets there.
    {"AWaypointLeadsRoundATurnTheSearchCannotTake",
     {"...", "##.", "..2"}, 1, {0, 0}, {0, 2}, true, {2, 2, 4, 4, 1, 1}},
    // Both waypoints lead there; through (2, 2) is shorter than through (4, 0),
    // the first in the waypoint order.
    {"TheShorterOfTwoWaypointRoutesWins",
     {"....2", "##.#.", "..2.."}, 1, {0, 0}, {0, 2}, true, {2, 2, 4, 4, 1, 1}},
    {"OfTwoEqualWaypointRoutesTheFirstWins",
     {".....", "2###2", "....."}, 1, {2, 0}, {2, 2}, true, {1, 1, 4, 4, 2, 2}},
    {"WithoutWaypointsAFailedSearchStaysFailed",
     {"...", "##.", "..."}, 1, {0, 0}, {0, 2}, false, {0}},
};

INSTANTIATE_TEST_SUITE_P(Path, PathTest, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) {
                           // The name becomes part of the test's name, so it has to be unique in
                           // the table and made of letters and digits.
                           return std::string(info.param.name);
                         });

// The ring of eight blocked cells leaves the target itself free but out of reach. Unlike a
// boxed-in start, which gives {0}, a search that runs out of iterations leaves the steps it has
// made so far.
TEST(GridPathTest, AWalledInTargetFailsAfter2500IterationsWithAPartialRoute) {
  std::vector<int32_t> codes(CGrid::kSize * CGrid::kSize, 0);
  const Cell target(25, 25);
  for (int y = target.y - 1; y <= target.y + 1; ++y) {
    for (int x = target.x - 1; x <= target.x + 1; ++x) {
      if (Cell(x, y) != target) codes[static_cast<size_t>(y * CGrid::kSize + x)] = 1;
    }
  }
  const std::vector<CTaggedPoint> corners = Corners();
  const CGrid grid(corners, codes);
  Directions route;
  // The leg is run directly because its iteration count can be read from it; the test then expects
  // FindPath to give the same failure and the same partial route.
  CGridPathLeg leg(grid, Cell(0, 0), target, 1, 1);
  EXPECT_FALSE(leg.Run(route));
  EXPECT_EQ(leg.GetIterations(), CGridPathLeg::kMaxIterations);
  ASSERT_GT(route.size(), 1u);
  Cell at(0, 0);
  // Replays the partial route from the start: each entry has to be a real direction leading to a
  // cell where the object fits.
  for (const int d : route) {
    ASSERT_GE(d, 1);
    at = CGrid::Step(at, d);
    ASSERT_TRUE(grid.CanPlace(at, 1, 1, CGrid::kBlocked)) << at.x << "," << at.y;
  }
  Directions again;
  EXPECT_FALSE(grid.FindPath(Cell(0, 0), target, 1, 1, again));
  EXPECT_EQ(again, route);
}

TEST(GridPathTest, ATwoByTwoObjectRoutesAcrossAHandDrawnYard) {
  Yard yard({"..............",
             "..............",
             "....####......",
             "....####......",
             "..........##..",
             "..........##..",
             "##....##..##..",
             "##....##......",
             "..............",
             ".............."},
            1);
  const Cell from(1, 1);
  const Cell to(13, 9);
  Directions route;
  ASSERT_TRUE(yard.grid.FindPath(from, to, 2, 2, route));
  // Round the first wall and down the gap between the others.
  const Directions expected = {2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2};
  EXPECT_EQ(route, expected);
  Cell at = from;
  for (const int d : route) {
    at = CGrid::Step(at, d);
    // For a 2 x 2 object the route cell is its lower right one, so the top-left corner is one less
    // in x and y. At (9, 4) it covers columns 8 and 9, just left of the wall at column 10.
    EXPECT_TRUE(yard.grid.CanPlace(Cell(at.x - 1, at.y - 1), 2, 2, CGrid::kBlocked))
        << at.x << "," << at.y;
  }
  EXPECT_LE(std::abs(to.x - at.x), 1);
  EXPECT_LE(std::abs(to.y - at.y), 1);
}

TEST(GridPathTest, ATargetWithinHalfTheObjectIsReachedWithoutMoving) {
  Yard yard({}, 0);
  Directions route;
  // The target is one cell off in x and one in y, which a 3 x 3 object centred on (10, 10) already
  // covers.
  EXPECT_TRUE(yard.grid.FindPath(Cell(10, 10), Cell(11, 9), 3, 3, route));
  EXPECT_TRUE(route.empty());
}

// The centre is blocked, so the ring one cell around it is searched and all its free cells are
// listed. For x = 9, 10, 11 the upper and then the lower row is tested, and after that the two
// side columns at y = 10.
TEST(GridPlaceTest, AnUnclippedRingIsTestedRowsFirstThenColumns) {
  std::vector<std::string> rows(12, std::string(12, '.'));
  rows[10][10] = '#';
  Yard yard(rows, 0);
  Cells places;
  yard.grid.FindPlaceNear(Cell(10, 10), 1, 1, CGrid::kBlocked, places);
  const Cells expected = {{9, 9},  {9, 11}, {10, 9}, {10, 11},
                          {11, 9}, {11, 11}, {9, 10}, {11, 10}};
  EXPECT_EQ(places, expected);
  yard.grid.FindPlaceNear(Cell(3, 3), 1, 1, CGrid::kBlocked, places);
  EXPECT_EQ(places, Cells{Cell(3, 3)}) << "a free centre is its own place";
}

// The ring around (10, 0) would have its upper row at y = -1. Clipping moves that row to y = 0,
// where the side cells (9, 0) and (11, 0) must still be tested, as they are the only free cells of
// the grid.
TEST(GridPlaceTest, AClippedRingKeepsTheSideCellsOfItsEdgeRow) {
  std::vector<std::string> rows = {std::string(12, '#'), std::string(12, '#')};
  rows[0][9] = '.';
  rows[0][11] = '.';
  Yard yard(rows, 1);
  Cells places;
  yard.grid.FindPlaceNear(Cell(10, 0), 1, 1, CGrid::kBlocked, places);
  EXPECT_EQ(places, (Cells{Cell(9, 0), Cell(11, 0)}));
}

TEST(GridPlaceTest, NoPlaceAnywhereEndsWithAnEmptyList) {
  Yard yard({}, 1);
  // Starts with an entry to show that a search without a result empties the list instead of
  // leaving old places in it.
  Cells places = {Cell(1, 1)};
  yard.grid.FindPlaceNear(Cell(20, 30), 2, 2, CGrid::kBlocked, places);
  EXPECT_TRUE(places.empty());
}

TEST(GridCellsTest, FillRectKeepsCode4AndIgnoresCellsOutside) {
  Yard yard({"..4"}, 0);
  // Covers columns -2 to 2 and rows -1 to 0, so inside the grid only (0, 0), (1, 0) and (2, 0) are
  // touched, and the last keeps its 4.
  yard.grid.FillRect(Cell(-2, -1), 5, 2, 7);
  EXPECT_EQ(yard.grid.GetCell(Cell(0, 0)), 7);
  EXPECT_EQ(yard.grid.GetCell(Cell(1, 0)), 7);
  EXPECT_EQ(yard.grid.GetCell(Cell(2, 0)), 4);
  EXPECT_EQ(yard.grid.GetCell(Cell(3, 0)), 0);
  EXPECT_EQ(yard.grid.GetCell(Cell(0, 1)), 0);
  // 45 plus this width does not fit an int, so the fill must be cut to the grid without forming
  // that sum; it reaches column 49 in rows 45 to 47.
  yard.grid.FillRect(Cell(45, 45), std::numeric_limits<int>::max(), 3, 9);
  EXPECT_EQ(yard.grid.GetCell(Cell(49, 47)), 9);
  // Loading puts the codes of the table back over the filled ones, here 0 for both cells.
  yard.grid.LoadCells(Cell(0, 0), 2, 1);
  EXPECT_EQ(yard.grid.GetCell(Cell(0, 0)), 0);
  EXPECT_EQ(yard.grid.GetCell(Cell(1, 0)), 0);
}

TEST(GridCellsTest, AShortCodeTableLeavesTheMissingCellsAt0) {
  const std::vector<int32_t> codes = {5, 5, 5};
  const std::vector<CTaggedPoint> corners = Corners();
  CGrid grid(corners, codes);
  EXPECT_EQ(grid.GetCell(Cell(2, 0)), 5);
  EXPECT_EQ(grid.GetCell(Cell(3, 0)), 0);
  EXPECT_EQ(grid.GetCell(Cell(49, 49)), 0);
  // Filling everything with 6 first shows that loading also writes the 0 of cells the table does
  // not reach, rather than skipping them.
  grid.FillRect(Cell(0, 0), 50, 50, 6);
  grid.LoadCells(Cell(0, 0), 50, 50);
  EXPECT_EQ(grid.GetCell(Cell(1, 0)), 5);
  EXPECT_EQ(grid.GetCell(Cell(49, 49)), 0);
}

TEST(GridCellsTest, CanPlaceStaysInsideTheGridAndOnAllowedCodes) {
  // Codes 0, 2, 6, 0, 3 in columns 0 to 4. The last argument of CanPlace is a code to refuse on
  // top of those that are never allowed: 6 fails without being named, 3 fails only when it is.
  Yard yard({".26.3"}, 0);
  EXPECT_TRUE(yard.grid.CanPlace(Cell(48, 0), 2, 1, CGrid::kBlocked)) << "touches column 49";
  EXPECT_FALSE(yard.grid.CanPlace(Cell(49, 0), 2, 1, CGrid::kBlocked)) << "reaches column 50";
  EXPECT_FALSE(yard.grid.CanPlace(Cell(-1, 0), 2, 1, CGrid::kBlocked));
  // 40 plus this height overflows an int; the object must be refused, not wrapped round to a row
  // that seems to fit.
  EXPECT_FALSE(yard.grid.CanPlace(Cell(0, 40), 1, std::numeric_limits<int>::max(), 1));
  EXPECT_TRUE(yard.grid.CanPlace(Cell(0, 0), 2, 1, CGrid::kBlocked));
  EXPECT_FALSE(yard.grid.CanPlace(Cell(1, 0), 2, 1, CGrid::kBlocked)) << "6 is not allowed";
  EXPECT_FALSE(yard.grid.CanPlace(Cell(3, 0), 2, 1, 3)) << "the forbidden code";
  EXPECT_TRUE(yard.grid.CanPlace(Cell(3, 0), 2, 1, CGrid::kBlocked));
}

TEST(GridCellsTest, EachKindAllowsItsCodes) {
  Yard yard({}, 0);
  // Codes 0 to 6 per kind.
  const std::vector<std::pair<int, std::string>> allowed = {
      {0, "1011110"}, {1, "0010000"}, {2, "0000000"}, {3, "0000010"},
      {4, "0010010"}, {5, "0001000"}, {6, "0000000"}};
  for (const auto& [kind, codes] : allowed) {
    for (int code = 0; code < static_cast<int>(codes.size()); ++code) {
      EXPECT_EQ(yard.grid.IsCellAllowed(kind, code), codes[static_cast<size_t>(code)] == '1')
          << "kind " << kind << ", code " << code;
    }
  }
}

TEST(GridCellsTest, ABlockingCellCountsOnlyOutsideTheObjectsOwnPlace) {
  Yard yard({".....", "..3..", "....."}, 0);
  // The first cell is the place tested, the second where the object stands now. The code 3 at (2,
  // 1) counts here because an object at (0, 1) does not cover it.
  EXPECT_TRUE(yard.grid.HasBlockingCell(Cell(2, 1), Cell(0, 1), 1, 1));
  EXPECT_FALSE(yard.grid.HasBlockingCell(Cell(2, 1), Cell(2, 1), 1, 1)) << "its own cell";
  EXPECT_FALSE(yard.grid.HasBlockingCell(Cell(2, 1), Cell(1, 1), 3, 3)) << "inside its own 3 x 3";
  EXPECT_FALSE(yard.grid.HasBlockingCell(Cell(0, 0), Cell(9, 9), 3, 3)) << "not wholly inside";
}

TEST(GridCellsTest, ARandomCellComesFromTheGamesSourceInRowOrder) {
  Yard yard({"......", "...5..", ".5..5."}, 0);
  EXPECT_EQ(yard.grid.CollectCells(5), (Cells{Cell(3, 1), Cell(1, 2), Cell(4, 2)}));
  // Not passed to the grid: the scripted source takes effect by existing, so it has to stay alive
  // across the draw.
  const CScriptedGameRandom random({7});
  Cell out(-5, -5);
  EXPECT_TRUE(yard.grid.GetRandomCell(5, out));
  EXPECT_EQ(out, Cell(1, 2)) << "7 % 3";
  out = Cell(-5, -5);
  EXPECT_FALSE(yard.grid.GetRandomCell(8, out));
  // With no cell of the code the call fails and leaves the output as it was.
  EXPECT_EQ(out, Cell(-5, -5));
}

// One cell in x moves a point by (20, 10) and one in y by (-20, 10), so x = (dx / 20 + dy / 10) /
// 2 and y = (dy / 10 - dx / 20) / 2. For dx = -2000, dy = 0 that gives -50 and 50.
TEST(GridScreenTest, ScreenPointsMapToCellsIsometrically) {
  Yard yard({}, 0);
  Cell cell;
  yard.grid.ScreenToCell(kOrigin, cell);
  EXPECT_EQ(cell, Cell(0, 0));
  yard.grid.ScreenToCell(kOrigin + kCellSize, cell);
  EXPECT_EQ(cell, Cell(1, 0));
  yard.grid.ScreenToCell(Point(kOrigin.x - kCellSize.x, kOrigin.y + kCellSize.y), cell);
  EXPECT_EQ(cell, Cell(0, 1));
  yard.grid.ScreenToCell(Point(kOrigin.x - 2000.0f, kOrigin.y), cell);
  EXPECT_EQ(cell, Cell(-50, 50)) << "not clamped";
  yard.grid.ScreenToCell(Point(1e30f, 0.0f), cell);
  EXPECT_EQ(cell, Cell(-1, -1)) << "beyond 10,000 cells";
  yard.grid.ScreenToCell(Point(std::numeric_limits<float>::infinity(), 0.0f), cell);
  EXPECT_EQ(cell, Cell(-1, -1));
}

// No corners, no width and no height in turn. None of them gives a cell size to map with, so the
// result is (-1, -1), written over the (3, 3) put in before.
TEST(GridScreenTest, AGridWithoutASizeMapsNothing) {
  const std::vector<int32_t> codes;
  for (const auto& corners :
       {std::vector<CTaggedPoint>{}, Corners(kOrigin, Point(0.0f, 10.0f)),
        Corners(kOrigin, Point(20.0f, 0.0f))}) {
    const CGrid grid(corners, codes);
    Cell cell(3, 3);
    grid.ScreenToCell(Point(10.0f, 10.0f), cell);
    EXPECT_EQ(cell, Cell(-1, -1));
  }
}

TEST(GridScreenTest, DirectionStepsAreUnitVectorsOfTheCellDiagonal) {
  Yard yard({}, 0);
  // The diagonal of a 20 x 10 cell is about 22.36, so a step is about 0.894 in x and 0.447 in y;
  // direction 0 does not move.
  const float length = std::sqrt(20.0f * 20.0f + 10.0f * 10.0f);
  const Point u(20.0f / length, 10.0f / length);
  const std::vector<std::pair<int, Point>> steps = {
      {1, Point(-u.x, -u.y)}, {2, u}, {3, Point(u.x, -u.y)}, {4, Point(-u.x, u.y)}, {0, Point()}};
  for (const auto& [direction, expected] : steps) {
    const Point step = yard.grid.GetDirectionStep(direction);
    EXPECT_NEAR(step.x, expected.x, 1e-6f) << direction;
    EXPECT_NEAR(step.y, expected.y, 1e-6f) << direction;
  }
  EXPECT_EQ(CGrid::OppositeDirection(3), 4);
  EXPECT_EQ(CGrid::OppositeDirection(7), 0);
}

TEST(GridCellsTest, NeighboursAndEdgesOfACell) {
  Yard yard({"...", ".#.", "..."}, 0);
  EXPECT_EQ(yard.grid.CountFreeNeighbours(Cell(1, 0), 1, 1), 2) << "down is blocked, up is out";
  EXPECT_EQ(yard.grid.CountFreeNeighbours(Cell(20, 20), 1, 1), 4);
  // The rectangle spans two cells to each side of the cell, except that the side in the given
  // direction lies on the cell itself. Direction 1 turns columns -1 to 3 into 1 to 3; direction 4
  // below turns rows 28 to 32 into 28 to 30, and column 50 is clipped to 49.
  EXPECT_EQ(yard.grid.SetRectEdge(Cell(1, 30), 1), (ZQ::CRect{1, 28, 3, 32}));
  EXPECT_EQ(yard.grid.SetRectEdge(Cell(48, 30), 4), (ZQ::CRect{46, 28, 49, 30}));
  // Both ends of the rectangle count and cells outside the grid are skipped. The list goes column
  // by column, unlike CollectCells, which goes by rows; (1, 1) is missing because it is blocked.
  EXPECT_EQ(yard.grid.CollectAllowedCells(ZQ::CRect{-1, -1, 1, 1}),
            (Cells{Cell(0, 0), Cell(0, 1), Cell(1, 0)}));
}

TEST(GridCellsTest, ALevelRecordGivesItsCornersAndCodes) {
  CLevelRecord level;
  level.gridCorners = Corners();
  level.gridCodes = Drawn({"2..", "..2"}, 0);
  const CGrid grid(level);
  // The waypoints are the cells of code 2, listed by rows; that order decides between routes of
  // equal length.
  EXPECT_EQ(grid.GetWaypoints(), (Cells{Cell(0, 0), Cell(2, 1)}));
  EXPECT_EQ(grid.GetCellSize(), kCellSize);
}

}  // namespace
