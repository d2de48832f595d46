// The headless backend: textures in memory, the simulated window, and the
// recording that tests and headless runs read.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_base.h"
#include "engine/headless/recorder.h"
#include "tests/engine/graphics_fixtures.h"

using namespace graphics_test;
using engine::headless::Recorder;

namespace {

// Gives each test a new 800 x 600 headless backend and an empty, running recorder. The recorder is
// one shared instance that outlives the fixture, so both SetUp and TearDown clear it to keep calls
// from leaking between tests.
class HeadlessGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graphics_ = engine::Graphics::create(true);
    engine::GraphicsSettings settings;
    settings.width = 800;
    settings.height = 600;
    std::string error;
    ASSERT_TRUE(graphics_->init(settings, error)) << error;
    // Clearing comes after init, so the tests that compare whole call lists see only what they do
    // themselves.
    Recorder::instance().clear();
    Recorder::instance().setEnabled(true);
  }
  void TearDown() override {
    // The recorder is switched off before shutdown, so nothing from the shutdown can stay behind
    // for a later test.
    Recorder::instance().setEnabled(false);
    Recorder::instance().clear();
    graphics_->shutdown();
  }
  std::unique_ptr<engine::Graphics> graphics_;
};

// Reduces the recording to its call names, oldest first, so that one comparison checks both which
// calls were recorded and their order.
std::vector<std::string> kinds() {
  std::vector<std::string> out;
  for (const auto& call : Recorder::instance().calls()) out.push_back(call.kind);
  return out;
}

}  // namespace

