// The real program on a damaged copy of the sample data: a settings file too
// short to read, a compiled script the script library refuses, one texture
// missing and one damaged, a truncated font, particle file, level data and
// object library; and runs missing the sound the flow plays. It keeps
// running through the whole flow and logs what it could not use. Without
// usable game data it stops at once with one message. Level data with absurd
// counts and lengths is refused whole; a settings file whose profile part is
// damaged or of another data version is kept aside, and the game starts on
// the default profiles.
//
// The damaged files are written by the data tool's writers from the sample's
// own data; where a writer cannot write the fault (a count beyond the data),
// the written bytes are patched at the field's offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tests/e2e/sample_setup.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::ReadAll;
using e2e::SampleRun;

void Truncate(const std::string& path, std::uintmax_t size) {
  std::error_code error;
  std::filesystem::resize_file(path, size, error);
  ASSERT_FALSE(error) << path;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A run of the sample flow on damaged data. A single allocation larger than
// any the game needs ends the run under the address sanitizer, so a count
// taken from a file unchecked fails the run rather than passing unnoticed.
int RunOnDamagedData(SampleRun& run, const std::string& input, int frames) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return run.Run(input, frames,
                 {std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "max_allocation_size_mb=256:allocator_may_return_null=0"});
}
int RunFlowOnDamagedData(SampleRun& run) {
  return RunOnDamagedData(run, e2e::kFlowInput, e2e::kFlowFrames);
}

// The sample's level data as its file description, read with the game's
// reader.
bool ReadSampleLevels(const SampleRun& run, tools::LevelDataFile& file) {
  const std::string bytes = ReadAll(run.data("Binary/levelsdata.bin"));
  CMemoryInputStream in(bytes);
  CLevelData levels;
  if (!levels.Load(in)) return false;
  file = tools::ToFile(levels);
  return true;
}

TEST(SampleBadData, ProgramKeepsRunningAndReplacesWhatWasDamaged) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  const std::string badSettings = "\0\0\0\x32\0\0";
  const std::string badScript = "not a compiled script";
  ASSERT_TRUE(WriteFile(run.userFile("Setting"), std::string(badSettings.data(), 6)));
  ASSERT_TRUE(WriteFile(run.data("Animation/effects.bs"), badScript));
  ASSERT_TRUE(std::filesystem::remove(run.data("Texture/3.png")));
  Truncate(run.data("Texture/2.jp2"), 60);
  Truncate(run.data("Font/0.fnt"), 40);
  Truncate(run.data("Particle/0.PSI"), 30);
  // The sample's level data and library are empty: a count cut in half.
  Truncate(run.data("Binary/levelsdata.bin"), 2);
  Truncate(run.data("Binary/libdata.bin"), 2);

  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  EXPECT_GT(run.LastFrame(), e2e::kCloseFrame) << "the run ended early";

  // The screens still appear, and the flow is the same.
  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
  const testsupport::QuadQuery okFace{
      .left = 230, .top = 320, .source = e2e::SampleTexture("widgets")};
  EXPECT_EQ(run.Quads(452, okFace).size(), 1u) << "no new-player screen";

  const std::string log = run.Log();
  const std::string cursor = "Can't load " + e2e::SampleTexture("cursor");
  for (const std::string& line : std::vector<std::string>{
           "Can't load Animation\\effects.bs", cursor, "Setting is damaged; kept as",
           "Can't load Binary\\levelsdata.bin: ", "Can't load Binary\\libdata.bin: "}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
  }

  // The damaged settings kept aside as they were; valid ones written, with
  // the profile part.
  EXPECT_EQ(ReadAll(run.userFile("Setting.bad")), std::string(badSettings.data(), 6));
  e2e::SettingParts parts;
  EXPECT_TRUE(e2e::ReadSetting(ReadAll(run.userFile("Setting")), parts));
  // The refused compiled script replaced by one compiled from the source.
  const std::string compiled = ReadAll(run.data("Animation/effects.bs"));
  EXPECT_FALSE(compiled.empty());
  EXPECT_NE(compiled, badScript);
}

