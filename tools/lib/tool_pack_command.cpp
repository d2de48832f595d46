// pack: a resource pack (ZIP archive) of every file below a folder, named by
// its path inside the folder, or of the files a list names, one a line:
//   <path>                 stored under that path
//   <name> = <path>        stored under the name
// Paths in a list are relative to the list's folder; "\" in names becomes "/".
// Names are paths inside the pack: no empty, "." or ".." parts.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/writers/pack_writer.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

struct Source {
  std::string name;
  std::string path;
  std::string where;  // for messages
};

std::string PackName(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// A name of folders and a file, without empty, "." or ".." parts.
bool IsEntryName(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    const size_t stop = std::min(name.find('/', start), name.size());
    const std::string_view part(name.data() + start, stop - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = stop + 1;
  }
  return true;
}

// The engine finds entries whatever their case, so names may not differ in case only.
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

bool FolderSources(const std::string& folder, const std::string& output, std::vector<Source>& out,
                   std::string& error) {
  std::error_code code;
  const fs::path skip = fs::weakly_canonical(output, code);
  fs::recursive_directory_iterator it(folder, code), end;
  for (; !code && it != end; it.increment(code)) {
    if (!it->is_regular_file(code)) continue;
    if (fs::weakly_canonical(it->path(), code) == skip) continue;
    const std::string name = fs::relative(it->path(), folder, code).generic_string();
    out.push_back({name, it->path().string(), it->path().string()});
  }
  if (code) {
    error = "cannot list " + folder + ": " + code.message();
    return false;
  }
  std::sort(out.begin(), out.end(),
            [](const Source& a, const Source& b) { return a.name < b.name; });
  return true;
}

bool ListSources(const std::string& list, std::vector<Source>& out, std::string& error) {
  std::string text;
  if (!ReadFileBytes(list, text, error)) return false;
  int number = 0;
  std::string_view rest = text;
  std::string_view line;
  while (NextLine(rest, line)) {
    ++number;
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty() || words[0].front() == '#') continue;
    const std::string where = list + ":" + std::to_string(number);
    Description one;
    std::string name, path;
    if (line.find('=') == std::string_view::npos) {
      if (words.size() != 1) {
        error = where + ": expected \"<path>\" or \"<name> = <path>\" (no spaces in a path)";
        return false;
      }
      name = path = words[0];
    } else {
      if (!ParseDescription(line, list, one, error) || SplitWords(one.lines[0].value).size() != 1) {
        error = where + ": expected \"<name> = <path>\"";
        return false;
      }
      name = one.lines[0].key;
      path = one.lines[0].value;
    }
    out.push_back({PackName(name), BesidePath(list, path), where});
  }
  return true;
}

}  // namespace

bool RunPackCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error) {
  std::error_code code;
  std::vector<Source> sources;
  const bool ok = fs::is_directory(input, code) ? FolderSources(input, output, sources, error)
                                                : ListSources(input, sources, error);
  if (!ok) return false;
  if (sources.empty()) {
    error = input + ": nothing to pack";
    return false;
  }

  std::map<std::string, std::string> names;  // folded name -> where it was given
  std::vector<ZipEntry> entries;
  for (const Source& source : sources) {
    if (!IsEntryName(source.name)) {
      error = source.where + ": \"" + source.name + "\" is not a file name inside a pack";
      return false;
    }
    const auto [at, added] = names.emplace(Folded(source.name), source.where);
    if (!added) {
      error = source.where + ": \"" + source.name + "\" is already in the pack (from " +
              at->second + ")";
      return false;
    }
    ZipEntry entry;
    entry.name = source.name;
    if (!ReadFileBytes(source.path, entry.bytes, error)) {
      error = source.where + ": " + error;
      return false;
    }
    entries.push_back(std::move(entry));
  }
  std::string bytes;
  if (!PackBytes(entries, bytes)) {
    error = "libzip refused the pack";
    return false;
  }
  out.Add(output, std::move(bytes));
  return true;
}

}  // namespace tools
