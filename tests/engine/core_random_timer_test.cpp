// The seeded random source and the frame timer.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/random_source.h"
#include "tests/support/engine/headless_engine.h"

namespace {

// Checks the random source on its own and through the engine, then the frame delta that the engine
// reports. A seed fixes the whole sequence, so the tests compare exact values and lists, not
// statistics. Here 2000 draws from five values are enough to meet each of them, both bounds
// included.
TEST(CoreRandom, IntegersIncludeBothBounds) {
  engine::core::RandomSource random;
  random.seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.nextInt(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(CoreRandom, EdgeRanges) {
  engine::core::RandomSource random;
  random.seed(1);
  EXPECT_EQ(random.nextInt(5, 5), 5);
  EXPECT_EQ(random.nextInt(9, 3), 9);  // max < min gives min
  for (int i = 0; i < 100; ++i) {
    // The span from INT_MIN to INT_MAX is 4294967295 and does not fit an int, so a signed max -
    // min would overflow. Any int is a valid result, which is why the value is not checked.
    const int v = random.nextInt(INT_MIN, INT_MAX);  // the whole range, without overflow
    (void)v;
  }
  for (int i = 0; i < 1000; ++i) {
    const float f = random.nextFloat(0.25f, 0.5f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.5f);
  }
  EXPECT_EQ(random.nextFloat(3.0f, 3.0f), 3.0f);
}

TEST(CoreRandom, FloatsTakeOneDrawEach) {
  // Each float is exactly one draw of the generator: particles rely on the draw order.
  engine::core::RandomSource a;
  a.seed(42);
  std::mt19937 reference(42);
  for (int i = 0; i < 10; ++i) {
    const uint32_t draw = reference();
    // Dividing by 4294967295, the largest draw, lets the result reach exactly 1. The comparison is
    // exact, so the division must be done in double and narrowed to float once, as here.
    const float expected = static_cast<float>(static_cast<double>(draw) / 4294967295.0);
    EXPECT_EQ(a.nextFloat(0.0f, 1.0f), expected) << i;
  }
}

TEST(CoreRandom, TheEngineSeedRepeatsTheSequence) {
  std::vector<int> first, second;
  // Each pass starts an engine of its own with the same seed, and it is gone before the next pass
  // begins.
  for (std::vector<int>* out : {&first, &second}) {
    testsupport::HeadlessEngine run({.seed = 1234});
    ASSERT_TRUE(run.ok());
    for (int i = 0; i < 8; ++i) out->push_back(run.hge()->Random_Int(0, 1000000));
  }
  EXPECT_EQ(first, second);

  testsupport::HeadlessEngine run({.seed = 1234});
  ASSERT_TRUE(run.ok());
  run.hge()->Random_Seed(99);
  std::vector<int> reseeded;
  for (int i = 0; i < 8; ++i) reseeded.push_back(run.hge()->Random_Int(0, 1000000));
  EXPECT_NE(reseeded, first);
  // Seeding in the middle of a run restarts the sequence and gives the same numbers as the seed in
  // the options: earlier draws leave no trace.
  run.hge()->Random_Seed(1234);
  std::vector<int> again;
  for (int i = 0; i < 8; ++i) again.push_back(run.hge()->Random_Int(0, 1000000));
  EXPECT_EQ(again, first);
}

TEST(CoreTimer, FixedStepIsTheDeltaOfEveryFrame) {
  testsupport::HeadlessEngine run({.stepMs = 20.0, .frames = 3});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  EXPECT_EQ(hge->Timer_GetDelta(), 0.0f);  // no frame yet
  std::vector<float> deltas;
  run.start([&](long) {
    deltas.push_back(hge->Timer_GetDelta());
    return false;
  });
  // The step is set in milliseconds and the delta is read in seconds: 20.0 becomes 0.02.
  EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.02f, 0.02f}));
}

TEST(CoreTimer, HeadlessDefaultStepIsExact) {
  engine::Config config;
  config.headless = true;
  // 15.625 ms is 1/64 of a second, a power of two, so the delta 0.015625 has no rounding error in
  // a float and sums of frames stay exact.
  EXPECT_EQ(config.effectiveStepMs(), 15.625);
  testsupport::HeadlessEngine run({.frames = 1});
  ASSERT_TRUE(run.ok());
  float delta = 0;
  run.start([&](long) {
    delta = run.hge()->Timer_GetDelta();
    return false;
  });
  EXPECT_EQ(delta, 0.015625f);
}

}  // namespace
