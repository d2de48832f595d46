// The running sell level on its host: the start delay and the first deal,
// the hint, the reminder, hand-overs and sales with their feedback, the dog,
// the yard's refill, the end with the saved results, the poor-result test
// and the developer's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/flow/hints.h"
#include "game/modes/sell/pers_states.h"
#include "tests/game/modes/sell/sell_field_fixture.h"

namespace selltest {
namespace {

// Runs a small yard sale frame by frame and checks what the player would see, hear and find saved.
// Each test describes its yard, orders and characters, puts a seeded random source in place and
// then calls Start, which writes those descriptions out and loads them, so changes to them after
// Start do not reach the running field. Cards exist only once the start delay has passed, so
// serving a customer has to wait for that. The helpers hand goods over directly, without the
// mouse, and take snapshots to compare. Tests with a table of cases call EndRun after each case,
// so that the next Start builds a fresh field.
class SellPlay : public SellFieldTest {
 protected:
  // Three goods on the yard, a table, three customers wanting one good
  // each and one wanting two.
  void Shop(float time = 60.0f) {
    AddGood("vase", {3, 3}, 20.0f);
    AddGood("lamp", {6, 3}, 30.0f);
    AddGood("clock", {3, 6}, 15.0f);
    AddTable("table", {8, 6});
    AddOrder("anna", {"vase"}, MatchGood, time);
    AddOrder("ben", {"lamp"}, MatchGood, time);
    AddOrder("carl", {"clock"}, MatchGood, time);
    AddOrder("dora", {"table", "vase"}, MatchTable, time);
    // AddOrder gives all wanted objects of an order the same kind. Dora wants a table first and a
    // good second, so the second entry is changed by hand.
    stage.textGroups.back().entries[1].matchKind = MatchGood;
  }
  // Where a customer's animation overlaps the object's picture.
  static Point OnObject(const CSellStuff& object) {
    // The object's picture spans y -25 to +5 around its point, and a character's spans -40 to 0.
    // Ten pixels lower, the character covers -30 to +10 and so the object's full height, while its
    // x range of -10 to +10 lies inside the object's -15 to +15.
    return Point(object.GetPosition().x, object.GetPosition().y + 10.0f);
  }
  // Hands the customer the object its card wants now.
  void Serve(const std::string& customer) {
    const CSellCardHolder card = CardOf(customer);
    ASSERT_TRUE(card) << customer;
    // Asked at the moment of the call, since an order of several objects moves on: Dora's target
    // is the table at first and the vase after that.
    const CSellStuffHolder target = field->GetWantedTarget(card);
    ASSERT_TRUE(target) << customer;
    HandOverAt(Customer(customer), OnObject(*target));
  }
  // Every character's animation position.
  std::vector<Point> Positions() const {
    // Customers come first, then passers-by, each in list order. Two snapshots can be compared
    // entry by entry only while both lists keep their members and order.
    std::vector<Point> at;
    for (const auto* list : {&field->GetCustomers(), &field->GetPassersBy()}) {
      for (const CPersHolder& pers : *list) at.push_back(pers->GetAnimation()->GetPosition());
    }
    return at;
  }
  IAnimationPtr FindInScene(const std::string& name) const {
    for (const auto& animation : scene->GetAnimations()) {
      // The name is the last part of the path, so "yard_sale.money_fly" is found as "money_fly".
      // An animation without a name is passed over before the comparison, and the result is empty
      // when nothing matches.
      if (animation->GetName() && name == animation->GetName()) return IAnimationPtr(animation);
    }
    return {};
  }
};

TEST_F(SellPlay, TheColumnIsDealtInThe36thFrameOfTheStartDelay) {
  AddGood("vase", {3, 3});
  AddPasserBy("dog");
  AddOrder("owner", {"dog"}, MatchPasserBy);
  CSeededRandom source(11);
  Start();
  const std::vector<Point> waiting = Positions();

  // 35 frames of 100 ms, one short of the deal, so that the next single frame pins the exact
  // moment.
  Frames(kDelayFrames - 1);
  EXPECT_FALSE(field->GetCardsList());
  EXPECT_EQ(PlayedCount("24 New Card"), 0);
  EXPECT_EQ(Positions(), waiting) << "nobody walks during the delay";
  EXPECT_EQ(PasserBy("dog")->GetStateId(), PersStateRoad);

  Frame();
  ASSERT_TRUE(field->GetCardsList());
  EXPECT_EQ(field->GetCardsList()->GetShownCount(), 1);
  EXPECT_EQ(PlayedCount("24 New Card"), 1);
  // The card-added event of this frame sent the wanted dog into the yard.
  EXPECT_EQ(PasserBy("dog")->GetStateId(), PersStateYard);
  // The layout hosts the item place at (700, 200), and the card's place reaches 50 pixels from
  // there to each side: 700 - 50 = 650, 200 - 50 = 150, and so on.
  EXPECT_EQ(field->GetCardsList()->GetPlace(), (CRect{650, 150, 750, 250}));
}

TEST_F(SellPlay, AHintInTheStartDelayOrTheHintPauseDoesNothingAndSpendsNothing) {
  Shop();
  CSeededRandom source(12);
  Start();
  Frames(10);
  field->UseHint();
  EXPECT_EQ(GetHintCount(), 3);
  EXPECT_EQ(field->GetHintPause(), 0.0f);

  // With the 10 frames before, this makes 46, ten past the deal. The refused hint left the count
  // at the profile's 3, so the next one brings it to 2.
  Frames(kDelayFrames);
  field->UseHint();
  EXPECT_EQ(GetHintCount(), 2);
  Frame();
  field->UseHint();
  EXPECT_EQ(GetHintCount(), 2) << "the pause runs";
  EXPECT_EQ(PlayedCount("18 Hint"), 1);
}

TEST_F(SellPlay, AHintFliesTheCoinToTheWantedObjectAndHoldsTheYardFor1800Ms) {
  Shop();
  CSeededRandom source(13);
  Start();
  Frames(kDelayFrames + 5);
  const std::vector<Point> before = Positions();
  std::vector<float> timers;
  for (int slot = 0; slot < 4; ++slot) {
    // The exact timer values are kept, so that even one frame's tick on one of the four cards
    // during the hint would show.
    timers.push_back(field->GetCardsList()->GetSlot(slot)->GetPhaseTimer());
  }
  field->UseHint();
  EXPECT_FALSE(field->IsActive());
  EXPECT_EQ(field->GetHintPause(), 1800.0f);
  // 18 x 100 ms use up the whole 1800 ms pause, yet the field is still inactive at the end of the
  // 18th frame. It plays again only from the 19th.
  Frames(18);
  EXPECT_EQ(Positions(), before);
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(field->GetCardsList()->GetSlot(slot)->GetPhaseTimer(), timers[slot]) << slot;
  }
  EXPECT_FALSE(field->IsActive());
  EXPECT_EQ(PlayedCount("18 Hint"), 1);

