// The test support's reading of the recording: the quads the headless engine
// wrote as text come back as the values it drew, and queries pick them out.
#include "tests/support/recorded_quads.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_services.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using testsupport::QuadQuery;
using testsupport::QuadsOfFrame;
using testsupport::QuadsOfRecording;
using testsupport::RecordedQuad;
using testsupport::Select;

// Builds a rectangle 10.5 wide and 4 high with its corners in the order top-left, top-right,
// bottom-right, bottom-left. The expected corners in the tests below depend on this order and
// size.
hgeQuad Quad(HTEXTURE texture, int blend, float left, float top, DWORD colour) {
  hgeQuad quad{};
  const float corners[4][2] = {
      {left, top}, {left + 10.5f, top}, {left + 10.5f, top + 4}, {left, top + 4}};
  for (int i = 0; i < 4; ++i) {
    // The right-hand corners are 1 and 2 and get the non-zero u; the bottom ones are 2 and 3 and
    // get the non-zero v. Corner 0 therefore has texture coordinates 0,0.
    quad.v[i] = {corners[i][0],
                 corners[i][1],
                 0.5f,
                 colour,
                 i == 1 || i == 2 ? 0.15625f : 0.0f,
                 i >= 2 ? 0.333333f : 0.0f};
  }
  quad.tex = texture;
  quad.blend = blend;
  return quad;
}

// Draws the same two quads in each of two frames, turns the recording into text and parses it
// back. The tests compare the parsed quads_ with the calls that the recorder still holds.
class RecordedQuadsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed fatal check in SetUp keeps the test body from running, so the tests can rely on the
    // engine and on both frames.
    ASSERT_TRUE(engine_.ok());
    HGE* hge = engine_.hge();
    named_ = hge->Texture_Create(4, 4);
    // A name with a space, a backslash and a line break, as data may give.
    engine::setTextureSource(named_, "Font\\0\\page one.png\nx");
    // Clearing comes after the texture is made and before the first quad, so the recording holds
    // just the two frames and the quads can be counted from index 0.
    engine_.recorder().clear();
    for (long frame = 1; frame <= 2; ++frame) {
      // The frame number is set by hand because no frame loop runs here. QuadsOfFrame later
      // selects by it.
      engine_.recorder().setFrame(frame);
      ASSERT_TRUE(hge->Gfx_BeginScene());
      hge->Gfx_Clear(0xFF000000);
      const hgeQuad untextured = Quad(0, 2, -0.640015f, 184.8f, 0x7FFFFFFF);
      const hgeQuad textured = Quad(named_, 3, 300, 241, 0xFF12AB34);
      hge->Gfx_RenderQuad(&untextured);
      hge->Gfx_RenderQuad(&textured);
      hge->Gfx_EndScene();
    }
    quads_ = QuadsOfRecording(engine_.recorder().toText());
  }

  testsupport::HeadlessEngine engine_;
  HTEXTURE named_ = 0;
  std::vector<RecordedQuad> quads_;
};

TEST_F(RecordedQuadsTest, QuadsComeBackAsDrawn) {
  // Two frames with two quads each make four.
  ASSERT_EQ(quads_.size(), 4u);  // the clears and scene lines are skipped
  const std::vector<RecordedQuad> second = QuadsOfFrame(quads_, 2);
  ASSERT_EQ(second.size(), 2u);
  const auto calls = engine_.recorder().callsOf("Quad");
  for (size_t i = 0; i < second.size(); ++i) {
    // The calls are in drawing order, so 2 + i skips the two quads of frame 1 and lands on the
    // matching quad of frame 2.
    const hgeQuad& drawn = calls[2 + i].quad;
    const RecordedQuad& read = second[i];
    EXPECT_EQ(read.frame, 2);
    EXPECT_EQ(read.texture, drawn.tex);
    EXPECT_EQ(read.blend, drawn.blend);
    for (int c = 0; c < 4; ++c) {
      // Coordinates pass through decimal text and are compared with a tolerance, while the colour
      // must come back exactly.
      EXPECT_NEAR(read.corners[c].x, drawn.v[c].x, 0.001f) << i << c;
      EXPECT_NEAR(read.corners[c].y, drawn.v[c].y, 0.001f) << i << c;
      EXPECT_EQ(read.corners[c].colour, drawn.v[c].col) << i << c;
      EXPECT_NEAR(read.corners[c].u, drawn.v[c].tx, 0.00001f) << i << c;
      EXPECT_NEAR(read.corners[c].v, drawn.v[c].ty, 0.00001f) << i << c;
    }
  }
  EXPECT_EQ(second[0].source, "");
  // The line break in the name comes back as "?", since a raw one would split the record in a
  // format of one call per line. The space and the backslashes survive.
  EXPECT_EQ(second[1].source, "Font\\0\\page one.png?x");
}

