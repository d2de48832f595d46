// The shared helpers: number and time texts, 8-bit and wide text, stage
// keys, motion toward a target, the registry's smiles with a scripted random
// source, fitting an animation, the time counter and the tutorial test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/services/resources/resource.h"
#include "game/core/data/game_data.h"
#include "game/core/game_random.h"
#include "game/core/profiles.h"
#include "game/core/time_value_statistic.h"
#include "game/core/utilities.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/framework/services/screens/screen_fixture.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;

// Feeds the helpers fixed inputs and compares the results with exact texts, values and states.
// Plain helpers need no setup and mostly run from tables of cases; those that look into the
// registry, scale an animation or show text run on a fixture that builds a headless engine first.
// Random picks are made repeatable by declaring a scripted source in the test: while it lives, the
// picks use its values in order. The tutorial test changes global game data, so it resets that
// data on both sides of its checks.
TEST(Utilities, TextsOfNumbersTimesAndKeys) {
  // Rounding goes to the nearest whole number, and a half goes to its even neighbour: 2.5 gives 2
  // but 3.5 gives 4. Adding 0.5 and truncating would turn 2.5 into 3.
  const struct {
    float value;
    std::u16string text;
  } floats[] = {{0, u"0"}, {5, u"5"}, {12.6f, u"13"}, {2.5f, u"2"}, {3.5f, u"4"}, {-7.7f, u"-8"}};
  for (const auto& c : floats) {
    // Starts with other text, so a helper that appended to its output or left it alone would fail.
    std::u16string text = u"old";
    FloatToWString(text, c.value);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
  }

  // Minutes are not wrapped into hours: 3725 = 62 * 60 + 5 reads 62:05.
  const struct {
    int seconds;
    std::u16string text;
  } times[] = {{0, u"00:00"},  {59, u"00:59"},  {60, u"01:00"},
               {65, u"01:05"}, {600, u"10:00"}, {3725, u"62:05"}};
  for (const auto& c : times) {
    EXPECT_EQ(SecondsToWString(c.seconds), c.text) << c.seconds;
    std::u16string text = u"old";
    SecondsToText(text, c.seconds);
    EXPECT_EQ(text, c.text);
  }

  // The result is what stands between "Stage" and the underscore, or the end of the key without
  // one. A key shorter than the prefix gives an empty text.
  const struct {
    std::string key, chapter;
  } keys[] = {{"Stage3_2", "3"}, {"Stage12_1", "12"}, {"Stage10_4", "10"},
              {"Stage7", "7"},   {"Stage", ""},       {"Stag", ""},
              {"", ""}};
  for (const auto& c : keys) EXPECT_EQ(StageKeyToText(c.key), c.chapter) << c.key;

  // The smallest power of two not below n, and 1 for zero and negatives. Above 1 << 30 an int has
  // no larger power, so the result stays there.
  const struct {
    int n, power;
  } powers[] = {{1, 1},       {3, 4}, {512, 512}, {640, 1024},
                {1024, 1024}, {0, 1}, {-5, 1},    {(1 << 30) + 1, 1 << 30}};
  for (const auto& c : powers) EXPECT_EQ(NextPowerOfTwo(c.n), c.power) << c.n;

  // The part to erase is the first argument, the text the second. A single occurrence goes, even
  // when the part is repeated.
  EXPECT_EQ(EraseFirst("ab", "xabab"), "xab");
  EXPECT_EQ(EraseFirst("q", "xabab"), "xabab");
}

TEST(Utilities, TrimSpacesTouchesOnlyBlanks) {
  // The text is trimmed in place and the result tells whether it changed. Tabs and inner spaces
  // stay; a text of blanks alone becomes empty and counts as changed, an empty one does not.
  const struct {
    std::u16string in, out;
    bool changed;
  } cases[] = {
      {u"  Anna  ", u"Anna", true},  {u"Anna", u"Anna", false},   {u"   ", u"", true},
      {u"\tAnna", u"\tAnna", false}, {u"An na ", u"An na", true}, {u"", u"", false},
  };
  for (auto c : cases) {
    std::u16string text = c.in;
    EXPECT_EQ(TrimSpaces(text), c.changed);
    EXPECT_EQ(text, c.out);
  }
}