  Frame();
  EXPECT_TRUE(field->IsActive());
}

TEST_F(SellPlay, TheHintsCoinLandsOnWhatTheCardWantsAndSwellsIt) {
  AddGood("vase", {3, 3});
  AddOrder("anna", {"vase"});
  CSeededRandom source(23);
  Start();
  PastStartDelay();
  // With a single good and a single order there is just one object the coin can fly to.
  const IAnimationPtr vase = Good("vase")->GetAnimation();
  field->UseHint();
  const IAnimationPtr coin = FindInScene("5_coin_cener");
  ASSERT_TRUE(coin);
  const Point start = coin->GetPosition();
  // It sets off from the card, in whole pixels.
  const Point card = CardOf("anna")->GetAnimation()->GetPosition();
  EXPECT_EQ(start, Point(std::trunc(card.x), std::trunc(card.y)));

  // 800 ms of flight: the coin is on the vase and the vase begins to swell.
  Frames(8);
  playtest::ExpectNear(coin->GetPosition(), vase->GetPosition(), 1.0f);
  float largest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    Frame();
    // The largest scale over the ten frames is kept, so the test does not depend on the frame in
    // which the swelling peaks.
    largest = std::max(largest, vase->GetScale().x);
  }
  EXPECT_GT(largest, 1.4f);

  // 8 + 10 + 1 = 19 frames since the hint: the first one after the pause.
  Frame();
  EXPECT_TRUE(field->IsActive());
}

