// text: "key=text" lines, UTF-8, into the UTF-16 text table.
#include <set>
#include <string_view>

#include "framework/core/utf.h"
#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/writers/text_table_writer.h"

namespace tools {

// Nothing is added to `out` until every line has passed, so a bad line late in the input leaves no
// partial table behind.
bool RunTextCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(input, bytes, error)) return false;
  // `text` is a view into `bytes`, so `bytes` must stay alive and unchanged while lines are read.
  std::string_view text = bytes;
  // Left in place, the byte order mark would become part of the first key or hide a "#" that opens
  // the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  TextTableWriter writer;
  std::set<std::string> keys;
  int number = 0;
  std::string_view line;
  while (NextLine(text, line)) {
    // Counted before anything is skipped, so the number in a message matches the line seen in an
    // editor.
    ++number;
    const std::string where = input + ":" + std::to_string(number) + ": ";
    // The blank test comes first because front() needs a non-empty line. Only a "#" in the first
    // column starts a comment, and comment lines are not checked for UTF-8.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    if (!IsUtf8(line)) {
      error = where + "not UTF-8 text";
      return false;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "expected \"key=text\"";
      return false;
    }
    std::string_view key = line.substr(0, equals);
    const size_t first = key.find_first_not_of(" \t");
    key = first == std::string_view::npos ? std::string_view() : key.substr(first);
    // For a key of blanks only, the search gives npos, and npos + 1 wraps to 0, so the key stays
    // empty for the check below.
    key = key.substr(0, key.find_last_not_of(" \t") + 1);
    if (key.empty()) {
      error = where + "empty key";
      return false;
    }
    if (!keys.insert(std::string(key)).second) {
      // The table would keep the first text and silently ignore this one.
      error = where + "key \"" + std::string(key) + "\" given a second time";
      return false;
    }
    // Only the key is trimmed: " a = b=c" stores the key "a" with the text " b=c", leading space
    // and second "=" included.
    writer.Add(std::string(key), ZQ::Utf8ToUtf16(line.substr(equals + 1)));
  }
  out.Add(output, writer.Bytes());
  return true;
}

}  // namespace tools
