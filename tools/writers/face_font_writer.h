// Renders the characters of an outline font file (TrueType or OpenType) at
// a pixel size through FreeType into the bitmap font the game loads: each
// glyph smoothed into the alpha of one colour, packed row by row onto pages
// beside any the writer holds already.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/writers/font_writer.h"

namespace tools {

struct CharacterRange {
  char16_t first = 0;
  char16_t last = 0;  // inclusive
};

// Printable ASCII, Latin-1 and Latin Extended-A: U+0020 to U+007E and
// U+00A0 to U+017F, the letters of the western and central European
// languages a player may type.
std::vector<CharacterRange> LatinRanges();

struct FaceFont {
  std::string path;              // the font file
  int pixelSize = 0;             // the em size in pixels, kMinFacePixels to kMaxFacePixels
  uint32_t colour = 0xFFFFFFFF;  // 0xAARRGGBB; the glyphs' coverage scales its alpha
  std::vector<CharacterRange> ranges = LatinRanges();
};

constexpr int kMinFacePixels = 4;
constexpr int kMaxFacePixels = 256;
// Pages are this wide and at most this high; a font needs as many as its
// glyphs fill.
constexpr int kFacePageSide = 512;

// Adds a glyph for every character of the ranges that the face holds (the
// others are left out, so the loader draws nothing for them) and the pages
// they lie on, and sets the metrics: the line height is the face's line
// spacing and the base offset its ascent, so a glyph is placed from the top
// of the line as the face places it from its baseline. False with `error`
// when the file cannot be read as a face or the size is out of range.
bool RenderFace(const FaceFont& face, FontWriter& writer, std::string& error);

}  // namespace tools
