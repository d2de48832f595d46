#include "engine/window.h"

#include <cstdio>

#include "engine/engine_services.h"

namespace engine {

bool GetCursorClientPos(float& x, float& y) { return cursorClientPos(x, y); }

bool GetClientSize(int& width, int& height) { return clientSize(width, height); }

void SetClientSize(int width, int height) {
  // A maximised window would ignore the new size.
  restoreWindow();
  setClientSize(width, height);
}

int DesktopWidth() { return desktopMode().width; }

int DesktopHeight() { return desktopMode().height; }

int DesktopColorDepth() {
  const int bits = desktopMode().bpp;
  // X11 and the offscreen driver report 24 bits for a 32-bit desktop.
  if (bits == 24 || bits == 32) return 32;
  if (bits == 15 || bits == 16) return 16;
  return bits;
}

void DebugOutput(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  if (isHeadless()) {
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    recordCall("DebugOutput", line);
  }
}

}  // namespace engine
