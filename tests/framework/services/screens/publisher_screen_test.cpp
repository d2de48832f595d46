// The publisher screen and its splash drawable on the headless engine, with
// splash pictures written into a data folder: the order and extensions of
// the pictures, the display times of the parameter, the fades, the drawing
// and the end with "starting"; and the string splitter.
#include "framework/services/screens/publisher_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/animation/scene_impl.h"
#include "framework/services/game_manager.h"
#include "tests/framework/services/screens/screen_fixture.h"

namespace {

using namespace ZQ;
using HGENS::CPublisherScreen;
using HGENS::CSpalshDrawable;
using Pieces = std::vector<std::string>;
using screentest::DataFolder;

// Writes splash pictures into a data folder, opens the publisher screen on them and steps its
// splash drawable through fade-in, hold and fade-out. Pictures must be written before Open, which
// creates and activates the screen and returns its drawable. Some tests advance the drawable alone
// to measure times and brightness; others update or render the whole screen to see the "starting"
// command and the draw calls. A separate table checks the string splitter.
class PublisherScreen : public ::testing::Test {
 protected:
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the manager shuts down while the engine
    // still exists.
    manager->Shutdown();
    manager.Reset();
  }

  // The drawable of a new screen made through the manager with `parameter`.
  CSpalshDrawable& Open(const char* parameter) {
    manager->RegisterScreen("PublisherScreen", &CPublisherScreen::Create);
    manager->CreateScreen("PublisherScreen", "none.layout", {}, parameter);
    screen = manager->GetTopScreen();
    screen->Activate();
    // The reference belongs to the screen, which the fixture's holder keeps alive for the rest of
    // the test.
    return *static_cast<CPublisherScreen*>(screen.Get())->GetSplash();
  }
  // The time each picture spends held, in the order shown.
  static std::vector<std::pair<std::string, float>> HoldTimes(CSpalshDrawable& splash, float dt) {
    std::vector<std::pair<std::string, float>> held;
    // Ends when the last picture has faded to black; the 10000 steps are a limit in case that
    // state never comes.
    for (int i = 0; i < 10000 && !(splash.IsPastLastName() && splash.GetBrightness() == 0.0f &&
                                   splash.GetState() == CSpalshDrawable::FadeOut);
         ++i) {
      if (splash.GetState() == CSpalshDrawable::Hold) {
        // A new entry starts when the name changes; otherwise the step is added to the last one,
        // so a 3000 ms hold at 100 ms a step adds up from 30 steps.
        if (held.empty() || held.back().first != splash.GetCurrentName()) {
          held.emplace_back(splash.GetCurrentName(), 0.0f);
        }
        held.back().second += dt;
      }
      splash.Advance(dt);
    }
    return held;
  }

  // Members are built in this order and destroyed in reverse: the folder exists before the engine
  // starts and outlasts it, and the manager is fetched with the engine already running.
  DataFolder data;
  testsupport::HeadlessEngine engine;
  THolder<IGameManager> manager = HGENS::GetGameManager();
  THolder<IScreen> screen;
};

TEST_F(PublisherScreen, ThePicturesThatExistAreHeldForTheTimesOfTheirNumbers) {
  // The numbers have gaps and the extensions differ, so the search must go on past missing files:
  // 4 to 8 are absent and 9 is still shown.
  data.Picture("splash_1.png", 4, 4);
  data.Picture("splash_3.bmp", 4, 4);
  data.Picture("splash_9.jpeg", 4, 4);
  // Number 2 has no file: its 500 is skipped with it; 9 gets the default.
  CSpalshDrawable& splash = Open("3000,500, 700");
  using Held = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(HoldTimes(splash, 100.0f),
            (Held{{"splash_1", 3000.0f}, {"splash_3", 700.0f}, {"splash_9", 2000.0f}}));
}

