/*
 * Collects glyph records and page pixels in memory, then turns them into one big-endian font file
 * and a PNG for each page. AddBoxGlyph fills page 0 and the glyph list, but callers may also fill
 * the public lists directly. For that reason FileBytes checks the pages before it puts out a byte,
 * and Save runs it before touching the disk.
 */
#include "tools/writers/font_writer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/writers/file_bytes.h"
#include "tools/writers/png_writer.h"

namespace tools {
namespace {

void Put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value & 0xFF));
}

// A length in 7-bit groups, low group first, then the bytes.
void PutString(std::string& out, const std::string& text) {
  // Bit 7 marks that another group follows, so a length of 200 becomes 0xC8 0x01, while 7 is the
  // single byte 0x07. The do loop still writes one zero byte for an empty text.
  size_t length = text.size();
  do {
    uint8_t byte = length & 0x7F;
    length >>= 7;
    if (length) byte |= 0x80;
    out.push_back(static_cast<char>(byte));
  } while (length);
  out += text;
}

bool PageIsConsistent(const FontPage& page) {
  return page.width > 0 && page.height > 0 &&
         page.argb.size() == static_cast<size_t>(page.width) * page.height;
}

}  // namespace

FontGlyph& FontWriter::AddBoxGlyph(char16_t code, int width, int height, uint32_t colour) {
  if (pages.empty()) pages.push_back(FontPage{});
  FontPage& page = pages[0];
  const int left = m_boxPen;
  const int newWidth = std::max(page.width, left + width + 1);
  const int newHeight = std::max(page.height, height);
  // Rows lie end to end, so a new width moves every row and the old pixels are copied row by row
  // into a zeroed, transparent buffer. The page never shrinks. A first box 5 wide makes the page 6
  // wide; a second one 3 wide starts at x 6 and widens it to 10.
  if (newWidth != page.width || newHeight != page.height) {
    std::vector<uint32_t> grown(static_cast<size_t>(newWidth) * newHeight, 0);
    for (int y = 0; y < page.height; ++y) {
      std::copy_n(page.argb.begin() + static_cast<size_t>(y) * page.width, page.width,
                  grown.begin() + static_cast<size_t>(y) * newWidth);
    }
    page = FontPage{newWidth, newHeight, std::move(grown)};
  }
  for (int y = 0; y < height; ++y) {
    std::fill_n(page.argb.begin() + static_cast<size_t>(y) * page.width + left, width, colour);
  }
  m_boxPen = left + width + 1;

  FontGlyph glyph;
  glyph.code = code;
  glyph.page = 0;
  glyph.advanceEdge = static_cast<int16_t>(width);
  glyph.x = static_cast<int16_t>(left);
  glyph.width = static_cast<int16_t>(width);
  glyph.height = static_cast<int16_t>(height);
  glyphs.push_back(glyph);
  // The reference points into `glyphs`, so a later call that makes the vector grow invalidates it.
  return glyphs.back();
}

bool FontWriter::FileBytes(std::string& out) const {
  out.clear();
  // Both counts are stored in 16 bits, and these checks come before the first Put so that a
  // refusal leaves `out` empty.
  if (pages.size() > 0x7FFF || glyphs.size() > 0xFFFF) return false;
  if (!std::all_of(pages.begin(), pages.end(), PageIsConsistent)) return false;
  PutString(out, header);
  for (const int16_t value : {metricA, metricB, metricC, spacing})
    Put16(out, static_cast<uint16_t>(value));
  Put16(out, static_cast<uint16_t>(pages.size()));
  Put16(out, static_cast<uint16_t>(glyphs.size()));
  for (const FontGlyph& g : glyphs) {
    Put16(out, g.code);
    Put16(out, g.page);
    for (const int16_t value : {g.xOffset, g.advanceEdge, g.yOffset, g.x, g.y, g.width, g.height}) {
      Put16(out, static_cast<uint16_t>(value));
    }
  }
  return true;
}

bool FontWriter::Save(const std::string& dataFolder, int fontNumber) const {
  std::string file;
  if (!FileBytes(file)) return false;
  const std::string number = std::to_string(fontNumber);
  if (!WriteBytes(dataFolder + "/Font/" + number + ".fnt", file)) return false;
  // The page index is padded to three digits: page 2 of font 7 becomes 7_002.png. Files written
  // before a failure stay on disk.
  for (size_t p = 0; p < pages.size(); ++p) {
    char name[64];
    std::snprintf(name, sizeof name, "%d_%03zu.png", fontNumber, p);
    const FontPage& page = pages[p];
    std::string png;
    if (!EncodePng(page.argb.data(), page.width, page.height, png)) return false;
    if (!WriteBytes(dataFolder + "/Font/" + number + "/" + name, png)) return false;
  }
  return true;
}

}  // namespace tools
