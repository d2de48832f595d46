// The kit together, as the decoration field and screen will use it: a room
// of the data tool's writers drawn tiled, its catalogue rising and sliding,
// pieces snapping along the floor and a wall, the goal following what is
// placed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/headless/recorder.h"
#include "game/modes/decor/decor_goal_card.h"
#include "game/modes/decor/decor_grid_manager.h"
#include "game/modes/decor/decor_room.h"
#include "game/modes/decor/decor_selecter.h"
#include "game/modes/decor/decor_selecter_states.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

class DecorKitSceneTest : public DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    AddTexture("floor_1", 128, 128);
    AddTexture("wall_1", 64, 128);
    std::vector<CLevelObjectRecord> objects = {Object("sofa"), Object("picture")};
    objects[1].purchaseOffset = 20;
    std::vector<Piece> pieces = {{"sofa", 1, 2, 1}, {"picture", 5}, {"picture_F", 5}};
    DefineSprite("sofa", 40, 20);
    DefineSprite("picture", 20, 20);
    DefineSprite("picture_F", 20, 20);
    for (int i = 0; i < 6; ++i) {
      const std::string name = "chair" + std::to_string(i);
      DefineSprite(name, 20, 20);
      objects.push_back(Object(name));
      pieces.push_back({name});
    }
    CLevelRecord level = Room(objects);
    CLevelStringGroup goal;
    goal.text = "decor_goal_1";
    goal.lists = {{"seat", {Path("sofa")}}, {"art", {Path("picture")}}};
    level.stringGroups = {goal};
    LoadLevel(level);
    LoadPieces(pieces);

    const CLevelRecord& loaded = GetLevelData().GetLevel(kStage);
    room = CDecorRoom::Create("floor_1", "wall_1");
    room->Build(kStage, scene, kDecorWallHeight);
    grid = CDecorGridManagerHolder(new CDecorGridManager(loaded, room->GetFloorRect()));
    card = CDecorGoalCard::Create(loaded.stringGroups[0]);
    carousel = CDecorSelecter::Create(kButtonPath, kArrowPath, CarouselLayout());
    for (size_t i = 0; i < loaded.objects.size(); ++i) {
      const CDecorItemHolder item = Item(i);
      if (GetCatalogueCategory(kStage, *item) == 0) carousel->AddItem(item);
    }
  }
  void TearDown() override {
    carousel.Reset();
    DecorTest::TearDown();
  }
  // A new piece in the hand at the pointer.
  CDecorItemHolder Hold(size_t index, TPoint<int> at) {
    const CDecorItemHolder item = Item(index);
    item->SetPosition(at.x, at.y);
    mouse->Set(static_cast<float>(at.x), static_cast<float>(at.y));
    item->BeginDrag();
    item->SetMode(CDecorItem::ModeHeld);
    return item;
  }
  // The field's frame for the piece in the hand: the pointer, the snap,
  // the move.
  void Carry(const CDecorItemHolder& item) {
    item->SetPointerPosition({mouse->x, mouse->y});
    grid->SnapToGrid(*item);
    item->Update(playtest::kStep);
  }
  void Drop(const CDecorItemHolder& item) {
    ASSERT_TRUE(grid->CanPlace(*item));
    item->SetMode(CDecorItem::ModeDropped);
    item->Update(0.0f);
    grid->Occupy(*item);
    placed.push_back(item);
  }
  float Goal() {
    card->ResetTasks(card->GetTasks().begin(), card->GetTasks().end(), placed);
    return card->GetPercent();
  }
  static TPoint<int> Drawn(const CDecorItemHolder& item) {
    const TPoint<float>& at = item->GetAnimation()->GetPosition();
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
  }

  CDecorRoomHolder room;
  CDecorGridManagerHolder grid;
  CDecorGoalCardHolder card;
  CDecorSelecterHolder carousel;
  CDecorItemList placed;
};

TEST_F(DecorKitSceneTest, ARoomIsFurnishedFromItsCatalogueAndItsGoalFollows) {
  ASSERT_EQ(carousel->GetItems().size(), 8u);
  // The catalogue rises, then the next arrow slides it by a pitch.
  carousel->Open();
  Run("31 mouse 710 510\n32 button down 1\n33 button up 1\n", 40,
      [&](long) { CarouselFrame(*carousel, 20.0f); });
  EXPECT_EQ(carousel->GetState()->GetId(), DSS_IDLE);
  EXPECT_EQ(carousel->GetFirst(), 1);
  EXPECT_EQ(carousel->GetRowOrigin().x, 100);
  EXPECT_EQ(carousel->GetItems()[7]->GetPosition(), TPoint<int>(450, 516));

  // The sofa follows the pointer over the floor from cell to cell.
  const CDecorItemHolder sofa = Hold(0, {400, 455});
  std::set<std::pair<int, int>> shown;
  Run("41 mouse 413 462\n43 mouse 436 478\n", 46, [&](long) {
    Carry(sofa);
    shown.insert({Drawn(sofa).x, Drawn(sofa).y});
  });
  // Cells (35, 35), (36, 35) and (39, 36) at their screen points only.
  EXPECT_EQ(shown, (std::set<std::pair<int, int>>{{400, 450}, {410, 455}, {430, 475}}));
  EXPECT_EQ(sofa->GetSnappedCell(), Cell(39, 36));
  Drop(sofa);
  EXPECT_FLOAT_EQ(Goal(), 50.0f);

  // A picture on wall A turns to its "_F" view, drawn its lift above the cell.
  const CDecorItemHolder picture = Hold(1, {500, 300});
  Run("47 mouse 500 300\n51 mouse 540 330\n", 54, [&](long) { Carry(picture); });
  EXPECT_STREQ(picture->GetAnimation()->GetName(), "picture_F");
  EXPECT_EQ(picture->GetSnappedCell(), Cell(39, 24));
  EXPECT_EQ(Drawn(picture), TPoint<int>(550, 395));
  Drop(picture);
  EXPECT_FLOAT_EQ(Goal(), 100.0f);
  // The sofa taken into the hand again no longer counts.
  sofa->SetMode(CDecorItem::ModeHeld);
  EXPECT_FLOAT_EQ(Goal(), 50.0f);

  // The three surfaces are drawn wrapped, everything else clamped.
  engine::headless::Recorder& recorder = engine::headless::Recorder::instance();
  recorder.clear();
  Run("", 1, [](long) {});
  int wrapped = 0;
  int clamped = 0;
  for (const auto& quad : recorder.callsOf("Quad")) {
    (quad.textureAddress == HGE_TEXADDRESS_WRAP ? wrapped : clamped) += 1;
  }
  EXPECT_EQ(wrapped, 3);
  EXPECT_GT(clamped, 8);
}

}  // namespace
}  // namespace decortest
