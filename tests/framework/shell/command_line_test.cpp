// The command-line splitter of the start-up road.
#include "framework/shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZQ::HGENS::CCommandLine;

// Split does the work and fills the arguments, so it has to run before Count and Arg are read.
std::vector<std::string> SplitArgs(const std::string& text) {
  CCommandLine line(text);
  line.Split();
  std::vector<std::string> args;
  for (int i = 0; i < line.Count(); ++i) args.push_back(line.Arg(i));
  return args;
}

// A quoted part keeps its spaces, and a missing closing quote takes the rest of the text. Empty
// quotes count as one empty argument, whereas blank text gives none.
TEST(CommandLine, SplitsLikeTheOriginalParser) {
  struct Case {
    std::string text;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  lead \t trail\n ", {"lead", "trail"}},
      {"\"/home/me/My Games/trovella\" /cr", {"/home/me/My Games/trovella", "/cr"}},
      {"\"a\"b\" c", {"a\"b", "c"}},  // a quote not followed by white space is kept
      {"prog \"no closing quote", {"prog", "no closing quote"}},
      {"prog \"\" x", {"prog", "", "x"}},
      {"\"\"", {""}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitArgs(c.text), c.args) << c.text;
}

// Two arguments have the indices 0 and 1, so 2 and -1 lie just outside.
TEST(CommandLine, ClearForgetsEverythingAndArgOutsideIsEmpty) {
  CCommandLine line("a b");
  line.Split();
  EXPECT_EQ(line.Arg(2), "");
  EXPECT_EQ(line.Arg(-1), "");
  line.Clear();
  EXPECT_EQ(line.Count(), 0);
  // Splitting again still finds nothing, which shows that Clear drops the source text as well as
  // the arguments.
  line.Split();
  EXPECT_EQ(line.Count(), 0);
}

}  // namespace
