// The data a test reads is found relative to the current directory, so
// tests make a fresh folder current and go back to the one before after.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

// Enters a folder and goes back to the directory that was current before.
class CurrentFolder {
 public:
  // False when the current directory can't be read or `path` can't be entered.
  bool enter(const std::string& path);
  // False when the previous directory can't be entered again; true (nothing
  // to do) when enter did not get as far as leaving it.
  bool leave();

 private:
  std::string previous_;
};

// A test that runs inside its own fresh folder `dir_`.
class TempFolderTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cwd_.enter(dir_.path())); }
  void TearDown() override { ASSERT_TRUE(cwd_.leave()); }

  TempDir dir_;

 private:
  CurrentFolder cwd_;
};

}  // namespace testsupport
