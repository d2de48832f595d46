// The flashlight's start delay and its following the mouse, the developer
// cheat numbers, and the once-per-player tutorial step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/modes/mini/mini_fixture.h"

namespace minitest {
namespace {

using Point = TPoint<float>;

// One item that stays, so nothing but the tests ends the level.
class MiniLight : public MiniTest {
 protected:
  // The level starts here, so the tests count their frames from the beginning of the light's
  // delay. The fatal failure check is needed because an ASSERT in the base SetUp returns from that
  // function only.
  void SetUp() override {
    MiniTest::SetUp();
    if (HasFatalFailure()) return;
    Item("key", 100.0f, 100.0f, 1);
    StartLevel();
  }
  bool Lit() const { return Light()->IsVisible(); }
};

// Five steps of 500 ms make 2.5 s of darkness, and the sixth completes the 3 s. In that same frame
// the light is visible and already at the mouse.
TEST_F(MiniLight, StaysDarkAndStillForThreeSecondsThenComesOnAtTheMouseWithItsSwitch) {
  const Point start = Light()->GetPosition();
  for (int i = 1; i <= 5; ++i) {
    Mouse(100 * i, 50 * i, false);
    Step(500.0f);
    EXPECT_FALSE(Lit()) << i;
    EXPECT_EQ(Light()->GetPosition(), start) << "a dark light does not move";
  }
  Mouse(300, 200, false);
  Step(500.0f);
  EXPECT_TRUE(Lit());
  EXPECT_EQ(Light()->GetPosition(), Point(300.0f, 200.0f));
  Steps(10, 500.0f);
  // A list of one frame also proves that the ten lit frames after it do not repeat the sound.
  EXPECT_EQ(FramesOf(CFlashlight::kSwitchSound), std::vector<long>{6});
}

struct ClampCase {
  TPoint<int> mouse;
  Point light;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.mouse.x << "," << c.mouse.y; }

class MiniLightClamp : public MiniLight, public testing::WithParamInterface<ClampCase> {};

// The six steps use up the 3 s delay, since a dark light ignores the mouse. Each axis is limited
// on its own, x to 0..799 and y to 0..599, so (-50, 700) becomes (0, 599).
TEST_P(MiniLightClamp, ALitLightStaysAtTheNearestPointOfTheScreen) {
  Steps(6, 500.0f);
  ASSERT_TRUE(Lit());
  Mouse(GetParam().mouse.x, GetParam().mouse.y, false);
  Step(500.0f);
  EXPECT_EQ(Light()->GetPosition(), GetParam().light);
}

// (800, 600) is the first point past the far corner and moves in by one; (0, 599) lies on the edge
// and stays as it is.
INSTANTIATE_TEST_SUITE_P(Mouse, MiniLightClamp,
                         testing::Values(ClampCase{{400, 300}, {400.0f, 300.0f}},
                                         ClampCase{{-50, 700}, {0.0f, 599.0f}},
                                         ClampCase{{900, -5}, {799.0f, 0.0f}},
                                         ClampCase{{800, 600}, {799.0f, 599.0f}},
                                         ClampCase{{0, 599}, {0.0f, 599.0f}}));

// The cheat sets the remaining delay to 0 and toggles the light. With no delay left to run out,
// the switch sound does not follow at 3 s, and a second cheat leaves the light dark for the rest
// of the level.
TEST_F(MiniLight, CheatTwoSwitchesTheLightAtOnceAndSilencesItsSwitch) {
  Mouse(250, 150, false);
  Step(500.0f);
  // The number only waits here; the field takes it in its next step.
  PendCheat(CMiniGameField::kCheatLight);
  Step(500.0f);
  EXPECT_TRUE(Lit()) << "on in the dark phase";
  EXPECT_EQ(Light()->GetPosition(), Point(250.0f, 150.0f));
  EXPECT_EQ(field->GetFlashlight()->GetDelay(), 0.0f);
  Steps(10, 500.0f);
  EXPECT_TRUE(Lit());

  PendCheat(CMiniGameField::kCheatLight);
  Step(500.0f);
  EXPECT_FALSE(Lit());
  // Moved away so that a light still following the mouse in the dark would be noticed.
  Mouse(600, 400, false);
  Steps(10, 500.0f);
  EXPECT_FALSE(Lit()) << "off for good";
  EXPECT_EQ(Light()->GetPosition(), Point(250.0f, 150.0f));
  EXPECT_EQ(CountSound(CFlashlight::kSwitchSound), 0u);
  EXPECT_FALSE(field->IsWon());
}

TEST_F(MiniLight, CheatOneWinsAtOnce) {
  PendCheat(CMiniGameField::kCheatWin);
  Step(250.0f);
  EXPECT_TRUE(field->IsWon());
  // -1 means that no number is pending: the field has used it up.
  EXPECT_EQ(GetCheat()->TakePendingNumber(), -1);
  // The cheat wins without clearing the list, unlike a win by dragging, which needs the last item
  // gone.
  EXPECT_FALSE(field->GetItems().empty());
}

class MiniOtherCheat : public MiniLight, public testing::WithParamInterface<int> {};

TEST_P(MiniOtherCheat, IsTakenAndDoesNothing) {
  PendCheat(GetParam());
  Step(250.0f);
  EXPECT_EQ(GetCheat()->TakePendingNumber(), -1) << "consumed";
  EXPECT_FALSE(field->IsWon());
  EXPECT_FALSE(field->IsLost());
  EXPECT_FALSE(Lit());
  // The delay of 3000 ms less the one step of 250, so the light's clock ran on as usual.
  EXPECT_EQ(field->GetFlashlight()->GetDelay(), 2750.0f);
}

// Numbers other than those of the light and win cheats; 0 counts as a pending number too, as only
// -1 stands for none.
INSTANTIATE_TEST_SUITE_P(Numbers, MiniOtherCheat, testing::Values(0, 3, 9));

// Unlike MiniLight it leaves StartLevel to the tests, which first prepare the player, the queue or
// the registered screens.
class MiniTutorial : public MiniTest {
 protected:
  void SetUp() override {
    MiniTest::SetUp();
    if (HasFatalFailure()) return;
    // Turns the tutorials on for the player; at 0 the step stays silent.
    GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
    Item("key", 100.0f, 100.0f, 1);
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> keys;
    for (const CTutorialMessage& message : g_TutorialQueue) keys.push_back(message.key);
    return keys;
  }
};

// The light comes on in the sixth step and the message follows in the seventh, so the two checks
// of the queue lie one frame apart.
TEST_F(MiniTutorial,
       OnceTheLightIsOnTheWelcomeIsQueuedBehindTheOthersAndItsScreenOpensOverTheField) {
  // A message already waiting shows that the field appends its own and opens the screen even
  // though it is not first in line.
  QueueTutorialMessage("sort_welcome_1", true, TPoint<int>(5, 5));
  StartLevel();
  Steps(6, 500.0f);
  ASSERT_TRUE(Light()->IsVisible());
  EXPECT_EQ(Queued(), std::vector<std::string>{"sort_welcome_1"}) << "not before the light";
  EXPECT_TRUE(TutorialStub::openings.empty());

  Step(500.0f);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"sort_welcome_1", CMiniGameField::kTutorialKey}));
  const CTutorialMessage& message = g_TutorialQueue.back();
  EXPECT_EQ(message.arrow, "");
  EXPECT_TRUE(message.points.empty());
  ASSERT_EQ(TutorialStub::openings.size(), 1u);
  EXPECT_EQ(TutorialStub::openings[0].layout, CMiniGameField::kTutorialLayout);
  EXPECT_EQ(TutorialStub::openings[0].scene, scene.Get());
  EXPECT_EQ(manager->GetTopScreen()->GetName(), CMiniGameField::kTutorialScreen);

  // The stand-in records nothing as shown; the field still asks only once.
  Steps(10, 500.0f);
  EXPECT_EQ(g_TutorialQueue.size(), 2u);
  EXPECT_EQ(TutorialStub::openings.size(), 1u);
}

