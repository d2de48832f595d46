// Writes the text table: UTF-16 little-endian with a byte-order mark, lines
// alternating between a key and a text line whose first 8 units are not part
// of the text.
#pragma once

#include <string>
#include <string_view>

namespace tools {

class TextTableWriter {
 public:
  // The 8 units that precede every text on its line.
  static constexpr std::u16string_view kTextPrefix = u"        ";

  // A key line and its text line, each ended by CR LF. Key bytes become the
  // code units of the same value.
  void Add(const std::string& key, std::u16string_view text);
  // One raw line followed by `end` (empty: no line end), for unusual files.
  void AddLine(std::u16string_view line, std::u16string_view end = u"\r\n");

  // The byte-order mark and every line, little-endian.
  std::string Bytes() const;
  bool Save(const std::string& path) const;

 private:
  std::u16string units_;
};

// Code units as little-endian bytes, without a byte-order mark.
std::string Utf16LeBytes(std::u16string_view units);

}  // namespace tools
