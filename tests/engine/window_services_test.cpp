// Window services on the headless engine's simulated window and desktop.
#include <gtest/gtest.h>

#include <map>

#include "engine/config.h"
#include "engine/window.h"
#include "tests/support/engine/headless_engine.h"

namespace {

// A depth of 24 counts as 32 and 15 counts as 16, while 8 is passed on unchanged.
TEST(WindowColourDepth, DesktopBitsMapTo16Or32) {
  struct Case {
    int bits;
    int depth;
  };
  const Case cases[] = {{32, 32}, {24, 32}, {16, 16}, {15, 16}, {8, 8}};
  for (const Case& c : cases) {
    // Each row gets its own engine, and the desktop is set before it is initiated, so the depth
    // can be asked for both without and with a window.
    testsupport::HeadlessEngine run({.initiate = false});
    engine::config().desktop = engine::DesktopMode{1280, 720, c.bits};
    EXPECT_EQ(engine::DesktopColorDepth(), c.depth) << c.bits;  // before Initiate too
    ASSERT_TRUE(run.initiate());
    EXPECT_EQ(engine::DesktopColorDepth(), c.depth) << c.bits;
    EXPECT_EQ(engine::DesktopWidth(), 1280);
    EXPECT_EQ(engine::DesktopHeight(), 720);
  }
}

// A script line starts with the frame it applies to. The change for frame 2 is already visible
// inside that frame's callback and still holds in frame 3.
TEST(WindowColourDepth, TheScriptChangesTheDesktop) {
  testsupport::HeadlessEngine run({.frames = 3, .script = "2 desktop 1024x768x16\n"});
  ASSERT_TRUE(run.ok());
  std::map<long, int> depth, height;
  run.start([&](long frame) {
    depth[frame] = engine::DesktopColorDepth();
    height[frame] = engine::DesktopHeight();
    // Returning false lets the run go on, so it ends after the three frames set in the options.
    return false;
  });
  EXPECT_EQ(depth[1], 32);  // the default desktop 1920x1080x32
  EXPECT_EQ(height[1], 1080);
  EXPECT_EQ(depth[2], 16);
  EXPECT_EQ(height[3], 768);
}

TEST(WindowCursor, FollowsTheScriptAndNeedsAWindow) {
  // Declared outside the block so that the position can be asked for once more after the engine is
  // gone.
  float x = -1, y = -1;
  {
    testsupport::HeadlessEngine run(
        {.frames = 2, .script = "2 mouse 320 240\n", .initiate = false});
    EXPECT_FALSE(engine::GetCursorClientPos(x, y));  // no window yet
    ASSERT_TRUE(run.initiate());
    // Positions are stored per frame and compared after the run: the cursor rests at 0,0 until the
    // script moves it in frame 2.
    std::map<long, std::pair<float, float>> seen;
    run.start([&](long frame) {
      EXPECT_TRUE(engine::GetCursorClientPos(x, y));
      seen[frame] = {x, y};
      return false;
    });
    EXPECT_EQ(seen[1], std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(seen[2], std::make_pair(320.0f, 240.0f));
  }
  // The engine was destroyed at the end of the block, so there is no window and the call reports
  // failure again.
  EXPECT_FALSE(engine::GetCursorClientPos(x, y));  // shut down
}

TEST(WindowFit, ClientSizeOfTheSimulatedWindow) {
  testsupport::HeadlessEngine run({.initiate = false});
  int w = 0, h = 0;
  // Without a window there is no client area, and the call says so through its result.
  EXPECT_FALSE(engine::GetClientSize(w, h));
  ASSERT_TRUE(run.initiate());
  ASSERT_TRUE(engine::GetClientSize(w, h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // The new size takes effect at once, with no frame run in between.
  engine::SetClientSize(640, 480);
  ASSERT_TRUE(engine::GetClientSize(w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

TEST(WindowDebugOutput, GoesToStderrAndTheRecording) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  // Capturing starts after the engine is up, so start-up output cannot disturb the exact
  // comparison below.
  testing::internal::CaptureStderr();
  engine::DebugOutput("Gain focus\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Gain focus\n");
  const auto lines = run.recorder().callsOf("DebugOutput");
  ASSERT_EQ(lines.size(), 1u);
  // The recording holds the text without its final line break, while stderr gets it as given.
  EXPECT_EQ(lines[0].text, "Gain focus");
}

}  // namespace

namespace {

// Runs with the headless mode off and never initiates, so the desktop is queried through SDL
// without an engine window.
TEST(WindowColourDepth, SdlDesktopCountsAs16Or32) {
  testsupport::HeadlessOptions options;
  options.headless = false;
  options.initiate = false;
  testsupport::HeadlessEngine run(options);
  // The offscreen driver reports a 24-bit desktop, which counts as 32.
  const int depth = engine::DesktopColorDepth();
  // The checks accept either depth and any positive height because the real values depend on the
  // video driver.
  EXPECT_TRUE(depth == 16 || depth == 32) << depth;
  EXPECT_GT(engine::DesktopHeight(), 0);
}

}  // namespace
