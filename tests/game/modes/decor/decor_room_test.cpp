/*
 * Builds a decoration room from the corner cells of a level and checks the three textured surfaces
 * it puts into the scene: where their vertices lie, how often the texture repeats, how they are
 * tinted and how they are drawn. Each test goes through Build, which loads the level first, since
 * the room takes its corners from the level data. The shape checks read the finished quads, while
 * the drawing order comes from the calls that the headless engine recorded during one frame.
 */
#include "game/modes/decor/decor_room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/headless/recorder.h"
#include "framework/services/resources/resource_cache.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

// The floor's edges and the walls' long edges: |(200, 100)|.
const float kDiagonal = std::sqrt(200.0f * 200.0f + 100.0f * 100.0f);

class DecorRoomTest : public DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    AddTexture("floor_1", 128, 128);
    AddTexture("wall_1", 64, 128);
    AddTexture("wall_2", 64, 64);
  }
  // A room of the header's level, built in the scene.
  CDecorRoomHolder Build(const std::string& floor, const std::string& wall, int height = 186,
                         const std::vector<Cell>& corners = {{24, 24}, {44, 44}}) {
    LoadLevel(Room({}, corners));
    CDecorRoomHolder room = CDecorRoom::Create(floor, wall);
    room->Build(kStage, scene, height);
    return room;
  }
  // Checks the counts against the expected ratio within a tolerance, but the vertices against the
  // counts exactly, since they should be the same numbers. The vertices go round the quad, so v is
  // read at 1 and 2 and u at 2 and 3.
  static void ExpectRepeats(const CRoomSurfaceHolder& surface, float u, float v) {
    ASSERT_TRUE(surface);
    EXPECT_NEAR(surface->GetRepeatU(), u, 1e-4f);
    EXPECT_NEAR(surface->GetRepeatV(), v, 1e-4f);
    // The repeats are the far corners' texture coordinates.
    const hgeQuad& quad = surface->GetQuad();
    EXPECT_EQ(quad.v[1].ty, surface->GetRepeatV());
    EXPECT_EQ(quad.v[2].tx, surface->GetRepeatU());
    EXPECT_EQ(quad.v[2].ty, surface->GetRepeatV());
    EXPECT_EQ(quad.v[3].tx, surface->GetRepeatU());
  }
  static std::vector<TPoint<float>> Corners(const CRoomSurfaceHolder& surface) {
    std::vector<TPoint<float>> corners;
    for (const hgeVertex& vertex : surface->GetQuad().v) corners.emplace_back(vertex.x, vertex.y);
    return corners;
  }
};

// The floor starts one cell past the corner cells: (24, 24) and (44, 44) give 25 to 45. A cell (x,
// y) lies on the screen at (400 + 10 * (x - y), 100 + 5 * (x + y)), so (25, 25) is at (400, 350)
// and (45, 25) at (600, 450). The walls' upper points are 186 higher: 350 - 186 = 164.
TEST_F(DecorRoomTest, TheCornerCellsGiveTheFloorAndTheWallsStandOnItsBackEdges) {
  CDecorRoomHolder room = Build("floor_1", "wall_1");
  EXPECT_EQ(room->GetFloorRect(), (CRect{25, 25, 45, 45}));
  // Although typed as cells, these are screen points, in the order back, front, right, left.
  EXPECT_EQ(room->GetCorners(),
            (std::vector<Cell>{{400, 350}, {400, 550}, {600, 450}, {200, 450}}));
  using P = TPoint<float>;
  EXPECT_EQ(Corners(room->GetFloor()),
            (std::vector<P>{{200, 450}, {400, 550}, {600, 450}, {400, 350}}));
  EXPECT_EQ(Corners(room->GetWallB()),
            (std::vector<P>{{400, 164}, {400, 350}, {200, 450}, {200, 264}}));
  EXPECT_EQ(Corners(room->GetWallA()),
            (std::vector<P>{{400, 164}, {400, 350}, {600, 450}, {600, 264}}));
  EXPECT_EQ(room->GetFloor()->GetBoundingRect(), (CRect{200, 450, 400, 550}));
  EXPECT_EQ(scene->GetDrawableCount(), 3u);
  // Taking the room down takes its surfaces out of the scene.
  room.Reset();
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
}

