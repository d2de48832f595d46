#include "game/modes/decor/decor_grid_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/modes/decor/decor_room.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

// The screen point in the middle of a cell of the room's grid.
TPoint<int> CellCentre(int cx, int cy) { return {(cx - cy) * 10 + 400, (cx + cy + 1) * 5 + 100}; }

// Points on the room's surfaces (see decor_fixture.h).
const TPoint<int> kFloor = CellCentre(35, 35);
const TPoint<int> kWallA{500, 300};     // cell (35, 24)
const TPoint<int> kWallAEnd{585, 400};  // cell (43, 24), next to wall A's end
const TPoint<int> kWallB{300, 300};     // cell (24, 33)
const TPoint<int> kOutside{0, 0};

class DecorGridTest : public DecorTest {
 protected:
  // One level object per piece, in order.
  void Load(const std::vector<Piece>& pieces) {
    std::vector<CLevelObjectRecord> objects;
    for (const Piece& piece : pieces) {
      objects.push_back(Object(piece.name));
      DefineSprite(piece.name, 10, 10);
      DefineSprite(piece.name + "_F", 10, 10);
    }
    LoadLevel(Room(objects));
    std::vector<Piece> withViews = pieces;
    for (const Piece& piece : pieces) {
      Piece flipped = piece;
      flipped.name += "_F";
      withViews.push_back(flipped);
    }
    LoadPieces(withViews);
    room = CDecorRoom::Create("floor_1", "wall_1");
    room->Build(kStage, scene, 186);
    grid = CDecorGridManagerHolder(
        new CDecorGridManager(GetLevelData().GetLevel(kStage), room->GetFloorRect()));
  }
  CDecorItemHolder At(size_t index, TPoint<int> point) {
    CDecorItemHolder item = Item(index);
    item->SetPosition(point.x, point.y);
    return item;
  }
  int Code(int x, int y) const { return grid->GetGrid()->GetCell(Cell(x, y)); }
  // The codes of an inclusive rectangle, row by row.
  std::vector<int> Codes(int left, int top, int right, int bottom) const {
    std::vector<int> codes;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) codes.push_back(Code(x, y));
    }
    return codes;
  }

  CDecorRoomHolder room;
  CDecorGridManagerHolder grid;
};

TEST_F(DecorGridTest, APointLiesOnTheFloorOnAWallBandOrOutside) {
  Load({});
  struct Case {
    TPoint<int> point;
    int surface;
    Cell cell;
  };
  const std::vector<Case> cases = {
      {{400, 450}, CDecorGridManager::SurfaceFloor, {35, 35}},
      // The floor's back row is no floor; wall A takes it.
      {{400, 352}, CDecorGridManager::SurfaceWallA, {26, 24}},
      // Near the back corner both bands hold; wall A is tested first.
      {{390, 300}, CDecorGridManager::SurfaceWallA, {25, 24}},
      {kWallA, CDecorGridManager::SurfaceWallA, {35, 24}},
      // Exactly 186 pixels above wall B's base, then one pixel higher.
      {{300, 214}, CDecorGridManager::SurfaceWallB, {24, 33}},
      {{300, 213}, CDecorGridManager::SurfaceOutside, {6, 16}},
      {kWallB, CDecorGridManager::SurfaceWallB, {24, 33}},
      // On the grid above the walls, and off the grid.
      {{400, 100}, CDecorGridManager::SurfaceOutside, {0, 0}},
      {kOutside, CDecorGridManager::SurfaceOutside, {-30, 10}},
  };
  for (const Case& c : cases) {
    Cell cell;
    EXPECT_EQ(grid->PointToCell(cell, c.point.x, c.point.y), c.surface)
        << c.point.x << "," << c.point.y;
    EXPECT_EQ(cell, c.cell) << c.point.x << "," << c.point.y;
  }
  // The cell's screen point is its back corner.
  const TPoint<float> corner = grid->CellToScreen(35, 24);
  EXPECT_EQ(corner.x, 510.0f);
  EXPECT_EQ(corner.y, 395.0f);
}