// A field left out of a query matches anything, so the empty query finds all four quads, and the
// fields given must all hold at once. Each quad was drawn in both frames, which is why a query
// that fits one of them finds 2.
TEST_F(RecordedQuadsTest, QueriesPickQuadsByPositionColourTextureAndBlend) {
  const std::string source = "Font\\0\\page one.png?x";
  // Left, top, colour, u and v are compared with the first corner, right and bottom with the
  // opposite one: 300 + 10.5 = 310.5 and 241 + 4 = 245. A u of 0.15625 finds nothing because only
  // corners 1 and 2 have it. An empty source is a real condition, met by the untextured quads,
  // unlike a source left out.
  struct Case {
    const char* name;
    QuadQuery query;
    size_t found;
  } const cases[] = {
      {"everything", {}, 4},
      {"the top-left corner", {.left = -0.64f, .top = 184.8f}, 2},
      {"a corner off by a tenth", {.left = -0.54f, .top = 184.8f}, 0},
      {"the bottom-right corner", {.right = 310.5f, .bottom = 245}, 2},
      {"the first corner's colour", {.colour = 0xFF12AB34}, 2},
      {"the texture's source", {.source = source}, 2},
      {"no texture", {.source = ""}, 2},
      {"the blend", {.blend = 2}, 2},
      {"the texture coordinates", {.u = 0, .v = 0}, 4},
      {"other texture coordinates", {.u = 0.15625f}, 0},
      {"all of them",
       {.left = 300, .top = 241, .colour = 0xFF12AB34, .source = source, .blend = 3},
       2},
      {"one field wrong", {.left = 300, .top = 241, .colour = 0xFF12AB34, .blend = 2}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Select(quads_, c.query).size(), c.found) << c.name;
  }
}

// Only the first record is whole. The second lacks its fourth corner, the third is another kind of
// call, the fourth has all corners but no src field, and the last is no record at all.
TEST(RecordedQuads, LinesThatAreNoWholeQuadAreSkipped) {
  const std::string recording =
      "3 Quad tex=1 blend=2 addr=0 (1,2 FF000000 0,0) (3,2 FF000000 1,0) (3,4 FF000000 1,1) "
      "(1,4 FF000000 0,1) src=a b\n"
      "3 Quad tex=1 blend=2 addr=0 (1,2 FF000000 0,0) (3,2 FF000000 1,0)\n"
      "3 Line (0,0)-(1,1) color=FFFFFFFF\n"
      "3 Quad tex=1 blend=2 addr=0 (1,2 FF000000 0,0) (3,2 FF000000 1,0) (3,4 FF000000 1,1) "
      "(1,4 FF000000 0,1)\n"
      "garbage\n";
  const std::vector<RecordedQuad> quads = QuadsOfRecording(recording);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].source, "a b");
  // Corner 2 is the third group, (3,4 ...), so the corners keep the order in which they were
  // written.
  EXPECT_EQ(quads[0].corners[2].x, 3.0f);
}

}  // namespace
