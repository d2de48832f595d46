/*
 * Runs a test inside the data folder and hands it the engine's log piece by piece. The set-up
 * marks the log's present end, and each request for new lines starts at the mark and moves it to
 * the new end.
 */
#include "tests/support/data_folder_test.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/folders.h"

namespace testsupport {

DataFolderTest::DataFolderTest(const HeadlessOptions& options)
    : engine_(options), title_(options.title) {}

void DataFolderTest::SetUp() {
  ASSERT_TRUE(engine_.ok());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  savedCwd_ = cwd;
  ASSERT_EQ(chdir(data_.path().c_str()), 0);
  logStart_ = LogText().size();
}

void DataFolderTest::TearDown() {
  // The saved path is still empty when the set-up stopped before reading it, and then there is
  // nowhere to return to.
  if (!savedCwd_.empty()) {
    ASSERT_EQ(chdir(savedCwd_.c_str()), 0);
  }
}

std::string DataFolderTest::LogText() const {
  std::ifstream in(platform::UserDataFolder(title_) + "/log.txt");
  // A log that can't be opened reads as empty text.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> DataFolderTest::NewLogLines() {
  const std::string text = LogText();
  std::istringstream in(text.substr(logStart_));
  logStart_ = text.size();
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testsupport
