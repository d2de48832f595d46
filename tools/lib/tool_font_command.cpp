// font: a bitmap font from a description.
//   height = <line height>          base = <base offset, default the height>
//   spacing = <extra advance of every character, default 0>
//   page = <picture.png>            pages in order, page 0 first
//   glyph = <char> <page> <x> <y> <width> <height> [<x offset> <y offset> [<advance>]]
//   grid = <page> <first char> <cell width> <cell height> [<count>]
//                                   glyphs for consecutive characters, one a cell,
//                                   left to right and top to bottom
//   box = <char> <width> <height> <colour>   a solid box on a page the tool draws
//   pixels = <scale> <colour>       the built-in 5 x 7 typeface for U+0020 to U+007E
//                                   on a page the tool draws
//   face = <font file>              an outline font rendered through FreeType on
//   size = <pixels>                 pages the tool draws, at the size, in the colour
//   colour = <colour>               (default white), the ranges' characters (default
//   range = <first char> <last char>    U+0020-U+007E and U+00A0-U+017F); height
//                                   and base default to the face's
// <char> is one character or U+XXXX.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>

#include "framework/core/utf.h"
#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/lib/tool_picture.h"
#include "tools/lib/tool_pixel_font.h"
#include "tools/writers/face_font_writer.h"
#include "tools/writers/font_writer.h"
#include "tools/writers/png_writer.h"

namespace tools {
namespace {

// Glyph fields are stored as int16_t, so each parsed value and each sum is held to these bounds;
// kMax16 also caps page numbers.
constexpr long kMin16 = -32768, kMax16 = 32767;

// A word of more than two bytes starting with "U+" is read as hexadecimal and anything else as a
// literal character, so a lone "U" still means the letter. On failure `code` keeps its old value.
bool ParseCode(const std::string& word, char16_t& code) {
  unsigned value = 0;
  if (word.size() > 2 && (word.starts_with("U+") || word.starts_with("u+"))) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data() + 2, end, value, 16);
    // The length limit allows at most four digits: "U+0041" gives 65, while "U+00041" is refused.
    // Comparing `stop` with `end` refuses trailing characters, as in "U+41G".
    if (error != std::errc() || stop != end || word.size() > 6) return false;
  } else {
    if (!IsUtf8(word)) return false;
    const std::u16string units = ZQ::Utf8ToUtf16(word);
    // A character above U+FFFF takes two UTF-16 units and is refused here, as is a word of several
    // characters.
    if (units.size() != 1) return false;
    value = units[0];
  }
  // The font's table has no place for U+FFFF.
  if (value >= 0xFFFF) return false;
  code = static_cast<char16_t>(value);
  return true;
}

// The range is checked before the cast, so "40000" is refused instead of wrapping to -25536. `out`
// is written only on success.
bool Int16(const std::string& word, int16_t& out) {
  long value = 0;
  if (!ParseInt(word, kMin16, kMax16, value)) return false;
  out = static_cast<int16_t>(value);
  return true;
}

// An absent key is a success that leaves `out` at the caller's default; `given` is what tells it
// apart from a key whose value happens to be 0.
bool OneInt16(const Description& d, std::string_view key, int16_t& out, bool& given,
              std::string& error) {
  const DescriptionLine* line = nullptr;
  if (!d.Single(key, line, error)) return false;
  given = line != nullptr;
  if (line != nullptr && !Int16(line->value, out)) {
    error = d.ErrorAt(*line, "expected a whole number from -32768 to 32767");
    return false;
  }
  return true;
}

