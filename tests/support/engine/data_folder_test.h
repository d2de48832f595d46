// A test fixture with the headless engine running and a fresh data folder
// made the current directory for the test, the way the game runs from its
// data folder; and the lines the engine writes to its log meanwhile.
//
//   class FontTest : public testsupport::DataFolderTest {
//     void SetUp() override {
//       DataFolderTest::SetUp();
//       if (HasFatalFailure()) return;
//       ...
//     }
//   };
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class DataFolderTest : public testing::Test {
 protected:
  explicit DataFolderTest(const HeadlessOptions& options = {});

  // Checks the engine started, enters the data folder and starts the log
  // from its present end.
  void SetUp() override;
  // Goes back to the folder that was current before.
  void TearDown() override;

  // The engine's whole log file as it stands.
  std::string LogText() const;
  // The log lines written since the last call (or since the set-up).
  std::vector<std::string> NewLogLines();

  HeadlessEngine engine_;
  TempDir data_;

 private:
  CurrentFolder cwd_;
  size_t logStart_ = 0;
};

}  // namespace testsupport
