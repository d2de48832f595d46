// The splash list: its records as read, and the screen showing them on the
// headless engine with pictures written into the data folder: hold times,
// missing pictures and lists, clicks that cut a picture short or are only
// consumed, the drawing centred in 800 x 600, and "starting" at the end.
#include "game/screens/splash_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/headless/recorder.h"
#include "tests/game/screens/screens_fixture.h"
#include "tools/writers/png_writer.h"

namespace {

using namespace screenstest;
using State = CSingleSpalshDrawable::EState;

struct SRead {
  const char* name;
  const char* file;
  std::vector<std::tuple<std::string, int, bool>> entries;
};

TEST(SplashList, ReadsRecordsUntilTheFirstTokenThatCannotBeRead) {
  const SRead cases[] = {
      {"Clamped",
       "a.png 9000 1\nb.png -5 0\nc.png +300 1\n",
       {{"a.png", 6000, true}, {"b.png", 1000, false}, {"c.png", 1300, true}}},
      {"NoFinalLineBreak",
       "a.png 100 1\nb.png 0 0",
       {{"a.png", 1100, true}, {"b.png", 1000, false}}},
      {"FlagTwo", "a.png 100 2\nb.png 100 0\n", {}},
      {"TimeNotANumber", "a.png 100 1\nb.png soon 0\nc.png 100 1\n", {{"a.png", 1100, true}}},
      {"CutShort", "a.png 100 1\nb.png 100\n", {{"a.png", 1100, true}}},
      {"TimeTooLarge", "a.png 99999999999 1\n", {}},
      {"WhiteSpace", "  a.png\t5000\n\n1  ", {{"a.png", 6000, true}}},
      {"Empty", "", {}},
  };
  for (const SRead& c : cases) {
    std::istringstream in(c.file);
    std::vector<std::tuple<std::string, int, bool>> read;
    for (const SSplashEntry& entry : ReadSplashList(in)) {
      read.emplace_back(entry.picture, entry.holdMs, entry.skippable);
    }
    EXPECT_EQ(read, c.entries) << c.name;
  }
}

class SplashScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    Register("SplashScreen", &CSplashScreen::Create);
    // The flow's answer: the next screen over the finished splash screen.
    UseStub("MainMenuScreen");
    OpenOnFinish("starting", "MainMenuScreen");
  }
  // A picture file of that size in the data folder.
  void Picture(const std::string& file, int width = 640, int height = 480) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFFFFFFFFu);
    ASSERT_TRUE(tools::SavePng(data.file(file), pixels.data(), width, height));
  }
  // The list "Splash/list.txt", opened as the game names it.
  void OpenList(const std::string& text) {
    ASSERT_TRUE(data.write("Splash/list.txt", text));
    Open("SplashScreen", "splash\\LIST.txt");
  }
  CSingleSpalshDrawable& Splash() { return *ScreenAs<CSplashScreen>("SplashScreen")->GetSplash(); }
  // Runs until every picture is done; per frame: the entry shown and its
  // state after the frame.
  std::vector<std::pair<size_t, int>> RunToTheEnd(const std::string& input = "", long limit = 200) {
    std::vector<std::pair<size_t, int>> states;
    Run(input, limit, [&](long) {
      if (Screen("SplashScreen")) {
        states.emplace_back(Splash().GetCurrentIndex(), Splash().GetState());
      }
    });
    return states;
  }
  // The milliseconds each entry was held, by entry.
  static std::map<size_t, float> Held(const std::vector<std::pair<size_t, int>>& states) {
    std::map<size_t, float> held;
    for (const auto& [index, state] : states) {
      if (state == State::Hold) held[index] += kStepMs;
    }
    return held;
  }
};

TEST_F(SplashScreenTest, EachPictureIsHeldItsClampedTimeAndStartingFollowsOnce) {
  Picture("a.png");
  Picture("b.png");
  // The last record ends without a line break.
  OpenList("a.png 9000 0\nb.png -5 1");
  ASSERT_EQ(Splash().GetEntries().size(), 2u);
  const auto states = RunToTheEnd();
  EXPECT_EQ(Held(states), (std::map<size_t, float>{{0, 6000.0f}, {1, 1000.0f}}));
  EXPECT_THAT(CommandsOnly(), ElementsAre("SplashScreen starting"));
  EXPECT_EQ(TopName(), "MainMenuScreen");
}

TEST_F(SplashScreenTest, APictureThatDoesNotLoadIsSkipped) {
  Picture("b.png");
  OpenList("missing.png 0 0\nb.png 0 0\n");
  EXPECT_EQ(Splash().GetCurrentIndex(), 1u);
  EXPECT_EQ(Splash().GetState(), State::FadeIn);
  const auto states = RunToTheEnd();
  EXPECT_EQ(Held(states), (std::map<size_t, float>{{1, 1000.0f}}));
}