// Fills one glyph from a "glyph" line and checks it against the pages already in the writer, so
// every page must be loaded before this runs.
bool Glyph(const Description& d, const DescriptionLine& line, const FontWriter& writer,
           FontGlyph& glyph, std::string& error) {
  const std::vector<std::string> w = SplitWords(line.value);
  long page = 0;
  int16_t advance = 0;
  char16_t code = 0;
  // The word count is tested first, which keeps the later indexing in bounds. Seven words are
  // refused because an x offset needs its y offset.
  const bool ok = (w.size() == 6 || w.size() == 8 || w.size() == 9) && ParseCode(w[0], code) &&
                  ParseInt(w[1], 0, kMax16, page) && Int16(w[2], glyph.x) && Int16(w[3], glyph.y) &&
                  Int16(w[4], glyph.width) && Int16(w[5], glyph.height) &&
                  (w.size() < 8 || (Int16(w[6], glyph.xOffset) && Int16(w[7], glyph.yOffset))) &&
                  (w.size() < 9 || Int16(w[8], advance));
  if (!ok) {
    error = d.ErrorAt(line,
                      "expected \"<char> <page> <x> <y> <width> <height> [<x offset> <y offset> "
                      "[<advance>]]\"");
    return false;
  }
  if (static_cast<size_t>(page) >= writer.pages.size()) {
    error = d.ErrorAt(line, "page " + std::to_string(page) + " is not listed");
    return false;
  }
  const FontPage& p = writer.pages[static_cast<size_t>(page)];
  // The sums are done in int, so two large int16_t values cannot wrap past the test. A rectangle
  // may touch the edge: x 240 with width 16 fits a page 256 wide.
  if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
      glyph.x + glyph.width > p.width || glyph.y + glyph.height > p.height) {
    error = d.ErrorAt(line, "the rectangle reaches outside its page");
    return false;
  }
  glyph.code = code;
  glyph.page = static_cast<uint16_t>(page);
  if (w.size() < 9) advance = glyph.width;
  // The glyph stores the offset and advance as one sum: offset -2 with advance 10 is kept as 8.
  // Adding in long lets the range test see a sum that would not fit int16_t.
  const long edge = static_cast<long>(glyph.xOffset) + advance;
  if (edge < kMin16 || edge > kMax16) {
    error = d.ErrorAt(line, "x offset plus advance is out of range");
    return false;
  }
  glyph.advanceEdge = static_cast<int16_t>(edge);
  return true;
}

// Cuts a page into equal cells and appends one glyph for each. Like Glyph, it needs the pages in
// place, and it leaves the test for repeated characters to the caller.
bool Grid(const Description& d, const DescriptionLine& line, const FontWriter& writer,
          std::vector<FontGlyph>& glyphs, std::string& error) {
  const std::vector<std::string> w = SplitWords(line.value);
  long page = 0, width = 0, height = 0, count = -1;
  char16_t first = 0;
  // `count` stays -1 when the fifth word is absent, which later means every cell of the page.
  if ((w.size() != 4 && w.size() != 5) || !ParseInt(w[0], 0, kMax16, page) ||
      !ParseCode(w[1], first) || !ParseInt(w[2], 1, kMaxPictureSide, width) ||
      !ParseInt(w[3], 1, kMaxPictureSide, height) ||
      (w.size() == 5 && !ParseInt(w[4], 1, 0xFFFF, count))) {
    error =
        d.ErrorAt(line, "expected \"<page> <first char> <cell width> <cell height> [<count>]\"");
    return false;
  }
  if (static_cast<size_t>(page) >= writer.pages.size()) {
    error = d.ErrorAt(line, "page " + std::to_string(page) + " is not listed");
    return false;
  }
  const FontPage& p = writer.pages[static_cast<size_t>(page)];
  // Integer division drops partial cells: a page 100 wide holds 6 columns of width 16, and the
  // last 4 pixels go unused.
  const long columns = p.width / width, cells = columns * (p.height / height);
  if (count < 0) count = cells;
  // A cell larger than the page gives 0 cells and must stop here, since the loop below divides by
  // `columns`.
  if (count == 0 || count > cells) {
    error = d.ErrorAt(line, "the page holds " + std::to_string(cells) + " cells of that size");
    return false;
  }
  // The last character is first + count - 1. Starting at U+FFF0, a count of 15 ends at U+FFFE and
  // passes, while 16 is refused.
  if (first + count - 1 >= 0xFFFF) {
    error = d.ErrorAt(line, "the characters run past U+FFFE");
    return false;
  }
  for (long i = 0; i < count; ++i) {
    FontGlyph glyph;
    glyph.code = static_cast<char16_t>(first + i);
    glyph.page = static_cast<uint16_t>(page);
    // With 16 columns of 8 x 8 cells, i = 17 lands in column 1 of row 1, at x 8 and y 8.
    glyph.x = static_cast<int16_t>(i % columns * width);
    glyph.y = static_cast<int16_t>(i / columns * height);
    glyph.width = static_cast<int16_t>(width);
    glyph.height = static_cast<int16_t>(height);
    glyph.advanceEdge = glyph.width;
    glyphs.push_back(glyph);
  }
  return true;
}

