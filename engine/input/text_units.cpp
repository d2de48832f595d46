/*
 * Converts UTF-8 text to UTF-16 units and works out the control unit that a key press adds.
 */
#include "engine/input/text_units.h"

#include "engine/engine_services.h"
#include "engine/hge.h"

namespace engine::input {

bool utf8ToUtf16(const std::string& text, std::u16string& out) {
  // Filled apart from out, so a bad sequence late in the text leaves no partial result.
  std::u16string units;
  size_t i = 0;
  while (i < text.size()) {
    const Utf8Sequence sequence = decodeUtf8(text, i);
    if (!sequence.valid) return false;
    appendUtf16(units, sequence.code);
    i += sequence.length;
  }
  out = std::move(units);
  return true;
}

// The four fixed keys are matched first, whatever Ctrl and Alt are; Ctrl+C gives 0x43 - 0x40 =
// 0x03.
char16_t controlUnit(int vk, bool ctrl, bool alt) {
  switch (vk) {
    case HGEK_BACKSPACE: return 0x08;
    case HGEK_TAB: return 0x09;
    case HGEK_ENTER: return 0x0D;
    case HGEK_ESCAPE: return 0x1B;
    default: break;
  }
  // Ctrl together with Alt is AltGr on many layouts: that types text instead.
  if (ctrl && !alt && vk >= 0x41 && vk <= 0x5A) return static_cast<char16_t>(vk - 0x40);
  return 0;
}

}  // namespace engine::input
