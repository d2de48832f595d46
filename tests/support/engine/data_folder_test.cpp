/*
 * Couples a running engine with a stay in a temporary folder, and tracks by a byte offset how much
 * of the log a test has already seen.
 */
#include "tests/support/engine/data_folder_test.h"

#include <sstream>

namespace testsupport {

DataFolderTest::DataFolderTest(const HeadlessOptions& options) : engine_(options) {}

void DataFolderTest::SetUp() {
  ASSERT_TRUE(engine_.ok());
  ASSERT_TRUE(cwd_.enter(data_.path()));
  logStart_ = LogText().size();
}

void DataFolderTest::TearDown() { ASSERT_TRUE(cwd_.leave()); }

std::string DataFolderTest::LogText() const { return engine_.logText(); }

std::vector<std::string> DataFolderTest::NewLogLines() {
  // One copy serves both the slice and the new offset, so text logged in between isn't skipped.
  const std::string text = LogText();
  std::istringstream in(text.substr(logStart_));
  logStart_ = text.size();
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testsupport
