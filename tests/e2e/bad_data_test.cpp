// The real program on a damaged copy of the sample data: a settings file too
// short to read, a compiled script the script library refuses, one texture
// missing and one damaged, a truncated font and a truncated particle file;
// and runs each missing one of the sounds that the flow plays.
// It keeps running through the whole flow and logs what it could not use.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);
  EXPECT_FALSE(run.Frame(e2e::kFlowFrames).empty()) << "the run ended early";

  // The screens still appear, and the flow is the same.
  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
  EXPECT_EQ(run.Quads(485, {.left = 208, .top = 184.8f}).size(), 1u) << "no confirmation panel";

  const std::string log = run.Log();
  EXPECT_NE(log.find("Can't load Animation\\effects.bs"), std::string::npos) << log;
  EXPECT_NE(log.find("Can't load Texture\\2.jp2"), std::string::npos) << log;
  EXPECT_NE(log.find("Setting is damaged; kept as"), std::string::npos) << log;

  // The damaged settings kept aside as they were; valid ones written.
  EXPECT_EQ(ReadAll(run.userFile("Setting.bad")), std::string(badSettings.data(), 6));
  EXPECT_EQ(ReadAll(run.userFile("Setting")).size(), 16u);
  // The refused compiled script replaced by one compiled from the source.
  const std::string compiled = ReadAll(run.data("Animation/effects.bs"));
  EXPECT_FALSE(compiled.empty());
  EXPECT_NE(compiled, badScript);
}

// A missing sound is reported when it is played, under the file asked for.
struct MissingSound {
  const char* file;
  size_t minimum, maximum;
};

class SampleMissingSound : public testing::TestWithParam<MissingSound> {};

TEST_P(SampleMissingSound, IsReportedWhenTheFlowPlaysIt) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  ASSERT_TRUE(std::filesystem::remove(run.data(std::string("Sound/") + GetParam().file)));
  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames), 0);

  const std::string file = GetParam().file;
  const std::string report = "[W] SOUND Sound\\" + file + " NOT FOUND";
  size_t reports = 0, others = 0;
  for (const std::string& line : e2e::Lines(run.Log())) {
    if (line == report) ++reports;
    else if (line.find("NOT FOUND") != std::string::npos) ++others;
  }
  EXPECT_EQ(others, 0u) << run.Log();
  EXPECT_GE(reports, GetParam().minimum) << run.Log();
  EXPECT_LE(reports, GetParam().maximum) << run.Log();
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

INSTANTIATE_TEST_SUITE_P(
    Sounds, SampleMissingSound,
    testing::Values(MissingSound{"music_menu.ogg", 1, 1},   // started once, at start-up
                    MissingSound{"mouse_over.ogg", 1, 3},   // hovers over three buttons
                    MissingSound{"click_menu.ogg", 1, 3}),  // clicks on three buttons
    [](const testing::TestParamInfo<MissingSound>& info) {
      const std::string file = info.param.file;
      std::string name = file.substr(0, file.find('.'));
      std::erase(name, '_');
      return name;
    });

}  // namespace
