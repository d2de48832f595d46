// The decoration field's goal bar and stars, five stars winning and
// completing the chapter's room, and the tutorial script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/modes/decor/decor_field_fixture.h"

namespace decortest {
namespace {

// Drives a decoration field through saved rooms, purchases and frames, then compares the star
// rating, its sounds and particles, the win and the queued tutorial keys. Level, saved entries and
// money are set before OpenField, since the field takes its starting state from them. The
// percentage can be read straight after a drop, while star sounds and particles are checked after
// a further Frame. The tutorial fixture builds on this one and switches the script on.
class DecorFieldRatingTest : public DecorFieldTest {
 protected:
  // A saved entry of the object at the pointer position of a cell.
  CStageObjectEntry Entry(size_t object, TPoint<int> at) const {
    CStageObjectEntry entry;
    entry.name = Level(kStage).objects.at(object).name;
    // flagA marks the item as turnable; valueA and valueB hold a screen position, not a grid cell.
    entry.flagA = true;
    entry.valueA = at.x;
    entry.valueB = at.y;
    return entry;
  }
  // The sofa, the table and the picture and the red floor: four of the
  // five tasks; with `vase` the fifth on the table.
  void SaveFurnishedRoom(bool vase, const std::string& stageKey = kStage) {
    std::vector<CStageObjectEntry>& entries = Saved(stageKey).objects;
    entries = {Entry(kSofa, InCell(35, 42)), Entry(kTable, InCell(30, 38)),
               Entry(kPicture, {300, 350})};
    // The vase shares the table's position and follows it in the list; restoring then sets it on
    // the table instead of on the floor.
    if (vase) entries.push_back(Entry(kVase, InCell(30, 38)));
    entries.push_back(Entry(kRedFloor, {}));
    // A saved covering is both an entry and a texture name, as WriteResults leaves it, so both are
    // set here.
    Saved(stageKey).firstText = "floor_2";
  }
  std::vector<THolder<HGENS::CVZParticle>> StarParticles() const {
    std::vector<THolder<HGENS::CVZParticle>> stars;
    for (const auto& particle : Particles()) {
      // The layer is what tells a star's burst from the other particles in the scene.
      if (particle->layer == 39) stars.push_back(particle);
    }
    return stars;
  }
  std::vector<std::string> QueuedKeys() const {
    std::vector<std::string> keys;
    for (const CTutorialMessage& message : g_TutorialQueue) keys.push_back(message.key);
    return keys;
  }
};

// The rating is the percentage divided by 20 and rounded down, so 59.99 still gives two stars and
// 60 gives three.
TEST_F(DecorFieldRatingTest, AStarIsGainedAtEveryTwentyPercent) {
  const struct {
    float percent;
    int stars;
  } cases[] = {{0.0f, 0}, {19.9f, 0}, {20.0f, 1}, {59.99f, 2}, {60.0f, 3}, {100.0f, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(CDecorGameField::StarsOfPercent(c.percent), c.stars) << c.percent;
  }
}

TEST_F(DecorFieldRatingTest, ProgressWithoutANewStarPlaysTheHalfStarAndANewStarBurstsInItsMiddle) {
  // Twenty tasks that each want a table: every table is 5 %.
  CLevelRecord level = Level(kStage);
  level.stringGroups[0].lists.assign(20, {"table", {Path("table")}});
  LoadLevels({level});
  // Five tables, at x cells 27, 30, 33, 36 and 39, fulfil 5 of 20 tasks. The room opens at 25 %,
  // past the first star, with three more tables needed for the second.
  for (int i = 0; i < 5; ++i) Saved().objects.push_back(Entry(kTable, InCell(27 + 3 * i, 30)));
  Player().GetNumVar(PNV_MONEY) = 1000.0f;
  OpenField();
  EXPECT_FLOAT_EQ(field->GetLastPercent(), 25.0f);
  EXPECT_EQ(field->GetStarCount(), 1);
  EXPECT_EQ(ShownRating(), 1);
  EXPECT_TRUE(StarParticles().empty()) << "the first rating is silent";
  const IAnimationPtr bar = HGENS::FindHostedAnimation(layout, "_progress");
  EXPECT_FLOAT_EQ(bar->GetScale().x, 0.25f);

  BuyAndDrop(kTable, 27, 34);
  EXPECT_FLOAT_EQ(field->GetLastPercent(), 30.0f);
  EXPECT_FLOAT_EQ(bar->GetScale().x, 0.3f);
  Frame();
  EXPECT_EQ(Played("2 Star_half"), 1u);
  EXPECT_EQ(Played("Star"), 0u);
  BuyAndDrop(kTable, 30, 34);
  Frame();
  EXPECT_EQ(Played("2 Star_half"), 2u);

  // The eighth table makes 8 / 20 = 40 %, the second star's threshold. The full star sound
  // replaces the half-star one, whose count therefore stays at 2.
  BuyAndDrop(kTable, 33, 34);
  Frame();
  EXPECT_FLOAT_EQ(field->GetLastPercent(), 40.0f);
  EXPECT_EQ(Played("2 Star_half"), 2u);
  EXPECT_EQ(Played("Star"), 1u);
  EXPECT_EQ(ShownRating(), 2);
  // Five 20-pixel slots around x = 600 span 550 to 650, so the second runs from 570 to 590 and its
  // middle is 580.
  const auto stars = StarParticles();
  ASSERT_EQ(stars.size(), 1u);
  // The second of five 20-pixel slots centred on (600, 40).
  EXPECT_FLOAT_EQ(stars[0]->emitterX, 580.0f);
  EXPECT_FLOAT_EQ(stars[0]->emitterY, 40.0f);
  EXPECT_TRUE(fiveStars.empty());
}

TEST_F(DecorFieldRatingTest, FallingFromFiveStarsTellsSoRisingAgainWinsWithTheStarSound) {
  // The chapter's five-star flag is not set here, so the rating may still fall. Once a chapter is
  // completed the rating stays at five, as the next test shows.
  SaveFurnishedRoom(true);
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  EXPECT_EQ(field->GetStarCount(), 5);
  EXPECT_EQ(ShownRating(), 5);
  EXPECT_TRUE(fiveStars.empty()) << "entering a room with five stars is no event";
  // Five stars alone are no win: the count has to rise to five during the visit.
  EXPECT_FALSE(field->IsWon());

  CDecorItemHolder vase = Placed(kVase);
  ASSERT_TRUE(vase);
  EXPECT_TRUE(vase->IsCarried()) << "restored on its table";
  field->RemoveItem(vase);
  Frame();
  EXPECT_EQ(fiveStars, std::vector<bool>{false});
  EXPECT_EQ(ShownRating(), 4);
  EXPECT_EQ(Played("Star"), 0u);
  EXPECT_EQ(Played("2 Star_half"), 0u);
  EXPECT_FALSE(field->IsRoomComplete());

  // Counted just before the purchase, so a higher number afterwards shows that the win itself
  // saved the player.
  const int before = saves;
  BuyAndDrop(kVase, 30, 38);
  Frame();
  EXPECT_EQ(fiveStars, (std::vector<bool>{false, true}));
  EXPECT_TRUE(field->IsWon());
  EXPECT_GT(saves, before);
  EXPECT_EQ(Played("Star"), 1u);
  EXPECT_EQ(ShownRating(), 5);
  EXPECT_TRUE(field->IsRoomComplete());
  std::vector<std::string> animated;
  for (const std::string& to : switches) {
    // Only the animated switches count here; the list also receives plain ones without the suffix.
    // The fall turns goal_ok back to goal and the new win reverses it.
    if (to.ends_with(" animated")) animated.push_back(to);
  }
  EXPECT_EQ(animated, (std::vector<std::string>{"goal_ok>goal animated", "goal>goal_ok animated"}));
}

TEST_F(DecorFieldRatingTest, AChaptersFirstCompletionPaysOneHintAndWinsSaveHoldsIt) {
  LoadLevels({Level("Stage3_1")});
  SaveFurnishedRoom(false, "Stage3_1");
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField("Stage3_1");
  EXPECT_EQ(field->GetStarCount(), 4);
  BuyAndDrop(kVase, 30, 38);
  ASSERT_TRUE(field->IsWon());

  // The file is read while the field is still open, so these values must come from the win's own
  // save and not from closing the room.
  CPlayerRecord saved = SavedPlayer();
  // Chapter 3 is written at index 2, and the list is filled up with zeros for the two chapters
  // before it.
  EXPECT_EQ(saved.chapterFiveStarFlags, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(saved.chapterStarCounts, (std::vector<int32_t>{0, 0, 5}));
  EXPECT_FLOAT_EQ(saved.GetNumVar(PNV_BONUS_HINTS), 1.0f);
  EXPECT_FLOAT_EQ(field->GetGoalCard()->GetPercent(), 100.0f);
  EXPECT_TRUE(field->GetGoalCard()->IsDone());

  // Done once: no second hint, and the room keeps its full rating.
  field->CompleteRoom();
  EXPECT_FLOAT_EQ(Player().GetNumVar(PNV_BONUS_HINTS), 1.0f);
  CDecorItemHolder vase = Placed(kVase);
  field->RemoveItem(vase);
  EXPECT_EQ(field->GetStarCount(), 5);
  CloseField();
  OpenField("Stage3_1");
  EXPECT_TRUE(field->IsRoomComplete());
  EXPECT_EQ(field->GetStarCount(), 5);
}

TEST_F(DecorFieldRatingTest, ARoomWithoutAGoalRatesNothingAndNoPurchaseIsUnhelpful) {
  CLevelRecord level = Level(kStage);
  level.stringGroups.clear();
  LoadLevels({level});
  Player().chapterFiveStarFlags = {1};  // done before: nothing to keep
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  EXPECT_FALSE(field->GetGoalCard());
  EXPECT_EQ(field->GetStarCount(), 0);
  EXPECT_FLOAT_EQ(field->GetLastPercent(), 0.0f);
  EXPECT_EQ(ShownRating(), 0);
  // No task wants a chair, which counts as unhelpful in a room with a goal; without a goal there
  // is nothing to measure it against.
  BuyAndDrop(kChair, 30, 35);
  EXPECT_TRUE(Placed(kChair));
  EXPECT_FALSE(field->IsUnhelpfulPurchase());
}

// --- The tutorial script ---

class DecorFieldTutorialTest : public DecorFieldRatingTest {
 protected:
  // The base set-up runs first, then tutorials are switched on for the player it leaves behind. A
  // test that wants them off must set the value back before OpenField.
  void SetUp() override {
    DecorFieldRatingTest::SetUp();
    Player().GetNumVar(PNV_TUTORIALS) = 1.0f;
  }
  // Marks steps as already seen, adding to the player's list, so that the script skips them. Call
  // it before OpenField to keep the welcome steps out of the way.
  void Shown(const std::vector<std::string>& keys) {
    Player().shownTutorials.insert(Player().shownTutorials.end(), keys.begin(), keys.end());
  }
};

TEST_F(DecorFieldTutorialTest, WithTutorialsOffNothingIsQueued) {
  Player().GetNumVar(PNV_TUTORIALS) = 0.0f;
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  for (int frame = 0; frame < 10; ++frame) Frame();
  MoveMouse({200, 150});
  ASSERT_TRUE(Choose(kChair));
  keyset->SetPressed(GK_LBUTTON, true);
  Frame();  // an invalid drop
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_TRUE(openings.empty());
}

TEST_F(DecorFieldTutorialTest, TheWelcomeStepsComeAfterTheDelayAndOpenTheScreenOnce) {
  OpenField();
  // Four frames fall short of the delay and the fifth reaches it, so this count depends on the
  // length of a frame.
  for (int frame = 0; frame < 4; ++frame) Frame();
  EXPECT_TRUE(g_TutorialQueue.empty()) << "500 ms have not passed";
  Frame();
  EXPECT_EQ(QueuedKeys(),
            (std::vector<std::string>{"decor_welcome_1", "decor_welcome_2", "decor_welcome_21"}));
  ASSERT_EQ(g_TutorialQueue.size(), 3u);
  EXPECT_TRUE(g_TutorialQueue[0].points.empty());
  EXPECT_EQ(g_TutorialQueue[1].arrow, "Tutorial.arrow");
  EXPECT_EQ(g_TutorialQueue[1].points, (std::vector<TPoint<float>>{{400.0f, 500.0f}}))
      << "between the catalogue's arrows";
  EXPECT_EQ(g_TutorialQueue[2].points, (std::vector<TPoint<float>>{{760.0f, 80.0f}}))
      << "the piggy bank's middle";
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].layout, "Tutorial.tutorial_decor");
  EXPECT_EQ(openings[0].scene, scene.Get());
}

TEST_F(DecorFieldTutorialTest, WaitingStepsAreNotQueuedAgain) {
  // With the third step already seen, the two before it are queued but nothing opens the screen.
  // They keep waiting, and the many frames below would reveal a second queueing.
  Shown({"decor_welcome_21"});
  OpenField();
  for (int frame = 0; frame < 100; ++frame) Frame();
  EXPECT_EQ(QueuedKeys(), (std::vector<std::string>{"decor_welcome_1", "decor_welcome_2"}));
  EXPECT_TRUE(openings.empty()) << "the first two steps wait for the screen's own opening";
}

TEST_F(DecorFieldTutorialTest,
       FivePricedThingsAnUnhelpfulPurchaseAndAnInvalidDropEachHaveTheirStep) {
  Shown({"decor_welcome_1", "decor_welcome_2", "decor_welcome_21"});
  Player().GetNumVar(PNV_MONEY) = 1000.0f;
  OpenField();
  for (int frame = 0; frame < 5; ++frame) Frame();
  // Floor, wall, sofa and table make four priced things, coverings included; the picture is the
  // fifth and brings decor_welcome_3.
  ASSERT_TRUE(Choose(kRedFloor));
  ASSERT_TRUE(Choose(kBlueWall));
  BuyAndDrop(kSofa, 30, 35);
  BuyAndDrop(kTable, 30, 40);
  Frame();
  EXPECT_TRUE(g_TutorialQueue.empty()) << "four priced things";
  MoveMouse({500, 300});
  ASSERT_TRUE(Choose(kPicture));
  Frame();
  keyset->SetPressed(GK_LBUTTON, true);
  Frame();
  ASSERT_TRUE(Placed(kPicture));
  Frame();
  EXPECT_EQ(QueuedKeys(), std::vector<std::string>{"decor_welcome_3"});
  EXPECT_EQ(openings.size(), 1u);
  EXPECT_FALSE(field->IsUnhelpfulPurchase());

  BuyAndDrop(kChair, 36, 36);
  EXPECT_TRUE(field->IsUnhelpfulPurchase()) << "no task wants a chair";
  Frame();
  EXPECT_EQ(QueuedKeys(), (std::vector<std::string>{"decor_welcome_3", "decor_welcome_5"}));
  EXPECT_EQ(openings.size(), 2u);

  // Dropped outside the room, twice: sold back each time, the step once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read before the chair is chosen, so equality afterwards covers both the price paid and its
    // full return.
    const float money = field->GetRoomMoney();
    MoveMouse({200, 150});
    ASSERT_TRUE(Choose(kChair));
    keyset->SetPressed(GK_LBUTTON, true);
    Frame();
    EXPECT_FALSE(field->GetHeldItem());
    EXPECT_FLOAT_EQ(field->GetRoomMoney(), money);
  }
  // The keys stand in the order their events happened, not in the order of their numbers.
  EXPECT_EQ(QueuedKeys(),
            (std::vector<std::string>{"decor_welcome_3", "decor_welcome_5", "decor_welcome_4"}));
  EXPECT_EQ(openings.size(), 3u);
}

}  // namespace
}  // namespace decortest
