// Reading "Font\\%d.fnt": the header string "HGEFN10", four metrics, the
// pages and the glyph records, 16-bit values most significant byte first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "framework/core/animation/engine_ref.h"
#include "framework/services/resources/font.h"

namespace ZQ::HGENS {
namespace {

constexpr std::string_view kFontHeader = "HGEFN10";

// Reads the font file's values; every read past the end fails and leaves
// its output alone.
class FontFileReader {
 public:
  FontFileReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  size_t Remaining() const { return m_size - m_pos; }

  bool ReadUInt16(uint16_t& out) {
    if (Remaining() < 2) return false;
    out = static_cast<uint16_t>((m_data[m_pos] << 8) | m_data[m_pos + 1]);
    m_pos += 2;
    return true;
  }
  bool ReadInt16(int& out) {
    uint16_t raw = 0;
    if (!ReadUInt16(raw)) return false;
    out = static_cast<int16_t>(raw);
    return true;
  }
  // A length in 7-bit groups, low group first, then that many bytes.
  bool ReadString(std::string_view& out) {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (Remaining() < 1 || shift > 63) return false;
      const uint8_t byte = m_data[m_pos++];
      length |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) break;
    }
    if (length > Remaining()) return false;
    out = std::string_view(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

struct GlyphRecord {
  uint16_t code = 0;
  uint16_t page = 0;
  int xOffset = 0, advanceEdge = 0, yOffset = 0;
  int x = 0, y = 0, width = 0, height = 0;

  bool Read(FontFileReader& in) {
    if (in.Remaining() < 18) return false;
    in.ReadUInt16(code);
    in.ReadUInt16(page);
    for (int* value : {&xOffset, &advanceEdge, &yOffset, &x, &y, &width, &height}) in.ReadInt16(*value);
    return true;
  }
};

}  // namespace

bool CFont::Load(int fontNumber) {
  char path[260];
  std::snprintf(path, sizeof path, "Font\\%d.fnt", fontNumber);
  CEngineRef hge;
  DWORD size = 0;
  void* data = hge->Resource_Load(path, &size);
  if (!data) return false;
  hge->System_Log("%s", path);

  FontFileReader in(static_cast<const uint8_t*>(data), size);
  std::string_view header;
  if (!in.ReadString(header) || header != kFontHeader) {
    hge->Resource_Free(data);
    return false;
  }

  // A font is filled once; a second load replaces what the first gave.
  m_pages.clear();
  for (THolder<tagChar>& glyph : m_glyphs) glyph.Reset();

  // A file cut short keeps what it holds before its end.
  int pageCount = 0;
  uint16_t glyphCount = 0;
  const bool complete = in.ReadInt16(m_metricA) && in.ReadInt16(m_metricB) &&
                        in.ReadInt16(m_metricC) && in.ReadInt16(m_spacing) &&
                        in.ReadInt16(pageCount);
  for (int p = 0; p < pageCount; ++p) {
    char pagePath[260];
    std::snprintf(pagePath, sizeof pagePath, "Font\\%d\\%d_%03d", fontNumber, fontNumber, p);
    THolder<CTexture> page(new CTexture);
    page->path = pagePath;
    LoadTexture(page.Get());
    m_pages.push_back(page);
  }

  if (complete && in.ReadUInt16(glyphCount)) {
    GlyphRecord record;
    for (int i = 0; i < glyphCount && record.Read(in); ++i) {
      // Neither has a slot to go to.
      if (record.code >= kGlyphSlots || record.page >= m_pages.size()) continue;
      m_glyphs[record.code] =
          new tagChar(record.xOffset, record.advanceEdge, record.yOffset,
                      m_pages[record.page]->handle, static_cast<float>(record.x),
                      static_cast<float>(record.y), static_cast<float>(record.width),
                      static_cast<float>(record.height));
    }
  }

  hge->Resource_Free(data);
  return true;
}

}  // namespace ZQ::HGENS