TEST_F(DecorRoomTest, ATileOf128PixelsRepeatsEvery102AndALowWallStretchesOneTile) {
  CDecorRoomHolder room = Build("floor_1", "wall_1");
  // The diagonal is about 223.6, so the floor repeats 223.6 / 102 = 2.19 times each way. Only the
  // 128-pixel sides are reduced to 102 here; the wall tile's 64-pixel width counts in full.
  ExpectRepeats(room->GetFloor(), kDiagonal / 102.0f, kDiagonal / 102.0f);
  ExpectRepeats(room->GetWallA(), kDiagonal / 64.0f, 186.0f / 102.0f);
  ExpectRepeats(room->GetWallB(), kDiagonal / 64.0f, 186.0f / 102.0f);

  // 40 pixels of a 64-pixel tile: one tile high, as wide as it is in scale.
  CDecorRoomHolder low = Build("floor_1", "wall_2", 40);
  // The 64-pixel tile is squeezed to the wall's 40, and its width by the same ratio, 64 * 40 / 64
  // = 40, which gives 223.6 / 40 = 5.59 repeats.
  ExpectRepeats(low->GetWallA(), kDiagonal / 40.0f, 1.0f);
}

TEST_F(DecorRoomTest, WallBKeepsItsTintAndOnlyANewCoveringRebuilds) {
  CDecorRoomHolder room = Build("floor_1", "wall_1");
  EXPECT_EQ(room->GetWallB()->GetColor(), CDecorRoom::kWallBTint);
  EXPECT_EQ(room->GetWallA()->GetColor(), CRoomSurface::kPlainColor);

  // Freed textures load under new handles, so a rebuild shows in the quads.
  const HTEXTURE floorBefore = room->GetFloor()->GetQuad().tex;
  const HTEXTURE wallBefore = room->GetWallA()->GetQuad().tex;
  HGENS::CResourceCache::GetInstance()->FreeAll();
  room->SetFloorTexture("floor_1", true);
  room->SetWallTexture("wall_1", true);
  EXPECT_EQ(room->GetFloor()->GetQuad().tex, floorBefore);
  EXPECT_EQ(room->GetWallA()->GetQuad().tex, wallBefore);

  room->SetWallTexture("wall_2", true);
  EXPECT_NE(room->GetWallA()->GetQuad().tex, wallBefore);
  // The floor's name did not change, but a new wall covering rebuilds the room as a whole.
  EXPECT_NE(room->GetFloor()->GetQuad().tex, floorBefore);
  ExpectRepeats(room->GetWallB(), kDiagonal / 64.0f, 186.0f / 64.0f);
  for (const hgeVertex& vertex : room->GetWallB()->GetQuad().v)
    EXPECT_EQ(vertex.col, CDecorRoom::kWallBTint);
  EXPECT_EQ(room->GetWallTexture(), "wall_2");
  // The new surfaces replace the old ones in the scene and do not add to them.
  EXPECT_EQ(scene->GetDrawableCount(), 3u);

  // Without rebuild only the name changes.
  room->SetFloorTexture("floor_7", false);
  EXPECT_EQ(room->GetFloorTexture(), "floor_7");
  EXPECT_NE(room->GetFloor()->GetQuad().tex, 0u);
}

