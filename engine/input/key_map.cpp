/*
 * Turns SDL scancodes, keycodes and mouse buttons, and plain virtual-key numbers, into the codes
 * that the input state uses as table indexes. A key is tried as a modifier first, then as a letter
 * of the current layout, and last by its physical position. Zero means no code throughout.
 */
#include "engine/input/key_map.h"

#include <SDL2/SDL_mouse.h>

#include "engine/hge.h"

namespace engine::input {
namespace {

int mapScancode(SDL_Scancode scancode) {
  // SDL numbers the letters in a row, as the virtual-key codes do, so an offset is enough:
  // SDL_SCANCODE_C gives 0x41 + 2 = 0x43.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 0x41 + (scancode - SDL_SCANCODE_A);
  }
  // SDL orders the top row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return 0x31 + (scancode - SDL_SCANCODE_1);
  }
  // Handled apart because 0 follows 9 in SDL but comes before 1 in the virtual-key codes.
  if (scancode == SDL_SCANCODE_0) return 0x30;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return 0x70 + (scancode - SDL_SCANCODE_F1);
  }
  // The keypad has the same order, with KP_0 after KP_9; KP_5 gives 0x61 + 4 = 0x65.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return 0x61 + (scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_BACKSPACE: return HGEK_BACKSPACE;
    case SDL_SCANCODE_TAB: return HGEK_TAB;
    // All three Enter keys share one code, so later code cannot tell them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return HGEK_ENTER;
    case SDL_SCANCODE_ESCAPE: return HGEK_ESCAPE;
    case SDL_SCANCODE_SPACE: return HGEK_SPACE;
    case SDL_SCANCODE_PAGEUP: return HGEK_PGUP;
    case SDL_SCANCODE_PAGEDOWN: return HGEK_PGDN;
    case SDL_SCANCODE_END: return HGEK_END;
    case SDL_SCANCODE_HOME: return HGEK_HOME;
    case SDL_SCANCODE_LEFT: return HGEK_LEFT;
    case SDL_SCANCODE_UP: return HGEK_UP;
    case SDL_SCANCODE_RIGHT: return HGEK_RIGHT;
    case SDL_SCANCODE_DOWN: return HGEK_DOWN;
    case SDL_SCANCODE_INSERT: return HGEK_INSERT;
    case SDL_SCANCODE_DELETE: return HGEK_DELETE;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    default: return 0;
  }
}

}  // namespace

KeyCode mapKey(SDL_Scancode scancode, SDL_Keycode keycode) {
  switch (scancode) {
    // Modifiers go by scancode, since only the physical key tells left from right.
    case SDL_SCANCODE_LSHIFT: return {HGEK_SHIFT, VK_LSHIFT};
    case SDL_SCANCODE_RSHIFT: return {HGEK_SHIFT, VK_RSHIFT};
    case SDL_SCANCODE_LCTRL: return {HGEK_CTRL, VK_LCONTROL};
    case SDL_SCANCODE_RCTRL: return {HGEK_CTRL, VK_RCONTROL};
    case SDL_SCANCODE_LALT: return {HGEK_ALT, VK_LMENU};
    case SDL_SCANCODE_RALT: return {HGEK_ALT, VK_RMENU};
    default: break;
  }
  // On a French layout the key at SDL_SCANCODE_Q types a, so it gives 0x41 here, not 0x51.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return {0x41 + (keycode - SDLK_a), 0};
  // Letter keys land here too when the layout gives no Latin letter, as with Cyrillic, and then
  // use their position.
  return {mapScancode(scancode), 0};
}

int mapMouseButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT: return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return HGEK_MBUTTON;
    case SDL_BUTTON_X1: return 0x05;
    case SDL_BUTTON_X2: return 0x06;
    default: return 0;
  }
}

KeyCode keyFromVk(int vk) {
  switch (vk) {
    case HGEK_SHIFT: return {HGEK_SHIFT, VK_LSHIFT};
    case HGEK_CTRL: return {HGEK_CTRL, VK_LCONTROL};
    case HGEK_ALT: return {HGEK_ALT, VK_LMENU};
    // A side code keeps its side and gains the common code: 0xA1 becomes {0x10, 0xA1}.
    case VK_LSHIFT:
    case VK_RSHIFT: return {HGEK_SHIFT, vk};
    case VK_LCONTROL:
    case VK_RCONTROL: return {HGEK_CTRL, vk};
    case VK_LMENU:
    case VK_RMENU: return {HGEK_ALT, vk};
    default: break;
  }
  if (vk <= 0 || vk > 255) return {};
  return {vk, 0};
}

}  // namespace engine::input
