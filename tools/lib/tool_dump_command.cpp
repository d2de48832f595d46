// dump: a game data file printed back as the JSON its command reads, read as
// far as it reads.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "tools/lib/game_data_files.h"
#include "tools/lib/game_data_json.h"
#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"

namespace tools {

namespace {

enum class EFileKind { GameData, Levels, Library, Settings };

struct KindName {
  EFileKind kind;
  const char* command;  // the command that reads the JSON back
  const char* file;     // the name the game gives the file
};

constexpr char kSettingFile[] = "Setting";
// The names under which the framework keeps a refused settings file aside.
constexpr char kKeptSettingFile[] = "Setting.bad";

constexpr KindName kKinds[] = {
    {EFileKind::GameData, "gamedata", kGameDataFile},
    {EFileKind::Levels, "levels", kLevelDataFile},
    {EFileKind::Library, "library", kObjectLibraryFile},
    {EFileKind::Settings, "settings", kSettingFile},
};

bool KindOfName(std::string_view command, EFileKind& kind) {
  for (const KindName& entry : kKinds) {
    if (command != entry.command) continue;
    kind = entry.kind;
    return true;
  }
  return false;
}

bool KindOfFile(const std::string& path, EFileKind& kind) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (name.starts_with(kKeptSettingFile)) {
    kind = EFileKind::Settings;
    return true;
  }
  for (const KindName& entry : kKinds) {
    if (name != entry.file) continue;
    kind = entry.kind;
    return true;
  }
  return false;
}

// Drops what the reading never reached: the fields after the one where the
// fault was met, and that one unless it is a list (which holds the records
// read before the fault) or a record the fault lies inside.
void DropUnread(Json& json, std::string_view path) {
  Json* object = &json;
  while (!path.empty() && object->is_object()) {
    const std::size_t end = path.find_first_of(".[");
    const std::string key(path.substr(0, end));
    auto it = object->find(key);
    if (it == object->end()) return;
    for (auto after = std::next(it); after != object->end();) after = object->erase(after);
    if (!it->is_structured()) {
      object->erase(it);
      return;
    }
    if (end == std::string_view::npos || path[end] == '[') return;
    object = &*it;
    path.remove_prefix(end + 1);
  }
}

// The first byte where `a` and `b` differ.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  const auto ends = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(ends.first - a.begin());
}

// A file read whole is written back from the printed JSON and compared, so
// a dump never claims an exact copy it is not: a text that is not UTF-8, a
// flag byte other than 0 or 1, a NaN of another bit pattern or a key
// repeated in a player's table come back as other bytes.
template <class File>
ReadFault Dump(const std::string& bytes, std::string& json, std::string (*bytesOf)(const File&)) {
  File file;
  ReadFault fault = ReadFile(bytes, file);
  Json tree = ToJson(file);
  if (!fault.Ok() && !fault.path.empty()) DropUnread(tree, fault.path);
  json = FormatJson(tree);
  if (!fault.Ok()) {
    fault.fault += "; the JSON holds what was read before it";
    return fault;
  }
  Json printed;
  File again;
  std::string problem;
  if (!ParseJson(json, printed, problem) || !FromJson(printed, again, problem)) {
    fault.fault = "the printed JSON does not read back: " + problem;
    return fault;
  }
  const std::string written = bytesOf(again);
  if (written != bytes) {
    fault.fault = "the JSON writes other bytes than the file's from byte " +
                  std::to_string(FirstDifference(written, bytes)) +
                  " (a text that is not UTF-8, a flag byte other than 0 or 1, an unusual NaN "
                  "or a key repeated in a player's table)";
  }
  return fault;
}

}  // namespace

int RunDumpCommand(const std::string& kindName, const std::string& input, std::string& json,
                   std::string& error) {
  json.clear();
  EFileKind kind = EFileKind::GameData;
  if (kindName.empty() ? !KindOfFile(input, kind) : !KindOfName(kindName, kind)) {
    error =
        kindName.empty()
            ? input +
                  ": the file's name does not tell its kind; name it: dump "
                  "gamedata|levels|library|settings <file>"
            : "\"" + kindName + "\" is not a kind of file: gamedata, levels, library or settings";
    return 2;
  }
  std::string bytes;
  if (!ReadFileBytes(input, bytes, error)) return 1;
  ReadFault fault;
  switch (kind) {
    case EFileKind::GameData: fault = Dump<GameDataFile>(bytes, json, GameDataBytes); break;
    case EFileKind::Levels: fault = Dump<LevelDataFile>(bytes, json, LevelDataBytes); break;
    case EFileKind::Library:
      fault = Dump<ObjectLibraryFile>(bytes, json, ObjectLibraryBytes);
      break;
    case EFileKind::Settings: fault = Dump<SettingsFile>(bytes, json, SettingBytes); break;
  }
  if (fault.Ok()) return 0;
  error = input + ": " + (fault.path.empty() ? "" : fault.path + ": ") + fault.fault;
  return 1;
}

}  // namespace tools
