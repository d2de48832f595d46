// The decoding of one UTF-8 sequence and the UTF-16 units of a scalar value,
// shared by the strict decoding of typed text and the lenient conversions at
// the framework's edges.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::core {

struct Utf8Sequence {
  char32_t code = 0;
  // Bytes taken: the whole sequence, or 1 where the lead byte starts none or
  // the sequence is cut short.
  size_t length = 1;
  // No overlong form, no surrogate, nothing above U+10FFFF.
  bool valid = false;
};

// The sequence that starts at text[at]; `at` is inside the text.
Utf8Sequence decodeUtf8(std::string_view text, size_t at);

// One unit, or a surrogate pair above U+FFFF.
void appendUtf16(std::u16string& out, char32_t code);

}  // namespace engine::core
