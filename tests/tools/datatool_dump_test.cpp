// The data tool's dump: a game data file printed as the JSON its command
// takes, which the command turns back into the same bytes; a file that does
// not read whole is printed as far as it reads, the fault and its offset
// named, exit status 1.
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/game/game_data_fixtures.h"
#include "tests/tools/datatool_support.h"
#include "tools/lib/game_data_json.h"
#include "tools/lib/tool_commands.h"

namespace datatool {
namespace {

using tools::Json;

// Four bytes, highest first: Int32(-3) gives FF FF FF FD. The value is made unsigned so that the
// shifts are well defined for negative numbers too.
std::string Int32(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  return {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
          static_cast<char>(bits >> 8), static_cast<char>(bits)};
}

// Two steps, so that a cut inside the second keeps the first.
tools::GameDataFile TwoStepGameData() {
  tools::GameDataFile file = testsupport::FullGameData();
  CGameFlowStep second = file.steps[0];
  second.targetScreen = "OptionsScreen";
  // Leaves this step with an empty action list, while the first step has one action.
  second.actions.clear();
  second.conditions[0].numberValue = 0.3f;  // no float is 0.3 exactly
  file.steps.push_back(second);
  return file;
}

// One file to dump: the command that writes its kind back from JSON, the name to store it under,
// and the bytes expected again at the end.
struct FileCase {
  const char* command;
  const char* name;  // the game's name for the file, which tells the dump its kind
  std::string bytes;
};

std::vector<FileCase> EveryKind() {
  tools::SettingsFile settings{70, 30, 1, 0, testsupport::FullProfiles(), {}};
  tools::SettingsFile otherVersion = settings;
  // Now differs from the version in the store itself (0x01020304), so the dump has to carry both.
  // The last settings case below has no profiles at all.
  otherVersion.partVersion = 9;
  return {
      {"gamedata", "gamedata.bin", tools::GameDataBytes(TwoStepGameData())},
      {"levels", "levelsdata.bin", tools::LevelDataBytes(testsupport::FullLevelData())},
      {"library", "libdata.bin", tools::ObjectLibraryBytes(testsupport::FullLibrary())},
      {"settings", "Setting", tools::SettingBytes(settings)},
      {"settings", "Setting", tools::SettingBytes(otherVersion)},
      {"settings", "Setting", tools::SettingBytes(tools::SettingsFile{50, 40, 0, 1, {}, {}})},
  };
}

class DataToolDump : public DataTool {
 protected:
  // Dumps the file through the executable, writes the printed JSON back with
  // the file's command and returns those bytes.
  std::string RoundTrip(const std::string& command, const std::string& file) {
    // Only the path is passed, so the dump must tell the kind from the file's name.
    const ToolRun dump = RunTool({"dump", file});
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_TRUE(sources_.write("dumped.json", dump.output));
    const ToolRun write =
        RunTool({command, sources_.file("dumped.json"), data_.file("written.bin")});
    EXPECT_EQ(write.status, 0) << write.output;
    return data_.read("written.bin");
  }
};

TEST_F(DataToolDump, EveryKindOfFileComesBackByteForByte) {
  for (const FileCase& c : EveryKind()) {
    SCOPED_TRACE(c.name);
    // The settings cases share one name, so each overwrites the file of the case before; the file
    // must be written inside the loop.
    ASSERT_TRUE(sources_.write(c.name, c.bytes));
    EXPECT_EQ(RoundTrip(c.command, sources_.file(c.name)), c.bytes);
  }
}

TEST_F(DataToolDump, TheAssembledSampleComesBackByteForByte) {
  // The sample is looked for beside the tool's executable, so it must have been built before this
  // test runs.
  const std::string binary =
      std::filesystem::path(ToolPath()).parent_path().string() + "/data/sample/Binary/";
  const std::pair<const char*, const char*> files[] = {
      {"gamedata", "gamedata.bin"}, {"levels", "levelsdata.bin"}, {"library", "libdata.bin"}};
  for (const auto& [command, name] : files) {
    SCOPED_TRACE(name);
    std::ifstream in(binary + name, std::ios::binary);
    ASSERT_TRUE(in) << binary + name;
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards against an empty sample file, which would say nothing about the round trip.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(RoundTrip(command, binary + name), bytes);
  }
}

TEST_F(DataToolDump, PrintsTreesNestedInOperandOrderOperatorsByNameAndShortFloats) {
  ASSERT_TRUE(sources_.write("gamedata.bin", tools::GameDataBytes(TwoStepGameData())));
  const ToolRun dump = RunTool({"dump", sources_.file("gamedata.bin")});
  ASSERT_EQ(dump.status, 0) << dump.output;
  const Json json = Json::parse(dump.output);
  const Json& tree = json["expressions"][0]["expression"];
  EXPECT_EQ(tree["op"], "add");
  EXPECT_EQ(tree["valueType"], "string");
  ASSERT_EQ(tree["operands"].size(), 2u);
  EXPECT_EQ(tree["operands"][0]["op"], "variable") << "the file stores the first operand last";
  EXPECT_EQ(tree["operands"][1]["op"], "literal");
  EXPECT_EQ(tree["operands"][1]["text"], "two");
  // The first condition was given the same tree as the named expression, so both must print alike.
  EXPECT_EQ(json["steps"][0]["conditions"][0]["expression"], tree);
  EXPECT_EQ(json["profiles"]["players"][0]["name"], "Zo\u00eb");
  // Searches the printed text, since parsing would lose how the number was spelled. The line break
  // right after 0.3 rules out further digits such as 0.30000001.
  EXPECT_NE(dump.output.find("\"numberValue\": 0.3\n"), std::string::npos)
      << "a float prints as its shortest decimal";
}

// `dumped` is what a cut file printed: the full JSON's fields up to the one
// the cut lies in, and in that one a prefix of its records.
::testing::AssertionResult IsReadPrefix(const Json& dumped, const Json& full,
                                        const std::string& path = "") {
  // Elements must be equal as a whole: a list may stop early, but a half-read record in it is a
  // failure.
  if (dumped.is_array() && full.is_array()) {
    if (dumped.size() > full.size()) return ::testing::AssertionFailure() << path << ": longer";
    for (std::size_t i = 0; i < dumped.size(); ++i) {
      if (dumped[i] != full[i]) return ::testing::AssertionFailure() << path << "[" << i << "]";
    }
    return ::testing::AssertionSuccess();
  }
  if (!dumped.is_object() || !full.is_object()) {
    return dumped == full ? ::testing::AssertionSuccess()
                          : ::testing::AssertionFailure() << path << ": differs";
  }
  // Walks both objects in step, so a cut may drop fields only from the end. With {"a":1,"b":[1,2]}
  // as the full object, {"a":1,"b":[1]} passes, while {"b":[1]} fails at its first key.
  auto fullField = full.begin();
  for (auto it = dumped.begin(); it != dumped.end(); ++it, ++fullField) {
    if (fullField == full.end() || fullField.key() != it.key())
      return ::testing::AssertionFailure() << path << "." << it.key() << ": out of order";
    // Only the last printed field can hold the cut, so it alone is compared as a prefix, by
    // recursion; those before it must be equal.
    const bool last = std::next(it) == dumped.end();
    if (!last && *it != *fullField)
      return ::testing::AssertionFailure() << path << "." << it.key() << ": differs";
    if (last) return IsReadPrefix(*it, *fullField, path + "." + it.key());
  }
  // Reached only when the dump has no fields, because the last field returns from inside the loop.
  // Nothing read is a valid prefix.
  return ::testing::AssertionSuccess();
}

TEST_F(DataToolDump, AFileCutAnywherePrintsWhatWasReadAndNamesTheFault) {
  for (const FileCase& c : EveryKind()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sources_.write(c.name, c.bytes));
    std::string whole, error;
    // The command is called in this process rather than through RunTool: the loop below dumps once
    // for each byte of each file, and starting a program each time would be slow. An empty kind
    // leaves the choice to the file's name.
    ASSERT_EQ(tools::RunDumpCommand("", sources_.file(c.name), whole, error), 0) << error;
    const Json full = Json::parse(whole);
    // Runs from the empty file to one byte short of the whole; the whole length is left out
    // because it must succeed.
    for (std::size_t size = 0; size < c.bytes.size(); ++size) {
      SCOPED_TRACE("cut at " + std::to_string(size));
      // A settings file of the four values alone ends there.
      if (std::string(c.name) == "Setting" && size == 16) continue;
      ASSERT_TRUE(sources_.write("cut/" + std::string(c.name), c.bytes.substr(0, size)));
      std::string json;
      ASSERT_EQ(tools::RunDumpCommand(c.command, sources_.file("cut/" + std::string(c.name)), json,
                                      error),
                1);
      EXPECT_NE(error.find("(at byte "), std::string::npos) << error;
      Json dumped;
      // Even after a fault the printed text must be complete JSON, with its lists and objects
      // closed.
      ASSERT_TRUE(tools::ParseJson(json, dumped, error)) << error;
      // A cut store names the version read before it, which the whole file
      // leaves to the store's own.
      if (dumped.contains("partVersion") && !full.contains("partVersion")) {
        EXPECT_EQ(dumped["partVersion"], full["profiles"]["dataVersion"]);
        // Without this the prefix check would stop at a key the full dump does not have.
        dumped.erase("partVersion");
      }
      ASSERT_TRUE(IsReadPrefix(dumped, full)) << json;
    }
  }
}

TEST_F(DataToolDump, DamagedFilesExitOneWithThePlaceAndTheFault) {
  const std::string library = tools::ObjectLibraryBytes(testsupport::FullLibrary());
  // The offsets follow from the bytes: one Int32 puts the fault at byte 4, two put it at 8, and
  // two more stray bytes at 10. In the last case E9 alone is not valid UTF-8, so it prints as
  // U+FFFD, which takes three bytes; written back, the length at byte 8 would be 3 instead of 1.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
    std::string json;  // what the dump prints, compactly
  } cases[] = {
      {"levelsdata.bin", Int32(0x7fffffff),
       "levels: the count 2147483647 is more than the 0 bytes left can hold (at byte 4)",
       R"({"levels":[]})"},
      {"levelsdata.bin", Int32(0) + Int32(-3), "groups: the count -3 is negative (at byte 8)",
       R"({"levels":[],"groups":[]})"},
      {"gamedata.bin", Int32(0) + Int32(0) + "\x01\x02",
       "pointLists: the data ends inside a number (at byte 10)",
       R"({"expressions":[],"pointListSets":[],"pointLists":[]})"},
      {"libdata.bin", library + "xyz",
       "3 bytes follow the end of the data (at byte " + std::to_string(library.size()) + ")", ""},
      // Bytes the JSON cannot carry: a text that is not UTF-8 (its length
      // is the first byte to differ).
      {"levelsdata.bin", Int32(0) + Int32(0) + "\x01\xE9",
       "the JSON writes other bytes than the file's from byte 8",
       "{\"levels\":[],\"groups\":[],\"testLevel\":\"\xEF\xBF\xBD\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(sources_.write(c.name, c.bytes));
    const ToolRun run = RunTool({"dump", sources_.file(c.name)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("trovella_data dump: " + sources_.file(c.name) + ": " + c.message),
              std::string::npos)
        << run.output;
    // An empty string means that the JSON is not compared, as for the library with bytes after its
    // end.
    if (!c.json.empty()) {
      std::string json, error;
      // Run again in this process to get the JSON apart from the message, as the output of RunTool
      // was just searched for the message. dump() without an indent prints it compactly, as the
      // cases spell it.
      tools::RunDumpCommand("", sources_.file(c.name), json, error);
      EXPECT_EQ(Json::parse(json).dump(), c.json);
    }
  }
}

TEST_F(DataToolDump, TheKindComesFromTheFileNameOrIsNamed) {
  const std::string settings = tools::SettingBytes(tools::SettingsFile{1, 2, 3, 4, {}, {}});
  // The name still tells the kind with an ending added, whereas copy.dat tells nothing and needs
  // the kind spelled out.
  ASSERT_TRUE(sources_.write("Setting.bad", settings));
  ASSERT_TRUE(sources_.write("copy.dat", settings));
  EXPECT_EQ(RunTool({"dump", sources_.file("Setting.bad")}).status, 0);
  EXPECT_EQ(RunTool({"dump", "settings", sources_.file("copy.dat")}).status, 0);

  const ToolRun unnamed = RunTool({"dump", sources_.file("copy.dat")});
  // Status 2 means that the request itself was not understood; 1 is kept for a file that cannot be
  // read or is damaged.
  EXPECT_EQ(unnamed.status, 2);
  EXPECT_NE(unnamed.output.find("the file's name does not tell its kind"), std::string::npos);
  const ToolRun unknown = RunTool({"dump", "pictures", sources_.file("copy.dat")});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.output.find("\"pictures\" is not a kind of file"), std::string::npos);
  // This test never writes gamedata.bin: the name does tell a kind, so the failure is about the
  // file and the status is 1.
  const ToolRun missing = RunTool({"dump", sources_.file("gamedata.bin")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("gamedata.bin"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace datatool
