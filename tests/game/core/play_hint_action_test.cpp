/*
 * Drives a play hint through a game field in fixed time steps and checks its coin, target and
 * sparks over 800 ms of flight, 500 ms of growth and 500 ms of shrinking. The fixture defines the
 * sprites, gives the field its scene and adds the action to the field, so the tests advance the
 * hint through the field's Update alone. They keep their own holders on the hint and the target,
 * because the field lets go of a finished action while its state is still being checked.
 */
#include "game/core/actions/play_hint_action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/render/particle_object.h"
#include "game/core/play/base_game_field.h"
#include "tests/game/core/layout_fixture.h"

namespace {

using namespace ZQ;
using playtest::ExpectNear;
using playtest::kStep;
using Point = TPoint<float>;

constexpr int kStartX = 80;
constexpr int kStartY = 115;
constexpr int kTargetLayer = 12;

class PlayHintActionTest : public playtest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Without this sprite the hint has no coin. The flag is read here, so it must be set before
    // SetUp runs.
    if (withCoin) DefineSpriteAt("zorbe_attic_level_5.5_coin_cener", 10, 10);
    DefineSprite("target", 40, 40);
    field->SetScene(THolder<IScene>(scene.Get()));
  }
  void TearDown() override {
    // The field goes first, because it was given the scene that the base fixture set up.
    field.Reset();
    LayoutTest::TearDown();
  }

  IAnimationPtr Target(Point at) {
    const IAnimationPtr target = Create("target", at);
    target->SetLayer(kTargetLayer);
    return target;
  }
  // minimumX is the smallest x the coin flies to; the default of 0 changes nothing for a target at
  // a positive x.
  THolder<CPlayHintAction> Hint(const IAnimationPtr& target, float minimumX = 0.0f) {
    const THolder<CPlayHintAction> hint =
        CPlayHintAction::Create(target, field.Get(), minimumX, kStartX, kStartY);
    field->AddAction(hint);
    return hint;
  }
  // The layers of the sparks in the scene, in the order they were made.
  std::vector<int> SparkLayers() const {
    std::vector<int> layers;
    for (const auto& drawable : scene->GetDrawables()) {
      // The pointer asks the drawable for the particle interface and stays null if there is none,
      // so the coin and the target are not counted.
      const TSmartIPtr<HGENS::IParticle, IID_IParticle> particle(drawable);
      if (particle) layers.push_back(drawable->GetLayer());
    }
    return layers;
  }

  bool withCoin = true;
  THolder<CBaseGameField> field{new CBaseGameField()};
};

class PlayHintWithoutCoinTest : public PlayHintActionTest {
 protected:
  // This body runs after the base has set withCoin to true and before gtest calls SetUp, so the
  // change is in time.
  PlayHintWithoutCoinTest() { withCoin = false; }
};

TEST_F(PlayHintActionTest, TheCoinArcsToTheTargetWhichGrowsAndShrinksBackIn1800Ms) {
  const IAnimationPtr target = Target(Point(300.0f, 400.0f));
  const THolder<CPlayHintAction> hint = Hint(target);
  const IAnimationPtr coin = hint->GetCoin();
  ASSERT_TRUE(coin);
  ExpectNear(coin->GetPosition(), Point(kStartX, kStartY));
  EXPECT_EQ(coin->GetLayer(), 5000);
  float highest = kStartY;
  for (int frame = 1; frame <= 19; ++frame) {
    field->Update(kStep);
    const float elapsed = frame * kStep;
    if (elapsed < 800.0f) highest = std::min(highest, coin->GetPosition().y);
    if (elapsed == 800.0f) ExpectNear(coin->GetPosition(), Point(300.0f, 400.0f));
    if (elapsed == 1300.0f) ExpectNear(target->GetScale(), Point(1.5f, 1.5f));
    if (elapsed == 1800.0f) ExpectNear(target->GetScale(), Point(1.0f, 1.0f));
    // The shrink ends in frame 18, at 1800 ms, but the action reports itself finished only in the
    // update after that.
    EXPECT_EQ(hint->IsFinished(), frame == 19) << frame;
  }
  // The middle of the arc lies 100 px above the midpoint (190, 257).
  EXPECT_LT(highest, 257.0f - 50.0f);
  EXPECT_FALSE(field->GetLastAction()) << "dropped once finished";
  EXPECT_EQ(field->GetFlyingCount(), 1u) << "the finished shrink leaves in the next pass";
  ExpectNear(target->GetPosition(), Point(300.0f, 400.0f));
}

