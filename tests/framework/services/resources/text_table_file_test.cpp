/*
 * Saves a small text table, loads it by way of a running engine from the current folder, and loads
 * a second table where no such file exists, which must stay empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "framework/services/resources/text_table.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/text_table_writer.h"

namespace {

// The written file is found by the engine's resolver (backslash, other case)
// and read whole.
TEST(TextTableFile, LoadReadsTheWrittenFileThroughTheEngine) {
  testsupport::HeadlessEngine engine;
  ASSERT_TRUE(engine.ok());
  testsupport::TempDir data;
  tools::TextTableWriter writer;
  writer.Add("item_play", u"Play");
  writer.Add("hint_sort", u"Find the items \u00E9");
  ASSERT_TRUE(writer.Save(data.file("binary/TextData.txt")));

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Load takes no path, so the current folder decides what it finds. It belongs to the whole
  // process and is therefore put back before the checks.
  ASSERT_EQ(chdir(data.path().c_str()), 0);
  ZQ::HGENS::CTextTable table;
  table.Load();
  ZQ::HGENS::CTextTable missing;
  ASSERT_EQ(chdir("/"), 0);  // no "Binary" folder here
  missing.Load();
  ASSERT_EQ(chdir(cwd), 0);

  EXPECT_EQ(std::u16string(table.GetText("item_play")), u"Play");
  EXPECT_EQ(std::u16string(table.GetText("hint_sort")), u"Find the items \u00E9");
  EXPECT_EQ(table.GetTextCount(), 2u);
  EXPECT_EQ(missing.GetTextCount(), 0u);
}

}  // namespace