TEST_F(SellPlay, TheReminderFiresAfter20000MsWithoutDeliveryHandOverRestartsItDropDoesNot) {
  struct Case {
    const char* what;
    std::vector<long> frames;
  };
  // The start delay ends in frame 36, the first playing frame; the timer
  // runs out in the 200th playing frame and fires in the next.
  for (const Case& c :
       {Case{"nothing", {236, 437}}, Case{"hand-over", {336}}, Case{"drop", {236, 437}}}) {
    SCOPED_TRACE(c.what);
    // Only the level's description is emptied. The library records must stay, because AddOrder
    // skips making a customer whose poses are already defined and would not add its record again.
    stage.objects.clear();
    stage.textGroups.clear();
    stage.names.clear();
    Shop(120.0f);
    AddPasserBy("eve");
    CSeededRandom source(14);
    Start();
    std::vector<long> fired;
    // Both counters belong to the fixture and run on from case to case, while the expected frames
    // count from this Start.
    frame = 0;
    reminders = 0;
    while (frame < 450) {
      Frame();
      if (frame == 135) {
        if (std::string(c.what) == "hand-over") Serve("anna");
        if (std::string(c.what) == "drop") field->DropShopper(PasserBy("eve"));
      }
      if (reminders > static_cast<int>(fired.size())) fired.push_back(frame);
    }
    EXPECT_EQ(fired, c.frames);
    EndRun();
  }
}

TEST_F(SellPlay, OnlySampledPointsCountAndAnInactiveCardIsNotServed) {
  Shop();
  // A good whose pixels lie only in columns 1 to 4 of its 30 x 30 picture.
  AddGood("pin", {8, 3});
  for (CLibRecord& record : libRecords) {
    if (record.name != Path("pin")) continue;
    for (size_t i = 0; i < record.mask.bytes.size(); ++i) {
      // Counted from the object's point, which lies 15 pixels right of the picture's left edge:
      // byte 16 of a row is column 1. A byte of 0 is an object pixel, as in FullMask, and 1 is
      // empty.
      const int column = static_cast<int>(i % 30) - 15;
      record.mask.bytes[i] = column >= 1 && column <= 4 ? 0 : 1;
    }
  }
  AddOrder("erin", {"pin"});
  // Takes out Ben and Carl, the second and third orders, leaving Anna, Dora and Erin. It has to
  // follow all AddOrder calls that count on these positions.
  stage.textGroups.erase(stage.textGroups.begin() + 1, stage.textGroups.begin() + 3);
  CSeededRandom source(15);
  Start();
  PastStartDelay();
  const CSellItemHolder pin = Good("pin");
  const Point at = pin->GetPosition();

  // The lattice falls on columns 0, 5, 10, ... of the pin: not served.
  HandOverAt(Customer("erin"), Point(at.x + 10.0f, at.y));
  EXPECT_EQ(field->GetSales(), 0);
  ASSERT_EQ(Customer("erin")->GetStateId(), PersStateDrop);
  // The cast is valid only for a customer in the drop state, which is why the check above ends the
  // test if it fails.
  EXPECT_FALSE(static_cast<CPersDropState&>(*Customer("erin")->GetState()).IsSatisfied());
  // Two pixels further one sample lands in column 2.
  HandOverAt(Customer("erin"), Point(at.x + 12.0f, at.y));
  EXPECT_EQ(field->GetSales(), 1);

  // Dora's first delivery turns her card; while it turns she is refused.
  Serve("dora");
  EXPECT_EQ(CardOf("dora")->GetState(), CardTurning);
  // The vase is just what her order wants next, so only the turning card can be the reason for the
  // refusal. The sales stay at 1 through the table's delivery as well: only the pin has counted.
  HandOverAt(Customer("dora"), OnObject(*Good("vase")));
  EXPECT_EQ(field->GetSales(), 1);
  EXPECT_FALSE(static_cast<CPersDropState&>(*Customer("dora")->GetState()).IsSatisfied());
}