// Without usable game data nothing can start: one message box names the
// file, no screen is made and the player's settings stay as they were.
TEST(SampleBadData, NoUsableGameDataStopsTheStartWithOneMessage) {
  const struct {
    const char* what;
    bool remove;
  } cases[] = {{"missing", true}, {"cut short", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRun run;
    ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
    const std::string gamedata = run.data("Binary/gamedata.bin");
    if (c.remove) {
      ASSERT_TRUE(std::filesystem::remove(gamedata));
    } else {
      Truncate(gamedata, std::filesystem::file_size(gamedata) - 5);
    }
    const std::string settings("\0\0\0\x32\0\0\0\x32\0\0\0\0\0\0\0\0", 16);
    ASSERT_TRUE(run.WriteUserFile("Setting", settings));

    ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
    size_t boxes = 0;
    for (const std::string& line : e2e::Lines(run.Record())) {
      if (line.find(" MessageBox Trovella: ") == std::string::npos) continue;
      ++boxes;
      EXPECT_NE(line.find("gamedata.bin"), std::string::npos) << line;
    }
    EXPECT_EQ(boxes, 1u) << run.Record();
    EXPECT_NE(run.Log().find("No usable gamedata.bin"), std::string::npos) << run.Log();
    EXPECT_TRUE(run.ScreenLines().empty());
    EXPECT_EQ(ReadAll(run.userFile("Setting")), settings);
    EXPECT_FALSE(std::filesystem::exists(run.userFile("Setting.bad")));
  }
}

// A missing sound is reported when it is played, under the file asked for.
// The loading screen's floor-plan music starts once.
TEST(SampleBadData, AMissingMusicIsReportedWhenThePlaylistStartsIt) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  ASSERT_TRUE(std::filesystem::remove(run.data("Sound/floorplan.ogg")));
  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  size_t reports = 0, others = 0;
  for (const std::string& line : e2e::Lines(run.Log())) {
    if (line == "[W] SOUND Sound\\floorplan.ogg NOT FOUND") ++reports;
    else if (line.find("NOT FOUND") != std::string::npos) ++others;
  }
  EXPECT_EQ(reports, 1u) << run.Log();
  EXPECT_EQ(others, 0u) << run.Log();
  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
}

// Without a sound card the sounds still load and play in silence: one line
// says sound is off, and nothing is reported missing.
TEST(SampleWithoutSoundCard, OneLineSaysSoundIsOffAndNoSoundIsMissing) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  // OpenAL knows no such driver, so no device opens.
  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames,
                    {"TROVELLA_AUDIO=device", "ALSOFT_DRIVERS=no-such-driver"}),
            0);
  size_t off = 0, missing = 0;
  for (const std::string& line : e2e::Lines(run.Log())) {
    if (line == "Sound device not available: sound is off") ++off;
    if (line.find("NOT FOUND") != std::string::npos) ++missing;
  }
  EXPECT_EQ(off, 1u) << run.Log();
  EXPECT_EQ(missing, 0u) << run.Log();
  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
}

// Level data whose counts or lengths no file could hold is refused whole
// before anything is allocated for it: the log names the file, the field and
// the offset, and the game plays on as with no levels.
TEST(SampleBadData, LevelDataWithAnAbsurdCountIsRefusedAndTheGamePlaysOn) {
  SampleRun sample;
  ASSERT_TRUE(sample.ready()) << SampleRun::MissingMessage();
  tools::LevelDataFile levels;
  ASSERT_TRUE(ReadSampleLevels(sample, levels));
  ASSERT_FALSE(levels.levels.empty());
  levels.testLevel.clear();
  const std::string written = tools::LevelDataBytes(levels);
  // The first record's list of names follows its animation path (one length
  // byte and the text) after the level count.
  const size_t firstNames = 4 + 1 + levels.levels.front().levelAnimation.size();
  ASSERT_LT(levels.levels.front().levelAnimation.size(), 128u);
  ASSERT_EQ(written.back(), '\0') << "the empty test-level name ends the file";

  const struct {
    const char* what;
    size_t at;
    size_t length;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"level count", 0, 4, BigEndian(0x7FFFFFFF), "level count 2147483647 is more than the "},
      {"negative level count", 0, 4, BigEndian(0xFFFFFFFF),
       "level count -1 is negative (at byte 4)"},
      {"name count of the first level", firstNames, 4, BigEndian(0x40000000),
       "name count 1073741824 is more than the "},
      // A length of 2^31 - 1 in 7-bit groups.
      {"test level's length", written.size() - 1, 1, std::string("\xFF\xFF\xFF\xFF\x07"),
       "a text length is malformed or runs past the end of the data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRun run;
    std::string damaged = written;
    damaged.replace(c.at, c.length, c.bytes);
    ASSERT_TRUE(WriteFile(run.data("Binary/levelsdata.bin"), damaged));

    ASSERT_EQ(RunFlowOnDamagedData(run), 0);
    EXPECT_GT(run.LastFrame(), e2e::kAnswerFrame) << "the run ended early";
    EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
    const std::string log = run.Log();
    EXPECT_NE(log.find("Can't load Binary\\levelsdata.bin: " + c.fault), std::string::npos) << log;
    EXPECT_EQ(log.find("No usable"), std::string::npos) << log;
  }
}

