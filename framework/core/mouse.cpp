/*
 * Set writes both forms of the position together, so they agree: -0.5 is stored with a whole pixel
 * of 0.
 */
#include "framework/core/mouse.h"

#include "framework/core/singleton.h"
#include "framework/core/truncate.h"

namespace ZQ {

THolder<CMouse> CMouse::GetInstance() { return THolder<CMouse>(SingletonInstance<CMouse>()); }

void CMouse::Set(float px, float py) {
  fx = px;
  fy = py;
  x = TruncateToInt(px);
  y = TruncateToInt(py);
}

}  // namespace ZQ