// The built-in typeface as page 0: 16 cells a row, each glyph followed by a
// clear column and row, every glyph advancing by its width and that column.
bool Pixels(const Description& d, const DescriptionLine& line, FontWriter& writer,
            std::string& error) {
  const std::vector<std::string> w = SplitWords(line.value);
  long scale = 0;
  uint32_t colour = 0;
  if (w.size() != 2 || !ParseInt(w[0], 1, 16, scale) || !ParseColour(w[1], colour)) {
    error = d.ErrorAt(line, "expected \"<scale 1-16> <colour>\"");
    return false;
  }
  const int s = static_cast<int>(scale);
  // At scale 2 a 5 x 7 glyph takes a cell 12 wide and 16 high, clear column and row included.
  const int cellWidth = (kPixelGlyphWidth + 1) * s, cellHeight = (kPixelGlyphHeight + 1) * s;
  constexpr int kColumns = 16;
  const int count = static_cast<int>(PixelGlyphs().size());
  // The row count is rounded up so a part-filled last row still gets its space: 95 glyphs give (95
  // + 15) / 16 = 6 rows.
  FontPage page{kColumns * cellWidth, (count + kColumns - 1) / kColumns * cellHeight, {}};
  // Zero is fully transparent, so only the pixels set below show.
  page.argb.assign(static_cast<size_t>(page.width) * page.height, 0);
  for (int i = 0; i < count; ++i) {
    const PixelGlyph& source = PixelGlyphs()[i];
    const int left = i % kColumns * cellWidth, top = i / kColumns * cellHeight;
    for (int y = 0; y < kPixelGlyphHeight * s; ++y) {
      for (int x = 0; x < kPixelGlyphWidth * s; ++x) {
        // Dividing by the scale turns each source pixel into an s x s block: at scale 3, x 0 to 2
        // all read column 0.
        if (PixelOn(source, x / s, y / s))
          page.argb[static_cast<size_t>(top + y) * page.width + left + x] = colour;
      }
    }
    FontGlyph glyph;
    glyph.code = source.code;
    glyph.x = static_cast<int16_t>(left);
    glyph.y = static_cast<int16_t>(top);
    glyph.width = static_cast<int16_t>(kPixelGlyphWidth * s);
    glyph.height = static_cast<int16_t>(kPixelGlyphHeight * s);
    glyph.advanceEdge = static_cast<int16_t>(cellWidth);
    writer.glyphs.push_back(glyph);
  }
  // The caller refuses "pixels" beside "page", "box" or "face" lines, so the writer has no pages
  // yet and this one gets index 0.
  writer.pages.push_back(std::move(page));
  return true;
}

// Checks the line and leaves the drawing to AddBoxGlyph. The caller then reads the new character
// from the back of the writer's glyphs.
bool Box(const Description& d, const DescriptionLine& line, FontWriter& writer,
         std::string& error) {
  const std::vector<std::string> w = SplitWords(line.value);
  char16_t code = 0;
  long width = 0, height = 0;
  uint32_t colour = 0;
  if (w.size() != 4 || !ParseCode(w[0], code) || !ParseInt(w[1], 1, 1024, width) ||
      !ParseInt(w[2], 1, 1024, height) || !ParseColour(w[3], colour)) {
    error = d.ErrorAt(line, "expected \"<char> <width 1-1024> <height 1-1024> <colour>\"");
    return false;
  }
  // Each box is counted as its width plus one column: a page 500 wide and a box of 20 are tested
  // as 521. Before the first box there is no page to measure.
  if (!writer.pages.empty() && writer.pages[0].width + width + 1 > kMaxPictureSide) {
    error = d.ErrorAt(line, "the boxes no longer fit on one page");
    return false;
  }
  writer.AddBoxGlyph(code, static_cast<int>(width), static_cast<int>(height), colour);
  return true;
}

// Both ends belong to the range, so the same character twice is a valid range of one.
bool Range(const Description& d, const DescriptionLine& line, CharacterRange& range,
           std::string& error) {
  const std::vector<std::string> w = SplitWords(line.value);
  if (w.size() != 2 || !ParseCode(w[0], range.first) || !ParseCode(w[1], range.last) ||
      range.last < range.first) {
    error = d.ErrorAt(line, "expected \"<first char> <last char>\", the first not after the last");
    return false;
  }
  return true;
}

