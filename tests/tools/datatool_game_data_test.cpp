// The data tool's game data commands: JSON in, the game's own readers read
// the files back field for field; bad JSON names the file, the JSON path and
// the problem, exits 1 and writes nothing.
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/data/checked_reading.h"
#include "tests/support/game/game_data_fixtures.h"
#include "tests/tools/datatool_support.h"
#include "tools/lib/game_data_json.h"

namespace datatool {
namespace {

using testsupport::StoreOf;

// Runs the game's own reader over bytes the tool wrote, so the tests do not depend on the tool to
// judge its own output. Store must be default constructible and accepted by LoadBytes.
template <class Store>
Store ReadBack(const std::string& bytes) {
  Store store;
  // A fatal assertion cannot be used in a function that returns a value, so a failed read is
  // recorded and the store is returned as it stands. The caller's comparison then runs as well.
  EXPECT_TRUE(testsupport::LoadBytes(store, bytes));
  return store;
}

TEST_F(DataTool, EveryFieldOfEachFileReadsBackFromItsJson) {
  // The JSON is generated from the fixture, so the path is a full circle: fixture to JSON, JSON
  // through the tool to a binary file, the file through the game's reader to a store, and that
  // store compared with one made from the same fixture.
  const std::string gameJson = tools::ToJson(testsupport::FullGameData()).dump(2);
  ASSERT_EQ(Make("gamedata", gameJson, "Binary/gamedata.bin", "game.json").status, 0);
  EXPECT_EQ(ReadBack<CGameData>(data_.read("Binary/gamedata.bin")),
            StoreOf(testsupport::FullGameData()));

  const std::string levelJson = tools::ToJson(testsupport::FullLevelData()).dump(2);
  ASSERT_EQ(Make("levels", levelJson, "Binary/levelsdata.bin", "levels.json").status, 0);
  EXPECT_EQ(ReadBack<CLevelData>(data_.read("Binary/levelsdata.bin")),
            StoreOf(testsupport::FullLevelData()));

  const std::string libraryJson = tools::ToJson(testsupport::FullLibrary()).dump(2);
  ASSERT_EQ(Make("library", libraryJson, "Binary/libdata.bin", "library.json").status, 0);
  EXPECT_EQ(ReadBack<CObjectLibrary>(data_.read("Binary/libdata.bin")),
            StoreOf(testsupport::FullLibrary()));

  const tools::SettingsFile settings{70, 30, 1, 0, testsupport::FullProfiles(), {}};
  ASSERT_EQ(Make("settings", tools::ToJson(settings).dump(2), "Setting", "settings.json").status,
            0);
  const std::string bytes = data_.read("Setting");
  // The checks below cut the text at offset 20, and substr throws when the offset lies past the
  // end, so a short file has to stop the test here.
  ASSERT_GT(bytes.size(), 20u);
  // Four 32-bit numbers open the file, most significant byte first: 70 is 0x46 and 30 is 0x1E. The
  // length 16 is passed explicitly because the bytes include zeros, which would otherwise end the
  // text at once.
  EXPECT_EQ(bytes.substr(0, 16), std::string("\0\0\0\x46\0\0\0\x1E\0\0\0\x01\0\0\0\0", 16));
  // Skips the 16 bytes of numbers and the 4 bytes of version, and leaves the reader at the start
  // of the profile store. The view points into `bytes`, which has to outlive it.
  CMemoryInputStream in(std::string_view(bytes).substr(20));
  CDataReader reader(in);
  CProfileStore store;
  ASSERT_TRUE(store.Read(reader)) << reader.GetFault();
  EXPECT_EQ(store, StoreOf(testsupport::FullProfiles()));
  EXPECT_EQ(bytes.substr(16, 4), "\x01\x02\x03\x04") << "the part's version, the store's own";

  // Fields left out become zero, and without profiles the file ends after the four numbers: 4
  // bytes for 50 (0x32) and 12 zero bytes. The longer file from the step before must be replaced
  // completely, with nothing of its tail left.
  ASSERT_EQ(Make("settings", "{\"soundVolume\": 50}", "Setting", "four.json").status, 0);
  EXPECT_EQ(data_.read("Setting"), std::string("\0\0\0\x32", 4) + std::string(12, '\0'));
}

TEST_F(DataTool, ReadableJsonBecomesTheStoredForm) {
  const std::string json = R"({
    "expressions": [{"name": "next", "expression": {
      "op": "subtract", "valueType": "number",
      "operands": [{"op": "variable", "variableId": 7, "valueType": 1},
                   {"op": 1, "number": 1, "valueType": "number"}]}}],
    "pointLists": [{"name": "path", "points": [[1.5, 2], {"x": 3, "y": 4, "tag": 9}]}],
    "steps": [{"eventFilter": "next", "enabled": true,
               "conditions": [{"op": "greaterEqual", "variableKind": "number", "variableId": 7,
                               "numberValue": 2}],
               "targetScreen": "SortScreen"}],
    "profiles": {"dataVersion": 4, "players": [
      {"name": "Zo\u00eb", "numericVariables": {"13": 5, "-2": "inf"},
       "stringVariables": {"9": "Stage1_1"}, "stageRecords": {"Stage1_1": {"value3": 2}}}]}
  })";
  ASSERT_EQ(Make("gamedata", json, "gamedata.bin", "game.json").status, 0);
  const CGameData data = ReadBack<CGameData>(data_.read("gamedata.bin"));

