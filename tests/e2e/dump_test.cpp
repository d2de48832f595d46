// The data tool's dump of the settings file the real program leaves, with a
// player typed in: the JSON the settings command writes back into the same
// bytes (the dump checks that itself and exits 0 only then).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_json.h"
#include "tools/lib/tool_commands.h"

namespace {

TEST(SampleDump, TheSettingsTheGameWritesDumpExactly) {
  e2e::SampleRun run;
  ASSERT_TRUE(run.ready()) << e2e::SampleRun::MissingMessage();
  // The intro cut short, a new player named, then the window closed and the
  // exit question answered with Enter.
  const std::string input =
      "50 keydown 0x20\n51 keyup 0x20\n200 keydown 0x20\n201 keyup 0x20\n"
      "340 text Anna\n350 keydown 0x0D\n352 keyup 0x0D\n"
      "420 close\n460 keydown 0x0D\n462 keyup 0x0D\n";
  ASSERT_EQ(run.Run(input, 600), 0);

  std::string json, error;
  ASSERT_EQ(tools::RunDumpCommand("", run.userFile("Setting"), json, error), 0) << error;
  const tools::Json settings = tools::Json::parse(json);
  EXPECT_EQ(settings["profiles"]["currentPlayer"], "Anna");
  bool named = false;
  for (const tools::Json& player : settings["profiles"]["players"])
    named |= player["name"] == "Anna";
  EXPECT_TRUE(named) << json;
}

}  // namespace