TEST_F(SellPlay, ASalePaysPulsesTheBankTheFirstTimeAndSendsTheCoinASecondLater) {
  Shop();
  CSeededRandom source(16);
  Start();
  PastStartDelay();
  const IAnimationPtr bank = Hosted("_money_bank");
  const IAnimationPtr money = Hosted("_item_money");
  // Read before the sale, because the vase leaves the field with it and could not be looked up
  // afterwards.
  const Point vase = Good("vase")->GetPosition();

  Serve("anna");
  EXPECT_EQ(field->GetSales(), 1);
  EXPECT_EQ(field->GetEarnings(), 20.0f);
  EXPECT_FALSE(Good("vase")) << "it left the field";
  EXPECT_EQ(field->GetGrid()->GetCell(Cell(3, 3)), 0) << "its place is the level's again";
  EXPECT_EQ(HostedText("_item_money", "_text"), u"$20");
  EXPECT_EQ(HostedText("_item_money", "_text2"), u"$20");
  EXPECT_EQ(HostedText("_item_sold", "_text_1"), u"1");
  EXPECT_EQ(HostedText("_item_sold", "_text_1_s"), u"1");
  const IAnimationPtr sign = FindInScene("money_fly");
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->GetPosition().x, vase.x);
  EXPECT_EQ(std::u16string(sign->GetText("New object")), u"+ $20");
  EXPECT_TRUE(Customer("anna")->IsLeaving()) << "her order is complete";

  bool pulsed = false;
  long coinFrame = 0;
  long soundFrame = 0;
  for (int i = 1; i <= 12; ++i) {
    Frame();
    // Both have to be enlarged in the same frame; one pulsing after the other would not count.
    pulsed |= bank->GetScale().x > 1.0f && money->GetScale().x > 1.0f;
    if (!coinFrame && FindInScene("meney_fly_yard")) coinFrame = i;
    if (!soundFrame && PlayedCount("22 Money (new)") == 1) soundFrame = i;
  }
  EXPECT_TRUE(pulsed);
  // The wait ends in the tenth frame and the coin sets off in the next; its
  // sound follows the coin's action, which ends at its first update, in the
  // next action step: as it sets off, not when it lands 800 ms later.
  EXPECT_EQ(coinFrame, 11);
  EXPECT_EQ(soundFrame, 12);

  Serve("ben");
  // 20 for the vase and 30 for the lamp.
  EXPECT_EQ(field->GetEarnings(), 50.0f);
  // Twelve frames again, just enough for the second coin's sound, which is due in the twelfth.
  for (int i = 0; i < 12; ++i) {
    Frame();
    EXPECT_EQ(bank->GetScale(), Point(1.0f, 1.0f)) << "only the first sale pulses";
  }
  EXPECT_EQ(PlayedCount("22 Money (new)"), 2);
}

TEST_F(SellPlay, ADogDroppedOnItsOwnerFollowsItAndAdvancesTheCard) {
  AddGood("vase", {3, 3});
  AddPasserBy("dog");
  AddOrder("owner", {"dog"}, MatchPasserBy);
  CSeededRandom source(17);
  Start();
  const CPersHolder dog = PasserBy("dog");
  const CPersHolder owner = Customer("owner");
  EXPECT_EQ(dog->GetStateId(), PersStateRoad);
  PastStartDelay();
  EXPECT_EQ(dog->GetStateId(), PersStateYard) << "its owner's card came";
  // Let both walk into the yard.
  Frames(40);
  ASSERT_TRUE(dog->IsEnabled());

  // The owner's position is read once, before the four frames of the drag, so the dog is let go
  // where the owner stood when the drag began.
  Drag(dog, owner->GetAnimation()->GetPosition());
  EXPECT_EQ(CardOf("owner")->GetState(), CardComplete);
  EXPECT_TRUE(owner->IsLeaving());
  EXPECT_EQ(field->GetSales(), 0) << "nothing is sold";
  // The hand-over completes the card at once, but the dog's new state is checked only after one
  // more frame.
  Frame();
  EXPECT_EQ(dog->GetStateId(), PersStateDog);
  EXPECT_EQ(dog->GetMaster().Get(), owner.Get());
}

