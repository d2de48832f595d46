#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.h"

namespace {

TEST(ModuleDirectory, IsTheFolderOfThisProgram) {
  const std::string folder = platform::ModuleDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(access((folder + "platform_tests").c_str(), X_OK), 0) << folder;
}

TEST(JoinCommandLine, QuotesEmptyAndSpacedArguments) {
  struct Case {
    std::vector<const char*> argv;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ""},
      {{"trovella"}, "trovella"},
      {{"trovella", "/cr", "a.as", "b.bs"}, "trovella /cr a.as b.bs"},
      {{"trovella", ""}, "trovella \"\""},
      {{"trovella", "Stage1_2"}, "trovella Stage1_2"},
      {{"trovella", "two words", "x"}, "trovella \"two words\" x"},
      {{"trovella", "tab\there"}, "trovella \"tab\there\""},
      {{"trovella", "line\nbreak"}, "trovella \"line\nbreak\""},
      {{"/opt/my games/trovella", "x"}, "\"/opt/my games/trovella\" x"},
      {{"trovella", "", ""}, "trovella \"\" \"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::JoinCommandLine(static_cast<int>(c.argv.size()), c.argv.data()),
              c.expected);
  }
}

}  // namespace

namespace {

bool g_handlerRan = false;

// Work in a child ends as an exit status or as the signal that killed it,
// and a fatal signal there never reaches the handler this process installed.
TEST(RunInChild, GivesTheStatusOrTheSignalOfTheWork) {
  struct sigaction action {};
  action.sa_handler = [](int) {
    g_handlerRan = true;
    _exit(55);
  };
  struct sigaction saved {};
  sigaction(SIGABRT, &action, &saved);

  const platform::ChildOutcome exited = platform::RunInChild([] { return 42; });
  EXPECT_TRUE(exited.exited);
  EXPECT_EQ(exited.status, 42);
  const platform::ChildOutcome aborted = platform::RunInChild([]() -> int { std::abort(); });
  EXPECT_FALSE(aborted.exited);
  EXPECT_EQ(aborted.status, SIGABRT);
  // The work ran in a copy: nothing it changed is seen here.
  const platform::ChildOutcome changed = platform::RunInChild([] {
    g_handlerRan = true;
    return 0;
  });
  EXPECT_TRUE(changed.exited);
  EXPECT_FALSE(g_handlerRan);
  sigaction(SIGABRT, &saved, nullptr);
}

}  // namespace
