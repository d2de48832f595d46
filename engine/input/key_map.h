// Translation of SDL keys and mouse buttons into the Windows virtual-key codes
// the game speaks.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

namespace engine::input {

// Shift, Ctrl and Alt come in two physical keys each. Events carry the common
// code (0x10, 0x11, 0x12); the key table also tracks each side under its own
// code so that releasing one side keeps the common code held by the other.
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;

struct KeyCode {
  int vk = 0;    // the code events carry; 0 = the key has no code
  int side = 0;  // VK_L*/VK_R* for the modifier keys, else 0
};

// Letters come from the keycode (layout-dependent), everything else from the
// scancode. Keys without a code give {0, 0}.
KeyCode mapKey(SDL_Scancode scancode, SDL_Keycode keycode);

// SDL_BUTTON_LEFT.. -> 1, 2, 4, 5, 6; 0 for other buttons.
int mapMouseButton(int sdlButton);

// A code as a script or caller names it: 0x10..0x12 stand for the left side,
// 0xA0..0xA5 for one side of a modifier; other codes as given.
KeyCode keyFromVk(int vk);

}  // namespace engine::input
