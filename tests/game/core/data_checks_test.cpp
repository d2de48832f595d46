// The check across the loaded data files: objects that levels place without
// a record in the library, each named once for its level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/data/data_checks.h"
#include "tests/support/engine/data_folder_test.h"

namespace {

class DataChecks : public testsupport::DataFolderTest {};

void Place(CLevelData& levels, const std::string& stage, const std::string& name) {
  levels.GetLevel(stage).objects.emplace_back().name = name;
}

TEST_F(DataChecks, EachObjectWithoutARecordIsLoggedOnceForEachLevel) {
  CObjectLibrary library;
  library.FindOrCreate("cup").name = "cup";
  CLevelData levels;
  Place(levels, "Stage1_1", "cup");
  Place(levels, "Stage1_1", "jug");
  Place(levels, "Stage1_1", "jug");
  Place(levels, "Stage1_2", "jug");
  Place(levels, "Stage1_3", "cup");
  NewLogLines();

  EXPECT_EQ(LogObjectsWithoutRecords(levels, library), 2u);
  EXPECT_EQ(NewLogLines(),
            (std::vector<std::string>{
                "Level \"Stage1_1\" of levelsdata.bin places \"jug\": no library record in "
                "libdata.bin",
                "Level \"Stage1_2\" of levelsdata.bin places \"jug\": no library record in "
                "libdata.bin",
            }));
  // Nothing is added to either store.
  EXPECT_EQ(library.Find("jug"), nullptr);
  EXPECT_EQ(levels.GetLevels().Size(), 3u);
}

}  // namespace