TEST_F(HeadlessGraphicsTest, HasNoWindowButASimulatedClientArea) {
  EXPECT_EQ(graphics_->window(), nullptr);
  int w = 0, h = 0;
  graphics_->clientSize(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  graphics_->setClientSize(640, 480);
  graphics_->clientSize(w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  float cx = 0, cy = 0;
  // The point comes back unchanged although the back buffer is still 800 x 600: the result is in
  // client pixels. Scaled to the back buffer it would be (400, 300).
  graphics_->windowToClient(320.0f, 240.0f, cx, cy);
  EXPECT_EQ(cx, 320.0f);
  EXPECT_EQ(cy, 240.0f);
  EXPECT_TRUE(graphics_->windowed());
  graphics_->setWindowed(false);
  EXPECT_FALSE(graphics_->windowed());
  EXPECT_FALSE(graphics_->captureBackBuffer("/nonexistent/x.png"));
}

TEST_F(HeadlessGraphicsTest, RecordsEveryDrawingCallOfAScene) {
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->clear(0xFF102030);
  graphics_->setTransform(0, 0, 0, 0, 0, 1, 1);
  graphics_->setClipping(10, 20, 30, 40);
  graphics_->setTextureAddress(HGE_TEXADDRESS_WRAP);
  graphics_->renderQuad(makeQuad(1, 2, 3, 4, 0x80FFFFFF, 0, 3));
  // Both ends are the same point, yet the line is still expected in the recording.
  graphics_->renderLine(0, 0, 0, 0, 0xFFFFFFFF, 0.5f);
  graphics_->setTextureAddress(HGE_TEXADDRESS_CLAMP);
  graphics_->setClipping(0, 0, 0, 0);
  graphics_->renderQuad(makeQuad(5, 6, 7, 8, 0xFFFFFFFF, 0, 2));
  int max = 0;
  hgeVertex* slots = graphics_->startBatch(HGEPRIM_POINTS, 0, 1, &max);
  ASSERT_NE(slots, nullptr);
  graphics_->renderPointSprites(1);
  graphics_->finishBatch(0);
  graphics_->endScene();

  // State changes are listed at the point where they were made, between the draws, so a reordered
  // or merged call fails here.
  const std::vector<std::string> expected = {
      "BeginScene", "Clear",        "Transform",      "Clipping", "TextureAddress",
      "Quad",       "Line",         "TextureAddress", "Clipping", "Quad",
      "StartBatch", "PointSprites", "FinishBatch",    "EndScene"};
  EXPECT_EQ(kinds(), expected);

  const auto quads = Recorder::instance().callsOf("Quad");
  ASSERT_EQ(quads.size(), 2u);
  // A recorded quad carries the state in force when it was drawn. The first keeps wrap and its
  // clip even though both were changed before the recording is read.
  EXPECT_EQ(quads[0].textureAddress, HGE_TEXADDRESS_WRAP);
  EXPECT_EQ(quads[0].clip[0], 10);
  EXPECT_EQ(quads[0].clip[1], 20);
  EXPECT_EQ(quads[0].clip[2], 30);
  EXPECT_EQ(quads[0].clip[3], 40);
  EXPECT_EQ(quads[0].quad.blend, 3);
  // The quad starts at x = 1 and is 3 wide, so its right edge is at 4.
  EXPECT_EQ(quads[0].quad.v[2].x, 4.0f);
  EXPECT_EQ(quads[1].textureAddress, HGE_TEXADDRESS_CLAMP);
  // Four zeros turned clipping off before this quad, which shows as a width of 0.
  EXPECT_EQ(quads[1].clip[2], 0);
  EXPECT_EQ(Recorder::instance().callsOf("Clear")[0].text, "color=FF102030");
  EXPECT_EQ(Recorder::instance().callsOf("TextureAddress")[0].text, "wrap");
}

TEST_F(HeadlessGraphicsTest, RecordsTheClipInForceClampedToTheTarget) {
  const HTARGET target = graphics_->targetCreate(64, 32);
  ASSERT_NE(target, 0u);
  ASSERT_TRUE(graphics_->beginScene(target));
  // On the 64 x 32 target, x runs from -10 to 90 and is cut to 0..64; y runs from 20 to 120 and is
  // cut to 20..32, which leaves a height of 12.
  graphics_->setClipping(-10, 20, 100, 100);
  graphics_->renderQuad(makeQuad(0, 0, 8, 8, 0xFFFFFFFF, 0, 2));
  graphics_->endScene();
  const auto quads = Recorder::instance().callsOf("Quad");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].clip[0], 0);
  EXPECT_EQ(quads[0].clip[1], 20);
  EXPECT_EQ(quads[0].clip[2], 64);
  EXPECT_EQ(quads[0].clip[3], 12);
  EXPECT_EQ(Recorder::instance().callsOf("BeginScene")[0].text, "target=" + std::to_string(target));
}

TEST_F(HeadlessGraphicsTest, SceneRules) {
  // The refused call must leave no scene open, or the quad on the next line would be recorded.
  EXPECT_FALSE(graphics_->beginScene(12345));                     // unknown target
  graphics_->renderQuad(makeQuad(0, 0, 1, 1, 0xFFFFFFFF, 0, 2));  // outside a scene: dropped
  EXPECT_TRUE(Recorder::instance().callsOf("Quad").empty());
  ASSERT_TRUE(graphics_->beginScene(0));
  EXPECT_FALSE(graphics_->beginScene(0));  // already open
  graphics_->endScene();
  graphics_->endScene();  // a second end does nothing
  EXPECT_EQ(Recorder::instance().callsOf("EndScene").size(), 1u);
  // A freed target is unknown from then on; its handle is never given again.
  const HTARGET target = graphics_->targetCreate(8, 8);
  graphics_->targetFree(target);
  EXPECT_FALSE(graphics_->beginScene(target));
  // The size is the same as the freed target's, so reusing the old slot's handle would show here:
  // a stale handle would then draw into the new target.
  EXPECT_NE(graphics_->targetCreate(8, 8), target);
}

