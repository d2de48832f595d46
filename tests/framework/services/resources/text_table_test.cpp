/*
 * Feeds UTF-16 byte strings to the text table in memory and checks which texts it stores and how
 * it finds them by key and by number. Lines come in pairs: a key line, then a text line whose
 * first eight units are dropped. Most inputs are spelled out unit by unit to reach the edges of
 * that format, while the tests on repeated keys and repeated loads build theirs with the writer.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/services/resources/text_table.h"
#include "tools/writers/text_table_writer.h"

namespace {

using ZQ::HGENS::CTextTable;

// A whole file: the byte-order mark, then the raw units given.
std::string FileOf(std::u16string_view units) {
  // The mark passes through the same encoder as the units, so it comes out as the bytes FF FE.
  return tools::Utf16LeBytes(u"\uFEFF") + tools::Utf16LeBytes(units);
}

// Callers often pass a temporary that is gone before they query the table, so the table has to own
// its texts.
CTextTable Loaded(const std::string& bytes) {
  CTextTable table;
  table.LoadFromMemory(bytes.data(), bytes.size());
  return table;
}

struct LineCase {
  const char* name;
  std::u16string units;  // after the byte-order mark
  std::vector<std::pair<std::string, std::u16string>> expected;
  // Stated apart from the expected pairs because a key that must not be stored has no pair to show
  // it.
  size_t textCount;
};

TEST(TextTable, ReadsKeyAndTextLines) {
  // Three rules are easy to miss. A last key line counts only if a line end follows: "b" is
  // dropped, "b\n" gets an empty text. A text line of eight units or fewer gives an empty text,
  // not an error. Keys keep just the low byte of each unit, so U+0141 turns into 0x41, 'A'.
  const LineCase cases[] = {
      {"text after its first 8 units", u"hello\r\n12345678abcd\r\n", {{"hello", u"abcd"}}, 1},
      {"text line of exactly 8 units", u"k\r\n12345678\r\n", {{"k", u""}}, 1},
      {"short text line", u"k\n1234\n", {{"k", u""}}, 1},
      {"final key line without line end", u"a\r\n12345678x\r\nb", {{"a", u"x"}}, 1},
      {"key line ended by LF as last line", u"a\r\n12345678x\r\nb\n", {{"a", u"x"}, {"b", u""}}, 2},
      {"text line without final line end", u"a\n12345678xyz", {{"a", u"xyz"}}, 1},
      {"only one CR is removed", u"a\r\r\n12345678t\r\r\n", {{"a\r", u"t\r"}}, 1},
      {"LF alone ends lines",
       u"one\n        1\ntwo\n        2\n",
       {{"one", u"1"}, {"two", u"2"}},
       2},
      {"key units narrowed to their low byte",
       u"caf\u00E9\n12345678e\n\u0141B\n12345678L\n",
       {{"caf\xE9", u"e"}, {"AB", u"L"}},
       2},
      {"texts keep non-ASCII units and surrogates",
       u"k\n12345678\u00E9\U0001F600\n",
       {{"k", u"\u00E9\U0001F600"}},
       1},
      {"empty after the mark", u"", {}, 0},
  };
  for (const LineCase& c : cases) {
    const CTextTable table = Loaded(FileOf(c.units));
    EXPECT_EQ(table.GetTextCount(), c.textCount) << c.name;
    for (const auto& [key, text] : c.expected) {
      EXPECT_EQ(std::u16string(table.GetText(key)), text) << c.name << ": key " << key;
    }
  }
}

TEST(TextTable, RepeatedKeyKeepsItsFirstTextAndEveryTextIsNumbered) {
  tools::TextTableWriter writer;
  writer.Add("first", u"one");
  writer.Add("dup", u"two");
  writer.Add("dup", u"three");
  writer.Add("last", u"four");
  const CTextTable table = Loaded(writer.Bytes());

  EXPECT_EQ(std::u16string(table.GetText("dup")), u"two");
  ASSERT_EQ(table.GetTextCount(), 4u);
  EXPECT_EQ(table.GetTextIndex("first"), 0);
  EXPECT_EQ(table.GetTextIndex("dup"), 1);
  EXPECT_EQ(table.GetTextIndex("last"), 3);
  // The second "dup" still takes number 2, which is why "last" has number 3.
  EXPECT_EQ(table.GetTextAt(2), u"three");  // stored, never returned by key
  EXPECT_EQ(table.GetTextIndex("missing"), -1);
}

TEST(TextTable, FilesWithoutLittleEndianMarkLoadNothing) {
  std::string bigEndian = "\xFE\xFF";
  // The same content that loads elsewhere, with the high byte first, so only the byte order can be
  // the cause of the refusal.
  for (const char16_t unit : std::u16string(u"k\n12345678t\n")) {
    bigEndian.push_back(static_cast<char>(unit >> 8));
    bigEndian.push_back(static_cast<char>(unit & 0xFF));
  }
  const std::string noMark = tools::Utf16LeBytes(u"k\n12345678t\n");
  // The third input is half a mark and the last has no bytes at all.
  for (const std::string& bytes : {bigEndian, noMark, std::string("\xFF"), std::string()}) {
    const CTextTable table = Loaded(bytes);
    EXPECT_EQ(table.GetTextCount(), 0u) << bytes.size();
    EXPECT_EQ(std::u16string(table.GetText("k")), u"");
  }
}

TEST(TextTable, OddTrailingByteIsIgnored) {
  const CTextTable table = Loaded(FileOf(u"k\n12345678ab") + "\x41");
  EXPECT_EQ(std::u16string(table.GetText("k")), u"ab");
}

TEST(TextTable, UnknownKeyGivesEmptyNonNullText) {
  const CTextTable table;
  const char16_t* text = table.GetText("nothing");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[0], u'\0');
}

TEST(TextTable, SecondLoadAppendsAndEarlierTextsStayInPlace) {
  tools::TextTableWriter first;
  first.Add("a", u"short");
  tools::TextTableWriter second;
  second.Add("a", u"replaced?");
  // Enough entries to make the table's storage grow after a pointer into it has been handed out.
  for (int i = 0; i < 200; ++i) second.Add("k" + std::to_string(i), u"t");

  CTextTable table;
  const std::string firstBytes = first.Bytes();
  table.LoadFromMemory(firstBytes.data(), firstBytes.size());
  const char16_t* handedOut = table.GetText("a");
  const std::string secondBytes = second.Bytes();
  table.LoadFromMemory(secondBytes.data(), secondBytes.size());

  EXPECT_EQ(table.GetTextCount(), 202u);
  // Compares addresses, not contents: a text must not move while callers may hold it.
  EXPECT_EQ(table.GetText("a"), handedOut);
  EXPECT_EQ(std::u16string(handedOut), u"short");
  // Numbers run on across loads: the first "a" is 0, the second "a" is 1, and k0 follows. With 200
  // such keys that makes 202.
  EXPECT_EQ(table.GetTextIndex("k0"), 2);
}

TEST(TextTable, TrimTrailingCRRemovesOneFinalCR) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"ab\r", u"ab"}, {u"ab\r\r", u"ab\r"}, {u"a\rb", u"a\rb"}, {u"", u""}, {u"\r", u""}};
  for (const auto& [line, expected] : cases) {
    std::u16string trimmed = line;
    ZQ::HGENS::TrimTrailingCR(trimmed);
    EXPECT_EQ(trimmed, expected);
  }
}

}  // namespace
