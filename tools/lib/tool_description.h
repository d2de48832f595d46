// The readable inputs of the data tool: "key = value" description files, the
// words and numbers inside their values, and error texts that name the file
// and line they come from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct DescriptionLine {
  int number = 0;  // 1-based line in the file
  std::string key;
  std::string value;  // spaces around it removed
};

struct Description {
  std::string source;  // the file's path, for messages
  std::vector<DescriptionLine> lines;

  // "source:line: message"
  std::string ErrorAt(const DescriptionLine& line, const std::string& message) const;
  // The lines of the key, in file order.
  std::vector<const DescriptionLine*> All(std::string_view key) const;
  // The one line of the key (null when absent); false with `error` when it
  // appears more than once.
  bool Single(std::string_view key, const DescriptionLine*& line, std::string& error) const;
  // False with `error` naming the first line whose key is not in `known`.
  bool OnlyKeys(const std::vector<std::string_view>& known, std::string& error) const;
};

// Reads a whole file; false with "cannot read <path>" in `error`.
bool ReadFileBytes(const std::string& path, std::string& out, std::string& error);

// Takes the next line off the front of `text` into `line`, without its "\n"
// and a final CR; false once `text` is empty.
bool NextLine(std::string_view& text, std::string_view& line);

// Lines "key = value"; blank lines and lines starting with "#" are skipped; a
// final CR on a line is dropped. A line without "=" or with an empty key is
// an error.
bool ParseDescription(std::string_view text, const std::string& source, Description& out,
                      std::string& error);
bool ReadDescription(const std::string& path, Description& out, std::string& error);

// `path` taken relative to the folder of the file `base` unless it is absolute.
std::string BesidePath(const std::string& base, const std::string& path);

// The words of a value, split at spaces and tabs.
std::vector<std::string> SplitWords(std::string_view value);

// Whole decimal numbers within [min, max].
bool ParseInt(std::string_view word, long min, long max, long& out);
// "<width>x<height>", each a whole number from 1 to `maxSide`.
bool ParseWidthByHeight(std::string_view value, long maxSide, long& width, long& height);
// Finite decimal numbers.
bool ParseFloat(std::string_view word, float& out);
bool ParseDouble(std::string_view word, double& out);
// "AARRGGBB", or "RRGGBB" for an opaque colour, in hexadecimal, with an
// optional leading "#".
bool ParseColour(std::string_view word, uint32_t& out);

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace tools