TEST_F(SellPlay, TheYardIsRefilledFromTheRoadWhileFewerThanSevenCustomersAreIn) {
  AddTable("table", {8, 6});
  for (int i = 0; i < 14; ++i) AddOrder("c" + std::to_string(i), {"table"}, MatchTable);
  for (const char* name : {"p0", "p1", "p2"}) AddPasserBy(name);
  struct Case {
    int inYard;
    int onRoad;
    int movedIn;
  };
  // Seven or more in the yard let nobody in. With six in and five waiting, three enter; with five
  // in and only two waiting, both enter and the road is empty.
  for (const Case& c : {Case{8, 5, 0}, Case{6, 5, 3}, Case{7, 5, 0}, Case{5, 2, 2}}) {
    SCOPED_TRACE(c.inYard);
    CSeededRandom source(18);
    // No frame is run after this, so the states set below are exactly what the one direct FillYard
    // call finds.
    Start();
    const CSellGameField::CPersList& customers = field->GetCustomers();
    for (size_t i = 0; i < customers.size(); ++i) {
      const int index = static_cast<int>(i);
      if (index < c.inYard) {
        customers[i]->SetState(CPers::CStateHolder(new CPersYardState()));
      } else if (index < c.inYard + c.onRoad) {
        customers[i]->SetState(CPers::CStateHolder(new CPersRoadState()));
      } else {
        // Customers on their way out count neither as in the yard nor as waiting. For {6, 5, 3}
        // these are indices 11 to 13 of the 14.
        customers[i]->SetState(CPers::CStateHolder(new CPersExitState()));
      }
    }
    field->FillYard();
    EXPECT_EQ(CSellGameField::CountYardShoppers(customers), c.inYard + c.movedIn);
    int passersIn = 0;
    for (const CPersHolder& pers : field->GetPassersBy()) {
      passersIn += pers->GetStateId() == PersStateYard;
    }
    // All three passers-by are available, yet one enters, and only when customers were moved in
    // too.
    EXPECT_EQ(passersIn, c.movedIn > 0 ? 1 : 0) << "one passer-by a frame";
    EndRun();
  }
}

TEST_F(SellPlay, EveryCardLostWithNothingSoldLosesAndGivesTheHintsBack) {
  Shop(1.4f);
  CSeededRandom source(19);
  Start();
  PastStartDelay();
  field->UseHint();
  EXPECT_EQ(GetHintCount(), 2);
  int frames = 0;
  while (!field->IsLost() && !field->IsWon() && frames++ < 200) Frame();

  EXPECT_TRUE(field->IsLost());
  EXPECT_EQ(field->GetShoppersLost(), 4);
  EXPECT_EQ(GetHintCount(), 3) << "the hint spent is given back";
  EXPECT_EQ(CGameProperties::GetInstance()->GetInt("ShoppersLost"), 4);
  EXPECT_FALSE(field->IsActive());
  EXPECT_TRUE(CGameProperties::GetInstance()->GetString("AmbientSound").empty());
  // Kept as a local record, because the reference taken from it below is valid only as long as it
  // lives.
  CPlayerRecord stored = SavedPlayer();
  const CPlayerStageRecord& record = stored.GetStageRecord(kSellStage);
  // value2 holds the stage's earnings and value7 the number of shoppers lost.
  EXPECT_EQ(record.value2, 0.0f);
  EXPECT_EQ(record.value7, 4);
}

TEST_F(SellPlay, OneSaleWinsAndTheSavedSettingsHoldTheResults) {
  Shop(1.4f);
  Link(3, Path("old"));  // the sell stage's own record had links
  CSeededRandom source(20);
  Start();
  PastStartDelay();
  // Carl buys the clock for 15, which is the value2 expected below. The other three are left to
  // run out, so a single sale outweighs three lost shoppers.
  Serve("carl");
  int frames = 0;
  while (!field->IsLost() && !field->IsWon() && frames++ < 200) Frame();

  ASSERT_TRUE(field->IsWon());
  EXPECT_EQ(field->GetShoppersLost(), 3);
  EXPECT_EQ(CGameProperties::GetInstance()->GetInt("ShoppersLost"), 3);
  CPlayerRecord stored = SavedPlayer();
  const CPlayerStageRecord& record = stored.GetStageRecord(kSellStage);
  EXPECT_EQ(record.value2, 15.0f);
  EXPECT_EQ(record.value3, 1);
  EXPECT_NEAR(record.value4, field->GetLevelTime(), 1e-4f);
  EXPECT_GT(record.value4, 1.0f);
  EXPECT_EQ(record.value7, 3);
  // The link put into this stage's record before the start is gone once the results are saved.
  EXPECT_TRUE(record.links.empty());
  EXPECT_EQ(stored.GetStrVar(PSV_LAST_STAGE), kSellStage);

  // Later updates change nothing and save nothing more.
  const std::string file = engine.folder().read("Trovella/Setting");
  const float time = field->GetLevelTime();
  Frames(5);
  EXPECT_EQ(field->GetLevelTime(), time);
  EXPECT_EQ(engine.folder().read("Trovella/Setting"), file);
}

