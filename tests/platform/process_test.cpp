/*
 * Checks three process helpers against the running system: the folder lookup by finding the test
 * binary through it, the command-line join by a table of argument lists, and the launch by running
 * short shell scripts. The launch test first changes this process's environment, SIGTERM action
 * and signal mask, then compares how each child ended with the table, and undoes the changes last.
 */
#include <gtest/gtest.h>
#include <pthread.h>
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
  // The folder already ends in a slash, so the name is appended directly. This holds only while
  // the test binary is called platform_tests and lies in that folder.
  EXPECT_EQ(access((folder + "platform_tests").c_str(), X_OK), 0) << folder;
}

TEST(JoinCommandLine, QuotesEmptyAndSpacedArguments) {
  struct Case {
    std::vector<const char*> argv;
    std::string expected;
  };
  // Quotes are expected only around an argument that is empty or holds a space, tab or newline;
  // the program's own path follows the same rule. The first case passes a count of 0, where argv
  // has no element to read.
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

// A program started afresh sees the setting in place of this process's value
// of it and the whole input on its standard input; its exit status or the
// signal that ended it comes back, whatever this process does with signals.
TEST(RunProgram, PassesTheSettingAndInputAndGivesHowTheProgramEnded) {
  setenv("TROVELLA_TEST_SETTING", "old", 1);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved {};
  // An ignored signal stays ignored across exec, so the SIGTERM case can end its shell only if the
  // launch puts the default action back.
  sigaction(SIGTERM, &ignore, &saved);
  sigset_t blocked, savedMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGABRT);
  // The signal mask is inherited as well: with SIGABRT still blocked in the child, the kill in its
  // script would stay pending and the shell would not die of it.
  pthread_sigmask(SIG_BLOCK, &blocked, &savedMask);

  struct Case {
    const char* what;
    std::string script;
    std::string input;
    bool exited;
    // The exit code when `exited` is true, otherwise the number of the signal that ended the
    // program.
    int status;
  };
  const Case cases[] = {
      {"exit status", "exit 42", "", true, 42},
      {"the setting replaces this process's value",
       "[ \"$TROVELLA_TEST_SETTING\" = new ] || exit 1; "
       "exit $(env | grep -c '^TROVELLA_TEST_SETTING=')",
       "", true, 1},
      {"the rest of the environment", "[ -n \"$PATH\" ] && exit 5", "", true, 5},
      {"the whole input, longer than a pipe holds",
       "[ \"$(wc -c)\" -eq 1048576 ] && exit 3", std::string(1 << 20, 'x'), true, 3},
      {"a signal this process blocks", "kill -ABRT $$", "", false, SIGABRT},
      {"a signal this process ignores", "kill -TERM $$", "", false, SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::ChildOutcome outcome =
        platform::RunProgram({"/bin/sh", "-c", c.script}, "TROVELLA_TEST_SETTING=new", c.input);
    EXPECT_EQ(outcome.exited, c.exited);
    EXPECT_EQ(outcome.status, c.status);
  }
  // A program that can't be started, like an empty argument list, is reported as not exited.
  const platform::ChildOutcome missing =
      platform::RunProgram({"/nonexistent/program"}, "TROVELLA_TEST_SETTING=new", "");
  EXPECT_FALSE(missing.exited);
  EXPECT_FALSE(platform::RunProgram({}, "TROVELLA_TEST_SETTING=new", "").exited);

  // A failed EXPECT doesn't leave the test, so these lines are still reached and later tests get
  // the earlier mask and SIGTERM action back.
  pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
  sigaction(SIGTERM, &saved, nullptr);
  unsetenv("TROVELLA_TEST_SETTING");
}

}  // namespace
