/*
 * Pins a number-to-int conversion that drops fractions toward zero, turns NaN into 0 and clamps
 * values outside the int range to INT_MAX or INT_MIN.
 */
#include "framework/core/truncate.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(TruncateToInt, CutsTowardZeroAndStaysInsideTheIntRange) {
  struct Case {
    float value;
    int expected;
  } const cases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {0.0f, 0},
      {std::nanf(""), 0},
      {std::numeric_limits<float>::infinity(), INT_MAX},
      {-std::numeric_limits<float>::infinity(), INT_MIN},
      {3.0e9f, INT_MAX},
      {-3.0e9f, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ZQ::TruncateToInt(c.value), c.expected) << c.value;
  // A double beyond float's range, so it cannot go in the table.
  EXPECT_EQ(ZQ::TruncateToInt(-1.0e300), INT_MIN);
}

}  // namespace