// Players for whom the step never shows.
struct SilentCase {
  const char* name;
  float tutorials;  // numeric variable 5
  bool shown;       // the key is in the player's list of shown tutorials
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class MiniSilentTutorial : public MiniTutorial, public testing::WithParamInterface<SilentCase> {};

TEST_P(MiniSilentTutorial, NeitherQueuesNorOpens) {
  // Replaces the 1 set by the base SetUp, and does so before the level starts.
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = GetParam().tutorials;
  if (GetParam().shown) GetCurrentPlayer().shownTutorials.push_back(CMiniGameField::kTutorialKey);
  StartLevel();
  Steps(20, 500.0f);
  // Ten seconds have passed and the light is on, so the silence checked next comes from the
  // player's record and not from the dark phase.
  ASSERT_TRUE(Light()->IsVisible());
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_TRUE(TutorialStub::openings.empty());
}

INSTANTIATE_TEST_SUITE_P(Players, MiniSilentTutorial,
                         testing::Values(SilentCase{"TutorialsOff", 0.0f, false},
                                         SilentCase{"AlreadyShown", 1.0f, true}),
                         [](const testing::TestParamInfo<SilentCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(MiniTutorial, WithoutATutorialScreenTheMessageIsQueuedOnce) {
  manager->RegisterScreen(CMiniGameField::kTutorialScreen, {});
  StartLevel();
  Steps(30, 500.0f);
  EXPECT_EQ(Queued(), std::vector<std::string>{CMiniGameField::kTutorialKey});
  EXPECT_TRUE(TutorialStub::openings.empty());
}

}  // namespace
}  // namespace minitest