// A settings file whose profile part cannot be used is kept aside as
// "Setting.bad" before the new one is written; the game starts as on a
// first start, on the game data's default profiles, and the log says why.
TEST(SampleBadData, ASettingsFileWithAnUnusableProfilePartIsKeptAside) {
  // A store of the game data's version with the player Anna chosen: used, it
  // would lead from the loading screen to the main menu.
  CProfileStore store;
  store.dataVersion = 1;
  store.players[u""].name = u"";
  CPlayerRecord& anna = store.players[u"Anna"];
  anna.name = u"Anna";
  anna.GetNumVar(PNV_CHAPTER) = 1.0f;
  store.currentPlayer = u"Anna";
  const auto settings = [&](uint32_t version) {
    CProfileStore versioned = store;
    versioned.dataVersion = version;
    return tools::SettingBytes({50, 50, 0, 0, tools::ToFile(versioned), std::nullopt});
  };
  const std::string good = settings(1);
  // After the four values, the part's version and the named-value count.
  constexpr size_t kPlayerCount = 16 + 4 + 4;

  const struct {
    const char* what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"the store cut short", good.substr(0, good.size() - 3),
       "the profile store is damaged: the data ends inside a number"},
      {"a player count beyond the file",
       std::string(good).replace(kPlayerCount, 4, BigEndian(0x10000000)),
       "the profile store is damaged: player count 268435456 is more than the "},
      {"another data version", settings(2),
       "the profiles are of data version 2, the game data is of version 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRun run;
    ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
    ASSERT_TRUE(run.WriteUserFile("Setting", c.bytes));

    ASSERT_EQ(RunFlowOnDamagedData(run), 0);
    EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines("NewPlayerScreen"));
    const std::string log = run.Log();
    EXPECT_NE(log.find("Setting: " + c.reason), std::string::npos) << log;
    EXPECT_NE(log.find("Setting is damaged; kept as " + run.userFile("Setting.bad")),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadAll(run.userFile("Setting.bad")), c.bytes) << "kept as it was";
    e2e::SettingParts parts;
    ASSERT_TRUE(e2e::ReadSetting(ReadAll(run.userFile("Setting")), parts));
    EXPECT_EQ(parts.partVersion, 1u);
    EXPECT_EQ(parts.profiles.players.Find(u"Anna"), nullptr) << "the default profiles";
  }
}

constexpr int kLibraryFrames = 600;

// A library without the record of an object a level places: each mode
// plays its level on (the object counts for nothing and is hit by its
// rectangle alone), and the log names the object, its level and the file
// that lacks it.
TEST(SampleBadData, ALibraryWithoutARecordALevelUsesStillPlaysTheLevel) {
  const struct {
    const char* mode;
    float modeValue;
    const char* record;
    const char* stage;
    std::string input;
    const char* screen;
  } cases[] = {
      {"sort", e2e::kSortMode, "sort.cup", "Stage1_1",
       e2e::Click(40, 250, 280) + e2e::Click(160, 316, 216) + e2e::Click(200, 536, 376),
       "SortScreen"},
      {"sell", e2e::kSellMode, "yard_sale.lamp", "Stage1_4", e2e::Drag(420, 320, 150, 340, 175),
       "SellScreen"},
      {"mini", e2e::kMiniMode, "Minigame.cup", "Stage1_3", e2e::Drag(200, 166, 166, 532, 172),
       "MiniScreen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SampleRun run;
    ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
    const std::string bytes = ReadAll(run.data("Binary/libdata.bin"));
    CMemoryInputStream in(bytes);
    CObjectLibrary library;
    ASSERT_TRUE(library.Load(in));
    tools::ObjectLibraryFile file = tools::ToFile(library);
    ASSERT_EQ(std::erase_if(file.records, [&](const CLibRecord& r) { return r.name == c.record; }),
              1u);
    ASSERT_TRUE(WriteFile(run.data("Binary/libdata.bin"), tools::ObjectLibraryBytes(file)));
    CPlayerRecord player = e2e::TestPlayer(c.modeValue);
    // The lamp was found in the garage, so the yard sale offers it.
    player.GetStageRecord("Stage1_1").links.emplace_back().name = "yard_sale.lamp";
    ASSERT_TRUE(e2e::StartAtTestLevel(run, "Stage1_1", player));

    ASSERT_EQ(RunOnDamagedData(run, c.input, kLibraryFrames), 0);
    EXPECT_EQ(run.LastFrame(), kLibraryFrames) << "the run ended early";
    const std::vector<std::string> screens = run.ScreenLines();
    EXPECT_NE(std::find(screens.begin(), screens.end(),
                        "Create screen \"" + std::string(c.screen) + "\""),
              screens.end());
    const std::string missing = "Level \"" + std::string(c.stage) +
                                "\" of levelsdata.bin places \"" + c.record +
                                "\": no library record in libdata.bin";
    size_t lines = 0;
    for (const std::string& line : e2e::Lines(run.Log())) lines += line == missing ? 1 : 0;
    EXPECT_EQ(lines, 1u) << missing << " in\n" << run.Log();
  }
}

}  // namespace
