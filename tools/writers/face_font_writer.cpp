/*
 * Draws characters of an outline font with FreeType and appends them, as glyph records and page
 * pictures, to a FontWriter. RenderFace opens the face, derives the line metrics and then takes
 * each character through the same path: FreeType renders it, PagePacker reserves a place on a
 * page, and CopyCoverage writes the coloured pixels there. The packer works directly on the
 * writer's page list but leaves pages that were there before it alone. Its Finish call has to come
 * last, because the page in use keeps its full height until then. After a failure the writer can
 * hold a partial set of glyphs and pages.
 */
#include "tools/writers/face_font_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tools {
namespace {

// A clear pixel around every glyph, so that a scaled or filtered glyph never
// picks up its neighbour.
constexpr int kGap = 1;

// 26.6 fixed point to whole pixels.
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }
// One pixel is 64 units, so 641 units give 11 pixels here and 10 from RoundPixels.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

struct LibraryDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHolder = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using FaceHolder = std::unique_ptr<FT_FaceRec_, FaceDone>;

// Places glyph bitmaps left to right in rows, opening a new page when a
// page is full; the last page is cut to the rows it uses.
class PagePacker {
 public:
  // Remembers how many pages the writer already has. No page is opened until a glyph needs one.
  explicit PagePacker(FontWriter& writer) : m_writer(writer), m_firstPage(writer.pages.size()) {}

  // The page and the top-left corner for a bitmap of the size; false when
  // it cannot fit on a page at all.
  bool Place(int width, int height, std::size_t& page, int& x, int& y) {
    // Counts a gap on both sides, so the largest bitmap that fits is 510 pixels wide and high. A
    // bitmap that passes is sure to fit on a fresh page, so the steps below need no further check.
    if (width + 2 * kGap > kFacePageSide || height + 2 * kGap > kFacePageSide) return false;
    if (m_writer.pages.size() == m_firstPage) NewPage();
    // The row is changed before the height is checked, because the new row's top decides whether
    // the page is full. With the pen at 500, a width of 20 needs 521 of 512 pixels and starts a
    // new row.
    if (m_penX + width + kGap > kFacePageSide) NextRow();
    if (m_rowTop + height + kGap > kFacePageSide) {
      // Trim works on the last page, so it has to run before NewPage adds another.
      Trim();
      NewPage();
    }
    page = m_writer.pages.size() - 1;
    x = m_penX;
    y = m_rowTop;
    m_penX += width + kGap;
    m_rowHeight = std::max(m_rowHeight, height);
    m_usedHeight = std::max(m_usedHeight, m_rowTop + height + kGap);
    return true;
  }
  // The reference is good only until the next page is added, since growing the list can move its
  // elements.
  FontPage& Page(std::size_t page) { return m_writer.pages[page]; }
  // The page a bitmap-less glyph (a space) names: the one in use.
  std::size_t CurrentPage() {
    if (m_writer.pages.size() == m_firstPage) NewPage();
    return m_writer.pages.size() - 1;
  }
  void Finish() {
    // Without a page of its own the packer must not trim: the last page would belong to someone
    // else, or not exist.
    if (m_writer.pages.size() > m_firstPage) Trim();
  }

 private:
  void NewPage() {
    m_writer.pages.push_back(FontPage{
        kFacePageSide, kFacePageSide,
        std::vector<uint32_t>(static_cast<std::size_t>(kFacePageSide) * kFacePageSide, 0)});
    m_penX = m_rowTop = kGap;
    m_rowHeight = 0;
    // Starts at 2, so a page that holds only spaces is cut to two rows and not to none.
    m_usedHeight = kGap + 1;
  }
  void NextRow() {
    m_rowTop += m_rowHeight + kGap;
    m_penX = kGap;
    m_rowHeight = 0;
  }
  // Pixels are stored row by row, so shortening the list drops only rows at the bottom. One row of
  // glyphs 20 pixels high leaves 1 + 20 + 1 = 22 rows.
  void Trim() {
    FontPage& page = m_writer.pages.back();
    page.height = std::min(page.height, m_usedHeight);
    page.argb.resize(static_cast<std::size_t>(page.width) * page.height);
  }

  FontWriter& m_writer;
  std::size_t m_firstPage;
  int m_penX = 0, m_rowTop = 0, m_rowHeight = 0, m_usedHeight = 0;
};

std::string CodeName(unsigned code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", code);
  return name;
}