TEST_F(SplashScreenTest, WithNothingToShowStartingComesAtTheFirstUpdate) {
  Picture("a.png");
  const char* const lists[] = {"", "missing.png 100 1\n", "a.png 100 2\n", nullptr};
  for (const char* list : lists) {
    Logs() = SLogs();
    if (list) {
      OpenList(list);
    } else {
      Open("SplashScreen", "no_such_list.txt");
    }
    const long f = LastFrame();
    Frames(4);
    EXPECT_THAT(Commands(), ElementsAre(At(f, 1) + " SplashScreen starting"))
        << (list ? list : "no file");
    Manager().DestroyAllScreens();
  }
}

TEST_F(SplashScreenTest, AClickCutsASkippablePictureShortAndIsConsumedOnAnother) {
  Picture("a.png");
  Picture("b.png");
  // a fades in over frames 1 to 9 (9 x 0.125 > 1) and is held from frame 9.
  OpenList("a.png 100 1\nb.png 5000 0\n");
  const auto states = RunToTheEnd(
      // Held a: the fade-out starts. Fading a: on to b at once.
      "11 button down 1\n12 button up 1\n13 button down 1\n14 button up 1\n"
      // Held b, which may not be cut short: nothing, and the click is gone.
      "30 button down 1\n",
      31);
  ASSERT_GE(states.size(), 31u);
  EXPECT_EQ(states[9 - 1], std::make_pair(size_t{0}, int{State::Hold}));
  EXPECT_EQ(states[10 - 1], std::make_pair(size_t{0}, int{State::Hold}));
  EXPECT_EQ(states[11 - 1], std::make_pair(size_t{0}, int{State::FadeOut}));
  EXPECT_EQ(states[12 - 1], std::make_pair(size_t{0}, int{State::FadeOut}));
  EXPECT_EQ(states[13 - 1], std::make_pair(size_t{1}, int{State::FadeIn}));
  EXPECT_EQ(states[30 - 1], std::make_pair(size_t{1}, int{State::Hold}));
  EXPECT_EQ(states[31 - 1], std::make_pair(size_t{1}, int{State::Hold}));
  EXPECT_FALSE(keyset->IsPressed(GK_LBUTTON)) << "consumed";
}

TEST_F(SplashScreenTest, ASkipInTheUpdateThatEndsTheFadeInIsLost) {
  Picture("a.png");
  OpenList("a.png 100 1\n");
  const auto states = RunToTheEnd("8 button down 1\n9 button up 1\n", 10);
  ASSERT_GE(states.size(), 10u);
  EXPECT_EQ(states[8 - 1], std::make_pair(size_t{0}, int{State::FadeOut})) << "a skip in the fade";
  Manager().DestroyAllScreens();

  OpenList("a.png 100 1\n");
  const auto lost = RunToTheEnd("9 button down 1\n", 10);
  ASSERT_GE(lost.size(), 10u);
  EXPECT_EQ(lost[8 - 1], std::make_pair(size_t{0}, int{State::FadeIn}));
  EXPECT_EQ(lost[9 - 1], std::make_pair(size_t{0}, int{State::Hold})) << "lost";
  EXPECT_EQ(lost[10 - 1], std::make_pair(size_t{0}, int{State::Hold}));
}

TEST_F(SplashScreenTest, PicturesAreDrawnGreyOnBlackCentredIn800By600InAnyMode) {
  properties->ScreenWidth = 1024;
  properties->ScreenHeight = 768;
  Picture("a.png", 640, 480);
  OpenList("a.png 100 0\n");
  const long f = LastFrame();
  Frames(4);
  const long frame = f + 4;
  const auto& recorder = engine::headless::Recorder::instance();
  size_t clears = 0;
  for (const auto& call : recorder.callsOf("Clear")) clears += call.frame == frame;
  EXPECT_EQ(clears, 1u);
  std::vector<hgeQuad> quads;
  for (const auto& call : recorder.callsOf("Quad")) {
    if (call.frame == frame) quads.push_back(call.quad);
  }
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].v[0].x, 80.0f);
  EXPECT_EQ(quads[0].v[0].y, 60.0f);
  EXPECT_EQ(quads[0].v[2].x, 720.0f);
  EXPECT_EQ(quads[0].v[2].y, 540.0f);
  // Half way through the fade-in: grey, opaque.
  EXPECT_EQ(quads[0].v[0].col, 0xFF7F7F7Fu);
}

}  // namespace
