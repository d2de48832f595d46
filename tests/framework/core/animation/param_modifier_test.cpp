/*
 * Runs a table of cases through the parameter modifier. Each case gives the modifier a list of
 * entries, feeds it a series of time steps and compares the value of one target after each step.
 * An entry swings its target between two bounds with a number of harmonics, and a target without a
 * usable entry stays at zero.
 */
#include "framework/core/animation/param_modifier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;
using HGENS::CParamModifierData;

// The two lists run in step, so they must have equal length; the test asserts this before it
// starts.
struct Case {
  const char* name;
  std::vector<CParamModifierData> entries;
  int target;
  std::vector<float> steps;     // seconds, one update each
  std::vector<float> expected;  // GetValue(target) after each update
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ParamModifierTest : public ::testing::TestWithParam<Case> {
 protected:
  testsupport::HeadlessEngine engine;  // the periods are drawn from its random source
};

TEST_P(ParamModifierTest, ValuesFollowTheEntries) {
  ASSERT_TRUE(engine.ok());
  const Case& c = GetParam();
  THolder<CParamModifierList> entries(new CParamModifierList());
  entries->data = c.entries;
  const THolder<IParamModifier> modifier = HGENS::CreateParamModifier();
  modifier->Init(entries);
  ASSERT_EQ(c.steps.size(), c.expected.size());
  for (size_t i = 0; i < c.steps.size(); ++i) {
    EXPECT_TRUE(modifier->Update(c.steps[i]));
    const float value = modifier->GetValue(c.target);
    // Checked apart from the value because a period of zero or a harmonic count of zero could
    // otherwise lead to a division by zero.
    ASSERT_TRUE(std::isfinite(value)) << "update " << i;
    EXPECT_NEAR(value, c.expected[i], 1e-4f) << "update " << i;
  }
}

// Target 2, mode 1, one harmonic between -5 and 5. Both period bounds are 2, so the random draw
// has no effect: a quarter period, 0.5, gives the peak of 5.
const CParamModifierData kSwayX{2, 1, 1, -5.0f, 5.0f, 2.0f, 2.0f};

// In the zero step case, the third update keeps 5 although the time already stands at 1.0, where
// the value is 0; the fourth update then shows that 0. The falling weights case leaves its period
// to chance between 1 and 4, which does no harm because its two bounds are equal: 3 x (1 + 1/1.5)
// / 2 = 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamModifierTest,
    ::testing::Values(
        // Each update computes the value at the time before its own step.
        Case{"OneHarmonic", {kSwayX}, 2, {0.5f, 0.5f, 0.5f, 0.5f}, {0.0f, 5.0f, 0.0f, -5.0f}},
        Case{"ModeZero", {{2, 0, 1, -5.0f, 5.0f, 2.0f, 2.0f}}, 2, {0.5f, 0.5f}, {0.0f, 0.0f}},
        Case{"UnknownTarget", {kSwayX}, 3, {0.5f, 0.5f}, {0.0f, 0.0f}},
        Case{"FirstOfTwoEntriesForOneTarget",
             {kSwayX, {2, 1, 1, 7.0f, 7.0f, 1.0f, 1.0f}},
             2,
             {0.5f, 0.5f},
             {0.0f, 5.0f}},
        Case{"ZeroStepKeepsTheValue",
             {kSwayX},
             2,
             {0.5f, 0.5f, 0.0f, 0.5f},
             {0.0f, 5.0f, 5.0f, 0.0f}},
        Case{"NoHarmonics", {{2, 1, 0, 3.0f, 3.0f, 1.0f, 1.0f}}, 2, {0.5f, 0.5f}, {0.0f, 0.0f}},
        Case{"NegativeHarmonicCount", {{2, 1, -3, 3.0f, 3.0f, 1.0f, 1.0f}}, 2, {0.5f}, {0.0f}},
        Case{"ZeroPeriod", {{1, 1, 1, -2.0f, 4.0f, 0.0f, 0.0f}}, 1, {0.5f, 0.5f}, {0.0f, 0.0f}},
        // Weights 1 and 1/1.5, divided by the count: a constant 3 gives 2.5.
        Case{
            "FallingWeights", {{3, 1, 2, 3.0f, 3.0f, 1.0f, 4.0f}}, 3, {0.25f, 0.7f}, {2.5f, 2.5f}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ParamModifierPlainTest, WithoutEntriesEverythingIsZero) {
  const THolder<IParamModifier> modifier = HGENS::CreateParamModifier();
  // Init has not been called, and both calls must still work.
  EXPECT_TRUE(modifier->Update(0.5f));
  EXPECT_EQ(modifier->GetValue(1), 0.0f);
}

}  // namespace
