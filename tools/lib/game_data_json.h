// The data tool's JSON form of the game's data files, both ways: read into
// the file descriptions the writers take, and written back from them (a dump
// reads a file with the game's readers, turns the store into a description
// with ToFile and writes that). Every field is optional and defaults to 0,
// false or empty; an unknown field is refused. Expression trees nest, with
// the operator by name or number and the operands in operand order (the
// file stores the first operand last).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "tools/lib/game_data_files.h"

namespace tools {

using Json = nlohmann::ordered_json;

// False with `error` naming the line and column.
bool ParseJson(const std::string& text, Json& json, std::string& error);

// False with `error` naming the JSON path and the problem
// ("levels[1].objects[0].x: is not a number").
bool FromJson(const Json& json, GameDataFile& file, std::string& error);
bool FromJson(const Json& json, LevelDataFile& file, std::string& error);
bool FromJson(const Json& json, ObjectLibraryFile& file, std::string& error);
bool FromJson(const Json& json, SettingsFile& file, std::string& error);

Json ToJson(const GameDataFile& file);
Json ToJson(const LevelDataFile& file);
Json ToJson(const ObjectLibraryFile& file);
Json ToJson(const SettingsFile& file);

// The JSON as a person reads it: two spaces a level, a list of plain values
// (a point, a mask's bytes) on one line. Texts that are not UTF-8 show
// U+FFFD.
std::string FormatJson(const Json& json);

}  // namespace tools
