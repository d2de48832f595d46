// The real program crashing: the report is written into the data folder's
// "dump" folder, and a process of our own shows its message captioned with
// the crash-dump name (headless: the box recorded) before the program ends.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/sample_run.h"

namespace {

using e2e::SampleRun;

TEST(SampleCrash, TheReportIsWrittenAndItsMessageShown) {
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  // Runs, without drawing, until the signal comes.
  ASSERT_TRUE(run.Start("2 focus lost\n", 100000000));
  for (int i = 0; i < 300 && run.Log().find("Create screen") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(run.Log().find("Create screen"), std::string::npos) << run.Console();
  run.Stop(SIGSEGV);

  const std::string dump = "dump/Mar 30 2009.dmp";
  EXPECT_EQ(e2e::ReadAll(run.data(dump)).rfind("Signal: 11 (SIGSEGV)\n", 0), 0u);
  const std::string message = "Saved dump file to '" + dump + "'";
  // The messenger's box, in its recording, and its line on the console.
  EXPECT_NE(run.Record().find("MessageBox Mar 30 2009: " + message + " style=0x0 answer=ok\n"),
            std::string::npos)
      << run.Record();
  EXPECT_NE(run.Console().find("Mar 30 2009: " + message + "\n"), std::string::npos)
      << run.Console();
}

}  // namespace
