// The real program refusing to start where a new user could meet it: a data
// folder that is missing or empty, no display, another instance running.
// Each says why; only the second instance still ends with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "framework/services/resources/resource_script.h"
#include "platform/process.h"
#include "tests/e2e/sample_run.h"
#include "tests/support/temp_dir.h"

namespace {

using e2e::SampleRun;

TEST(SampleStart, AMissingOrEmptyDataFolderIsReportedAndEndsWithAFailure) {
  testsupport::TempDir place;
  std::filesystem::create_directories(place.file("empty"));
  struct Case {
    const char* what;
    std::string folder;
    std::string message;
  } const cases[] = {
      {"missing", place.file("nowhere"),
       "Can't change into the data folder " + place.file("nowhere") + ": "},
      {"empty", place.file("empty"), "The data folder " + place.file("empty") + " is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRun run;
    ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
    EXPECT_EQ(run.Run("", 50, {"TROVELLA_DATA=" + c.folder}), 1);
    EXPECT_NE(run.Log().find(c.message), std::string::npos) << run.Log();
    // The headless message box, captioned with the title.
    EXPECT_NE(run.Console().find("Trovella: " + c.message), std::string::npos) << run.Console();
    EXPECT_TRUE(run.ScreenLines().empty());
  }
}

TEST(SampleStart, WithoutADisplayItSaysSoAndNamesTheHeadlessSetting) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  EXPECT_EQ(run.Run("", 50,
                    {"TROVELLA_HEADLESS=", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}),
            1);
  const std::string console = run.Console();
  EXPECT_NE(console.find("No display"), std::string::npos) << console;
  EXPECT_NE(console.find("TROVELLA_HEADLESS=1"), std::string::npos) << console;
  EXPECT_TRUE(run.ScreenLines().empty());
}

TEST(SampleStart, ASecondInstanceSaysAnotherOneRunsAndEnds) {
  SampleRun first, second;
  ASSERT_TRUE(first.ready() && second.ready()) << SampleRun::MissingMessage();
  // The first runs, without drawing, until it is stopped; the lock lives in
  // its runtime folder.
  ASSERT_TRUE(first.Start("2 focus lost\n", 100000000));
  const std::string runtime = "XDG_RUNTIME_DIR=" + first.Folder("runtime");
  for (int i = 0; i < 300 && first.Log().find("Create screen") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(first.Log().find("Create screen"), std::string::npos) << first.Console();
  EXPECT_EQ(second.Run("", 5, {runtime}), 0);
  first.Stop(SIGTERM);
  EXPECT_EQ(second.Console(), "Another instance of Trovella is running\n");
}

// Started for a trial build of a resource script, the program builds the
// source on its standard input and ends with the build's status, before it
// opens a window or writes a log, settings or anything else.
TEST(SampleStart, AScriptTrialBuildsTheInputAndTouchesNothing) {
  using ZQ::HGENS::CResourceReader;
  const std::string program = e2e::BuildFolder() + "/trovella";
  ASSERT_TRUE(std::filesystem::exists(program)) << SampleRun::MissingMessage();
  struct Case {
    const char* what;
    std::string source;
    int status;
  } const cases[] = {
      {"builds", "void FillResource(CResourceReader@ r) { r.AddTexture(\"t\"); }\n",
       CResourceReader::kScriptTrialBuilt},
      {"does not compile", "void FillResource(CResourceReader@ r) { nothing; }\n",
       CResourceReader::kScriptTrialFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir place;
    // Home, data folder and current folder all in the empty place.
    const platform::ChildOutcome outcome = platform::RunProgram(
        {"/bin/sh", "-c",
         "cd \"$1\" && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME "
         "-u XDG_RUNTIME_DIR -u TROVELLA_LOG -u TROVELLA_HEADLESS HOME=\"$1\" "
         "TROVELLA_DATA=\"$1\" \"$2\"",
         "sh", place.path(), program},
        std::string(CResourceReader::kScriptTrialVariable) + "=1", c.source);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(std::filesystem::is_empty(place.path()));
  }
}

}  // namespace
