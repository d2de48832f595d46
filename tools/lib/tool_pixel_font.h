// A small built-in typeface for fonts that need legible text without a
// drawn page: the printable ASCII characters, each 5 x 7 pixels.
#pragma once

#include <span>

namespace tools {

constexpr int kPixelGlyphWidth = 5;
constexpr int kPixelGlyphHeight = 7;

struct PixelGlyph {
  char16_t code;
  const char* rows;  // the rows from the top, "#" set and "." clear, a space between rows
};

// U+0020 to U+007E in order.
std::span<const PixelGlyph> PixelGlyphs();
bool PixelOn(const PixelGlyph& glyph, int x, int y);

}  // namespace tools
