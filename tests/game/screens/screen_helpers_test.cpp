// The screens' small shared helpers: the number text of stage keys, the
// floor plans' test for time left, and the one-shot screen sound.
#include "game/screens/screen_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;

TEST(StageKeyText, WritesNumbersAsAStreamWritesFloats) {
  const struct {
    float chapter, level;
    const char* key;
  } cases[] = {
      {3.0f, 2.0f, "Stage3_2"},  {10.0f, 5.0f, "Stage10_5"}, {1.0f, 0.0f, "Stage1_0"},
      {2.5f, 1.0f, "Stage2.5_1"}, {-1.0f, 3.0f, "Stage-1_3"}, {1e9f, 2.0f, "Stage1e+09_2"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeStageKey(c.chapter, c.level), c.key);
  EXPECT_EQ(NumberToKeyText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(StageKeyText, TheCurrentKeyComesFromChapterAndLevel) {
  GetGameData() = CGameData();
  GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 4.0f;
  GetCurrentPlayer().GetNumVar(PNV_LEVEL) = 3.0f;
  EXPECT_EQ(CurrentStageKey(), "Stage4_3");
  GetGameData() = CGameData();
}

TEST(TimeLeft, NeedsAWholeSecondOfBudgetLeft) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float budget, used;
    bool left;
  } cases[] = {
      {100.0f, 99.0f, true},    // 1.0 s left
      {100.0f, 99.6f, false},   // 0.4 s left
      {100.0f, 100.0f, false},  // on the budget
      {100.0f, 105.0f, false},  // 5 s over: over budget never counts as left
      {100.0f, 0.0f, true},     {0.0f, 0.0f, false}, {nan, 0.0f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasWholeSecondsLeft(c.budget, c.used), c.left) << c.budget << " " << c.used;
  }
}

class ScreenSoundTest : public ScreensTest {};

TEST_F(ScreenSoundTest, PlaysOnceAtTheEffectsVolume) {
  UseSounds({"14 floorplan open"});
  properties->SetInt("SoundVolume", 60);
  Manager();
  PlayScreenSound("14 floorplan open");
  HGENS::CGameSound::GetInstance()->Update(kStepMs);
  HGENS::CGameSound::GetInstance()->Update(kStepMs);
  const auto plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].volume, 60);
  EXPECT_FALSE(plays[0].loop);
}

}  // namespace
