// The real program on a damaged copy of the sample data: a settings file too
// short to read, a compiled script the script library refuses, one texture
// missing and one damaged, a truncated font, particle file, level data and
// object library; and runs missing the sound the flow plays. It keeps
// running through the whole flow and logs what it could not use. Without
// usable game data it stops at once with one message.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/sample_run.h"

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

}  // namespace
