// The decoration field's set-up: a first visit and a saved room restored,
// restoring free of charge, the money texts, and what the results write
// into the player's record and the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/modes/decor/decor_field_fixture.h"

namespace decortest {
namespace {

using DecorFieldRoomTest = DecorFieldTest;

// Opens the field on fresh and saved rooms, compares what it builds with the level and the saved
// entries, and follows the state back into the player's record. Saved entries and money are set
// before OpenField; WriteResults or closing the field then writes the current room over them, so a
// test that plants new entries must close the old field first. Entry makes such saved entries, and
// Names reduces a list to its names in list order with duplicates kept, so comparing two lists
// also checks their order.
std::vector<std::string> Names(const std::vector<CStageObjectEntry>& entries) {
  std::vector<std::string> names;
  for (const CStageObjectEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// A saved entry of the level object of that index.
CStageObjectEntry Entry(size_t object, TPoint<int> at, int orientation = 0, bool mirrored = false,
                        bool turnable = true) {
  CStageObjectEntry entry;
  // The name is looked up in the loaded level data, so a level under kStage must be loaded first;
  // at() throws on an index past its objects.
  entry.name = GetLevelData().GetLevel(kStage).objects.at(object).name;
  entry.flagA = turnable;
  entry.valueA = at.x;
  entry.valueB = at.y;
  entry.flagB = mirrored;
  // The orientation is stored as given, without reducing it, which lets a test save values such as
  // 7 or -1.
  entry.valueC = orientation;
  return entry;
}

TEST_F(DecorFieldRoomTest, AFirstVisitShowsTheStandingAndFixedItemsOnTheLevelsTextures) {
  Player().GetNumVar(PNV_MONEY) = 500.0f;
  OpenField();
  ASSERT_EQ(field->GetPlacedItems().size(), 2u);
  const CDecorItemHolder lamp = Placed(kLamp);
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->GetMode(), CDecorItem::ModePlaced);
  EXPECT_EQ(lamp->GetPosition(), TPoint<int>(400, 455));
  EXPECT_EQ(lamp->GetSnappedCell(), Cell(35, 35));
  EXPECT_FALSE(lamp->IsFloorItem());
  // Its cell is taken (the anchor lies one row nearer the back).
  EXPECT_EQ(field->GetGridManager()->GetGrid()->GetCell({35, 34}), 4);
  ASSERT_TRUE(Placed(kCupboard));
  EXPECT_EQ(Placed(kCupboard)->GetMode(), CDecorItem::ModeCatalogue) << "fixed items stay put";
  EXPECT_EQ(field->GetRoom()->GetFloorTexture(), "floor_1");
  EXPECT_EQ(field->GetRoom()->GetWallTexture(), "wall_1");
  EXPECT_FALSE(field->GetFloorCovering());
  EXPECT_FALSE(field->GetWallCovering());
  EXPECT_EQ(ItemAnimationsInScene(), 2u) << "nothing of kinds 5, 6 or 7 is made";
  // The standing lamp and the fixed cupboard belong to the level and cost nothing.
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 500.0f);
  EXPECT_EQ(field->GetRoomName(), u"The attic");
}

TEST_F(DecorFieldRoomTest, MoneyShowsInBothTextsAsTheNearestWholeNumber) {
  // Rounding shows in both steps: 1234.6 gives 1235, and after taking off 35 the remaining 1199.6
  // gives 1200. Cutting off the fraction would show 1234 and 1199.
  Player().GetNumVar(PNV_MONEY) = 1234.6f;
  OpenField();
  EXPECT_EQ(MoneyText("_text"), u"$ 1235");
  EXPECT_EQ(MoneyText("_text_2"), u"$ 1235");
  field->AddMoney(-35.0f);
  EXPECT_EQ(MoneyText("_text"), u"$ 1200");
  EXPECT_EQ(MoneyText("_text_2"), u"$ 1200");
}

TEST_F(DecorFieldRoomTest, ASavedRoomComesBackWithPositionsViewsAndCoverings) {
  Saved().firstText = "floor_2";
  Saved().secondText = "wall_3";
  // The list mixes the cases that restoring treats differently: a turned sofa, a wall picture with
  // a view it cannot take, a standing lamp with a wrong position, coverings without one, and a
  // name that matches no level object.
  Saved().objects = {Entry(kSofa, InCell(30, 35), 1),
                     Entry(kPicture, {300, 350}, 2, false, false),
                     Entry(kLamp, {0, 0}),
                     Entry(kRedFloor, {}),
                     Entry(kBlueWall, {}),
                     {"decorate.unknown"}};
  OpenField();
  EXPECT_EQ(field->GetRoom()->GetFloorTexture(), "floor_2");
  EXPECT_EQ(field->GetRoom()->GetWallTexture(), "wall_3");
  ASSERT_TRUE(field->GetFloorCovering());
  EXPECT_EQ(field->GetFloorCovering()->GetMode(), CDecorItem::ModePlaced);
  ASSERT_TRUE(field->GetWallCovering());

  const CDecorItemHolder sofa = Placed(kSofa);
  ASSERT_TRUE(sofa);
  EXPECT_EQ(sofa->GetPosition(), InCell(30, 35));
  EXPECT_EQ(sofa->GetMode(), CDecorItem::ModePlaced);
  EXPECT_TRUE(sofa->IsFloorItem());
  EXPECT_EQ(sofa->GetOrientation(), 1);
  EXPECT_STREQ(sofa->GetAnimation()->GetName(), "sofa_01_back");
  // The turned view's footprint (1 x 3) is what the grid holds.
  EXPECT_EQ(sofa->GetFootprintWidth(), 1);
  EXPECT_EQ(sofa->GetFootprintDepth(), 3);
  // The anchor lies one row nearer the back than the item's cell, so row 35 becomes 34. Three
  // cells of depth then take rows 34, 33 and 32 of column 30, and the next column stays free.
  const CGrid& grid = *field->GetGridManager()->GetGrid();
  EXPECT_EQ(grid.GetCell({30, 34}), 4);
  EXPECT_EQ(grid.GetCell({30, 32}), 4);
  EXPECT_EQ(grid.GetCell({31, 34}), 0);
  // Drawn at its cell.
  EXPECT_EQ(sofa->GetAnimation()->GetPosition(), TPoint<float>(350.0f, 425.0f));

  // A wall item keeps its front view whatever orientation was saved.
  const CDecorItemHolder picture = Placed(kPicture);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetOrientation(), 0);
  EXPECT_STREQ(picture->GetAnimation()->GetName(), "picture");
  // The lamp stands where its level puts it, whatever its entry says.
  EXPECT_EQ(Placed(kLamp)->GetPosition(), TPoint<int>(400, 455));
  // Lamp, cupboard, sofa, picture and the two coverings; the unknown entry
  // is dropped and no dropped item leaves an animation behind.
  EXPECT_EQ(field->GetPlacedItems().size(), 4u);
  EXPECT_EQ(ItemAnimationsInScene(), 6u);
}

TEST_F(DecorFieldRoomTest, ASavedOrientationTurnsByItsRemainderAndANegativeOneNotAtAll) {
  // There are four views, so a saved value is taken modulo 4: 7 becomes 3 and 1000000000 becomes
  // 0. A negative value leaves the sofa at 0.
  const struct {
    int saved;
    bool mirrored;
    int orientation;
    const char* view;
  } cases[] = {{3, false, 3, "sofa_01_F"},        {7, false, 3, "sofa_01_F"},
               {1000000000, false, 0, "sofa_01"}, {-1, false, 0, "sofa_01"},
               {0, true, 0, "sofa_01_F"},         {2, true, 2, "sofa_01_back_F"}};
  for (const auto& c : cases) {
    CloseField();  // its results would overwrite the saved room
    Saved().objects = {Entry(kSofa, InCell(30, 35), c.saved, c.mirrored)};
    OpenField();
    const CDecorItemHolder sofa = Placed(kSofa);
    ASSERT_TRUE(sofa) << c.saved;
    EXPECT_EQ(sofa->GetOrientation(), c.orientation) << c.saved;
    EXPECT_STREQ(sofa->GetAnimation()->GetName(), c.view) << c.saved;
    // IsFlipped follows the saved flag alone: orientation 3 shows a view ending in _F although the
    // flag is false.
    EXPECT_EQ(sofa->IsFlipped(), c.mirrored) << c.saved;
  }
}

TEST_F(DecorFieldRoomTest, RestoringIsFreeOverThreeVisitsWithARestoredReplacement) {
  Player().GetNumVar(PNV_MONEY) = 500.0f;
  OpenField();
  ASSERT_TRUE(Choose(kCupboardReplacement));
  ASSERT_TRUE(Choose(kRedFloor));
  // 500 - 70 + 40 for the replaced cupboard, - 30 for the floor.
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 440.0f);
  // Each later visit must find exactly 440. Charging the floor or the replacement again, or paying
  // out the old cupboard twice, would move the sum.
  for (int visit = 2; visit <= 3; ++visit) {
    OpenField();
    EXPECT_FLOAT_EQ(Player().GetNumVar(PNV_MONEY), 440.0f) << visit;
    EXPECT_FLOAT_EQ(field->GetRoomMoney(), 440.0f) << visit;
    EXPECT_EQ(MoneyText(), u"$ 440") << visit;
    ASSERT_TRUE(Placed(kCupboard)) << visit;
    // The replacement lives on as the look of the cupboard's own item, which is why the item is
    // still found under kCupboard.
    EXPECT_STREQ(Placed(kCupboard)->GetAnimation()->GetName(), "cupboard_02") << visit;
    EXPECT_EQ(field->GetRoom()->GetFloorTexture(), "floor_2") << visit;
    // The lamp, the cupboard and the floor; the replacement's own item went.
    EXPECT_EQ(ItemAnimationsInScene(), 3u) << visit;
  }
}