TEST_F(PublisherScreen, AJpgIsPreferredAndEachPictureRisesOutOfBlackWithAlphaOne) {
  data.Picture("splash_1.png", 8, 8);
  // The two files differ in size, so the width of 6 below tells that the jpg was loaded and not
  // the png.
  data.Picture("splash_1.jpg", 6, 2);
  CSpalshDrawable& splash = Open(nullptr);
  ASSERT_NE(splash.GetSprite(), nullptr);
  EXPECT_FLOAT_EQ(splash.GetSprite()->GetWidth(), 6.0f);
  EXPECT_EQ(splash.GetState(), CSpalshDrawable::FadeIn);
  EXPECT_EQ(splash.GetColor(), hgeColor(0.0f, 0.0f, 0.0f, 1.0f));
  // Half the brightness after 500 ms means that a full fade lasts 1000 ms.
  splash.Advance(500.0f);
  EXPECT_FLOAT_EQ(splash.GetBrightness(), 0.5f);
  EXPECT_FLOAT_EQ(splash.GetColor().b, 0.5f);
  EXPECT_FLOAT_EQ(splash.GetColor().a, 1.0f);
  EXPECT_EQ(splash.GetSprite()->GetColor(0), hgeColorRGB::GetHWColor(splash.GetColor()));
  // This makes 1100 ms in all, past the end of the fade: the brightness stops at 1 and the hold
  // begins.
  splash.Advance(600.0f);
  EXPECT_EQ(splash.GetState(), CSpalshDrawable::Hold);
  EXPECT_FLOAT_EQ(splash.GetBrightness(), 1.0f);
  EXPECT_FLOAT_EQ(splash.GetDisplayTime(), 2000.0f) << "no parameter: the default";
}

TEST_F(PublisherScreen, TheScreenIssuesStartingOnceAfterTheLastFadeAndEndsWithIt) {
  data.Picture("splash_2.png", 4, 4);
  CSpalshDrawable& splash = Open("");
  int commands = 0;
  struct Counter {
    int* count;
    void Call(THolder<IScreen> s) { *count += s->GetExitCommand() == "starting" ? 1 : 0; }
  } counter{&commands};
  AddDelegate(manager->GetScreenCommandEvent(), CreateDelegate(&counter, &Counter::Call));
  bool finished = false;
  // At most 200 updates of 50 ms, or 10 seconds, so a screen that never ends fails the assertion
  // below.
  for (int i = 0; i < 200 && !finished; ++i) finished = !screen->Update(50.0f);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(splash.IsPastLastName());
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(screen->GetExitCommand(), "starting");
  // The event holds a delegate to the local counter, so it is cleared before the counter goes out
  // of scope.
  manager->GetScreenCommandEvent().Clear();
}

TEST_F(PublisherScreen, WithoutAnyPictureStartingIsIssuedAtTheFirstUpdate) {
  CSpalshDrawable& splash = Open("1000");
  EXPECT_EQ(splash.GetSprite(), nullptr);
  // Still true: the command is issued in this update, but the screen has not ended yet.
  EXPECT_TRUE(screen->Update(16.0f));
  EXPECT_EQ(screen->GetExitCommand(), "starting");
}

TEST_F(PublisherScreen, ThePictureIsDrawnCentredIn800By600OverAClearedScreen) {
  data.Picture("splash_1.png", 200, 100);
  Open(nullptr);
  engine.hge()->Gfx_BeginScene(0);
  // Drops what was recorded while the scene was opened, so the first call left is the first one
  // Render makes.
  engine.recorder().clear();
  screen->Render();
  engine.hge()->Gfx_EndScene();
  const auto& calls = engine.recorder().calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, "Clear");
  const auto quads = engine.recorder().callsOf("Quad");
  ASSERT_EQ(quads.size(), 1u);
  // Centred means (800 - 200) / 2 = 300 across and (600 - 100) / 2 = 250 down for the top left
  // corner.
  EXPECT_FLOAT_EQ(quads[0].quad.v[0].x, 300.0f);
  EXPECT_FLOAT_EQ(quads[0].quad.v[0].y, 250.0f);
}

TEST(SplitString, PiecesBetweenSeparatorsWithTheRestLast) {
  struct Case {
    std::string text, separator;
    // The number of pieces to cut off before the rest is added whole: 1 turns "a,b,c" into "a" and
    // "b,c", -1 sets no limit, and 0 gives no pieces at all, not even the rest.
    int maximum;
    Pieces pieces;
  };
  const Case cases[] = {
      {"3000,500", ",", -1, {"3000", "500"}},
      {"a,,b", ",", -1, {"a", "", "b"}},
      {"", ",", -1, {""}},
      {"a,", ",", -1, {"a", ""}},
      {"a,b,c", ",", 1, {"a", "b,c"}},
      {"a,b", ",", 0, {}},
      {"a--b--c", "--", -1, {"a", "b", "c"}},
      {"abc", "", -1, {"abc"}},  // an empty separator splits nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HGENS::SplitString(c.text, c.separator, c.maximum), c.pieces)
        << '"' << c.text << "\" by \"" << c.separator << "\" max " << c.maximum;
  }
}

}  // namespace
