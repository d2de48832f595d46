// Turning a floating-point number into an int in a way that stays defined
// for any value.
#pragma once

#include <climits>
#include <cmath>

namespace ZQ {

// Cut toward zero and kept inside the int range; NaN gives 0.
template <class F>
int TruncateToInt(F value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<F>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<F>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace ZQ
