#include "framework/core/mouse.h"

#include <climits>
#include <cmath>

#include "framework/core/singleton.h"

namespace ZQ {

namespace {

// Truncation toward zero that stays defined for any float.
int TruncateToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

THolder<CMouse> CMouse::GetInstance() { return THolder<CMouse>(SingletonInstance<CMouse>()); }

void CMouse::Set(float px, float py) {
  fx = px;
  fy = py;
  x = TruncateToInt(px);
  y = TruncateToInt(py);
}

}  // namespace ZQ