TEST_F(SellPlay, APoorResultEarnsLittleAgainstTheChapterAndServesFewShoppers) {
  struct Case {
    float chapterEarnings;
    std::vector<float> prices;  // of the goods served
    bool poor;
  };
  // All three cases earn 50. Against 200 in the chapter, two served shoppers make it poor and
  // three do not; with no chapter earnings to compare with, two are not poor either.
  for (const Case& c :
       {Case{200.0f, {25.0f, 25.0f}, true}, Case{200.0f, {20.0f, 20.0f, 10.0f}, false},
        Case{0.0f, {25.0f, 25.0f}, false}}) {
    SCOPED_TRACE(c.prices.size());
    stage.objects.clear();
    stage.textGroups.clear();
    // AddGood links each good to this stage's record, so goods of the case before would otherwise
    // remain in it.
    player.GetStageRecord("Stage1_1") = CPlayerStageRecord();
    player.GetStageRecord("Stage1_2").value2 = c.chapterEarnings;
    AddTable("table", {8, 6});
    std::vector<std::string> served;
    for (size_t i = 0; i < c.prices.size(); ++i) {
      const std::string good = "good" + std::to_string(i);
      // The goods stand at x = 2, 4 and 6, leaving a free cell between neighbours.
      AddGood(good, {static_cast<int>(2 + 2 * i), 3}, c.prices[i]);
      AddOrder("buyer" + std::to_string(i), {good});
      served.push_back("buyer" + std::to_string(i));
    }
    // Nobody serves these six and their time is short, so each case ends with exactly six lost
    // shoppers.
    for (int i = 0; i < 6; ++i) AddOrder("late" + std::to_string(i), {"table"}, MatchTable, 0.7f);
    CSeededRandom source(21);
    Start();
    int frames = 0;
    while (!field->IsWon() && !field->IsLost() && frames++ < 400) {
      Frame();
      for (auto it = served.begin(); it != served.end();) {
        const CSellCardHolder card = CardOf(*it);
        // A buyer's card may not be shown yet, or may not be active, and would then be refused.
        // Such buyers stay in the list and are tried again after the next frame.
        if (card && card->GetState() == CardActive) {
          Serve(*it);
          it = served.erase(it);
        } else {
          ++it;
        }
      }
    }
    ASSERT_TRUE(field->IsWon());
    EXPECT_EQ(field->GetShoppersLost(), 6);
    EXPECT_EQ(field->GetSales(), static_cast<int>(c.prices.size()));
    EXPECT_EQ(field->IsPoorResult(), c.poor);
    EndRun();
  }
}

TEST_F(SellPlay, TheDevelopersNumbersDeliverAddAHintAndShowMoods) {
  AddGood("vase", {3, 3}, 20.0f);
  AddTable("table", {8, 6});
  AddOrder("dora", {"table", "vase"}, MatchTable);
  stage.textGroups.back().entries[1].matchKind = MatchGood;
  AddPasserBy("eve");
  CSeededRandom source(22);
  Start();
  PastStartDelay();
  Serve("dora");
  ASSERT_TRUE(field->GetTables().empty()) << "the table was handed over";
  ASSERT_EQ(CardOf("dora")->GetState(), CardTurning);

  // 1: the only card is turning, so nothing is delivered.
  PendCheat(1);
  // A pended number takes effect in the field's next update, so each one needs a frame before its
  // result is checked.
  Frame();
  EXPECT_EQ(field->GetSales(), 0);
  EXPECT_TRUE(Good("vase"));
  // Once it is active again, its customer gets the vase.
  Frames(5);
  ASSERT_EQ(CardOf("dora")->GetState(), CardActive);
  PendCheat(1);
  Frame();
  EXPECT_EQ(field->GetSales(), 1);
  EXPECT_FALSE(Good("vase"));

  const int hints = GetHintCount();
  PendCheat(2);
  Frame();
  EXPECT_EQ(GetHintCount(), hints + 1);

  PendCheat(3);
  Frame();
  // Passers-by have no order, but they must show a mood icon as well.
  for (const auto* list : {&field->GetCustomers(), &field->GetPassersBy()}) {
    for (const CPersHolder& pers : *list) EXPECT_TRUE(pers->GetMoodIcon()) << pers->GetName();
  }
}

}  // namespace
}  // namespace selltest
