// Writes bitmap fonts: the font file "Font/<n>.fnt" ("HGEFN10", metrics,
// page count, glyph records; 16-bit values most significant byte first) and
// its page textures "Font/<n>/<n>_<ppp>.png".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct FontGlyph {
  uint16_t code = 0;  // the UTF-16 unit
  uint16_t page = 0;  // 0-based page index
  int16_t xOffset = 0;
  int16_t advanceEdge = 0;  // the advance is |advance edge - x offset|
  int16_t yOffset = 0;
  int16_t x = 0, y = 0, width = 0, height = 0;  // the rectangle on its page
};

struct FontPage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // width x height words 0xAARRGGBB, rows from the top
};

class FontWriter {
 public:
  // The metrics: the line height is |C - A|, the base offset |C - B|.
  int16_t metricA = 0;
  int16_t metricB = 0;
  int16_t metricC = 0;
  int16_t spacing = 0;
  std::vector<FontPage> pages;
  std::vector<FontGlyph> glyphs;  // written in this order
  std::string header = "HGEFN10";

  // Adds a glyph drawn as a solid box of `colour` on page 0, placed to the
  // right of the boxes added before (one transparent column between them);
  // page 0 is created or widened as needed. Its advance is its width.
  FontGlyph& AddBoxGlyph(char16_t code, int width, int height, uint32_t colour);

  // The font file; false (and `out` empty) when a page's pixels do not match
  // its size or there are more pages or glyphs than the format can count.
  bool FileBytes(std::string& out) const;
  // Writes "Font/<n>.fnt" and every page as "Font/<n>/<n>_<ppp>.png" below
  // the data folder, creating the folders.
  bool Save(const std::string& dataFolder, int fontNumber) const;

 private:
  int m_boxPen = 0;  // x of the next box on page 0
};

}  // namespace tools
