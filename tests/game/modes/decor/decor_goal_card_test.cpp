/*
 * Checks how a goal card turns a list of room items into done marks and a percentage. The fixture
 * loads a small level whose first string group holds three tasks, builds the card from the loaded
 * copy and hands out items by name. The card tests pass items to ResetTasks or Check and then read
 * the tasks and GetPercent. The last test needs no level: it runs the name helpers, which reduce a
 * view's name to its base, on plain strings.
 */
#include "game/modes/decor/decor_goal_card.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/profiles.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

// Tasks [chair | sofa], [chair], [lamp].
class DecorGoalCardTest : public DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    std::vector<CLevelObjectRecord> objects;
    std::vector<Piece> pieces;
    for (const char* name : {"chair", "sofa", "lamp", "chair_back_F", "sofa_F", "x_Fancy_back_F"}) {
      DefineSprite(name, 10, 10);
      objects.push_back(Object(name));
      pieces.push_back({name});
      // Taken after the push, this is the object's position in the level, the number Item() needs
      // to build an item from it.
      index[name] = objects.size() - 1;
    }
    CLevelRecord level = Room(objects);
    CLevelStringGroup goal;
    goal.text = "decor_goal_1";
    goal.lists = {{"any seat", {Path("chair"), Path("sofa")}},
                  {"a chair", {Path("chair")}},
                  {"light", {Path("lamp")}}};
    level.stringGroups = {goal, CLevelStringGroup{}};
    LoadLevel(level);
    LoadPieces(pieces);
    // The card is made from the loaded level data, so LoadLevel has to run first.
    card = CDecorGoalCard::Create(GetLevelData().GetLevel(kStage).stringGroups[0]);
  }
  CDecorItemHolder Placed(const std::string& name, int mode = CDecorItem::ModePlaced) {
    CDecorItemHolder item = Item(index.at(name));
    item->SetMode(mode);
    return item;
  }
  float PercentFor(const CDecorItemList& candidates) {
    // The whole task range is recounted, so done marks from an earlier case do not carry over and
    // one card can serve the entire table.
    card->ResetTasks(card->GetTasks().begin(), card->GetTasks().end(), candidates);
    return card->GetPercent();
  }

  std::map<std::string, size_t> index;
  CDecorGoalCardHolder card;
};

TEST_F(DecorGoalCardTest, EachPlacedPieceServesTheFirstTaskThatTakesIt) {
  EXPECT_EQ(card->GetText(), "decor_goal_1");
  ASSERT_EQ(card->GetTasks().size(), 3u);
  struct Case {
    std::vector<std::string> placed;
    float percent;
  };
  // With three tasks, one done task is worth a third. For two chairs, the first serves [chair |
  // sofa] and the second serves [chair], giving 200 / 3. View suffixes are dropped before
  // matching, so "sofa_F" counts as a sofa.
  const std::vector<Case> cases = {
      {{}, 0.0f},
      {{"chair"}, 100.0f / 3.0f},
      {{"chair", "chair"}, 200.0f / 3.0f},
      {{"sofa", "chair"}, 200.0f / 3.0f},
      // The chair goes to the first task; the sofa fits no other.
      {{"chair", "sofa"}, 100.0f / 3.0f},
      {{"sofa_F", "chair_back_F", "lamp"}, 100.0f},
      {{"chair_back_F", "sofa_F", "lamp"}, 200.0f / 3.0f},
      {{"x_Fancy_back_F"}, 0.0f},
  };
  for (const Case& c : cases) {
    CDecorItemList candidates;
    for (const std::string& name : c.placed) candidates.push_back(Placed(name));
    EXPECT_FLOAT_EQ(PercentFor(candidates), c.percent) << testing::PrintToString(c.placed);
  }
}

TEST_F(DecorGoalCardTest, HeldAndCatalogueItemsDoNotCountAndServedOnesLeaveTheList) {
  const CDecorItemList candidates = {CDecorItemHolder(), Placed("chair", CDecorItem::ModeHeld),
                                     Placed("chair", CDecorItem::ModeCatalogue), Placed("sofa"),
                                     Placed("lamp")};
  const CDecorItemList left =
      card->ResetTasks(card->GetTasks().begin(), card->GetTasks().end(), candidates);
  // Served items are blanked in place instead of erased, so the result keeps the candidates'
  // indexes.
  ASSERT_EQ(left.size(), candidates.size());
  EXPECT_EQ(left[1], candidates[1]);
  EXPECT_EQ(left[2], candidates[2]);
  EXPECT_FALSE(left[3]);
  EXPECT_FALSE(left[4]);
  EXPECT_TRUE(card->GetTasks()[0]->IsDone());
  EXPECT_FALSE(card->GetTasks()[1]->IsDone());
  EXPECT_TRUE(card->GetTasks()[2]->IsDone());

  // Checking asks every task and changes none.
  EXPECT_TRUE(card->Check(Placed("chair", CDecorItem::ModeHeld)));
  EXPECT_FALSE(card->Check(Placed("x_Fancy_back_F")));
  EXPECT_FALSE(card->Check(CDecorItemHolder()));
  EXPECT_FALSE(card->GetTasks()[1]->IsDone());

  // Only the range given is recounted.
  card->ResetTasks(card->GetTasks().begin() + 2, card->GetTasks().end(), {});
  EXPECT_TRUE(card->GetTasks()[0]->IsDone());
  EXPECT_FALSE(card->GetTasks()[2]->IsDone());
}

TEST_F(DecorGoalCardTest, TheTenthChapterOrADoneCardReportFullAndNoTasksNothing) {
  EXPECT_EQ(PercentFor({}), 0.0f);
  card->SetDone(true);
  EXPECT_EQ(card->GetPercent(), 100.0f);
  card->SetDone(false);
  // GetNumVar gives a reference, so this changes the player's chapter. At 10 the card reports 100
  // with no task done; at 9 the tasks decide again, which the empty card below also relies on.
  GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 10.0f;
  EXPECT_EQ(card->GetPercent(), 100.0f);
  GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 9.0f;
  EXPECT_EQ(card->GetPercent(), 0.0f);

  const CDecorGoalCardHolder empty =
      CDecorGoalCard::Create(GetLevelData().GetLevel(kStage).stringGroups[1]);
  EXPECT_TRUE(empty->GetTasks().empty());
  EXPECT_EQ(empty->GetPercent(), 0.0f);
}

TEST(DecorGoalTaskNames, OnlyAFirstOccurrenceAtTheEndIsStripped) {
  // "_F" is tried before "_back", once each. "chair_back_F" therefore loses both, while
  // "chair_F_back" loses only "_back": its "_F" was not at the end when it was tried.
  const std::vector<std::pair<std::string, std::string>> bases = {
      {"chair", "chair"},
      {"chair_back", "chair"},
      {"chair_back_F", "chair"},
      {"chair_F", "chair"},
      {"x_Fancy_back_F", "x_Fancy_back_F"},  // "_F" first occurs inside
      {"x_Fancy_back", "x_Fancy"},
      {"chair_F_back", "chair_F"},
      {"_back_back", "_back_back"},
  };
  for (const auto& [name, base] : bases) EXPECT_EQ(CDecorGoalTask::GetBaseName(name), base) << name;
  EXPECT_EQ(CDecorGoalTask::StripModule("decorate.chair"), "chair");
  EXPECT_EQ(CDecorGoalTask::StripModule("chair"), "chair");
  // The cut is made after the first dot, so later dots stay in the name.
  EXPECT_EQ(CDecorGoalTask::StripModule("a.b.c"), "b.c");
}

}  // namespace
}  // namespace decortest
