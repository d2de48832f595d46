/*
 * Reads descriptions made of "key = value" lines and turns their values into words, numbers and
 * colours. ReadDescription loads a file and ParseDescription cuts it into entries that remember
 * their line numbers, from which ErrorAt builds messages. A caller can then refuse stray keys with
 * OnlyKeys, fetch entries with Single or All and pass the values to the Parse functions. Those
 * return just false, so the wording of the error is left to the caller.
 */
#include "tools/lib/tool_description.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/utf.h"

namespace tools {
namespace {

// Returns a view into the same text, empty when there are just spaces and tabs.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The number must fill the whole word: "12px" fails because parsing stops at 'p'. By then `out`
// already holds 12, which is why the callers parse into a local first.
template <typename T>
bool ParseWhole(std::string_view word, T& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  const auto [stop, code] = std::from_chars(word.data(), end, out);
  return code == std::errc() && stop == end;
}

}  // namespace

std::string Description::ErrorAt(const DescriptionLine& line, const std::string& message) const {
  return source + ":" + std::to_string(line.number) + ": " + message;
}

// The pointers lead into `lines`, so they hold until that list changes, for instance when the
// description is parsed again.
std::vector<const DescriptionLine*> Description::All(std::string_view key) const {
  std::vector<const DescriptionLine*> found;
  for (const DescriptionLine& line : lines) {
    if (line.key == key) found.push_back(&line);
  }
  return found;
}

// A missing key is not an error: the result is true with `line` null, so the caller must test the
// pointer. A repeated key is reported at its second line.
bool Description::Single(std::string_view key, const DescriptionLine*& line,
                         std::string& error) const {
  const std::vector<const DescriptionLine*> found = All(key);
  line = found.empty() ? nullptr : found.front();
  if (found.size() > 1) {
    error = ErrorAt(*found[1], "\"" + std::string(key) + "\" given a second time");
    return false;
  }
  return true;
}

bool Description::OnlyKeys(const std::vector<std::string_view>& known, std::string& error) const {
  for (const DescriptionLine& line : lines) {
    bool isKnown = false;
    for (const std::string_view key : known) isKnown = isKnown || line.key == key;
    if (!isKnown) {
      error = ErrorAt(line, "unknown key \"" + line.key + "\"");
      return false;
    }
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& out, std::string& error) {
  std::error_code code;
  // Tested first because on some systems a folder opens as a stream without an error. A path that
  // cannot be examined counts as no folder here and is left to the open below.
  if (std::filesystem::is_directory(path, code)) {
    error = path + ": is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// Takes the next line off the front of `text`, without its "\n" or "\r\n". Empty lines are
// returned, but a final line break adds none: "a\n\nb\n" gives "a", "" and "b".
bool NextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

bool ParseDescription(std::string_view text, const std::string& source, Description& out,
                      std::string& error) {
  out.source = source;
  out.lines.clear();
  int number = 0;
  std::string_view raw;
  while (NextLine(text, raw)) {
    // Counts blank and comment lines too, so the number matches what an editor shows.
    ++number;
    const std::string_view line = Trim(raw);
    // A '#' starts a comment at the beginning of a line and nowhere else, so "fill = #102030"
    // keeps its colour.
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so a value may contain more of them: "a = b=c" gives "b=c". An
    // empty value is accepted, an empty key is not.
    const size_t equals = line.find('=');
    DescriptionLine parsed;
    parsed.number = number;
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
      error = out.ErrorAt(parsed, "expected \"key = value\"");
      return false;
    }
    parsed.key = std::string(Trim(line.substr(0, equals)));
    parsed.value = std::string(Trim(line.substr(equals + 1)));
    out.lines.push_back(std::move(parsed));
  }
  return true;
}

bool ReadDescription(const std::string& path, Description& out, std::string& error) {
  std::string text;
  return ReadFileBytes(path, text, error) && ParseDescription(text, path, out, error);
}

// A relative path is taken from the folder of `base`, not from the working directory: "pics/a.txt"
// and "b.png" give "pics/b.png".
std::string BesidePath(const std::string& base, const std::string& path) {
  const std::filesystem::path target(path);
  if (target.is_absolute()) return path;
  return (std::filesystem::path(base).parent_path() / target).string();
}

// Runs of spaces and tabs count as one gap, so no word is ever empty.
std::vector<std::string> SplitWords(std::string_view value) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < value.size()) {
    const size_t start = value.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t stop = value.find_first_of(" \t", start);
    words.emplace_back(
        value.substr(start, stop == std::string_view::npos ? value.npos : stop - start));
    at = stop == std::string_view::npos ? value.size() : stop;
  }
  return words;
}

bool ParseInt(std::string_view word, long min, long max, long& out) {
  long value = 0;
  if (!ParseWhole(word, value) || value < min || value > max) return false;
  out = value;
  return true;
}

// Each side runs from 1 to maxSide, with no spaces: "640x480" passes and "640 x 480" does not.
// `width` may already be set when the height fails.
bool ParseWidthByHeight(std::string_view value, long maxSide, long& width, long& height) {
  const size_t x = value.find('x');
  return x != std::string_view::npos && ParseInt(value.substr(0, x), 1, maxSide, width) &&
         ParseInt(value.substr(x + 1), 1, maxSide, height);
}

bool ParseDouble(std::string_view word, double& out) {
  double value = 0;
  // from_chars accepts "inf" and "nan" as numbers, so they are refused separately.
  if (!ParseWhole(word, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseFloat(std::string_view word, float& out) {
  double value = 0;
  // Checked again as a float: 1e300 fits a double but not a float.
  if (!ParseDouble(word, value) || !std::isfinite(static_cast<float>(value))) return false;
  out = static_cast<float>(value);
  return true;
}

bool ParseColour(std::string_view word, uint32_t& out) {
  if (!word.empty() && word.front() == '#') word.remove_prefix(1);
  // The length is fixed before parsing, so the digits cannot overflow 32 bits.
  if (word.size() != 6 && word.size() != 8) return false;
  uint32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, code] = std::from_chars(word.data(), end, value, 16);
  if (code != std::errc() || stop != end) return false;
  // Six digits get FF as the top byte: "102030" gives 0xFF102030. Eight digits are taken as they
  // stand.
  out = word.size() == 6 ? 0xFF000000u | value : value;
  return true;
}

bool IsUtf8(std::string_view text) {
  // The system's converter marks every broken sequence with U+FFFD, so only
  // well-formed text comes back unchanged.
  return ZQ::Utf16ToUtf8(ZQ::Utf8ToUtf16(text)) == text;
}

}  // namespace tools
