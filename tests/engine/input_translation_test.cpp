// Key and button codes, typed text as UTF-16 units, and the control units of
// key-downs.
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include "engine/hge.h"
#include "engine/input/key_map.h"
#include "engine/input/text_units.h"

namespace {

using engine::input::KeyCode;
using engine::input::mapKey;

// The vk code is shared by both keys of a left/right pair and side tells the two apart: both Shift
// keys give 0x10, the left with 0xA0 and the right with 0xA1. A side of 0 means that the key has
// no such pair of codes.
struct KeyCase {
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  int vk;
  int side;
};

// Digits, keypad digits and function keys are tested at both ends of their runs, so an offset slip
// at either end shows up: F1 is 0x70 and F12, eleven further on, is 0x7B.
TEST(InputKeyMap, TranslatesScancodesToVirtualKeys) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D, 0},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D, 0},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x08, 0},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B, 0},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x10, 0xA0},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0x10, 0xA1},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0x11, 0xA2},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x11, 0xA3},
      {SDL_SCANCODE_LALT, SDLK_LALT, 0x12, 0xA4},
      {SDL_SCANCODE_RALT, SDLK_RALT, 0x12, 0xA5},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0x21, 0},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28, 0},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0x2E, 0},
      {SDL_SCANCODE_0, SDLK_0, 0x30, 0},
      {SDL_SCANCODE_9, SDLK_9, 0x39, 0},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, 0x60, 0},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, 0x69, 0},
      {SDL_SCANCODE_F1, SDLK_F1, 0x70, 0},
      {SDL_SCANCODE_F12, SDLK_F12, 0x7B, 0},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0xBA, 0},
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0xC0, 0},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 0xDB, 0},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0xDE, 0},
      // Letters follow the layout: the French "A" key sits where "Q" is.
      {SDL_SCANCODE_Q, SDLK_a, 0x41, 0},
      {SDL_SCANCODE_Z, SDLK_z, 0x5A, 0},
      // A letter key whose layout gives no Latin letter keeps its position.
      {SDL_SCANCODE_F, static_cast<SDL_Keycode>(0x0430), 0x46, 0},
      // Keys without a code give nothing.
      {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, 0},
      {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, 0},
      {SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, 0, 0},
  };
  for (const KeyCase& c : cases) {
    const KeyCode key = mapKey(c.scancode, c.keycode);
    // The scancode name goes into the message because all rows share these two checks.
    EXPECT_EQ(key.vk, c.vk) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(key.side, c.side) << SDL_GetScancodeName(c.scancode);
  }
}

// The results do not follow SDL's own numbering, where middle is 2 and right is 3: right becomes
// 2, middle becomes 4, and the two extra buttons move up by one to 5 and 6.
TEST(InputKeyMap, MouseButtonsAndScriptCodes) {
  EXPECT_EQ(engine::input::mapMouseButton(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(engine::input::mapMouseButton(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(engine::input::mapMouseButton(SDL_BUTTON_MIDDLE), 4);
  EXPECT_EQ(engine::input::mapMouseButton(SDL_BUTTON_X1), 5);
  EXPECT_EQ(engine::input::mapMouseButton(SDL_BUTTON_X2), 6);
  // A button number beyond the five named ones gives 0, the same "no code" answer as for unmapped
  // keys.
  EXPECT_EQ(engine::input::mapMouseButton(9), 0);

  // The shared Ctrl code carries no side, so the left one is filled in. A sided code such as 0xA3
  // works the other way: it yields the shared 0x11 and keeps its own side.
  EXPECT_EQ(engine::input::keyFromVk(0x11).side, 0xA2);
  EXPECT_EQ(engine::input::keyFromVk(0xA3).vk, 0x11);
  EXPECT_EQ(engine::input::keyFromVk(0xA3).side, 0xA3);
  EXPECT_EQ(engine::input::keyFromVk(0x0D).vk, 0x0D);
  // 256 no longer fits in one byte and is answered with 0.
  EXPECT_EQ(engine::input::keyFromVk(256).vk, 0);
}

TEST(InputText, Utf8BecomesUtf16Units) {
  std::u16string units;
  // The input holds characters of one, two, three and four bytes. The last is U+1F600, which needs
  // a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits give 0xD800 + 0x3D = 0xD83D
  // and lower ten bits 0xDC00 + 0x200 = 0xDE00. Four characters thus make five units.
  ASSERT_TRUE(engine::input::utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", units));
  EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
}

TEST(InputText, MalformedUtf8IsRefused) {
  const char* const bad[] = {
      "\x80",              // continuation without a lead
      "\xC3",              // cut short
      "\xE2\x82",          // cut short
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
      "ok\xC3(",  // bad continuation
  };
  for (const char* text : bad) {
    // The output starts filled to prove that a refusal leaves it untouched, even for the last
    // text, where two good letters come before the bad byte.
    std::u16string units = u"kept";
    EXPECT_FALSE(engine::input::utf8ToUtf16(text, units)) << text;
    EXPECT_EQ(units, u"kept");
  }
}

TEST(InputText, KeyDownsGiveTheControlUnitsOfWindows) {
  using engine::input::controlUnit;
  EXPECT_EQ(controlUnit(HGEK_BACKSPACE, false, false), 0x08);
  EXPECT_EQ(controlUnit(HGEK_TAB, false, false), 0x09);
  EXPECT_EQ(controlUnit(HGEK_ENTER, false, false), 0x0D);
  EXPECT_EQ(controlUnit(HGEK_ESCAPE, false, false), 0x1B);
  // With Ctrl held a letter gives its place in the alphabet, which is its code minus 0x40: 'A' is
  // 0x41 and gives 0x01, 'Z' is 0x5A and gives 0x1A.
  EXPECT_EQ(controlUnit('A', true, false), 0x01);
  EXPECT_EQ(controlUnit('Z', true, false), 0x1A);
  EXPECT_EQ(controlUnit('A', false, false), 0);  // the letter comes as text
  EXPECT_EQ(controlUnit('A', true, true), 0);    // Ctrl+Alt is AltGr
  EXPECT_EQ(controlUnit('1', true, false), 0);
  EXPECT_EQ(controlUnit(HGEK_LEFT, false, false), 0);
}

}  // namespace
