#include <gtest/gtest.h>
#include <unistd.h>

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