// Expects one byte of coverage per pixel and a target area that lies wholly on the page.
// RenderFace checks the first, and Place ensures the second.
void CopyCoverage(const FT_Bitmap& bitmap, uint32_t colour, FontPage& page, int left, int top) {
  const uint32_t alpha = colour >> 24, rgb = colour & 0x00FFFFFFu;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // Rows are stepped by the pitch, which can be larger than the width when rows are padded.
    const unsigned char* coverage = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    uint32_t* out = page.argb.data() + static_cast<std::size_t>(top + row) * page.width + left;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      // Adding 127 rounds to the nearest value: coverage 3 with alpha 128 gives 511 / 255 = 2,
      // where plain division would give 1.
      const uint32_t a = (coverage[column] * alpha + 127) / 255;
      out[column] = a == 0 ? 0 : (a << 24 | rgb);
    }
  }
}

}  // namespace

std::vector<CharacterRange> LatinRanges() { return {{0x0020, 0x007E}, {0x00A0, 0x017F}}; }

bool RenderFace(const FaceFont& font, FontWriter& writer, std::string& error) {
  if (font.pixelSize < kMinFacePixels || font.pixelSize > kMaxFacePixels) {
    error = "the size " + std::to_string(font.pixelSize) + " is not from " +
            std::to_string(kMinFacePixels) + " to " + std::to_string(kMaxFacePixels) + " pixels";
    return false;
  }
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  const LibraryHolder library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), font.path.c_str(), 0, &rawFace) != 0) {
    error = "cannot read " + font.path + " as a font";
    return false;
  }
  // Declared after the library holder so that it is destroyed first. FT_Done_FreeType also frees
  // open faces, so releasing the face after it would touch freed memory.
  const FaceHolder face(rawFace);
  if (!FT_IS_SCALABLE(face) ||
      FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(font.pixelSize)) != 0) {
    error = font.path + " has no outlines to draw at " + std::to_string(font.pixelSize) + " pixels";
    return false;
  }
  const FT_Size_Metrics& metrics = face->size->metrics;
  // The ascent is rounded up so that no part of a pixel row above the baseline is lost. With an
  // ascent of 15 and a line height of 19, metricB becomes 4.
  const int ascent = CeilPixels(metrics.ascender);
  const int lineHeight = RoundPixels(metrics.height);
  writer.metricA = 0;
  writer.metricC = static_cast<int16_t>(lineHeight);
  writer.metricB = static_cast<int16_t>(lineHeight - ascent);

  PagePacker packer(writer);
  for (const CharacterRange& range : font.ranges) {
    // The counter is wider than char16_t, so a range that ends at U+FFFF still terminates. A range
    // whose first character is above its last adds nothing.
    for (unsigned code = range.first; code <= range.last; ++code) {
      const FT_UInt index = FT_Get_Char_Index(face.get(), code);
      // Index 0 is the face's "missing glyph", often drawn as a box, so the character is left out.
      if (index == 0) continue;
      // Each load overwrites the face's single glyph slot, so the bitmap and the measures must be
      // used before the next pass.
      if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        error = font.path + " cannot draw " + CodeName(code);
        return false;
      }
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      // CopyCoverage reads one grey byte per pixel with rows from top to bottom, and a negative
      // pitch means the reverse order. An empty bitmap has no pixels to misread, so it passes.
      if (bitmap.width > 0 && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0)) {
        error = font.path + " gives " + CodeName(code) + " in an unusual bitmap form";
        return false;
      }
      FontGlyph glyph;
      glyph.code = static_cast<uint16_t>(code);
      glyph.xOffset = static_cast<int16_t>(-slot->bitmap_left);
      // Measured from the bitmap's left edge: with bitmap_left 2 and an advance of 10 pixels,
      // xOffset is -2 and this is 8.
      glyph.advanceEdge = static_cast<int16_t>(glyph.xOffset + RoundPixels(slot->advance.x));
      // With the bitmap's top 12 pixels above the baseline and an ascent of 15, this is -3: the
      // bitmap starts 3 pixels below the top of the line.
      glyph.yOffset = static_cast<int16_t>(slot->bitmap_top - ascent);
      glyph.width = static_cast<int16_t>(bitmap.width);
      glyph.height = static_cast<int16_t>(bitmap.rows);
      std::size_t page = 0;
      // A space has nothing to copy but still needs its record for the advance, and a page number
      // that exists.
      if (bitmap.width == 0 || bitmap.rows == 0) {
        glyph.width = glyph.height = 0;
        page = packer.CurrentPage();
      } else {
        int x = 0, y = 0;
        if (!packer.Place(glyph.width, glyph.height, page, x, y)) {
          error = font.path + ": " + CodeName(code) + " is larger than a page";
          return false;
        }
        CopyCoverage(bitmap, font.colour, packer.Page(page), x, y);
        glyph.x = static_cast<int16_t>(x);
        glyph.y = static_cast<int16_t>(y);
      }
      glyph.page = static_cast<uint16_t>(page);
      writer.glyphs.push_back(glyph);
    }
  }
  packer.Finish();
  return true;
}

}  // namespace tools
