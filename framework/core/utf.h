// Conversions between the system's UTF-16 texts and UTF-8 at the edges
// (command line, logs, file names).
#pragma once

#include <string>
#include <string_view>

namespace ZQ {

// Invalid or truncated sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace ZQ