// A caller may fill the buffer without knowing whether a scene is open, so startBatch must return
// real memory even then. Only the drawing is dropped.
TEST_F(HeadlessGraphicsTest, BatchBufferIsGivenEvenOutsideAScene) {
  int max = 0;
  hgeVertex* slots = graphics_->startBatch(HGEPRIM_POINTS, 0, BLEND_DEFAULT, &max);
  ASSERT_NE(slots, nullptr);
  EXPECT_GE(max, 1000);
  // The caller writes up to its own capacity without looking at max.
  std::memset(slots, 0xAB, sizeof(hgeVertex) * 1000);
  graphics_->renderPointSprites(1000);
  graphics_->finishBatch(0);
  EXPECT_TRUE(Recorder::instance().callsOf("PointSprites").empty());
  // The capacity pointer is optional: null is accepted and a buffer still comes back.
  EXPECT_NE(graphics_->startBatch(HGEPRIM_QUADS, 0, BLEND_DEFAULT, nullptr), nullptr);
  graphics_->finishBatch(0);
}

TEST_F(HeadlessGraphicsTest, QuadsOfABatchAreRecordedWithTheBatchTextureAndBlend) {
  ASSERT_TRUE(graphics_->beginScene(0));
  int max = 0;
  hgeVertex* v = graphics_->startBatch(HGEPRIM_QUADS, 0, 1, &max);
  EXPECT_EQ(max, 1024);
  const hgeQuad q = makeQuad(1, 1, 2, 2, 0xFFFFFFFF, 0, 1);
  // One quad is four vertices, but finishBatch counts primitives, so the recording says n=1.
  std::memcpy(v, q.v, sizeof q.v);
  graphics_->finishBatch(1);
  graphics_->endScene();
  EXPECT_EQ(Recorder::instance().callsOf("FinishBatch")[0].text, "n=1");
}

TEST_F(HeadlessGraphicsTest, NothingIsRecordedWhileTheRecorderIsOff) {
  Recorder::instance().setEnabled(false);
  // The scene still opens and draws as usual: switching the recorder off changes what is kept, not
  // what the calls return.
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->renderQuad(makeQuad(0, 0, 1, 1, 0xFFFFFFFF, 0, 2));
  graphics_->endScene();
  EXPECT_TRUE(Recorder::instance().calls().empty());
}

