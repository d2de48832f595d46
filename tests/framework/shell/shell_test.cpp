// The start-up road, driven through the headless engine.
#include "framework/shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/shell/shell_state.h"
#include "framework/shell/system_check.h"
#include "platform/single_instance.h"
#include "tests/framework/shell/shell_fixture.h"

namespace {

using shelltest::AppSettings;
using shelltest::RunOptions;
using shelltest::ShellRun;

// Limits the headless engine to n frames, so a run ends by itself even when Update keeps giving
// true.
RunOptions Frames(long n) {
  RunOptions options;
  options.engine.frames = n;
  return options;
}

TEST(ShellMain, ToolSwitchNeedsFourArgumentsAndTheExactSwitch) {
  struct Case {
    std::vector<std::string> args;
    bool tool;
    std::u16string testLevel;
  };
  // The count includes the program name, so the second case has three arguments; the third has the
  // wrong switch. Both start the game with the rest, joined by spaces, as the test level. An
  // argument that is empty or holds a space is quoted, as in the last case.
  const Case cases[] = {
      {{"trovella", "/cr", "src.as", "dst.bs"}, true, u""},
      {{"trovella", "/cr", "src.as"}, false, u"/cr src.as"},
      {{"trovella", "/crx", "src.as", "dst.bs"}, false, u"/crx src.as dst.bs"},
      {{"trovella", "level 3", ""}, false, u"\"level 3\" \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    ShellRun run(Frames(1));
    // The tool's missing source is a failure; the game's start is not.
    EXPECT_EQ(run.Main(c.args), c.tool ? 1 : 0);
    EXPECT_EQ(run.factoryCalls(), c.tool ? 0 : 1);
    // The tool ends before an application is made, so seen() holds nothing but defaults here.
    if (c.tool) continue;
    EXPECT_TRUE(run.seen().hadTestLevel);
    EXPECT_EQ(run.seen().testLevel, c.testLevel);
  }
}

TEST(ShellMain, TestLevelPropertyOnlyForANonEmptyTextOfAtMost511Units) {
  {
    ShellRun run(Frames(1));
    run.Main({"trovella"});
    EXPECT_FALSE(run.seen().hadTestLevel);
  }
  // 511 units are the longest text kept. At 512 the property is still set, but to an empty string,
  // unlike the run above, where it is absent.
  for (size_t length : {511u, 512u}) {
    ShellRun run(Frames(1));
    run.Main({"trovella", std::string(length, 'x')});
    EXPECT_TRUE(run.seen().hadTestLevel);
    EXPECT_EQ(run.seen().testLevel.size(), length == 511 ? 511u : 0u);
  }
}

// The fps column is the frame time in whole milliseconds, 1000 divided by the rate and cut: 60
// gives 16 and 30 gives 33. A rate of 0 stays 0, and the negative ones tried give -1.
TEST(ShellMain, ResolutionModesAndFrameRates) {
  struct Case {
    int mode, frameRate;
    int stateWidth, stateHeight, propsWidth, propsHeight, fps;
  };
  // Mode 3 sets no size: the engine keeps the fixture's 800 x 600 and the
  // properties their 640 x 480.
  const Case cases[] = {
      {0, 60, 640, 480, 640, 480, 16},
      {1, 0, 800, 600, 800, 600, 0},
      {2, -1, 1024, 768, 1024, 768, -1},
      {3, 30, 800, 600, 640, 480, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    RunOptions options = Frames(1);
    options.resolutionMode = c.mode;
    options.frameRate = c.frameRate;
    ShellRun run(options);
    run.Main();
    EXPECT_EQ(run.seen().screenWidthState, c.stateWidth);
    EXPECT_EQ(run.seen().screenHeightState, c.stateHeight);
    EXPECT_EQ(run.seen().propsWidth, c.propsWidth);
    EXPECT_EQ(run.seen().propsHeight, c.propsHeight);
    EXPECT_EQ(run.seen().fpsState, c.fps);
  }
  EXPECT_EQ(ZQ::HGENS::FrameRateState(1000), 1);
  EXPECT_EQ(ZQ::HGENS::FrameRateState(-5), -1);
}

// The engine allows five frames, so an empty frame list shows that the loop was never entered.
TEST(ShellMain, FailedInitSkipsTheLoopButShutsDown) {
  AppSettings app;
  app.initResult = false;
  ShellRun run(Frames(5), app);
  EXPECT_EQ(run.Main(), 0);
  EXPECT_TRUE(run.seen().initRan);
  EXPECT_TRUE(run.seen().frames.empty());
  EXPECT_TRUE(run.seen().shutdownRan);
  EXPECT_TRUE(run.seen().destroyed);
}

TEST(ShellMain, NullApplicationEndsCleanly) {
  RunOptions options = Frames(5);
  options.createApplication = false;
  ShellRun run(options);
  EXPECT_EQ(run.Main(), 0);
  EXPECT_EQ(run.factoryCalls(), 0);
}

TEST(ShellMain, SecondInstanceEndsWithoutABoxSayingSoOnStandardError) {
  ShellRun run(Frames(1));
  // The name must match the one the shell locks under, or the two would not collide.
  platform::SingleInstanceLock other;
  ASSERT_TRUE(other.acquire("TrovellaTest"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Main(), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.factoryCalls(), 0);
  EXPECT_TRUE(run.recorded("MessageBox").empty());
  EXPECT_EQ(err, "Another instance of TrovellaTest is running\n");
}

TEST(ShellMain, RefusesADesktopOtherThan16Or32Bits) {
  RunOptions options = Frames(1);
  // The last number is the colour depth, here 8 bits; the refusal comes before an application is
  // made and still returns 0.
  options.desktop = "1920x1080x8";
  ShellRun run(options);
  EXPECT_EQ(run.Main(), 0);
  EXPECT_EQ(run.factoryCalls(), 0);
  const auto boxes = run.recorded("MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Please change color depth to 16 or 32 bit"), std::string::npos);
  EXPECT_NE(boxes[0].find("style=0x1030"), std::string::npos);
}

TEST(ShellMain, LockIsGivenBackWithTheApplication) {
  ShellRun run(Frames(2));
  // The application goes after the engine shut down, so only standard error
  // still takes the line.
  testing::internal::CaptureStderr();
  run.Main();
  const std::string err = testing::internal::GetCapturedStderr();
  const size_t first = err.find("mutext rel");
  EXPECT_NE(first, std::string::npos);
  // Searching on from one past the first hit shows that the line was written exactly once.
  EXPECT_EQ(err.find("mutext rel", first + 1), std::string::npos);
  platform::SingleInstanceLock after;
  EXPECT_TRUE(after.acquire("TrovellaTest"));
}

TEST(ShellMain, UpdateGivingFalseStopsTheLoopInThatFrame) {
  AppSettings app;
  // Lower than the engine's limit of ten, so it is Update's false that ends the loop.
  app.stopAtFrame = 3;
  ShellRun run(Frames(10), app);
  run.Main();
  ASSERT_EQ(run.seen().frames.size(), 3u);
  EXPECT_EQ(run.seen().frames.back().frame, 3);
  EXPECT_TRUE(run.seen().shutdownRan);
}

TEST(ShellMain, AFixedSeedSeedsTheCLibraryGenerator) {
  RunOptions options = Frames(1);
  options.engine.seed = 4321;
  ShellRun first(options);
  first.Main();
  // The reference is drawn after the run because both use the same process-wide generator. They
  // agree as long as start-up takes no number between seeding and the fixture's draw.
  std::srand(4321);
  const int expected = std::rand();
  EXPECT_EQ(first.seen().firstRand, expected);
}

// The value with 7 in the fourth byte is refused, while 9 or 0 there passes. The three-byte value
// passes although it ends in 7, having no fourth byte.
TEST(SystemCheck, InstalledVersionRule) {
  const uint8_t nine[] = {4, 0, 9, 9, 0};
  const uint8_t seven[] = {4, 0, 9, 7};
  const uint8_t zero[] = {4, 0, 9, 0};
  const uint8_t shortValue[] = {4, 0, 7};
  EXPECT_FALSE(ZQ::HGENS::IsInstalledVersionRefused(nine, sizeof nine));
  EXPECT_TRUE(ZQ::HGENS::IsInstalledVersionRefused(seven, sizeof seven));
  EXPECT_FALSE(ZQ::HGENS::IsInstalledVersionRefused(zero, sizeof zero));
  EXPECT_FALSE(ZQ::HGENS::IsInstalledVersionRefused(shortValue, sizeof shortValue));
}

}  // namespace