TEST_F(DecorFieldRoomTest, ResultsListTheItemsThenTheCoveringsAndAReplacementsName) {
  Player().GetNumVar(PNV_MONEY) = 1000.0f;
  OpenField();
  ASSERT_TRUE(Choose(kCupboardReplacement));
  BuyAndDrop(kSofa, 30, 35);
  ASSERT_TRUE(Choose(kRedFloor));
  ASSERT_TRUE(Choose(kBlueWall));
  field->WriteResults();

  const std::vector<CStageObjectEntry>& entries = Saved().objects;
  // The expected list follows the field's own item order, so the test does not fix that order. It
  // does require the replacement's name directly after the item it replaced.
  std::vector<std::string> expected;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    expected.push_back(item->GetName());
    if (item == Placed(kCupboard)) expected.push_back(Path("cupboard_02"));
  }
  expected.push_back(Path("floor_red"));
  expected.push_back(Path("wall_blue"));
  EXPECT_EQ(Names(entries), expected);
  // Lamp, cupboard, its replacement's name, sofa, floor and wall make six; the coverings are
  // therefore at indexes 4 and 5.
  ASSERT_EQ(entries.size(), 6u);
  // The coverings carry the last item's other fields.
  const CStageObjectEntry& last = entries[3];
  for (size_t covering = 4; covering < 6; ++covering) {
    // With the name copied over, one comparison of whole entries covers the remaining fields.
    CStageObjectEntry renamed = entries[covering];
    renamed.name = last.name;
    EXPECT_EQ(renamed, last);
  }
  const CDecorItemHolder sofa = Placed(kSofa);
  const auto sofaEntry = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
    return entry.name == sofa->GetName();
  });
  ASSERT_NE(sofaEntry, entries.end());
  EXPECT_TRUE(sofaEntry->flagA);
  EXPECT_EQ(TPoint<int>(sofaEntry->valueA, sofaEntry->valueB), sofa->GetPosition());
  const auto lampEntry = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
    return entry.name == Path("lamp");
  });
  EXPECT_FALSE(lampEntry->flagA) << "a standing item is never saved turnable";
  EXPECT_EQ(Saved().firstText, "floor_2");
  EXPECT_EQ(Saved().secondText, "wall_3");
}