TEST_F(DecorRoomTest, ASurfaceWrapsTheTextureWhileItIsDrawnAndClampsAfterwards) {
  CDecorRoomHolder room = Build("floor_1", "wall_1");
  // A picture in front of the room, drawn after the surfaces.
  DefineSprite("vase", 10, 10);
  const IAnimationPtr vase = scene->CreateAnimation(Path("vase"));
  vase->SetLayer(5);
  vase->Refresh();
  engine::headless::Recorder& recorder = engine::headless::Recorder::instance();
  recorder.clear();
  Run("", 1, [](long) {});

  std::vector<std::string> calls;
  for (const auto& call : recorder.calls()) {
    if (call.kind == "Quad")
      calls.push_back(call.textureAddress == HGE_TEXADDRESS_WRAP ? "wrapped quad" : "quad");
    if (call.kind == "Line") calls.push_back("line " + call.text);
    if (call.kind == "TextureAddress") calls.push_back(call.text);
  }
  // HGE collects quads into a batch and sends it out when another kind of primitive follows. The
  // line of no length therefore gets each surface drawn while wrapping is still on, before the
  // address mode goes back to clamp.
  const std::string zeroLine = "line (0,0)-(0,0) color=FFFFFFFF";
  const std::vector<std::string> surface = {"wrap", "wrapped quad", zeroLine, "clamp"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), surface.begin(), surface.end());
  expected.push_back("quad");
  EXPECT_EQ(calls, expected);
  // Floor first, then wall B and wall A, in their order in the scene.
  const auto quads = recorder.callsOf("Quad");
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].quad.v[0].x, 200.0f);
  EXPECT_EQ(quads[1].quad.v[2].x, 200.0f);
  EXPECT_EQ(quads[1].quad.v[0].col, CDecorRoom::kWallBTint);
  EXPECT_EQ(quads[2].quad.v[2].x, 600.0f);
  EXPECT_EQ(quads[0].quad.blend, BLEND_DEFAULT);
}

// Neither name was registered as a texture, so the handle is 0, and one repeat each way stands in
// for a ratio that has no tile size to rest on.
TEST_F(DecorRoomTest, AMissingTextureDrawsThePlainSurfaceOnceAndWallBKeepsItsTint) {
  CDecorRoomHolder room = Build("floor_9", "wall_9");
  for (const CRoomSurfaceHolder& surface : {room->GetFloor(), room->GetWallA(), room->GetWallB()}) {
    ExpectRepeats(surface, 1.0f, 1.0f);
    EXPECT_EQ(surface->GetQuad().tex, 0u);
  }
  EXPECT_EQ(room->GetWallB()->GetQuad().v[0].col, CDecorRoom::kWallBTint);
  EXPECT_EQ(room->GetFloor()->GetQuad().v[0].col, CRoomSurface::kPlainColor);
}

struct CornerCase {
  const char* what;
  std::vector<Cell> cells;
  CRect floor;          // all zeros: no room
  const char* logLine;  // empty: none
};

TEST_F(DecorRoomTest, OnlyTheFirstTwoCornerCellsCountAndABadPairBuildsNoRoom) {
  // The message follows the count alone: three cells are logged and still give a room, while the
  // last two pairs give none in silence. One has no height, and in the other x falls while y
  // grows, so neither spans a floor.
  const std::vector<CornerCase> cases = {
      {"none", {}, {}, "Decoration level \"Stage1_1\": 0 corner cells"},
      {"one", {{24, 24}}, {}, "Decoration level \"Stage1_1\": 1 corner cells"},
      // Index order: (24, 24), then (30, 30); the third is ignored.
      {"three",
       {{44, 44}, {24, 24}, {30, 30}},
       {25, 25, 31, 31},
       "Decoration level \"Stage1_1\": 3 corner cells"},
      {"two in one row", {{24, 24}, {44, 24}}, {}, ""},
      {"front before back", {{44, 10}, {24, 30}}, {}, ""},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the text this case adds is searched, or an earlier case's message would count.
    const std::string logBefore = Log();
    CDecorRoomHolder room = Build("floor_1", "wall_1", 186, c.cells);
    EXPECT_EQ(room->GetFloorRect(), c.floor);
    const bool built = !c.floor.IsEmpty();
    EXPECT_EQ(room->GetCorners().size(), built ? 4u : 0u);
    EXPECT_EQ(bool(room->GetFloor()), built);
    EXPECT_EQ(scene->GetDrawableCount(), built ? 3u : 0u);
    const std::string logged = Log().substr(logBefore.size());
    if (*c.logLine) {
      EXPECT_NE(logged.find(c.logLine), std::string::npos) << logged;
    } else {
      EXPECT_EQ(logged.find("corner cells"), std::string::npos) << logged;
    }
    // A rebuild without corners stays empty.
    room->SetWallTexture("wall_2", true);
    EXPECT_EQ(bool(room->GetWallA()), built);
  }
}

}  // namespace
}  // namespace decortest
