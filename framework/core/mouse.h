// The mouse position in application pixels, written once per frame by the
// frame function and read by everything else.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {

class CMouse : public CRefCount {
 public:
  CMouse() = default;
  ~CMouse() override = default;

  static THolder<CMouse> GetInstance();

  // Stores the float position and the same truncated toward zero.
  void Set(float px, float py);

  int x = 0;
  int y = 0;
  float fx = 0.0f;
  float fy = 0.0f;
};

}  // namespace ZQ
