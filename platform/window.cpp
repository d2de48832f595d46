#include "platform/window.h"

#include <cstdio>

#include "engine/engine_services.h"

namespace platform {

bool GetCursorClientPos(float& x, float& y) { return engine::cursorClientPos(x, y); }

bool GetClientSize(int& width, int& height) { return engine::clientSize(width, height); }

void SetClientSize(int width, int height) {
  // A maximised window would ignore the new size.
  engine::restoreWindow();
  engine::setClientSize(width, height);
}

int DesktopWidth() { return engine::desktopMode().width; }

int DesktopHeight() { return engine::desktopMode().height; }

int DesktopColorDepth() {
  const int bits = engine::desktopMode().bpp;
  // X11 and the offscreen driver report 24 bits for a 32-bit desktop.
  if (bits == 24 || bits == 32) return 32;
  if (bits == 15 || bits == 16) return 16;
  return bits;
}

void DebugOutput(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  if (engine::isHeadless()) {
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    engine::recordCall("DebugOutput", line);
  }
}

}  // namespace platform
