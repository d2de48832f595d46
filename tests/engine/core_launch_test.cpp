// Restarting the program: execv of our own executable with the caller's
// argv[0], no shell. The child is this test program, told by the environment
// to run only the probe below, which writes down the argv[0] it was given.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/launcher.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kProbeVariable = "TROVELLA_LAUNCH_PROBE";

TEST(CoreLaunchChild, WritesItsArgv0) {
  const char* out = std::getenv(kProbeVariable);
  if (!out) GTEST_SKIP() << "only runs as the child of CoreLaunch";
  std::ofstream(out) << testing::internal::GetArgvs().at(0);
}

TEST(CoreLaunch, StartsOwnExecutableWithTheGivenArgv0) {
  testsupport::TempDir dir;
  const std::string probe = dir.file("argv0.txt");
  setenv(kProbeVariable, probe.c_str(), 1);
  setenv("GTEST_FILTER", "CoreLaunchChild.*", 1);
  // Blanks and a semicolon: a shell would split or run them.
  const bool launched = engine::core::launchSelf("not a path; exit 3");
  unsetenv("GTEST_FILTER");
  unsetenv(kProbeVariable);
  ASSERT_TRUE(launched);

  int status = 0;
  ASSERT_GT(waitpid(-1, &status, 0), 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(probe);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "not a path; exit 3");
}

}  // namespace