TEST(Utilities, NarrowAndWideAreLatin1) {
  EXPECT_EQ(NarrowToWide("Zo\xEB"), u"Zo\u00eb");
  EXPECT_EQ(WideToNarrow(u"Zo\u00eb"), "Zo\xEB");
  EXPECT_EQ(WideToNarrow(u"birds"), "birds");
  // The conversion is all or nothing: the last unit is 0x20AC, so the letters that would have
  // fitted are dropped too.
  EXPECT_EQ(WideToNarrow(u"caf\u00e9 \u20ac"), "") << "a unit above 0xFF";
  // A text over the limit is refused whole, not cut to 255 bytes.
  EXPECT_EQ(WideToNarrow(std::u16string(255, u'a')), std::string(255, 'a'));
  EXPECT_EQ(WideToNarrow(std::u16string(256, u'a')), "") << "more than 255 bytes";
  EXPECT_EQ(WideToNarrow(u""), "");
}

TEST(Utilities, MovesReachTheTargetWithoutPassingIt) {
  float value = 0;
  const bool expectedDone[] = {false, false, false, true};
  const float expectedValue[] = {0.3f, 0.6f, 0.9f, 1.0f};
  // The fourth step would reach 1.2; it stops at 1.0 and is the first to return true.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(MoveTowards(value, 1.0f, 0.3f), expectedDone[i]) << i;
    EXPECT_FLOAT_EQ(value, expectedValue[i]) << i;
  }
  EXPECT_TRUE(MoveTowards(value, 1.0f, 0.3f)) << "stays at its target";
  EXPECT_EQ(value, 1.0f);
  float down = 1.0f;
  // The step is a positive size and the direction comes from the target: 1.0 - 2.0 would pass 0.5,
  // so the value lands on it.
  EXPECT_TRUE(MoveTowards(down, 0.5f, 2.0f));
  EXPECT_EQ(down, 0.5f);

  CPointF point(0, 0);
  // One call moves along one axis only, y before x, and returns true once both coordinates match
  // the target.
  EXPECT_FALSE(MoveTowardsPoint(point, CPointF(1, 1), 1.0f));
  EXPECT_EQ(point, CPointF(0, 1)) << "vertically first";
  EXPECT_TRUE(MoveTowardsPoint(point, CPointF(1, 1), 1.0f));
  EXPECT_EQ(point, CPointF(1, 1));
}

class UtilitiesOnEngine : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the engine is there before the
  // registry and outlasts it.
  testsupport::HeadlessEngine engine_;
  // The registry exists before the test's own source, which gives it back
  // the lookup when it goes.
  THolder<HGENS::CResource> registry_ = HGENS::CResource::GetInstance();
  animtest::FakeDataSource source_;
};

TEST_F(UtilitiesOnEngine, SmilePickedByTheRandomSourceAmongThoseThatExist) {
  EXPECT_EQ(PickRandomSmile(), "") << "none exists";
  for (int i = 0; i < 5; ++i) {
    source_.Add("interface", THolder<IAnimationData>(
                                 new animtest::FakeAnimationData("smile_" + std::to_string(i))));
  }
  EXPECT_TRUE(ResourceExists("interface.smile_4"));
  EXPECT_FALSE(ResourceExists("interface.smile_5"));
  EXPECT_FALSE(ResourceExists(nullptr));

  // Five smiles exist, so 7 becomes 2 and -1 wraps to -1 + 5 = 4 instead of giving a negative
  // number.
  CScriptedGameRandom random{3, 7, -1};
  EXPECT_EQ(PickRandomSmile(), "interface.smile_3");
  EXPECT_EQ(PickRandomSmile(), "interface.smile_2") << "7 % 5";
  EXPECT_EQ(PickRandomSmile(), "interface.smile_4") << "kept in range";
  EXPECT_EQ(random.Taken(), 3) << "one value a pick";
}

