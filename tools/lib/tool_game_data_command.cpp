// gamedata, levels, library, settings: the game's binary data files from
// their JSON descriptions.
#include <nlohmann/json.hpp>

#include "tools/lib/game_data_json.h"
#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"

namespace tools {

namespace {

// Parses the JSON, fills a File from it and queues the bytes that `bytesOf` makes. File appears in
// no parameter, so callers must name it, while Bytes is deduced.
template <class File, class Bytes>
bool RunJsonCommand(const std::string& input, const std::string& output, OutputFiles& out,
                    std::string& error, Bytes bytesOf) {
  std::string text;
  if (!ReadFileBytes(input, text, error)) return false;
  Json json;
  File file;
  std::string problem;
  // FromJson runs only on a tree that parsed. Either step leaves its message in `problem`, which
  // lacks the path, so it is added here.
  if (!ParseJson(text, json, problem) || !FromJson(json, file, problem)) {
    error = input + ": " + problem;
    return false;
  }
  out.Add(output, bytesOf(file));
  return true;
}

}  // namespace

// The dump command pairs the same type with the same byte writer to check its output, so a change
// of pairing here must be made there too.
bool RunGameDataCommand(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error) {
  return RunJsonCommand<GameDataFile>(input, output, out, error, GameDataBytes);
}

bool RunLevelsCommand(const std::string& input, const std::string& output, OutputFiles& out,
                      std::string& error) {
  return RunJsonCommand<LevelDataFile>(input, output, out, error, LevelDataBytes);
}

bool RunLibraryCommand(const std::string& input, const std::string& output, OutputFiles& out,
                       std::string& error) {
  return RunJsonCommand<ObjectLibraryFile>(input, output, out, error, ObjectLibraryBytes);
}

bool RunSettingsCommand(const std::string& input, const std::string& output, OutputFiles& out,
                        std::string& error) {
  return RunJsonCommand<SettingsFile>(input, output, out, error, SettingBytes);
}

}  // namespace tools
