// The cheat mode: the code word typed through the game manager's
// char-input event, digits while it is on, and the arrow keys' time scale
// on a framework application running a screen that records its steps.
#include "game/core/flow/cheat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/services/accessors.h"
#include "framework/shell/application.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/framework/null_screen.h"

namespace {

using ZQ::THolder;

constexpr char16_t kWord[] = u"plonkravestumbejoxy";

// Sums the steps the game manager gives it.
class StepScreen : public testsupport::NullScreen {
 public:
  bool Update(const float& dt) override {
    steps.push_back(dt);
    return true;
  }
  static inline std::vector<float> steps;
};

// The framework's application with the game manager, as its Init leaves it.
class FrameApp : public ZQ::HGENS::CApplication {
 public:
  FrameApp() : ZQ::HGENS::CApplication(nullptr) { m_gameManager = ZQ::HGENS::GetGameManager(); }
};

class CheatTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    cheat.Reset();
    manager = ZQ::HGENS::GetGameManager();
    ZQ::AddDelegate(manager->GetCharInputEvent(), CCheatClass::MakeCharDelegate(&cheat));
    keys = ZQ::HGENS::GetKeyset();
    std::fill(std::begin(keys->Pressed), std::end(keys->Pressed), 0);
  }
  void TearDown() override {
    if (manager) {
      ZQ::RemoveDelegate(manager->GetCharInputEvent(), CCheatClass::MakeCharDelegate(&cheat));
      EXPECT_TRUE(manager->GetCharInputEvent().Empty());
      manager->Shutdown();
    }
    StepScreen::steps.clear();
    DataFolderTest::TearDown();
  }

  void Type(std::u16string_view text) {
    for (const char16_t unit : text) manager->FireCharInput(unit);
  }

  // A running screen to take the frames' steps.
  void StartScreen() {
    manager->RegisterScreen("steps", [] { return THolder<ZQ::IScreen>(new StepScreen()); });
    manager->CreateScreen("steps", "", {}, nullptr);
  }

  // One frame with `key` held down; the step the screen got.
  float Frame(ZQ::HGENS::CApplication& app, float ms, int key = GK_NONE) {
    if (key != GK_NONE) keys->Pressed[key] = 1;
    StepScreen::steps.clear();
    EXPECT_TRUE(cheat.RunFrame(app, ms));
    return StepScreen::steps.empty() ? NAN : StepScreen::steps.back();
  }

  CCheatClass cheat;
  THolder<ZQ::IGameManager> manager;
  THolder<ZQ::CKeyset> keys;
};

TEST_F(CheatTest, TheCodeWordTogglesTheModeAndItsLettersAreLogged) {
  Type(kWord);
  EXPECT_TRUE(cheat.IsActive());
  EXPECT_EQ(cheat.GetMatchPosition(), 0);
  const std::vector<std::string> lines = NewLogLines();
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines.front(), "p");
  EXPECT_EQ(lines.back(), "y");
  Type(kWord);
  EXPECT_FALSE(cheat.IsActive());
}

TEST_F(CheatTest, AWrongLetterRestartsTheWordWithoutCountingAsItsStart) {
  // The second "p" breaks the match and is not taken as a new first letter.
  Type(u"pplonkravestumbejoxy");
  EXPECT_FALSE(cheat.IsActive());
  Type(u"plonkXplonkravestumbejoxy");
  EXPECT_TRUE(cheat.IsActive());
}

TEST_F(CheatTest, DigitsArePendingOnlyWhileActiveAndKeepAMatch) {
  Type(u"7");
  EXPECT_EQ(cheat.TakePendingNumber(), -1);
  Type(kWord);
  Type(u"3");
  EXPECT_EQ(cheat.TakePendingNumber(), 3);
  EXPECT_EQ(cheat.TakePendingNumber(), -1);  // taken once

  // A digit in the middle of the word (switching it off) keeps the match.
  Type(u"plonk9ravestumbejoxy");
  EXPECT_FALSE(cheat.IsActive());
  EXPECT_EQ(cheat.TakePendingNumber(), 9);
  // The last digit typed wins; leaving the mode keeps it pending.
  Type(kWord);
  Type(u"12");
  Type(kWord);
  EXPECT_EQ(cheat.TakePendingNumber(), 2);
}

TEST_F(CheatTest, UpDownAndLeftStepTheTimeScaleWithinItsLimits) {
  StartScreen();
  FrameApp app;
  // Inactive: the keys do nothing and stay pressed.
  EXPECT_FLOAT_EQ(Frame(app, 20.0f, GK_UP), 20.0f);
  EXPECT_FLOAT_EQ(Frame(app, 20.0f, GK_RIGHT), 20.0f);
  EXPECT_FLOAT_EQ(app.GetTimeScale(), 1.0f);
  EXPECT_TRUE(keys->IsPressed(GK_UP));
  keys->Pressed[GK_UP] = keys->Pressed[GK_RIGHT] = 0;

  Type(kWord);
  const float up[] = {10.0f, 100.0f, 1000.0f, 1000.0f};
  for (const float scale : up) {
    Frame(app, 20.0f, GK_UP);
    EXPECT_FLOAT_EQ(app.GetTimeScale(), scale);
    EXPECT_FALSE(keys->IsPressed(GK_UP));  // one step per press
  }
  EXPECT_FLOAT_EQ(Frame(app, 20.0f), 20000.0f);

  Frame(app, 20.0f, GK_LEFT);
  EXPECT_FLOAT_EQ(app.GetTimeScale(), 1.0f);
  const float down[] = {0.1f, 0.01f, 0.001f, 0.001f};
  for (const float scale : down) {
    Frame(app, 20.0f, GK_DOWN);
    EXPECT_FLOAT_EQ(app.GetTimeScale(), scale);
  }
}

TEST_F(CheatTest, HoldingRightRunsEachFrameAtFiveSecondsAndKeepsTheScale) {
  StartScreen();
  FrameApp app;
  Type(kWord);
  app.SetTimeScale(10.0f);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_NEAR(Frame(app, 1000.0f / 60.0f, GK_RIGHT), 5000.0f, 0.01f);
    EXPECT_FLOAT_EQ(app.GetTimeScale(), 10.0f);
    EXPECT_TRUE(keys->IsPressed(GK_RIGHT));  // held, not consumed
  }
  // A frame without time runs as usual: no division by 0.
  EXPECT_EQ(Frame(app, 0.0f, GK_RIGHT), 0.0f);
  EXPECT_FLOAT_EQ(Frame(app, -5.0f, GK_RIGHT), -50.0f);
  EXPECT_FLOAT_EQ(app.GetTimeScale(), 10.0f);
}

TEST_F(CheatTest, TheGameHasOneCheatMode) {
  EXPECT_EQ(GetCheat(), GetCheat());
  EXPECT_FALSE(GetCheat()->IsActive());
}

}  // namespace
