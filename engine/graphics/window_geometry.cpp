#include "engine/graphics/window_geometry.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace engine::graphics {
namespace {

// The X11 connection and window behind an SDL window, when it has them.
bool x11Window(SDL_Window* window, Display*& display, Window& handle) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  handle = info.info.x11.window;
  return display != nullptr && handle != 0;
}

}  // namespace

bool actualWindowSize(SDL_Window* window, bool fullScreen, WindowSize& size) {
  if (window == nullptr) return false;
  Display* display = nullptr;
  Window handle = 0;
  if (fullScreen && x11Window(window, display, handle)) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display, handle, &root, &x, &y, &width, &height, &border, &depth) != 0) {
      // X11 has no scaled drawables: window units are pixels.
      size = {static_cast<int>(width), static_cast<int>(height), static_cast<int>(width),
              static_cast<int>(height)};
      return true;
    }
  }
  SDL_GetWindowSize(window, &size.width, &size.height);
  SDL_GL_GetDrawableSize(window, &size.drawableWidth, &size.drawableHeight);
  return true;
}

bool pointerInWindow(SDL_Window* window, float& x, float& y) {
  if (window == nullptr) return false;
  Display* display = nullptr;
  Window handle = 0;
  if (x11Window(window, display, handle)) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, handle, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)) {
      return false;  // the pointer is on another screen
    }
    x = static_cast<float>(windowX);
    y = static_cast<float>(windowY);
    return true;
  }
  // Elsewhere only a window the pointer is over knows where it is (and a
  // driver without a screen has no pointer at all).
  if (SDL_GetMouseFocus() != window) return false;
  int windowX = 0, windowY = 0;
  SDL_GetMouseState(&windowX, &windowY);
  x = static_cast<float>(windowX);
  y = static_cast<float>(windowY);
  return true;
}

}  // namespace engine::graphics