TEST_F(DecorGridTest, EachPlacementTypeStandsOnlyOnItsSurfacesAndInsideTheBounds) {
  struct Case {
    Piece piece;
    TPoint<int> point;
    bool placeable;
  };
  const std::vector<Case> cases = {
      {{"floor", 1}, kFloor, true},
      {{"either", 4}, kFloor, true},
      {{"rug", 2}, kFloor, true},
      {{"vase", 3}, kFloor, false},  // no surface under it
      {{"picture", 5}, kFloor, false},
      {{"shelf", 6}, kFloor, false},
      {{"type0", 0}, kFloor, false},
      {{"type7", 7}, kFloor, false},
      // The floor's right edge (x1 = 45) and back row (y0 = 25).
      {{"edge", 1, 1, 1}, CellCentre(44, 35), true},
      {{"past_edge", 1, 2, 1}, CellCentre(44, 35), false},
      {{"back", 1, 1, 1}, CellCentre(35, 26), true},
      {{"past_back", 1, 1, 2}, CellCentre(35, 26), false},
      // Footprints of any size are tested without overflow.
      {{"huge", 1, INT_MAX, INT_MAX}, kFloor, false},
      {{"huge_vase", 3, INT_MAX, INT_MAX}, kFloor, false},
      {{"floor_on_wall", 1}, kWallA, false},
      {{"vase_on_wall", 3}, kWallA, false},
      {{"either_on_wall", 4}, kWallB, false},
      {{"rug_on_wall", 2}, kWallA, false},
      {{"picture_a", 5}, kWallA, true},
      {{"shelf_a", 6}, kWallA, true},
      {{"picture_a_end", 5, 1, 1}, kWallAEnd, true},
      {{"wide_picture_a_end", 5, 2, 1}, kWallAEnd, false},
      {{"deep_picture_a", 5, 1, INT_MIN}, kWallA, false},
      {{"picture_b", 5}, kWallB, true},
      {{"shelf_b", 6}, kWallB, true},
      {{"tall_picture_b", 5, 1, 9}, kWallB, true},
      {{"taller_picture_b", 5, 1, 10}, kWallB, false},
      {{"rug_on_wall_b", 2}, kWallB, false},
      {{"floor_outside", 1}, kOutside, false},
      {{"picture_outside", 5}, kOutside, false},
  };
  std::vector<Piece> pieces;
  for (const Case& c : cases) pieces.push_back(c.piece);
  Load(pieces);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(grid->CanPlace(*At(i, cases[i].point)), cases[i].placeable) << cases[i].piece.name;
  }
}