TEST_F(DecorFieldRoomTest, TheStarCountGoesToTheChaptersPlaceAndAKeyWithoutAChapterWritesNone) {
  LoadLevels({Level("Stage3_2"), Level("Stagex_1")});
  // The preset 4 of the first chapter must survive, while chapter 3 is written at index 2 and the
  // gap at index 1 becomes 0.
  Player().chapterStarCounts = {4};
  OpenField("Stage3_2");
  // Read before closing, because the test compares it with what closing writes.
  const int stars = field->GetStarCount();
  CloseField();
  EXPECT_EQ(Player().chapterStarCounts, (std::vector<int32_t>{4, 0, stars}));

  Player().GetNumVar(PNV_MONEY) = 300.0f;
  OpenField("Stagex_1");
  ASSERT_TRUE(Choose(kRedFloor));
  CloseField();
  // The key has no chapter number, so the star list stays as it was; the texture, the last stage
  // and the money, 300 - 30 = 270, are still written.
  EXPECT_EQ(Player().chapterStarCounts, (std::vector<int32_t>{4, 0, stars}));
  EXPECT_EQ(Saved("Stagex_1").firstText, "floor_2");
  EXPECT_EQ(Player().GetStrVar(PSV_LAST_STAGE), "Stagex_1");
  EXPECT_FLOAT_EQ(Player().GetNumVar(PNV_MONEY), 270.0f);
}

TEST_F(DecorFieldRoomTest, TheResultsAreInTheSettingsFileAtOnce) {
  Player().GetNumVar(PNV_MONEY) = 200.0f;
  OpenField();
  ASSERT_TRUE(Choose(kGreenWall));
  // Counted after the purchase, so that the one extra save can only come from WriteResults.
  const int before = saves;
  field->WriteResults();
  EXPECT_EQ(saves, before + 1);

  // The field is still open here, so the file already holds the results without waiting for the
  // room to close. The wall costs 80, which leaves 120 of 200.
  CPlayerRecord read = SavedPlayer();
  EXPECT_EQ(read.GetStrVar(PSV_LAST_STAGE), kStage);
  EXPECT_FLOAT_EQ(read.GetNumVar(PNV_MONEY), 120.0f);
  EXPECT_EQ(read.GetStageRecord(kStage).secondText, "wall_4");
}

TEST_F(DecorFieldRoomTest, FewerThanTwoTextureNamesLeaveTheMissingOnePlainAndAreLogged) {
  CLevelRecord level = Level(kStage);
  // The first name completes the floor texture and the second the wall texture. With one name the
  // floor is still floor_1, and the wall keeps only its prefix.
  level.names = {"1"};
  LoadLevels({level});
  OpenField();
  EXPECT_EQ(field->GetRoom()->GetFloorTexture(), "floor_1");
  EXPECT_EQ(field->GetRoom()->GetWallTexture(), "wall_");
  EXPECT_NE(Log().find("Decoration level \"Stage1_1\": 1 texture names"), std::string::npos);
}

}  // namespace
}  // namespace decortest
