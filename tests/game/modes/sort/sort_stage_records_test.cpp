// The sort level's selection of the items in play, the chapter's clock in
// its first stage, the results written at the end and the replay restored
// from them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/game_random.h"
#include "game/modes/sort/sort_game_field.h"
#include "tests/game/modes/sort/sort_field_fixture.h"

namespace {

using namespace sorttest;
using Strings = std::vector<std::string>;

// Looks at the choice of items from two sides: the keys stored in the player's stage record, in
// the order they were drawn, and the objects the field really holds, in level order. The two can
// differ, as an empty stored selection goes with every item in play when there is no price floor.
class SortStageRecordsTest : public SortFieldTest {
 protected:
  Strings Selection() const {
    Strings names;
    for (const std::string& name : GetCurrentPlayer().GetStageRecord(kStage).textListB) {
      // Drops the five characters of the "test." prefix that Key puts before each name.
      names.push_back(name.substr(5));
    }
    return names;
  }
  // The items (kind 2) in the picture, in level order.
  Strings ItemsInPlay() const {
    Strings names;
    for (const CSortObjectHolder& object : field->GetFieldObjects()) {
      if (object->GetKind() == kItem) names.push_back(object->GetName().substr(5));
    }
    return names;
  }
  size_t GeneratedLines() const {
    const std::string log = engine.logText();
    size_t count = 0;
    // The search goes on one character after the last hit, so each log line such as "#0 Generated:
    // ..." counts once and the loop ends when no further hit is found.
    for (size_t at = log.find(" Generated: "); at != std::string::npos;
         at = log.find(" Generated: ", at + 1)) {
      ++count;
    }
    return count;
  }
  // Six plain items (cup 5, jug 10, pot 15, bowl 20, plate 1, spoon 1) and
  // three repairable ones (vase, clock, lamp 2 by wick) with their helpers
  // and a shadow each for the lantern and its wick.
  void WideLevel() {
    // The priced records are made before the objects are placed, since Place adds a record of
    // price 0 for a name the library does not know yet.
    Masked("plate", 1.0f);
    Masked("spoon", 1.0f);
    Repairable("lantern", 2.0f, 8.0f, "wick");
    int x = 220;
    for (const char* plain : {"cup", "jug", "pot", "bowl", "plate", "spoon"}) {
      // x grows before it is used, so the cup stands at 260 and the spoon at 460; these are not
      // the positions of the small level.
      Place(plain, kItem, static_cast<float>(x += 40), 100);
    }
    Place("vase", kItem, 300, 200);
    Place("clock", kItem, 350, 200);
    Place("lantern", kItem, 400, 200);
    Place("glue", kHelper, 500, 300);
    Place("key", kHelper, 550, 300);
    Place("wick", kHelper, 600, 300);
    Place("lantern_sh", kScenery, 400, 230);
    Place("wick_sh", kScenery, 600, 330);
  }
};

TEST_F(SortStageRecordsTest, AStoredSelectionIsKeptWithoutGenerationOrLog) {
  PlaceSmallLevel();
  // A floor no selection could reach: if the stored keys were ignored, the attempts would show up
  // in the log.
  Level().priceFloor = 1000.0f;
  GetCurrentPlayer().GetStageRecord(kStage).textListB = {Key("jug"), Key("vase")};
  StartLevel();
  EXPECT_EQ(Selection(), (Strings{"jug", "vase"}));
  EXPECT_EQ(GeneratedLines(), 0u);
  EXPECT_EQ(ItemsInPlay(), (Strings{"jug", "vase"}));
  EXPECT_FALSE(OnField("key")) << "the helper of an item not in play goes";
  EXPECT_TRUE(OnField("glue"));
  EXPECT_TRUE(OnField("vase_sh"));
  // Jug 10 plus vase 20, the vase counted at its repaired price.
  EXPECT_FLOAT_EQ(field->GetMoneyGoal(), 30.0f);
}

TEST_F(SortStageRecordsTest, APriceFloorOfZeroOrLessKeepsEveryItem) {
  PlaceSmallLevel();
  Level().priceFloor = -3.0f;
  StartLevel();
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(ItemsInPlay(), (Strings{"cup", "jug", "pot", "bowl", "vase", "clock"}));
  EXPECT_EQ(saves, 0);
}

TEST_F(SortStageRecordsTest, AnUnreachableFloorMakes101AttemptsAndKeepsTheLast) {
  PlaceSmallLevel();
  Level().priceFloor = 1000.0f;
  Level().valueTarget = 77.9f;
  StartLevel();
  EXPECT_EQ(GeneratedLines(), 101u);
  const std::string log = engine.logText();
  // 65 is the sum of the base prices and 100 the sum with vase and clock repaired; the floor and
  // the value target stand in brackets, 77.9 cut to 77. Four plain and two repairable items are
  // wanted and exactly that many exist, so every shuffle gives the same sums.
  EXPECT_NE(log.find("#0 Generated: 65(1000), 100(77)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("#100 Generated: 65(1000), 100(77)\n"), std::string::npos);
  EXPECT_EQ(log.find("#101 Generated"), std::string::npos);
  EXPECT_EQ(saves, 101) << "every attempt is saved";
  EXPECT_EQ(Selection().size(), 6u);
  EXPECT_EQ(ItemsInPlay().size(), 6u);
}

// The shuffle swaps each position k from the second on with the scripted
// value mod (k + 1): plain 1 2 0 4 5 swaps only positions 3 and 0,
// repairable 0 2 swaps positions 1 and 0.
TEST_F(SortStageRecordsTest, FourPlainThenTwoRepairableItemsFromTheScriptedShuffle) {
  WideLevel();
  Level().priceFloor = 1.0f;
  // Five values shuffle the six plain items and two the three repairable ones. Cup and bowl change
  // places, and the first four are bowl, jug, pot, cup; vase and clock change places, and the
  // first two are clock, vase. The floor of 1 is met at once, so a second attempt takes no more
  // values.
  CScriptedGameRandom random({1, 2, 0, 4, 5, 0, 2});
  StartLevel();
  EXPECT_EQ(Selection(), (Strings{"bowl", "jug", "pot", "cup", "clock", "vase"}));
  EXPECT_EQ(random.Taken(), 7);
  // The draw decides only which items stay; the picture keeps them in level order.
  EXPECT_EQ(ItemsInPlay(), (Strings{"cup", "jug", "pot", "bowl", "vase", "clock"}));
  EXPECT_FALSE(OnField("lantern"));
  EXPECT_FALSE(OnField("wick")) << "its helper";
  EXPECT_FALSE(OnField("wick_sh"));
  EXPECT_FALSE(OnField("lantern_sh"));
  EXPECT_TRUE(OnField("glue"));
  EXPECT_TRUE(OnField("key"));
  EXPECT_EQ(GeneratedLines(), 1u);
}

// The first two numbers go into the level, the last two are the expected result. Plain items
// wanted are required less helpers, repairable ones are helpers; each is held between 0 and what
// the wide level offers, six plain and three repairable.
struct CutCase {
  const char* what;
  int required;
  int helpers;
  size_t plain;  // in the selection
  size_t repairable;
};

// GoogleTest finds this by the argument's namespace and prints the case's description instead of
// its raw bytes, so it must stay beside the struct.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.what; }

class SortStageRecordsCut : public SortStageRecordsTest,
                            public ::testing::WithParamInterface<CutCase> {};

TEST_P(SortStageRecordsCut, ACutKeepsWhatThereIsAndAddsNoEmptyEntries) {
  const CutCase& c = GetParam();
  WideLevel();
  Level().priceFloor = 1.0f;
  Level().requiredCount = c.required;
  Level().helperCount = c.helpers;
  StartLevel();
  const Strings selection = Selection();
  ASSERT_EQ(selection.size(), c.plain + c.repairable);
  for (size_t i = 0; i < selection.size(); ++i) {
    const CLibRecord& record = *GetObjectLibrary().Find(Key(selection[i]));
    // Plain items come first in the selection and are told from the repairable ones by having no
    // repairing helper in their record.
    EXPECT_EQ(record.repairingHelper.empty(), i < c.plain) << selection[i];
  }
}

// In turn: 2 - 3 is below zero, so no plain item; 9 - 1 = 8 wanted, 6 there; 4 repairable wanted,
// 3 there; 3 - (-2) = 5 plain, so a negative count still enters the subtraction.
INSTANTIATE_TEST_SUITE_P(Cuts, SortStageRecordsCut,
                         ::testing::Values(CutCase{"more helpers than required: no plain item", 2,
                                                   3, 0, 3},
                                           CutCase{"too few plain items", 9, 1, 6, 1},
                                           CutCase{"too few repairable items", 5, 4, 1, 3},
                                           CutCase{"a negative helper count", 3, -2, 5, 0}));

TEST_F(SortStageRecordsTest, TheSecondStageStartsWithTheBudgetLessWhatTheFirstUsed) {
  Place("cup", kItem, 300, 100, "Stage2_2");
  // Time used is kept in the record of the chapter's first stage: 300 - 40 leaves 260 seconds,
  // shown as 04:20.
  GetCurrentPlayer().GetStageRecord(kStage).value4 = 40.0f;
  StartLevel("Stage2_2");
  EXPECT_FLOAT_EQ(field->GetLevelTime(), kBudget - 40.0f);
  EXPECT_EQ(field->GetClockText(), u"04:20");
  Frames(100);
  field->WriteResults();
  // 100 frames of 100 ms add 10 seconds to the 40 already used. The total goes back to the first
  // stage, and the second stage's own record stays at 0. The tolerance allows for the error of
  // adding many small steps.
  EXPECT_NEAR(GetCurrentPlayer().GetStageRecord(kStage).value4, 50.0f, 0.01f);
  EXPECT_FLOAT_EQ(GetCurrentPlayer().GetStageRecord("Stage2_2").value4, 0.0f);
}

struct FirstStageCase {
  const char* key;
  const char* first;
};

void PrintTo(const FirstStageCase& c, std::ostream* os) { *os << c.key; }

// Needs no engine or level, as the function under test only turns one string into another.
class SortFirstStage : public ::testing::TestWithParam<FirstStageCase> {};

TEST_P(SortFirstStage, TheKeyUpToItsLastUnderscoreThenOne) {
  EXPECT_EQ(SortFirstStageKey(GetParam().key), GetParam().first);
}

// Stage3_12 shows that the whole level number is replaced: changing only its last digit would give
// Stage3_11. A key without an underscore still ends in 1, and an empty key stays empty.
INSTANTIATE_TEST_SUITE_P(Keys, SortFirstStage,
                         ::testing::Values(FirstStageCase{"Stage3_12", "Stage3_1"},
                                           FirstStageCase{"Stage3_2", "Stage3_1"},
                                           FirstStageCase{"Stage10_1", "Stage10_1"},
                                           FirstStageCase{"Stage3_", "Stage3_1"},
                                           FirstStageCase{"Stage7", "Stage1"},
                                           FirstStageCase{"", ""}));

TEST_F(SortStageRecordsTest, LevelTwelveTakesTheChaptersTimeFromStageOne) {
  Place("cup", kItem, 300, 100, "Stage3_12");
  Level("Stage3_1").timeBudget = 120.0f;
  // A decoy: a first-stage key made by changing only the last digit of Stage3_12 would pick up
  // this budget of 999.
  Level("Stage3_11").timeBudget = 999.0f;
  GetCurrentPlayer().GetStageRecord("Stage3_1").value4 = 20.0f;
  StartLevel("Stage3_12");
  EXPECT_FLOAT_EQ(field->GetLevelTime(), 100.0f);
  EXPECT_FLOAT_EQ(field->GetChapterTimeBudget(), 120.0f);
}

// Found in this order: vase (object id 5), cup (1); the glue repairs the vase; two more glues
// are taken for the repaired vase and stay among the found helpers.
TEST_F(SortStageRecordsTest, WriteResultsStoresTheFindsInOrderAndIsReadBackFromTheFile) {
  PlaceSmallLevel();
  // The small level takes object ids 1 to 12, so the two extra glues get 13 and 14.
  const int secondGlue = Place("glue", kHelper, 500, 450).objectId;
  const int thirdGlue = Place("glue", kHelper, 550, 450).objectId;
  StartLevel();
  ClickObjectAt(300, 200);
  UntilIdle();
  ClickObjectAt(300, 100);
  UntilIdle();
  ClickObjectAt(500, 300);
  // A higher frame limit than usual, as the helper's collection is followed by the repair; the
  // check below relies on the repair being over.
  UntilIdle(200);
  ASSERT_TRUE(Found("vase")->IsRepaired());
  ClickObjectAt(500, 450);
  UntilIdle();
  ClickObjectAt(550, 450);
  UntilIdle();
  ASSERT_EQ(field->GetFoundHelpers().size(), 2u);
  field->WriteResults();

  const CPlayerStageRecord& stage = SavedPlayer().GetStageRecord(kStage);
  // Items come first, oldest find first, then the helpers left over, latest first. The glue with
  // id 7 is absent because the repair used it up, and the repaired vase is stored under its plain
  // key with the flag set.
  const std::vector<CStageLinkEntry> expected = {{true, 5, Key("vase")},
                                                 {false, 1, Key("cup")},
                                                 {false, thirdGlue, Key("glue")},
                                                 {false, secondGlue, Key("glue")}};
  EXPECT_EQ(stage.links, expected);
  EXPECT_EQ(stage.value3, 2);
  // The repaired vase at 20 plus the cup at 5.
  EXPECT_FLOAT_EQ(stage.value2, 25.0f);
  EXPECT_EQ(stage.value1, 1) << "two helpers less the key still in the picture";
  // The worth of all six items with vase and clock repaired: 5 + 10 + 15 + 20 + 20 + 30.
  EXPECT_FLOAT_EQ(stage.value8, 100.0f);
  EXPECT_EQ(GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE), kStage);
}

class SortRestoreTest : public SortStageRecordsTest {
 protected:
  void SetUp() override {
    SortStageRecordsTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceSmallLevel();
  }
  // Writes a finished play straight into the player's stage record, so it must be called before
  // StartLevel. It hides the inherited Record that makes level objects.
  void Record(std::vector<CStageLinkEntry> links, float money) {
    CPlayerStageRecord& stage = GetCurrentPlayer().GetStageRecord(kStage);
    stage.links = std::move(links);
    stage.value2 = money;
  }
};

TEST_F(SortRestoreTest, ARepairedEntryComesBackRepairedInThePanelWithoutItsHelperAndShadows) {
  // The name here carries the suffix of the repaired variant, unlike what WriteResults stores, and
  // must still lead to the level's plain vase.
  Record({{true, 5, Key("vase") + "_repaired"}}, 20.0f);
  StartLevel(kStage, true);
  const CSortObjectHolder vase = Found("vase");
  ASSERT_TRUE(vase);
  EXPECT_TRUE(vase->IsRepaired());
  EXPECT_FALSE(vase->IsFitted());
  EXPECT_EQ(vase->GetLibValues().name, Key("vase_repaired"));
  EXPECT_STREQ(vase->GetAnimation()->GetName(), "vase_repaired");
  EXPECT_TRUE(vase->IsInSlot());
  playtest::ExpectNear(vase->GetAnimation()->GetPosition(), TPoint<float>(35, 215));
  EXPECT_FALSE(OnField("vase"));
  EXPECT_FALSE(OnField("glue"));
  EXPECT_FALSE(OnField("glue_sh"));
  EXPECT_FALSE(OnField("vase_sh")) << "its own shadow goes as well";
  // The glue was spent on the repair, so it is neither in the picture nor among the found helpers.
  EXPECT_TRUE(field->GetFoundHelpers().empty());
  EXPECT_FLOAT_EQ(field->GetMoney(), 20.0f);
  EXPECT_EQ(MoneyText(), "$ 20");
  EXPECT_EQ(CountInScene("vase_sh"), 0u) << "out of the picture";
}

TEST_F(SortRestoreTest, AnUnrepairedEntryComesBackAboveTheSlotsWithoutItsShadow) {
  Record({{false, 5, Key("vase")}}, 5.0f);
  StartLevel(kStage, true);
  const CSortObjectHolder vase = Found("vase");
  ASSERT_TRUE(vase);
  EXPECT_FALSE(vase->IsRepaired());
  // Above the item list, which lies at layer 3280.
  EXPECT_EQ(vase->GetAnimation()->GetLayer(), 3300);
  EXPECT_FALSE(OnField("vase_sh"));
  // The vase still waits for its repair, so its helper must stay to be found, shadow included.
  EXPECT_TRUE(OnField("glue"));
  EXPECT_TRUE(OnField("glue_sh"));
}

TEST_F(SortRestoreTest, UnknownNamesAreSkippedHelpersComeBackAndTheFoundOrderGoesOn) {
  // Between two good entries stand a name the level does not have and the lamp, which is neither
  // item nor helper; the jug after them must still come back.
  Record({{false, 1, Key("cup")},
          {false, 99, Key("teapot")},
          {false, 12, Key("lamp")},
          {false, 7, Key("glue")},
          {false, 2, Key("jug")}},
         15.0f);
  StartLevel(kStage, true);
  EXPECT_EQ(Names(field->GetFoundItems()), (Strings{"jug", "cup"}));
  EXPECT_EQ(Names(field->GetFoundHelpers()), (Strings{"glue"}));
  EXPECT_FALSE(OnField("glue"));
  EXPECT_FALSE(OnField("glue_sh")) << "a found helper leaves its shadow behind no more";
  EXPECT_TRUE(OnField("lamp")) << "another kind moves nothing";
  // Only the two items count, not the restored glue, so the pot clicked next gets number 3.
  EXPECT_EQ(field->GetFoundOrderCounter(), 2);
  ClickObjectAt(400, 100);
  EXPECT_EQ(OnField("pot")->GetFoundOrder(), 3);
}

TEST_F(SortRestoreTest, WithoutRestoreTheRecordedFindsStayInThePicture) {
  // The same kind of record as in the tests above, so only the false flag keeps the cup in the
  // picture and the money at 0.
  Record({{false, 1, Key("cup")}}, 5.0f);
  StartLevel(kStage, false);
  EXPECT_TRUE(field->GetFoundItems().empty());
  EXPECT_TRUE(OnField("cup"));
  EXPECT_FLOAT_EQ(field->GetMoney(), 0.0f);
}

}  // namespace
