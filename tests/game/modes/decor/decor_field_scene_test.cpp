// A room furnished through the screen's stand-in with scripted input: a
// sofa turned, a table carrying a vase, a picture on the wall, a chair sold
// again, a floor covering that brings the fifth star, a replacement; the
// profile read back from the settings file, and a second visit that finds
// the room and the money as they were left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/modes/decor/decor_field_fixture.h"

namespace decortest {
namespace {

class DecorFieldSceneTest : public DecorFieldTest {
 protected:
  // The bought item follows the pointer to where its anchor lies at
  // `position`, and a click puts it there.
  void DropAt(const TPoint<int>& position) {
    const TPoint<int> pointer = position + field->GetHeldItem()->GetDragOffset();
    const std::string at = std::to_string(pointer.x) + " " + std::to_string(pointer.y);
    Play({{0, "mouse " + at}, {2, "button down 1"}, {3, "button up 1"}}, 4);
  }
  void Buy(size_t object) { ASSERT_TRUE(Choose(object)) << object; }
};

TEST_F(DecorFieldSceneTest, ARoomIsFurnishedToFiveStarsSavedAndFoundAgain) {
  Player().GetNumVar(PNV_MONEY) = 600.0f;
  OpenField();
  ASSERT_EQ(field->GetStarCount(), 0);

  Buy(kSofa);
  DropAt(InCell(35, 42));
  const CDecorItemHolder sofa = Placed(kSofa);
  ASSERT_TRUE(sofa);
  ASSERT_EQ(field->GetItemMenu()->GetItem(), sofa);
  keyset->SetPressed(GK_RBUTTON, true);  // the menu turns its item
  Play({}, 1);
  EXPECT_EQ(sofa->GetOrientation(), 1);
  EXPECT_EQ(Played("12 decor item rotate"), 1u);

  Buy(kTable);
  DropAt(InCell(30, 38));
  Buy(kVase);
  DropAt(InCell(30, 38));
  const CDecorItemHolder table = Placed(kTable);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetCarriedItem(), Placed(kVase));

  Buy(kPicture);
  DropAt({300, 350});  // on wall B
  ASSERT_TRUE(Placed(kPicture));
  EXPECT_STREQ(Placed(kPicture)->GetAnimation()->GetName(), "picture");

  Buy(kChair);
  DropAt(InCell(40, 30));
  ASSERT_EQ(field->GetItemMenu()->GetItem(), Placed(kChair));
  field->GetItemMenu()->OnDeleteClick({}, {}, 0);
  EXPECT_FALSE(Placed(kChair));
  EXPECT_EQ(field->GetStarCount(), 4);
  EXPECT_FALSE(field->IsWon());

  Buy(kRedFloor);
  EXPECT_EQ(field->GetStarCount(), 5);
  EXPECT_TRUE(field->IsWon());
  EXPECT_TRUE(field->IsRoomComplete());
  EXPECT_EQ(fiveStars, std::vector<bool>{true});
  Buy(kCupboardReplacement);
  Play({}, 16);
  EXPECT_EQ(switches, (std::vector<std::string>{"goal>goal_ok animated", "goal>goal_ok"}));
  EXPECT_EQ(Played("Star"), 5u) << "one for each star gained";
  EXPECT_EQ(Played("10 decor item put"), 5u);
  EXPECT_EQ(Played("11 decor item remove"), 1u);
  // 600 - 150 - 60 - 15 - 25 - 30 - 70 + 40; the chair came back in full.
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 290.0f);
  EXPECT_EQ(MoneyText(), u"$ 290");
  const TPoint<int> sofaAt = sofa->GetPosition();
  const TPoint<int> vaseDrawn{static_cast<int>(Placed(kVase)->GetAnimation()->GetPosition().x),
                              static_cast<int>(Placed(kVase)->GetAnimation()->GetPosition().y)};
  EXPECT_EQ(vaseDrawn, TPoint<int>(320, 420)) << "on the table's top";
  CloseField();

  CPlayerRecord saved = SavedPlayer();
  EXPECT_EQ(saved.chapterStarCounts, std::vector<int32_t>{5});
  EXPECT_EQ(saved.chapterFiveStarFlags, std::vector<int32_t>{1});
  EXPECT_FLOAT_EQ(saved.GetNumVar(PNV_BONUS_HINTS), 1.0f);
  EXPECT_FLOAT_EQ(saved.GetNumVar(PNV_MONEY), 290.0f);
  EXPECT_EQ(saved.GetStrVar(PSV_LAST_STAGE), kStage);
  const CPlayerStageRecord& room = saved.GetStageRecord(kStage);
  EXPECT_EQ(room.firstText, "floor_2");
  EXPECT_TRUE(room.secondText.empty());
  std::vector<std::string> names;
  for (const CStageObjectEntry& entry : room.objects) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"decorate.cupboard_01", "decorate.cupboard_02",
                                      "decorate.floor_red", "decorate.lamp", "decorate.picture",
                                      "decorate.sofa_01", "decorate.table", "decorate.vase"}));

  // The second visit.
  OpenField();
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 290.0f);
  EXPECT_EQ(field->GetStarCount(), 5);
  EXPECT_EQ(ShownRating(), 5);
  EXPECT_TRUE(field->IsRoomComplete());
  EXPECT_TRUE(fiveStars.size() == 1u) << "entering a finished room is no event";
  const CDecorItemHolder sofaAgain = Placed(kSofa);
  ASSERT_TRUE(sofaAgain);
  EXPECT_EQ(sofaAgain->GetPosition(), sofaAt);
  EXPECT_STREQ(sofaAgain->GetAnimation()->GetName(), "sofa_01_back");
  ASSERT_TRUE(Placed(kTable));
  EXPECT_EQ(Placed(kTable)->GetCarriedItem(), Placed(kVase));
  EXPECT_STREQ(Placed(kCupboard)->GetAnimation()->GetName(), "cupboard_02");
  EXPECT_EQ(field->GetRoom()->GetFloorTexture(), "floor_2");
  EXPECT_FALSE(Placed(kChair));
  Play({}, 2);
  const IAnimationPtr vase = Placed(kVase)->GetAnimation();
  EXPECT_EQ(
      TPoint<int>(static_cast<int>(vase->GetPosition().x), static_cast<int>(vase->GetPosition().y)),
      vaseDrawn);
}

}  // namespace
}  // namespace decortest
