/*
 * Collects lines as UTF-16 code units in memory and turns them into bytes only when Bytes or Save
 * asks for them.
 */
#include "tools/writers/text_table_writer.h"

#include "tools/writers/file_bytes.h"

namespace tools {

void TextTableWriter::Add(const std::string& key, std::u16string_view text) {
  std::u16string keyLine;
  // Without the unsigned step a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
  for (const char c : key) keyLine.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  AddLine(keyLine);
  std::u16string textLine(kTextPrefix);
  textLine += text;
  AddLine(textLine);
}

void TextTableWriter::AddLine(std::u16string_view line, std::u16string_view end) {
  units_ += line;
  units_ += end;
}

std::string TextTableWriter::Bytes() const {
  // The mark stays out of units_, so repeated calls give one mark each.
  return Utf16LeBytes(u"\uFEFF") + Utf16LeBytes(units_);
}

bool TextTableWriter::Save(const std::string& path) const { return WriteBytes(path, Bytes()); }

std::string Utf16LeBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace tools
