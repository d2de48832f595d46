// The data tool's usage, its text tables read back by the text table's
// loader, and refusals that leave no output behind.
#include <string>

#include "framework/services/resources/text_table.h"
#include "tests/tools/datatool_support.h"

namespace datatool {
namespace {

using namespace std::string_literals;

TEST(DataToolUsage, WrongUsageExitsWithTwoAndHelpNamesEveryCommand) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"nonsense", "a", "b"}, {"text", "only-one"}, {"pack", "a", "b", "c"}}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("Usage: trovella_data"), std::string::npos) << run.output;
  }
  const ToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"text", "png", "jp2", "font", "particle", "sound", "pack", "gamedata",
                              "levels", "library", "settings"}) {
    EXPECT_NE(help.output.find("\n  "s + command + " <"), std::string::npos) << command;
  }
}

TEST_F(DataTool, TextTableReadsBackKeyByKey) {
  const std::string source =
      "\xEF\xBB\xBF"        // a byte-order mark some editors add
      "item_play=Play\r\n"  // CR LF lines
      "# a comment line\n"
      "\n"
      "  hint_play =Start a new game\\nnow\n"  // spaces around the key; the break pair kept
      "formula=a=b\n"                          // only the first \"=\" separates
      "empty=\n"
      "unicode=\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82\n"  // e-acute, euro, a unit pair
      "last= no line end";
  const ToolRun run = Make("text", source, "Binary/textdata.txt");
  ASSERT_EQ(run.status, 0) << run.output;

  const std::string bytes = data_.read("Binary/textdata.txt");
  ZQ::HGENS::CTextTable table;
  table.LoadFromMemory(bytes.data(), bytes.size());
  ASSERT_EQ(table.GetTextCount(), 6u);
  EXPECT_EQ(std::u16string(table.GetText("item_play")), u"Play");
  EXPECT_EQ(std::u16string(table.GetText("hint_play")), u"Start a new game\\nnow");
  EXPECT_EQ(std::u16string(table.GetText("formula")), u"a=b");
  EXPECT_EQ(std::u16string(table.GetText("empty")), u"");
  EXPECT_EQ(table.GetTextIndex("empty"), 3);
  EXPECT_EQ(std::u16string(table.GetText("unicode")), u"\u00E9\u20AC\U0001F642");
  EXPECT_EQ(std::u16string(table.GetText("last")), u" no line end");
}

TEST_F(DataTool, TextTableRefusesBadLinesAndKeepsTheOldTable) {
  struct Case {
    const char* name;
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {"NoEquals", "a=1\njust words\n", "source.txt:2: expected \"key=text\""},
      {"EmptyKey", "  =text\n", "source.txt:1: empty key"},
      {"RepeatedKey", "a=1\nb=2\na=3\n", "source.txt:3: key \"a\" given a second time"},
      {"NotUtf8", "a=caf\xE9\n", "source.txt:1: not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("text", c.source, "fresh.txt"), c.message, "fresh.txt");
    ASSERT_TRUE(data_.write("old.txt", "old table"));
    EXPECT_EQ(Make("text", c.source, "old.txt").status, 1);
    EXPECT_EQ(data_.read("old.txt"), "old table");
  }
  ExpectRefused(RunTool({"text", sources_.file("missing.txt"), data_.file("out.txt")}),
                "cannot read " + sources_.file("missing.txt"), "out.txt");
  // Nothing but the old table is left in the data folder: no temporary files.
  EXPECT_EQ(FilesBelow(data_.path()), std::vector<std::string>{"old.txt"});
}

}  // namespace
}  // namespace datatool
