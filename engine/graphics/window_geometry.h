// The size the game's window really has and the pointer in it, asked of the
// window system. Without a window manager an X server never grows a window
// that asks for full screen, while SDL reports the size it asked for; so on
// X11 both are asked of the X server itself.
#pragma once

#include "engine/graphics/graphics_base.h"

struct SDL_Window;

namespace engine::graphics {

// False without a window. `fullScreen` says whether SDL's own size may be
// the one it asked for rather than the one the window got.
bool actualWindowSize(SDL_Window* window, bool fullScreen, WindowSize& size);

// The pointer in window units relative to the window's top-left corner;
// false when the window system cannot tell (no pointer over the window).
bool pointerInWindow(SDL_Window* window, float& x, float& y);

}  // namespace engine::graphics
