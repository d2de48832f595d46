/*
 * Turns a UTF-16 file of alternating key and text lines into numbered texts and an index from key
 * to number. Load fetches the bytes from the engine and LoadFromMemory decodes, splits and appends
 * them. Lookups read those same two containers, so keys are unknown until a load has run.
 */
#include "framework/services/resources/text_table.h"

#include "framework/core/engine_ref.h"
#include "engine/hge.h"

namespace ZQ::HGENS {

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
// Units dropped from the start of each text line: "abcdefghHello" gives "Hello", and a line of 8
// units or fewer gives an empty text.
constexpr size_t kTextPrefixUnits = 8;

// The next line of `units` from `position`: up to U+000A (not included), or to
// the end. `ended` tells whether a U+000A closed it.
std::u16string NextLine(const std::u16string& units, size_t& position, bool& ended) {
  // For "a\nb" the first call gives "a" and moves to 2; the second gives "b" with `ended` false.
  const size_t end = units.find(u'\n', position);
  ended = end != std::u16string::npos;
  const size_t stop = ended ? end : units.size();
  std::u16string line = units.substr(position, stop - position);
  position = ended ? end + 1 : units.size();
  return line;
}

}  // namespace

void TrimTrailingCR(std::u16string& line) {
  if (!line.empty() && line.back() == u'\r') line.pop_back();
}

void CTextTable::Load() {
  const CEngineRef hge;
  DWORD size = 0;
  void* data = hge->Resource_Load("Binary\\textdata.txt", &size);
  if (data) {
    LoadFromMemory(data, size);
    // The entries are copies, so the buffer can be released at once.
    hge->Resource_Free(data);
  }
}

void CTextTable::LoadFromMemory(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!bytes || size < 2) return;
  // An odd last byte is ignored.
  const size_t count = size / 2;
  auto unitAt = [bytes](size_t i) {
    return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  };
  if (unitAt(0) != kByteOrderMark) return;

  std::u16string units;
  units.reserve(count - 1);
  for (size_t i = 1; i < count; ++i) units.push_back(unitAt(i));

  size_t position = 0;
  while (position < units.size()) {
    bool ended = false;
    std::u16string keyLine = NextLine(units, position, ended);
    TrimTrailingCR(keyLine);
    if (!ended) break;  // a key without its text line
    std::u16string textLine = NextLine(units, position, ended);
    TrimTrailingCR(textLine);

    std::string key;
    key.reserve(keyLine.size());
    // Only the low byte of each unit is kept, so U+0141 becomes 0x41.
    for (const char16_t unit : keyLine) key.push_back(static_cast<char>(unit & 0xFF));
    const int index = static_cast<int>(m_texts.size());
    // A repeated key keeps its first number, but its text is still stored, so numbers keep
    // matching positions in m_texts.
    m_index.try_emplace(std::move(key), index);
    m_texts.push_back(textLine.size() > kTextPrefixUnits ? textLine.substr(kTextPrefixUnits)
                                                         : std::u16string());
  }
}

const char16_t* CTextTable::GetText(const std::string& key) const {
  static const char16_t kEmpty[] = u"";
  const auto found = m_index.find(key);
  return found == m_index.end() ? kEmpty : m_texts[found->second].c_str();
}

int CTextTable::GetTextIndex(const std::string& key) const {
  const auto found = m_index.find(key);
  return found == m_index.end() ? -1 : found->second;
}

CTextTable& GetTextTable() {
  static CTextTable table;
  return table;
}

}  // namespace ZQ::HGENS