TEST_F(DecorGridTest, AFlatItemTurnsFreeCellsIntoThreeOnWhichOnlyFurnitureStands) {
  Load({{"rug", 2, 2, 2}, {"rug2", 2}, {"chair", 1}});
  const CDecorItemHolder rug = At(0, kFloor);
  ASSERT_TRUE(grid->CanPlace(*rug));
  grid->Occupy(*rug);
  // Anchor (35, 34), two rows toward the back.
  EXPECT_EQ(Codes(34, 32, 37, 35), (std::vector<int>{0, 0, 0, 0,  //
                                                     0, 3, 3, 0,  //
                                                     0, 3, 3, 0,  //
                                                     0, 0, 0, 0}));
  EXPECT_FALSE(grid->CanPlace(*At(1, kFloor)));
  EXPECT_TRUE(grid->CanPlace(*At(2, kFloor)));
  grid->Release(*rug, false);
  EXPECT_EQ(Codes(35, 33, 36, 34), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(DecorGridTest, AnItemOnATableGivesTheTableItsCellsBack) {
  Load({{"table", 1, 2, 2, true}, {"vase", 3}, {"lamp", 4, 3, 1}, {"stool", 4}, {"box", 4, 2, 1}});
  const CDecorItemHolder table = At(0, kFloor);
  grid->Occupy(*table);
  EXPECT_EQ(Codes(35, 33, 36, 34), (std::vector<int>{5, 5, 5, 5}));
  const CDecorItemHolder vase = At(1, kFloor);
  ASSERT_TRUE(grid->CanPlace(*vase));
  grid->Occupy(*vase);
  EXPECT_EQ(Codes(35, 33, 36, 34), (std::vector<int>{5, 5, 4, 5}));
  grid->Release(*vase, false);
  EXPECT_EQ(Codes(35, 33, 36, 34), (std::vector<int>{5, 5, 5, 5}));

  // Floor or surface, never both: (35..37, 34) holds 5, 5, 0.
  EXPECT_FALSE(grid->CanPlace(*At(2, kFloor)));
  EXPECT_TRUE(grid->CanPlace(*At(3, kFloor)));
  EXPECT_TRUE(grid->CanPlace(*At(4, CellCentre(37, 35))));
}

TEST_F(DecorGridTest, WallItemsTakeTheirWallRowAndReleaseFindsTheDragStart) {
  Load({{"picture", 5, 2, 1}, {"shelf", 6}, {"chair", 1}, {"sofa", 1, 20, 1}});
  const CDecorItemHolder picture = At(0, kWallA);
  grid->Occupy(*picture);
  EXPECT_EQ(Codes(35, 24, 36, 24), (std::vector<int>{4, 4}));
  const CDecorItemHolder shelf = At(1, kWallB);
  grid->Occupy(*shelf);
  // Against wall B it takes the floor cell next to it.
  EXPECT_EQ(Code(25, 33), 4);
  EXPECT_EQ(Code(24, 33), 0);

  const CDecorItemHolder chair = At(2, kFloor);
  grid->Occupy(*chair);
  chair->BeginDrag();
  chair->SetPosition(CellCentre(30, 30).x, CellCentre(30, 30).y);
  grid->Release(*chair, true);
  grid->Release(*picture, false);
  grid->Release(*shelf, false);
  EXPECT_EQ(Code(35, 34), 0);
  EXPECT_EQ(Codes(35, 24, 36, 24), (std::vector<int>{0, 0}));
  EXPECT_EQ(Code(25, 33), 0);

  // A footprint past the grid's edge writes only the cells on the grid.
  const CDecorItemHolder sofa = At(3, CellCentre(44, 35));
  grid->Occupy(*sofa);
  EXPECT_EQ(Codes(43, 34, 49, 34), (std::vector<int>{0, 4, 4, 4, 4, 4, 4}));
}

TEST_F(DecorGridTest, WithoutAFloorEveryPointIsOutsideAndNothingIsWritten) {
  Load({{"chair", 1}});
  grid = CDecorGridManagerHolder(new CDecorGridManager(GetLevelData().GetLevel(kStage), CRect{}));
  Cell cell;
  EXPECT_EQ(grid->PointToCell(cell, kFloor.x, kFloor.y), CDecorGridManager::SurfaceOutside);
  EXPECT_EQ(cell, Cell(35, 35));
  const CDecorItemHolder chair = At(0, kFloor);
  EXPECT_FALSE(grid->CanPlace(*chair));
  grid->Occupy(*chair);
  EXPECT_EQ(Code(35, 34), 0);
}

TEST_F(DecorGridTest, SnappingShowsTheCellOrThePointerAndMovesWhatStandsOnAnItem) {
  Load({{"picture", 5}, {"table", 1, 2, 2, true}, {"vase", 3}, {"chair", 1}});
  // A wall item on wall A shows its "_F" view, its lift above the cell.
  CLevelObjectRecord& pictureObject = GetLevelData().GetLevel(kStage).objects[0];
  pictureObject.purchaseOffset = 20;
  const CDecorItemHolder picture = At(0, kWallA);
  grid->SnapToGrid(*picture);
  EXPECT_TRUE(picture->IsFlipped());
  EXPECT_STREQ(picture->GetAnimation()->GetName(), "picture_F");
  EXPECT_EQ(picture->GetSnappedCell(), Cell(35, 24));
  EXPECT_EQ(picture->GetSnappedPosition(), TPoint<int>(510, 375));
  // On wall B the plain view.
  picture->SetPosition(kWallB.x, kWallB.y);
  grid->SnapToGrid(*picture);
  EXPECT_FALSE(picture->IsFlipped());
  // Outside the room it follows the pointer; other items keep the cell.
  mouse->Set(123.0f, 45.0f);
  picture->SetPosition(kOutside.x, kOutside.y);
  grid->SnapToGrid(*picture);
  EXPECT_EQ(picture->GetSnappedPosition(), TPoint<int>(123, 45));
  const CDecorItemHolder chair = At(3, kOutside);
  grid->SnapToGrid(*chair);
  EXPECT_EQ(chair->GetSnappedPosition(), TPoint<int>(0, 0));

  // The table carries the vase (surface height 30, vase lift 12).
  GetLevelData().GetLevel(kStage).objects[1].surfaceHeight = 30;
  GetLevelData().GetLevel(kStage).objects[2].purchaseOffset = 12;
  const CDecorItemHolder table = At(1, kFloor);
  const CDecorItemHolder vase = At(2, kFloor);
  grid->SnapToGrid(*table);
  grid->SnapToGrid(*vase);
  EXPECT_EQ(vase->GetSnappedPosition(), TPoint<int>(400, 438));
  ASSERT_TRUE(table->AttachItem(vase));
  const TPoint<int> moved = CellCentre(37, 36);
  table->SetPosition(moved.x, moved.y);
  grid->SnapToGrid(*table);
  EXPECT_EQ(table->GetSnappedCell(), Cell(37, 36));
  EXPECT_EQ(vase->GetSnappedCell(), Cell(37, 36));
  EXPECT_EQ(vase->GetSnappedPosition(), TPoint<int>(410, 435));
  EXPECT_EQ(vase->GetPosition(), TPoint<int>(410, 465));
  // A carried item is never snapped by itself.
  vase->SetPosition(kFloor.x, kFloor.y);
  grid->SnapToGrid(*vase);
  EXPECT_EQ(vase->GetSnappedCell(), Cell(37, 36));
}

}  // namespace
}  // namespace decortest