// The outline font of the "face" line at its "size", in its "colour", as
// the pages and glyphs of the writer and its metrics.
bool Face(const Description& d, const DescriptionLine& faceLine, FontWriter& writer,
          std::string& error) {
  const DescriptionLine *size = nullptr, *colour = nullptr;
  if (!d.Single("size", size, error) || !d.Single("colour", colour, error)) return false;
  FaceFont face;
  face.path = BesidePath(d.source, faceLine.value);
  long pixels = 0;
  // Single succeeds with a null line when the key is absent, so the required "size" has to be
  // tested here; a missing "colour" just keeps the default in FaceFont.
  if (size == nullptr) {
    error = d.ErrorAt(faceLine, "\"size = <pixels>\" is missing");
    return false;
  }
  if (!ParseInt(size->value, kMinFacePixels, kMaxFacePixels, pixels)) {
    error = d.ErrorAt(*size, "expected a size from " + std::to_string(kMinFacePixels) + " to " +
                                 std::to_string(kMaxFacePixels) + " pixels");
    return false;
  }
  face.pixelSize = static_cast<int>(pixels);
  if (colour != nullptr && !ParseColour(colour->value, face.colour)) {
    error = d.ErrorAt(*colour, "expected a colour");
    return false;
  }
  const std::vector<const DescriptionLine*> ranges = d.All("range");
  // The first "range" line discards the default ranges, so the lines given replace them instead of
  // adding to them.
  if (!ranges.empty()) face.ranges.clear();
  for (const DescriptionLine* line : ranges) {
    if (!Range(d, *line, face.ranges.emplace_back(), error)) return false;
  }
  // The renderer's message knows nothing of the description, so the "face" line's place is put in
  // front of it.
  if (!RenderFace(face, writer, error)) {
    error = d.ErrorAt(faceLine, error);
    return false;
  }
  return true;
}

}  // namespace