// Only the end of the flight is limited: its x is raised from 50 to 200 while its y stays 300.
TEST_F(PlayHintActionTest, ATargetLeftOfTheMinimumGetsTheCoinAtTheMinimumAndGrowsWhereItIs) {
  const IAnimationPtr target = Target(Point(50.0f, 300.0f));
  const THolder<CPlayHintAction> hint = Hint(target, 200.0f);
  const IAnimationPtr coin = hint->GetCoin();
  for (int frame = 1; frame <= 8; ++frame) field->Update(kStep);
  ExpectNear(coin->GetPosition(), Point(200.0f, 300.0f));
  for (int frame = 9; frame <= 13; ++frame) field->Update(kStep);
  ExpectNear(target->GetScale(), Point(1.5f, 1.5f));
  ExpectNear(target->GetPosition(), Point(50.0f, 300.0f));
}

// In whole pixels the midpoint's x is (80 + 81) / 2 = 80. No parabola y(x) passes through two
// heights at one x, and solving for it would divide by zero, hence the check for finite
// coordinates.
TEST_F(PlayHintActionTest, ATargetOnePixelRightOfTheStartStillEndsAtItsPoint) {
  // Its via point shares the start's x: the parabola becomes the straight line.
  const IAnimationPtr target = Target(Point(kStartX + 1, 300.0f));
  const THolder<CPlayHintAction> hint = Hint(target);
  const IAnimationPtr coin = hint->GetCoin();
  for (int frame = 1; frame <= 8; ++frame) {
    field->Update(kStep);
    ASSERT_TRUE(std::isfinite(coin->GetPosition().x) && std::isfinite(coin->GetPosition().y));
  }
  ExpectNear(coin->GetPosition(), Point(kStartX + 1, 300.0f));
}

TEST_F(PlayHintActionTest, SparksComeEvery25MsInFlightAndWhileCirclingAndStopWithTheGrowth) {
  const IAnimationPtr target = Target(Point(300.0f, 400.0f));
  const THolder<CPlayHintAction> hint = Hint(target);
  // 12.5 is exact as a float, so two updates add up to 25 ms without rounding drift.
  constexpr float kHalfInterval = 12.5f;
  std::vector<size_t> sparksAt;  // the count after each 25 ms
  while (!hint->IsFinished()) {
    field->Update(kHalfInterval);
    field->Update(kHalfInterval);
    sparksAt.push_back(SparkLayers().size());
  }
  // 800 ms of flight and 500 ms of circling, 25 ms each, the first spark
  // after 25 ms; none in the 500 ms of shrinking.
  const size_t kFlightSparks = 800 / 25;
  const size_t kCircleSparks = 500 / 25;
  const std::vector<int> layers = SparkLayers();
  // 32 sparks in flight and 20 while circling make 52; one more or one less is accepted.
  ASSERT_GE(layers.size(), kFlightSparks + kCircleSparks - 1);
  ASSERT_LE(layers.size(), kFlightSparks + kCircleSparks + 1);
  EXPECT_EQ(sparksAt.front(), 1u);
  EXPECT_EQ(layers.front(), 5000);
  EXPECT_EQ(layers.back(), 4999) << "the sparks of the circle lie under the target";
  const size_t last = sparksAt.back();
  // The next index subtracts 20 from an unsigned size, which would wrap round if there were fewer
  // entries.
  ASSERT_GT(sparksAt.size(), 500u / 25u);
  EXPECT_EQ(sparksAt[sparksAt.size() - 500 / 25], last) << "nothing while the target shrinks";
  EXPECT_FALSE(hint->GetCoin()) << "the coin goes with the growth";
}

TEST_F(PlayHintActionTest, TheTargetIsOnTopWhileItSwellsAndGetsItsLayerBack) {
  const IAnimationPtr target = Target(Point(300.0f, 400.0f));
  const THolder<CPlayHintAction> hint = Hint(target);
  std::vector<int> layers;
  while (!hint->IsFinished()) {
    field->Update(kStep);
    layers.push_back(target->GetLayer());
  }
  EXPECT_EQ(layers.front(), kTargetLayer);
  // Index 10 is the state after the 11th step, at 1100 ms, inside the growth from 800 to 1300 ms.
  EXPECT_EQ(layers[10], 5000);
  EXPECT_EQ(layers.back(), kTargetLayer);
}

// A missing coin must not shorten the hint: it takes the same 19 steps, and the target still ends
// at its normal scale.
TEST_F(PlayHintWithoutCoinTest, TheHintStillRunsItsCourseWithoutSparks) {
  const IAnimationPtr target = Target(Point(300.0f, 400.0f));
  const THolder<CPlayHintAction> hint = Hint(target);
  EXPECT_FALSE(hint->GetCoin());
  for (int frame = 1; frame <= 19; ++frame) field->Update(kStep);
  EXPECT_TRUE(hint->IsFinished());
  EXPECT_TRUE(SparkLayers().empty());
  ExpectNear(target->GetScale(), Point(1.0f, 1.0f));
}

}  // namespace