TEST(GraphicsGeometry, PresentRectLetterboxesOnlyInFullScreen) {
  // A picture of pw x ph is presented into an area of aw x ah.
  struct Case {
    int pw, ph, aw, ah;
    bool letterbox;
    engine::graphics::PresentRect expected;
  };
  // Letterboxing uses the smaller of the two scales and centres the rest. For 1920 x 1080 these
  // are 2.4 and 1.8, so the picture is 1440 x 1080 with (1920 - 1440) / 2 = 240 on each side. For
  // 1280 x 1024 the scale is 1.6, giving 1280 x 960 and bars of 32.
  const Case cases[] = {
      {800, 600, 640, 480, false, {0, 0, 640, 480}},       // a fitted window is stretched
      {800, 600, 1920, 1080, true, {240, 0, 1440, 1080}},  // bars left and right
      {800, 600, 1280, 1024, true, {0, 32, 1280, 960}},    // bars above and below
      {1024, 768, 1024, 768, true, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    const auto r = engine::graphics::presentRect(c.pw, c.ph, c.aw, c.ah, c.letterbox);
    EXPECT_EQ(r.x, c.expected.x) << c.aw << "x" << c.ah;
    EXPECT_EQ(r.y, c.expected.y) << c.aw << "x" << c.ah;
    EXPECT_EQ(r.w, c.expected.w) << c.aw << "x" << c.ah;
    EXPECT_EQ(r.h, c.expected.h) << c.aw << "x" << c.ah;
  }
}

// A pointer position in window units on the 800 x 600 picture presented
// into the window: letterboxed in full screen, stretched in a window, with a
// drawable larger than the window on a scaled display.
TEST(GraphicsGeometry, PointerMapsThroughTheSameLetterboxAsThePicture) {
  struct Case {
    const char* what;
    engine::graphics::WindowSize window;
    bool letterbox;
    float wx, wy;  // the pointer
    float px, py;  // on the picture
  };
  // The mapping goes from window units to drawable pixels, takes off the bar and divides by the
  // scale. On the scaled display 480 becomes 960, less the 240 bar is 720, and 720 / 1.8 = 400.
  // With bars above and below, (992 - 32) / 1.6 = 600, the picture's bottom edge, which is still
  // accepted.
  const Case cases[] = {
      {"full screen granted, bars left and right", {1920, 1080, 1920, 1080}, true, 960, 540, 400,
       300},
      {"the left bar's edge is the picture's left edge", {1920, 1080, 1920, 1080}, true, 240, 0, 0,
       0},
      {"full screen refused: the window stayed 800 x 600", {800, 600, 800, 600}, true, 400, 300,
       400, 300},
      {"bars above and below", {1280, 1024, 1280, 1024}, true, 640, 992, 400, 600},
      {"a scaled display: twice the pixels", {960, 540, 1920, 1080}, true, 480, 270, 400, 300},
      {"a fitted window is stretched", {640, 480, 640, 480}, false, 320, 240, 400, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting at -1 makes an output that was never written fail, even in the case that expects 0.
    float px = -1, py = -1;
    ASSERT_TRUE(engine::graphics::windowToPicture(800, 600, c.window, c.letterbox, c.wx, c.wy, px,
                                                  py));
    EXPECT_FLOAT_EQ(px, c.px);
    EXPECT_FLOAT_EQ(py, c.py);
    // The picture's rectangle in the drawable is where a present puts it.
    const auto rect = engine::graphics::presentRect(
        800, 600, c.window.drawableWidth, c.window.drawableHeight, c.letterbox);
    EXPECT_LE(rect.x + rect.w, c.window.drawableWidth);
    EXPECT_LE(rect.y + rect.h, c.window.drawableHeight);
  }
  // An empty window gives no scale to divide by, so the call reports failure instead of a
  // position.
  float px = 0, py = 0;
  EXPECT_FALSE(engine::graphics::windowToPicture(800, 600, {0, 0, 0, 0}, true, 1, 1, px, py));
}

TEST(GraphicsGeometry, ClipIsClampedToTheTarget) {
  struct Case {
    int x, y, w, h;
    bool enabled;
    int cx, cy, cw, ch;
  };
  // The target is 100 x 50. Only the all-zero request disables clipping; a rectangle wholly
  // outside stays enabled with no area, so it hides everything instead of nothing. From (-5, -5),
  // a 10 x 10 clip keeps the 5 x 5 part inside. A negative width becomes 0. In the last case x + w
  // does not fit in 32 bits: wrapped, it would be -32, so the right edge needs wider arithmetic or
  // a check before adding.
  const Case cases[] = {
      {0, 0, 0, 0, false, 0, 0, 0, 0},
      {10, 5, 30, 40, true, 10, 5, 30, 40},
      {-5, -5, 10, 10, true, 0, 0, 5, 5},
      {90, 40, 100, 100, true, 90, 40, 10, 10},
      {200, 200, 5, 5, true, 100, 50, 0, 0},
      {10, 10, -5, 5, true, 10, 10, 0, 5},
      {0x7FFFFFF0, 0, 0x7FFFFFF0, 10, true, 100, 0, 0, 10},
  };
  for (const Case& c : cases) {
    const auto clip = engine::graphics::clampClip(c.x, c.y, c.w, c.h, 100, 50);
    EXPECT_EQ(clip.enabled, c.enabled) << c.x << "," << c.y;
    // With clipping off, only the flag is compared and the rectangle is left open.
    if (!c.enabled) continue;
    EXPECT_EQ(clip.x, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(clip.y, c.cy) << c.x << "," << c.y;
    EXPECT_EQ(clip.w, c.cw) << c.x << "," << c.y;
    EXPECT_EQ(clip.h, c.ch) << c.x << "," << c.y;
  }
}
