// The transform a plain frame starts with; its scales also divide the mouse
// position.
#pragma once

namespace ZQ::HGENS {

struct SScreenTransform {
  float x = 0.0f;
  float y = 0.0f;
  float dx = 0.0f;
  float dy = 0.0f;
  float rotation = 0.0f;
  float hscale = 1.0f;
  float vscale = 1.0f;
};

extern SScreenTransform g_ScreenTransform;

}  // namespace ZQ::HGENS