  const CExprNode& tree = data.GetExpressions().Find("next")->expression;
  EXPECT_EQ(tree.opcode, EO_SUBTRACT);
  EXPECT_EQ(tree.valueType, VT_NUMBER);
  ASSERT_EQ(tree.children.size(), 2u);
  // The JSON lists the operands in reading order, variable 7 minus 1, while the stored children
  // run the other way. The literal 1 is therefore child 0 and the variable is child 1.
  EXPECT_EQ(tree.children[0].opcode, EO_LITERAL) << "the first operand is stored last";
  EXPECT_EQ(tree.children[0].number, 1);
  EXPECT_EQ(tree.children[1].opcode, EO_VARIABLE);
  EXPECT_EQ(tree.children[1].variableId, 7);

  const CPointList& path = *data.GetPointLists().Find("path");
  // The pair form has no place for a tag and gets 0; the object form carries its own, here 9.
  EXPECT_EQ(path.points, (std::vector<CTaggedPoint>{{0, {1.5f, 2}}, {9, {3, 4}}}));

  ASSERT_EQ(data.GetSteps().size(), 1u);
  const CGameFlowStep& step = data.GetSteps()[0];
  EXPECT_TRUE(step.enabled);
  EXPECT_EQ(step.screenFilter, "") << "left out: empty";
  ASSERT_EQ(step.conditions.size(), 1u);
  EXPECT_EQ(step.conditions[0].op, FO_GREATER_EQUAL);
  // The condition gave the kind as the word "number", which is stored as 1.
  EXPECT_EQ(step.conditions[0].variableKind, 1);

  const CPlayerRecord& zoe = *data.GetProfileStore().players.Find(u"Zo\u00eb");
  // JSON object keys are text, so variable ids are written as "13" or "-2" and converted to
  // numbers. The lookups by constant show that the keys arrive as the ids the game uses.
  EXPECT_EQ(*zoe.numericVariables.Find(PNV_HINTS), 5);
  // JSON has no number for infinity, so the text "inf" stands for it.
  EXPECT_TRUE(std::isinf(*zoe.numericVariables.Find(-2)));
  EXPECT_EQ(*zoe.stringVariables.Find(PSV_LAST_STAGE), "Stage1_1");
  EXPECT_EQ(zoe.stageRecords.Find("Stage1_1")->value3, 2);
  EXPECT_EQ(data.GetProfileStore().dataVersion, 4u);
}

// An expression of `levels` levels as JSON.
std::string NestedJson(int levels) {
  // The innermost node is already one level, so the loop adds levels - 1 wrappers: for 3 it runs
  // twice. The count must be at least 1.
  std::string tree = R"({"op": "not"})";
  for (int i = 1; i < levels; ++i) tree = R"({"op": "not", "operands": [)" + tree + "]}";
  return R"({"expressions": [{"expression": )" + tree + "}]}";
}

TEST_F(DataTool, ExpressionsNestAsDeepAsTheGameReads) {
  ASSERT_EQ(Make("gamedata", NestedJson(256), "gamedata.bin").status, 0);
  // The result is dropped on purpose; the check inside ReadBack is what shows that the game's
  // reader accepts 256 levels. One level more is refused by the tool, so the two limits agree.
  ReadBack<CGameData>(data_.read("gamedata.bin"));
  ExpectRefused(Make("gamedata", NestedJson(257), "deeper.bin"), "nests deeper than 256 levels",
                "deeper.bin");
}

TEST_F(DataTool, BadGameDataJsonNamesThePathAndWritesNothing) {
  // Messages give the place as a path with field names and zero-based indices. Several values sit
  // just past a limit: 2147483648 is one more than a signed 32-bit number holds, 256 is one more
  // than a byte holds, and a version of -1 is below an unsigned range. In the parse error, column
  // 12 is the closing brace that follows the open bracket.
  const struct {
    const char* command;
    std::string json;
    std::string message;
  } cases[] = {
      {"gamedata", "{\"steps\": [}", "source.txt: parse error at line 1, column 12"},
      {"gamedata", "{\"stepz\": []}", "source.txt: stepz: is not a field here"},
      {"gamedata", "[]", "source.txt: the top level: is not an object"},
      {"gamedata", R"({"steps": [{"enabled": 1}]})", "steps[0].enabled: is not true or false"},
      {"gamedata", R"({"steps": [{"conditions": [{"op": "sometimes"}]}]})",
       "steps[0].conditions[0].op: \"sometimes\" is not one of equal, notEqual"},
      {"gamedata", R"({"profiles": {"dataVersion": -1}})", "profiles.dataVersion: is out of range"},
      {"gamedata", R"({"profiles": {"players": [{"numericVariables": {"hints": 5}}]}})",
       "profiles.players[0].numericVariables.hints: is not a variable id"},
      {"levels", R"({"levels": [{"objects": [{"x": "left"}]}]})",
       "levels[0].objects[0].x: is not a number"},
      {"levels", R"({"levels": [{"gridCorners": [[1, 2, 3]]}]})",
       "levels[0].gridCorners[0]: is not a point"},
      {"levels", R"({"levels": [{"valueA": 2147483648}]})", "levels[0].valueA: is out of range"},
      {"levels", R"({"levels": [{"objects": [{"placementExtra": [1]}]}]})",
       "levels[0].objects[0].placementExtra: is not a list of 2 numbers"},
      {"library", R"({"records": [{"mask": {"bytes": [0, 256]}}]})",
       "records[0].mask.bytes[1]: is out of range"},
      {"library", R"({"records": [{"price": 1e300}]})",
       "records[0].price: is out of the float range"},
      {"settings", R"({"profiles": {"players": [{"name": 7}]}})",
       "profiles.players[0].name: is not a text"},
  };
  for (const auto& c : cases) {
    // The cases can share one output name because none of them may create it.
    ExpectRefused(Make(c.command, c.json, "out.bin"), c.message, "out.bin");
  }
}

}  // namespace
}  // namespace datatool
