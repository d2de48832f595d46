// The global table of displayed texts, looked up by short 8-bit keys and
// filled once at start-up from "Binary\\textdata.txt".
#pragma once

#include <cstddef>
#include <string>
#include <deque>
#include <unordered_map>

namespace ZQ::HGENS {

class CTextTable {
 public:
  // Reads "Binary\\textdata.txt" through the engine and appends its entries.
  // A missing file or one without a little-endian byte-order mark adds
  // nothing; nothing is logged.
  void Load();
  // Appends the entries of a whole file held in memory.
  void LoadFromMemory(const void* data, size_t size);

  // The text of the key; an empty text (never null) when the key is unknown.
  const char16_t* GetText(const std::string& key) const;

  // Texts are numbered from 0 in the order they were read; a repeated key
  // keeps the number of its first text.
  int GetTextIndex(const std::string& key) const;  // -1 when unknown
  size_t GetTextCount() const { return m_texts.size(); }
  const std::u16string& GetTextAt(size_t index) const { return m_texts.at(index); }

 private:
  // A deque, so that texts handed out stay in place when a later load appends.
  std::deque<std::u16string> m_texts;
  std::unordered_map<std::string, int> m_index;
};

// The one table of the program, created on first use and kept until exit.
CTextTable& GetTextTable();

// Removes one final U+000D from the line.
void TrimTrailingCR(std::u16string& line);

}  // namespace ZQ::HGENS
