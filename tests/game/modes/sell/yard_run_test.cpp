// A minute in a hand-drawn yard, with the test playing the field's part:
// two tables and a good that pop in (the good sparkles), six orders whose
// cards are dealt four at a time, customers sent from the road into the
// yard when their card comes and sent off when it is lost, passers-by on
// the road. Everyone who leaves is removed, and the yard ends with the codes
// it had after its set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/actions/action_worker.h"
#include "game/core/actions/generic_actions.h"
#include "game/modes/sell/pers_states.h"
#include "game/modes/sell/put_sell_item_action.h"
#include "tests/game/modes/sell/sell_fixture.h"

namespace selltest {
namespace {

constexpr float kDt = 50.0f;
constexpr int kMinute = 1200;  // frames of 50 ms

// A yard of 22 x 10 cells above a road three rows deep, entered along its
// whole width.
std::vector<std::string> HandDrawnYard() {
  std::vector<std::string> rows;
  rows.push_back(std::string(24, '#'));
  for (int y = 1; y <= 10; ++y) rows.push_back("#" + std::string(22, '.') + "#");
  rows.push_back("#" + std::string(22, '5') + "#");
  for (int y = 12; y <= 14; ++y) rows.push_back(std::string(24, '4'));
  return rows;
}

class YardRun : public SellTest {
 protected:
  // What the field does with a table or good: the object at its point, its
  // footprint's code in the grid, and the pop-in.
  void Place(const CSellStuffHolder& object, Cell cell, int xExtent, int yExtent, int32_t code) {
    const Point point = FeetOf(cell);
    object->SetPositionField(point);
    object->SetPosition(point);
    Cell at;
    grid->ScreenToCell(point, at);
    at = Cell(at.x - xExtent / 2, at.y - yExtent / 2);
    object->SetCell(at);
    grid->FillRect(at, xExtent, yExtent, code);
    object->GetAnimation()->SetVisible(false);
    const THolder<CWaitAction> wait = CWaitAction::Create(0.0f);
    wait->AddFollowUp(CPutSellItemAction::Create(object, THolder<IScene>(scene.Get())));
    worker.StartAction(wait);
  }
  CLevelObjectRecord& Object(const std::string& name, int kind) {
    CLevelObjectRecord& object = m_objects.emplace_back();
    object.name = Path(name);
    object.scaleX = object.scaleY = 1.0f;
    object.opacity = 1.0f;
    object.kind = kind;
    return object;
  }

 public:
  // The field's answers to the column.
  void OnCardShown(CSellCardHolder card) {
    for (const CPersHolder& pers : customers) {
      if (pers->GetName() != card->GetOrder().name) continue;
      const int state = pers->GetStateId();
      if (state == PersStateNone || state == PersStateIdle || state == PersStateRoad) {
        pers->SetState(CPers::CStateHolder(new CPersYardState()));
      }
    }
  }
  void OnCardLost(CSellCardHolder card) {
    ++lost;
    for (const CPersHolder& pers : customers) {
      if (pers->GetName() == card->GetOrder().name) pers->SetLeaving(true);
    }
  }