TEST_F(UtilitiesOnEngine, ScaleToFitShrinksOnlyWhatIsTooLarge) {
  // The longer side decides: 100 / 200 = 0.5 and 100 / 400 = 0.25. A rectangle already within 100
  // keeps its scale and is not enlarged.
  const struct {
    CRect rect;
    float scale;
  } cases[] = {
      {CRect{0, 0, 200, 100}, 0.5f}, {CRect{10, 10, 90, 70}, 1.0f}, {CRect{0, 0, 50, 400}, 0.25f}};
  for (const auto& c : cases) {
    THolder<animtest::FakeAnimationData> data(new animtest::FakeAnimationData("box"));
    data->AddPart("all", 0.0f, 100.0f);
    data->AddObject(THolder<IObjectData>(new animtest::FakeDrawableData("face")));
    const IAnimationPtr animation(data->CreateAnimation());
    ASSERT_TRUE(animation);
    auto* face = dynamic_cast<animtest::TestDrawable*>(animation->GetObject(0).Get());
    ASSERT_NE(face, nullptr);
    face->rect = c.rect;
    // Unequal starting scales show that fitting multiplies the present scale and keeps its
    // proportions: 2 and 3 become 1 and 1.5 at 0.5.
    animation->SetScale(2.0f, 3.0f);
    ScaleToFit(animation, 100.0f);
    EXPECT_FLOAT_EQ(animation->GetScale().x, 2.0f * c.scale) << c.rect.right;
    EXPECT_FLOAT_EQ(animation->GetScale().y, 3.0f * c.scale) << c.rect.right;
    animation->Discard();
  }

  THolder<animtest::FakeAnimationData> data(new animtest::FakeAnimationData("arrow"));
  const IAnimationPtr arrow(data->CreateAnimation());
  // The arrow is put at the second point and turned along the way from the first: dx = 0 and dy =
  // 20 give a quarter circle in radians.
  AimArrow(arrow, CPointF(10, 10), CPointF(10, 30));
  EXPECT_EQ(arrow->GetPosition(), CPointF(10, 30));
  EXPECT_FLOAT_EQ(arrow->GetAngle(), std::atan2(20.0f, 0.0f));
  arrow->Discard();
}

TEST_F(UtilitiesOnEngine, TimeCounterShowsMinutesAndSeconds) {
  const THolder<screentest::TextDrawable> text(new screentest::TextDrawable());
  const THolder<CTimeValueStatistic> counter(new CTimeValueStatistic());
  counter->SetFormat(u"%02d:%02d");
  counter->SetTextSprite(THolder<IBase>(static_cast<animtest::TestDrawable*>(text.Get())));
  counter->SetStart(125);
  counter->SetActive(true);
  EXPECT_EQ(text->text, u"02:05");
  // The counter is already active here, so the text is refreshed explicitly before it is read.
  counter->SetStart(3599);
  counter->RefreshText();
  EXPECT_EQ(text->text, u"59:59");
  counter->DestroyBody();
}

TEST_F(UtilitiesOnEngine, TutorialIsNewUntilTheCurrentPlayerSawIt) {
  GetGameData() = CGameData();
  GetCurrentPlayer().shownTutorials = {"sort_hint"};
  EXPECT_FALSE(IsNewTutorial("sort_hint"));
  EXPECT_TRUE(IsNewTutorial("sell_dnd"));
  // The data is global; without this reset the seen tutorial would stay for later tests.
  GetGameData() = CGameData();
}

TEST(GameRandom, ScriptedSourceServesEveryPickAndGivesWayWhenDone) {
  {
    CScriptedGameRandom outer{1};
    {
      // The newest source serves the picks while it lives. RandomBelow wraps a value into its
      // range, while Random_Int clamps it to bounds that both count: 100 becomes 10 and -3 becomes
      // 1.
      CScriptedGameRandom inner{9, 4, 100, -3};
      EXPECT_EQ(GameRand(), 9);
      EXPECT_EQ(RandomBelow(3), 1) << "4 % 3";
      EXPECT_EQ(Random_Int(1, 10), 10) << "kept inside the bounds";
      EXPECT_EQ(Random_Int(1, 10), 1);
      EXPECT_EQ(Random_Int(5, 5), 5);
      EXPECT_EQ(RandomBelow(0), 0) << "an empty range takes no value";
      EXPECT_EQ(inner.Left(), 0u);
      // A used-up source answers 0 and does not fall back on the outer one, whose 1 is still
      // unused below.
      EXPECT_EQ(GameRand(), 0) << "used up";
    }
    EXPECT_EQ(GameRand(), 1) << "the outer source is back";
  }
  ResetGameRandom();
  // No scripted source is alive now, so the values are unknown and only the range 0 to 6 can be
  // checked.
  for (int i = 0; i < 100; ++i) {
    const int value = RandomBelow(7);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 7);
  }
}

TEST(GameRandom, ShuffleSwapsEachPositionWithAPickBelowIt) {
  // i = 1 swaps with RandomBelow(2), i = 2 with RandomBelow(3), ...
  CScriptedGameRandom random{0, 1, 3};
  std::string letters = "abcd";
  RandomShuffle(letters.begin(), letters.end());
  // 1<->0: bacd; 2<->1: bcad; 3<->3: bcad.
  EXPECT_EQ(letters, "bcad");
  // Four letters take three picks, since the first position has nothing before it to swap with.
  EXPECT_EQ(random.Taken(), 3);
  std::string empty;
  RandomShuffle(empty.begin(), empty.end());
  EXPECT_EQ(random.Taken(), 3);
}

}  // namespace
