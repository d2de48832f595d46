#include "engine/input/text_units.h"

#include "engine/hge.h"

namespace engine::input {

bool utf8ToUtf16(const std::string& text, std::u16string& out) {
  std::u16string units;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    size_t extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      extra = 1;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      extra = 2;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      extra = 3;
      minimum = 0x10000;
    } else {
      return false;
    }
    if (extra > n - i - 1) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code >= 0x10000) {
      const char32_t v = code - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
    i += extra + 1;
  }
  out = std::move(units);
  return true;
}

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