 protected:
  // Every character's frame; the gone ones leave the list.
  void UpdateShoppers(std::vector<CPersHolder>& list) {
    for (size_t i = 0; i < list.size();) {
      list[i]->Update(kDt);
      if (list[i]->IsGone()) {
        list.erase(list.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }

  void TearDown() override {
    customers.clear();
    passersBy.clear();
    SellTest::TearDown();
  }

  CActionWorker worker;
  std::vector<CPersHolder> customers;
  std::vector<CPersHolder> passersBy;
  int lost = 0;

 private:
  std::deque<CLevelObjectRecord> m_objects;
};

TEST_F(YardRun, AScriptedMinuteOfTheYard) {
  MakeYard(HandDrawnYard());
  CSeededRandom source(2024);
  DefineSprite("table", 60, 30);
  DefineSprite("vase", 20, 20);
  for (const auto& [name, x, y] : {std::tuple{"table", 3, 2}, std::tuple{"vase", 2, 1}}) {
    CLibRecord& record = AddLibRecord(Path(name), false);
    record.footprintExtent2 = x;
    record.footprintExtent1 = y;
  }
  const CSellStuffHolder tableA(new CSellStuff(Object("table", 0), THolder<IScene>(scene.Get())));
  const CSellStuffHolder tableB(new CSellStuff(Object("table", 0), THolder<IScene>(scene.Get())));
  const CSellItemHolder vase(new CSellItem(Object("vase", 2), THolder<IScene>(scene.Get()), false));
  Place(tableA, Cell(4, 3), 3, 2, 1);
  Place(tableB, Cell(19, 3), 3, 2, 1);
  Place(CSellStuffHolder(vase.Get()), Cell(12, 5), 2, 1, CPers::kCodePlace);
  vase->StartSparkles();
  ASSERT_FALSE(vase->GetSparkles().empty());
  const std::vector<int32_t> setUp = [&] {
    std::vector<int32_t> codes;
    for (int y = 0; y < CGrid::kSize; ++y) {
      for (int x = 0; x < CGrid::kSize; ++x) codes.push_back(grid->GetCell(Cell(x, y)));
    }
    return codes;
  }();

  std::vector<CLevelTextGroup> orders;
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "c" + std::to_string(i);
    orders.push_back(Order(Path(name), 12.0f, {"test.vase"}));
    customers.push_back(MakePers(name));
  }
  SetOrders(orders);
  for (const char* name : {"p1", "p2"}) passersBy.push_back(MakePers(name, CPers::kKindPasserBy));
  // Everyone starts on the road.
  for (const auto* list : {&customers, &passersBy}) {
    for (const CPersHolder& pers : *list) {
      ASSERT_TRUE(pers->PlaceAtRandomCell(CPers::kCodeRoad));
      pers->SetState(CPers::CStateHolder(new CPersRoadState()));
    }
  }

  const std::vector<CSellCardHolder> cards = MakeCards();
  const CSellCardsListHolder column(new CSellCardsList(cards));
  column->SetPlace(CRect{600, 100, 780, 500});
  column->GetCardAddedEvent().Add(CreateDelegate(this, &YardRun::OnCardShown));
  column->GetCardLostEvent().Add(CreateDelegate(this, &YardRun::OnCardLost));
  column->AddCard();

  std::set<std::string> walkedIn;  // stood in the yard itself
  std::set<std::string> browsed;   // idled there
  std::set<std::string> blocked;
  int crossings = 0;  // frames of passers-by walking the road
  bool hiddenOnRoad = false;
  for (int frame = 1; frame <= kMinute; ++frame) {
    worker.Update(kDt);
    column->Update(kDt);
    UpdateShoppers(customers);
    UpdateShoppers(passersBy);
    scene->Update(kDt);
    UpdateSounds(kDt);
    for (const auto* list : {&customers, &passersBy}) {
      for (const CPersHolder& pers : *list) {
        const Cell& at = pers->GetCell();
        if (level->gridCodes[static_cast<size_t>(at.y * CGrid::kSize + at.x)] == 0) {
          walkedIn.insert(pers->GetName());
          if (pers->GetStateId() == PersStateIdle) browsed.insert(pers->GetName());
        }
        if (pers->GetBlockedWait() > 0.0f) blocked.insert(pers->GetName());
        hiddenOnRoad = hiddenOnRoad || (grid->GetCell(pers->GetCell()) == CPers::kCodeRoad &&
                                        !pers->GetAnimation()->IsVisible());
      }
    }
    for (const CPersHolder& pers : passersBy) crossings += pers->IsPathFinished() ? 0 : 1;
  }

  // The objects popped in and hold their own scale.
  EXPECT_EQ(worker.GetRunningCount(), 0u);
  for (const CSellStuff* object :
       {tableA.Get(), tableB.Get(), static_cast<CSellStuff*>(vase.Get())}) {
    EXPECT_TRUE(object->GetAnimation()->IsVisible());
    EXPECT_EQ(object->GetAnimation()->GetScale(), Point(1.0f, 1.0f));
  }
  // Every card came, ran out and left; the refill came in a later frame.
  EXPECT_EQ(column->GetNextIndex(), 6);
  EXPECT_EQ(column->GetShownCount(), 0);
  EXPECT_EQ(lost, 6);
  EXPECT_EQ(PlayedCount("24 New Card"), 2);
  EXPECT_GE(PlayedCount("05 Card Lost"), 2);
  // The customers walked in, browsed, met in the yard, left and were removed.
  EXPECT_TRUE(customers.empty());
  // The four dealt first walked in; the last ones met a crowd at the entry
  // and mostly stepped aside there.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(walkedIn.count(Path("c" + std::to_string(i)))) << i;
  EXPECT_FALSE(browsed.empty());
  EXPECT_FALSE(blocked.empty());
  EXPECT_TRUE(hiddenOnRoad);
  // The passers-by stayed on the road, crossing it.
  EXPECT_EQ(passersBy.size(), 2u);
  EXPECT_GT(crossings, 0);
  for (const CPersHolder& pers : passersBy) EXPECT_EQ(pers->GetStateId(), PersStateRoad);

  // Once the last holders let go, nobody covers any cell.
  passersBy.clear();
  std::vector<int32_t> codes;
  for (int y = 0; y < CGrid::kSize; ++y) {
    for (int x = 0; x < CGrid::kSize; ++x) codes.push_back(grid->GetCell(Cell(x, y)));
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i], setUp[i]) << "cell " << i % CGrid::kSize << "," << i / CGrid::kSize;
  }
}

}  // namespace
}  // namespace selltest
