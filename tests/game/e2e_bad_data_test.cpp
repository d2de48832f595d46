// The real program on a damaged copy of the sample data: a settings file too
// short to read, a compiled script the script library refuses, one texture
// missing and one damaged, a truncated font and a truncated particle file.
// It keeps running through the whole flow and logs what it could not use.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/e2e/sample_run.h"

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
  EXPECT_EQ(e2e::QuadsWith(run.Frame(485), "(208,184.8 ").size(), 1u) << "no confirmation panel";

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

}  // namespace
