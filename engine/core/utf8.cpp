/*
 * Decodes one UTF-8 sequence by its lead byte and splits scalar values into UTF-16 units.
 */
#include "engine/engine_services.h"

namespace engine {

Utf8Sequence decodeUtf8(std::string_view text, size_t at) {
  Utf8Sequence sequence;
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t extra = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    code = lead & 0x1F;
    extra = 1;
    // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is overlong.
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
    return sequence;
  }
  // A cut sequence keeps length 1, so a caller can step one byte and go on.
  if (extra > text.size() - at - 1) return sequence;
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return sequence;
    code = (code << 6) | (next & 0x3F);
  }
  sequence.code = code;
  // From here the full length is reported even when the value is invalid.
  sequence.length = extra + 1;
  sequence.valid = code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  return sequence;
}

void appendUtf16(std::u16string& out, char32_t code) {
  if (code >= 0x10000) {
    // U+1F600 leaves 0xF600, which gives the units D83D and DE00.
    const char32_t v = code - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(code));
  }
}

}  // namespace engine
