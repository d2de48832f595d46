/*
 * Exercises the lock that lets one program per title run. The fixture points the two XDG variables
 * into a temporary folder, so the lock files land there, and gives the old values back afterwards.
 * Exclusion is probed from two sides: a second lock object in this process and a forked child that
 * reports through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/single_instance.h"
#include "tests/support/temp_dir.h"

namespace {

// Points the lock's folders at a temporary folder for one test.
class SingleInstanceTest : public ::testing::Test {
 protected:
  // The old values must be saved before they are replaced. Writing run/.keep makes the runtime
  // folder exist; the data folder is not made here, so the test that falls back to it needs
  // acquire to create it.
  void SetUp() override {
    save("XDG_RUNTIME_DIR");
    save("XDG_DATA_HOME");
    setenv("XDG_RUNTIME_DIR", dir_.file("run").c_str(), 1);
    setenv("XDG_DATA_HOME", dir_.file("data").c_str(), 1);
    ASSERT_TRUE(dir_.write("run/.keep", ""));
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  void save(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable is kept as nullopt, apart from one set to an empty value, so that TearDown
    // knows whether to set or unset it.
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  // Whether a separate process gets the lock for `title`.
  static bool otherProcessAcquires(const std::string& title) {
    const pid_t child = fork();
    if (child == 0) {
      platform::SingleInstanceLock lock;
      // _exit skips the destructors and exit handlers copied from the parent, which would
      // otherwise run a second time in the child. The lock the child took goes with its process.
      _exit(lock.acquire(title) ? 0 : 1);
    }
    int status = 0;
    // A failed fork or wait counts as not acquired, as does a child ended by a signal.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  testsupport::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SingleInstanceTest, ASecondInstanceIsRefusedUntilTheFirstReleases) {
  platform::SingleInstanceLock first;
  ASSERT_TRUE(first.acquire("Trovella"));
  EXPECT_TRUE(first.held());
  EXPECT_EQ(access(dir_.file("run/Trovella.lock").c_str(), F_OK), 0);

  EXPECT_FALSE(otherProcessAcquires("Trovella"));
  platform::SingleInstanceLock second;
  // The refusal also holds between two objects in one process, so a lock owned by the process as a
  // whole would not be enough.
  EXPECT_FALSE(second.acquire("Trovella"));
  EXPECT_FALSE(second.held());
  // Another title is another program.
  EXPECT_TRUE(otherProcessAcquires("Other"));

  first.release();
  EXPECT_FALSE(first.held());
  EXPECT_TRUE(otherProcessAcquires("Trovella"));
  // The child that got the lock on the line before has already been waited for, so its lock is
  // gone.
  EXPECT_TRUE(second.acquire("Trovella"));
}

TEST_F(SingleInstanceTest, DestructionReleases) {
  {
    platform::SingleInstanceLock lock;
    ASSERT_TRUE(lock.acquire("Trovella"));
    EXPECT_FALSE(otherProcessAcquires("Trovella"));
  }
  EXPECT_TRUE(otherProcessAcquires("Trovella"));
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheLockIsInTheDataFolder) {
  unsetenv("XDG_RUNTIME_DIR");
  platform::SingleInstanceLock lock;
  ASSERT_TRUE(lock.acquire("Tro:vella"));
  // The colon is dropped from the title in both the folder and the file name: Tro:vella becomes
  // Trovella.
  EXPECT_EQ(access(dir_.file("data/Trovella/Trovella.lock").c_str(), F_OK), 0);
  EXPECT_FALSE(otherProcessAcquires("Tro:vella"));
}

TEST_F(SingleInstanceTest, NoLockFileMeansNoStart) {
  // A runtime folder that is set but doesn't exist makes acquire fail, even though XDG_DATA_HOME
  // is still set; the data folder is used only when the variable is unset.
  setenv("XDG_RUNTIME_DIR", dir_.file("run/missing").c_str(), 1);
  platform::SingleInstanceLock lock;
  EXPECT_FALSE(lock.acquire("Trovella"));
  EXPECT_FALSE(lock.held());
}

}  // namespace
