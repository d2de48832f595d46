// Reading "Font\\%d.fnt": the header string "HGEFN10", four metrics, the
// pages and the glyph records, 16-bit values most significant byte first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "framework/core/log.h"
#include "framework/services/resources/binary_encoding.h"
#include "framework/services/resources/blob_reader.h"
#include "framework/services/resources/font.h"

namespace ZQ::HGENS {
namespace {

constexpr const char* kFontHeader = "HGEFN10";

// A 16-bit value; false at the end of the data, leaving `out` alone.
bool ReadUInt16(CInputStream& in, uint16_t& out) {
  if (in.GetRemaining() < 2) return false;
  uint8_t bytes[2];
  in.Read(bytes, 2);
  out = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
  return true;
}
bool ReadInt16(CInputStream& in, int& out) {
  uint16_t raw = 0;
  if (!ReadUInt16(in, raw)) return false;
  out = static_cast<int16_t>(raw);
  return true;
}

struct GlyphRecord {
  static constexpr unsigned kBytes = 18;

  uint16_t code = 0;
  uint16_t page = 0;
  int xOffset = 0, advanceEdge = 0, yOffset = 0;
  int x = 0, y = 0, width = 0, height = 0;

  // False when the data ends inside the record.
  bool Read(CInputStream& in) {
    if (in.GetRemaining() < kBytes) return false;
    ReadUInt16(in, code);
    ReadUInt16(in, page);
    for (int* value : {&xOffset, &advanceEdge, &yOffset, &x, &y, &width, &height})
      ReadInt16(in, *value);
    return true;
  }
};

}  // namespace

bool CFont::Load(int fontNumber) {
  char path[260];
  std::snprintf(path, sizeof path, "Font\\%d.fnt", fontNumber);
  const THolder<CBlobReader> in = CreateBlobReader();
  if (!in->Open(path)) return false;
  Log("%s", path);
  return LoadFrom(*in, fontNumber);
}

bool CFont::LoadFrom(CInputStream& in, int fontNumber) {
  std::string header;
  ReadString(header, in);
  if (header != kFontHeader) return false;

  // A font is filled once; a second load replaces what the first gave.
  m_pages.clear();
  for (THolder<tagChar>& glyph : m_glyphs) glyph.Reset();

  // A file cut short keeps what it holds before its end.
  int pageCount = 0;
  uint16_t glyphCount = 0;
  const bool complete = ReadInt16(in, m_metricA) && ReadInt16(in, m_metricB) &&
                        ReadInt16(in, m_metricC) && ReadInt16(in, m_spacing) &&
                        ReadInt16(in, pageCount);
  std::vector<GlyphRecord> records;
  if (complete && ReadUInt16(in, glyphCount)) {
    GlyphRecord record;
    for (int i = 0; i < glyphCount && record.Read(in); ++i) records.push_back(record);
  }

  // Every page is listed, but only the pages a glyph uses are loaded: the
  // page count costs no more than the file's own records, however large it
  // claims to be, and a page without glyphs is never drawn.
  std::vector<bool> used(static_cast<size_t>(std::max(pageCount, 0)), false);
  for (const GlyphRecord& record : records) {
    if (record.page < used.size()) used[record.page] = true;
  }
  for (int p = 0; p < pageCount; ++p) {
    char pagePath[260];
    std::snprintf(pagePath, sizeof pagePath, "Font\\%d\\%d_%03d", fontNumber, fontNumber, p);
    THolder<CTexture> page(new CTexture);
    page->path = pagePath;
    if (used[static_cast<size_t>(p)]) LoadTexture(page.Get());
    m_pages.push_back(page);
  }

  for (const GlyphRecord& record : records) {
    // Neither has a slot to go to.
    if (record.code >= kGlyphSlots || record.page >= m_pages.size()) continue;
    m_glyphs[record.code] = new tagChar(
        record.xOffset, record.advanceEdge, record.yOffset, m_pages[record.page]->handle,
        static_cast<float>(record.x), static_cast<float>(record.y),
        static_cast<float>(record.width), static_cast<float>(record.height));
  }
  return true;
}

}  // namespace ZQ::HGENS