// Settles things in a fixed order: page sources that exclude each other, metrics, pages, glyphs,
// then output. Later steps rely on earlier ones, and `out` is not touched until the font's bytes
// have been built.
bool RunFontCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error) {
  const std::filesystem::path target(output);
  // The number is kept because it also names the folder and files of the pages.
  long number = 0;
  if (target.extension() != ".fnt" || !ParseInt(target.stem().string(), 0, 999999, number)) {
    error = output + ": the font's name must be its number and \".fnt\", as in \"Font/3.fnt\"";
    return false;
  }
  Description d;
  if (!ReadDescription(input, d, error)) return false;
  // A key missing from this list is refused, so a misspelt one cannot pass unnoticed. A new key
  // has to be added here as well as where it is read.
  if (!d.OnlyKeys({"height", "base", "spacing", "page", "glyph", "grid", "box", "pixels", "face",
                   "size", "colour", "range"},
                  error))
    return false;

  FontWriter writer;
  int16_t height = 0, base = 0;
  bool hasHeight = false, hasBase = false, hasSpacing = false;
  // An absent "spacing" leaves the writer's own value in place, so `hasSpacing` needs no later
  // test.
  if (!OneInt16(d, "height", height, hasHeight, error) ||
      !OneInt16(d, "base", base, hasBase, error) ||
      !OneInt16(d, "spacing", writer.spacing, hasSpacing, error)) {
    return false;
  }
  // Only one source of pages is allowed: Box measures page 0 as the page of the boxes, which a
  // loaded picture would displace.
  const std::vector<const DescriptionLine*> pages = d.All("page"), boxes = d.All("box");
  if (!pages.empty() && !boxes.empty()) {
    error = d.ErrorAt(*boxes[0],
                      "\"box\" glyphs make their own page and cannot join \"page\" pictures");
    return false;
  }
  const DescriptionLine *pixels = nullptr, *face = nullptr;
  if (!d.Single("pixels", pixels, error) || !d.Single("face", face, error)) return false;
  if (pixels != nullptr && (!pages.empty() || !boxes.empty())) {
    error = d.ErrorAt(*pixels,
                      "\"pixels\" makes its own page and cannot join \"page\" or \"box\" lines");
    return false;
  }
  if (face != nullptr && (!pages.empty() || !boxes.empty() || pixels != nullptr)) {
    error = d.ErrorAt(
        *face,
        "\"face\" makes its own pages and cannot join \"page\", \"box\" or \"pixels\" lines");
    return false;
  }
  // These keys are read only by Face; without a "face" line they would have no effect, so they are
  // reported.
  for (const char* key : {"size", "colour", "range"}) {
    const std::vector<const DescriptionLine*> lines = d.All(key);
    if (face == nullptr && !lines.empty()) {
      error = d.ErrorAt(*lines[0], "\"" + std::string(key) + "\" belongs to a \"face\" line");
      return false;
    }
  }
  // Rendering comes before the metrics below, which start from the values it leaves in the writer.
  if (face != nullptr && !Face(d, *face, writer, error)) return false;
  if (!hasHeight && face == nullptr) {
    error = input + ": \"height = <line height>\" is missing";
    return false;
  }
  // The loader's line height is |C - A| and its base offset |C - B|; a face
  // gives both, which "height" and "base" may change.
  const int16_t faceBase = static_cast<int16_t>(writer.metricC - writer.metricB);
  // Height 20 and base 16 give C = 20, A = 0 and B = 4. The face's base was taken before C
  // changes: with C = 30 and B = 6 it is 24, and "height = 40" alone keeps it by moving B to 16.
  if (hasHeight) writer.metricC = height;
  if (!hasBase) base = face != nullptr ? faceBase : writer.metricC;
  writer.metricA = 0;
  writer.metricB = static_cast<int16_t>(writer.metricC - base);

  if (pixels != nullptr && !Pixels(d, *pixels, writer, error)) return false;
  // Pages are added in file order, which gives them the numbers that "glyph" and "grid" lines use.
  for (const DescriptionLine* line : pages) {
    Picture picture;
    if (!ReadPicture(BesidePath(input, line->value), picture, error)) {
      error = d.ErrorAt(*line, error);
      return false;
    }
    writer.pages.push_back(FontPage{picture.width, picture.height, std::move(picture.argb)});
  }
  // Starts with the characters a face or the built-in typeface has already supplied, so a "glyph"
  // or "grid" line may add to them but not redefine one.
  std::set<char16_t> codes;
  for (const FontGlyph& glyph : writer.glyphs) codes.insert(glyph.code);
  const auto unique = [&](const DescriptionLine& line, char16_t code) {
    if (codes.insert(code).second) return true;
    error = d.ErrorAt(line, "a second glyph for the same character");
    return false;
  };
  for (const DescriptionLine* line : boxes) {
    // Box has to run first, since its new glyph is the one at the back.
    if (!Box(d, *line, writer, error) || !unique(*line, writer.glyphs.back().code)) return false;
  }
  for (const DescriptionLine& line : d.lines) {
    // A "glyph" line gets one slot to fill, and a "grid" line appends to an empty list. Other keys
    // leave the list empty, so nothing is added for them.
    std::vector<FontGlyph> glyphs(line.key == "glyph" ? 1 : 0);
    if (line.key == "glyph" && !Glyph(d, line, writer, glyphs[0], error)) return false;
    if (line.key == "grid" && !Grid(d, line, writer, glyphs, error)) return false;
    for (const FontGlyph& glyph : glyphs) {
      if (!unique(line, glyph.code)) return false;
      writer.glyphs.push_back(glyph);
    }
  }

  std::string file;
  if (!writer.FileBytes(file)) {
    error = input + ": the font cannot be written (too many pages or glyphs)";
    return false;
  }
  out.Add(output, std::move(file));
  for (size_t p = 0; p < writer.pages.size(); ++p) {
    char name[64];
    // Page 0 of "Font/3.fnt" becomes "Font/3/3_000.png".
    std::snprintf(name, sizeof name, "%ld_%03zu.png", number, p);
    const FontPage& page = writer.pages[p];
    std::string png;
    if (!EncodePng(page.argb.data(), page.width, page.height, png)) {
      error = "the PNG encoder refused page " + std::to_string(p);
      return false;
    }
    out.Add((target.parent_path() / std::to_string(number) / name).string(), std::move(png));
  }
  return true;
}

}  // namespace tools
