// Typed text as the UTF-16 units the shell receives.
#pragma once

#include <string>

namespace engine::input {

// Strict UTF-8 decoding (no overlong forms, no surrogates, nothing above
// U+10FFFF); false on any malformed byte, with `out` unchanged.
bool utf8ToUtf16(const std::string& text, std::u16string& out);

// The control unit a key-down produces on Windows besides any text:
// Backspace 0x08, Tab 0x09, Enter 0x0D, Esc 0x1B, Ctrl+A..Z 0x01..0x1A.
// 0 when the key produces none.
char16_t controlUnit(int vk, bool ctrl, bool alt);

}  // namespace engine::input
