// The sell field's set-up from its level record: the chapter's sort
// earnings, the goods the player found, the placement of tables and goods
// with their appearance, the orders and their dealing order, the characters
// and their first places.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "framework/core/render/particle_object.h"
#include "game/modes/sell/pers_states.h"
#include "tests/game/modes/sell/sell_field_fixture.h"

namespace selltest {
namespace {

using HGENS::CVZParticle;

// The effects are read from the engine's global particle list, not through the field, so a test
// has to tell them apart by what they carry: their layer and the emission time they have left.
class SellSetUp : public SellFieldTest {
 protected:
  // The effects fired by file name, with what they emit for.
  static std::vector<CVZParticle*> Effects() {
    std::vector<CVZParticle*> effects;
    // Items that are not a CVZParticle fail the cast and are passed over. The pointers returned
    // are borrowed from the list, so they are meant to be looked at before further frames run.
    for (const auto& item : HGENS::g_ParticleList.items) {
      if (auto* effect = dynamic_cast<CVZParticle*>(item.Get())) effects.push_back(effect);
    }
    return effects;
  }
  // The repair sparkles over an object: 1.5 s of emission, just begun, one
  // layer above it.
  static std::vector<CVZParticle*> RepairEffects(const CSellStuff& object) {
    std::vector<CVZParticle*> found;
    for (CVZParticle* effect : Effects()) {
      // The lower bound is exclusive: an effect with 1.4 s left still counts, one with 1.3 s does
      // not. The window lets a frame pass after the start while keeping out older effects and
      // those of another length on the same layer.
      if (effect->emissionTimeLeft > 1.3f && effect->emissionTimeLeft <= 1.5f &&
          effect->GetLayer() == object.GetAnimation()->GetLayer() + 1) {
        found.push_back(effect);
      }
    }
    return found;
  }
};

// A source that gives the same value for every draw.
class SteadyRandom final : public IGameRandom {
 public:
  // Declaring the object is enough to install it. m_value is declared before m_previous, so the
  // value is already set when SetGameRandom makes this the current source and hands back the one
  // it replaces.
  explicit SteadyRandom(int value) : m_value(value), m_previous(SetGameRandom(this)) {}
  // Puts the replaced source back, so sources must end in the reverse order of their making, as
  // scoped locals do. A copy would restore it a second time, hence the deleted copy operations.
  ~SteadyRandom() override { SetGameRandom(m_previous); }
  SteadyRandom(const SteadyRandom&) = delete;
  SteadyRandom& operator=(const SteadyRandom&) = delete;
  int Rand() override { return m_value; }
  // Values outside the range give its nearer end: with 12345, a draw from 0 to 5 gives 5, and with
  // 0, a draw from 4 to 5 gives 4. Rand() returns the value as it is.
  int RandomInt(int min, int max) override { return std::clamp(m_value, min, max); }

 private:
  int m_value;
  IGameRandom* m_previous;
};

// With a progress of 0 no stage is read, so the 300 stored for the first stage does not count and
// the vase is not found. Anna's order then wants nothing on the field and she is not made a
// customer either; Ben's table does not depend on the progress.
TEST_F(SellSetUp, WithoutChapterProgressThereAreNoGoodsAndNoOrderWantingOne) {
  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 0.0f;
  player.GetStageRecord("Stage1_1").value2 = 300.0f;
  AddGood("vase", {3, 3});
  AddTable("table", {6, 3});
  AddOrder("anna", {"vase"});
  AddOrder("ben", {"table"}, MatchTable);
  CSeededRandom source(1);
  Start();

  EXPECT_EQ(field->GetChapterSortEarnings(), 0.0f);
  EXPECT_TRUE(field->GetItems().empty());
  EXPECT_EQ(field->GetTables().size(), 1u);
  EXPECT_EQ(DealingOrder(), std::vector<std::string>{Path("ben")});
  EXPECT_EQ(field->GetCustomers().size(), 1u);
  EXPECT_EQ(HostedText("_item_sold", "_text_2"), u"0");
}

TEST_F(SellSetUp, TheHighestLinkingStageDecidesTheGoodsLookAndPrice) {
  struct Case {
    float progress;
    float price;
    bool repaired;
    float earnings;
  };
  // Progress 1 reads the first stage alone: 30 earned, the plain vase at 10. Progress 2 adds the
  // second stage, 30 + 45 = 75, whose link turns the vase into the repaired one at 17. Progress 5
  // takes in three more stages that hold nothing, which must change neither the sum nor the look.
  for (const Case& c :
       {Case{1, 10.0f, false, 30.0f}, Case{2, 17.0f, true, 75.0f}, Case{5, 17.0f, true, 75.0f}}) {
    SCOPED_TRACE(c.progress);
    // The fresh record drops the links and earnings of the round before, and with them the chapter
    // and its progress, which is why both are set again ahead of Start.
    player = CPlayerRecord();
    player.name = u"Tester";
    player.GetNumVar(PNV_CHAPTER) = 1.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = c.progress;
    player.GetStageRecord("Stage1_1").value2 = 30.0f;
    player.GetStageRecord("Stage1_2").value2 = 45.0f;
    stage.objects.clear();
    libRecords.clear();
    AddGood("vase", {3, 3}, 10.0f);
    // Found repaired in the second stage, under the name of the sort
    // stage's object: its record gives the price.
    Link(2, "sortB.vase", true);
    // The two prices differ from each other and from the 10 of the field's own vase, so the price
    // read tells which record was used and whether the repaired price was taken from it.
    CLibRecord found;
    found.name = "sortB.vase";
    found.price = 5.0f;
    found.repairedPrice = 17.0f;
    libRecords.push_back(found);
    Start();

    EXPECT_EQ(field->GetChapterSortEarnings(), c.earnings);
    ASSERT_EQ(field->GetItems().size(), 1u);
    const CSellItemHolder& vase = field->GetItems()[0];
    EXPECT_EQ(vase->GetPrice(), c.price);
    EXPECT_EQ(std::string(vase->GetAnimation()->GetName()), c.repaired ? "vase_repaired" : "vase");
    EXPECT_EQ(HostedText("_item_sold", "_text_2"), u"1");
    EXPECT_EQ(HostedText("_item_sold", "_text_2_s"), u"1");
    EndRun();
  }
}

// Stage 99 is the last one summed: its 5 counts and the 7 of stage 100 does not, or the result
// would be 12.
TEST_F(SellSetUp, AChapterProgressAbove99ReadsNinetyNineStages) {
  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 100000.0f;
  player.GetStageRecord("Stage1_99").value2 = 5.0f;
  player.GetStageRecord("Stage1_100").value2 = 7.0f;
  AddGood("vase", {3, 3});
  Start();

  EXPECT_EQ(field->GetChapterSortEarnings(), 5.0f);
  const auto& records = GetCurrentPlayer().stageRecords;
  // Reading a stage creates its record, as stage 98 shows, which the test does not fill in. Stage
  // 101 therefore tells where the reading stopped; stage 100 cannot, because the test made that
  // record itself.
  EXPECT_EQ(records.Find("Stage1_101"), nullptr);
  EXPECT_NE(records.Find("Stage1_98"), nullptr);
}

TEST_F(SellSetUp, StageLinksCompareNamesFromTheSecondCharacterAfterTheDot) {
  struct Case {
    const char* link;
    const char* object;
    bool match;
  };
  // "xcup" and "ycup" both leave "cup" and match, with or without a dot in front; "cup" and "cap"
  // leave "up" and "ap" and do not. A name with nothing after its dot leaves an empty rest, which
  // matches another empty rest, as in "a." against "", but not the "up" of "yard.cup".
  for (const Case& c :
       {Case{"sortA.xcup", "yard.ycup", true}, Case{"sortA.cup", "yard.cup", true},
        Case{"sortA.cup", "yard.cap", false}, Case{"xcup", "ycup", true},
        Case{"a.", "yard.cup", false}, Case{"", "yard.cup", false}, Case{"a.", "", true}}) {
    CPlayerStageRecord record;
    // A link that matches none of the objects stands first with another value, so the 7 checked
    // below proves that the search went past it and returned the right entry.
    record.links.push_back(CStageLinkEntry{false, 0, "other.zzzz"});
    record.links.push_back(CStageLinkEntry{true, 7, c.link});
    const CStageLinkEntry* found = CSellGameField::GetStageLink(record, c.object);
    EXPECT_EQ(found != nullptr, c.match) << c.link << " / " << c.object;
    if (found) {
      EXPECT_EQ(found->value, 7);
    }
  }
}

// The footprint is 3 cells wide and 2 high from cell (19, 29), so it covers x 19 to 21 and y 29 to
// 30. Tables write code 1 and goods code 6.
TEST_F(SellSetUp, TablesAndGoodsCodeTheirFootprintAndTakeTheirYAsLayerWhenFarOff) {
  struct Case {
    int kind;
    int32_t code;
    int layerOffset;  // the record's layer minus the point's y
    bool keepsLayer;
  };
  // A layer 50 below or 100 above the point's y is kept; 150 below or 101 above is replaced by y.
  // The cases at 100 and 101 pin the upper limit to the unit.
  for (const Case& c : {Case{MatchTable, 1, -50, true}, Case{MatchGood, 6, -150, false},
                        Case{MatchTable, 1, 101, false}, Case{MatchGood, 6, 100, true}}) {
    SCOPED_TRACE(c.kind);
    std::vector<std::string> rows(40, std::string(40, '.'));
    // One road cell inside the footprint, in the middle of its upper row. It must still read 4
    // after the object is placed, since the footprint does not overwrite it.
    rows[29][20] = '4';
    stage.objects.clear();
    DrawYard(stage, rows);
    player.GetStageRecord("Stage1_1").links.clear();
    CLevelObjectRecord& object = c.kind == MatchGood ? AddGood("box", {20, 30})
                                                     : AddObject("box", {20, 30}, MatchTable, 3, 2);
    if (c.kind == MatchGood) {
      // Extent 2 is the width in cells and extent 1 the height, the same 3 by 2 that AddObject is
      // given for the table.
      libRecords.back().footprintExtent2 = 3;
      libRecords.back().footprintExtent1 = 2;
    }
    const int y = static_cast<int>(object.y);
    object.layer = y + c.layerOffset;
    Start();

    const CSellStuff& box =
        c.kind == MatchGood ? *field->GetItems().at(0) : *field->GetTables().at(0);
    EXPECT_EQ(box.GetCell(), Cell(19, 29));
    const std::string full(3, c.code == 1 ? '#' : static_cast<char>('0' + c.code));
    std::string first = full;
    first[1] = '4';
    // The rectangle read is one cell larger than the footprint on all sides, so a footprint that
    // is shifted or too large shows up in the border of dots.
    EXPECT_EQ(Codes(Cell(18, 28), 5, 4),
              (std::vector<std::string>{".....", "." + first + ".", "." + full + ".", "....."}));
    EXPECT_EQ(box.GetAnimation()->GetLayer(), c.keepsLayer ? y + c.layerOffset : y);
    EndRun();
  }
}

TEST_F(SellSetUp, IntactObjectsPopInThePlainTableStandsAndBrokenOnesFadeInWithSparkles) {
  AddTable("table", {3, 3});
  AddObject("chair", {6, 3}, MatchTable).broken = true;
  // The plain table of the game's own module.
  THolder<HGENS::CAnimationData> plain = DefineAt("yard_sale.table_1");
  AddSprite(*plain, "body", -15.0f, -25.0f, 30, 30);
  libRecords.push_back(Record("yard_sale.table_1", FullMask(-15, -25, 30, 30)));
  // The copy takes over the table's kind and its other fields; the name and the place are all that
  // is changed afterwards.
  CLevelObjectRecord& plainObject = stage.objects.emplace_back(stage.objects.front());
  plainObject.name = "yard_sale.table_1";
  plainObject.x = FeetAt({8, 6}).x;
  plainObject.y = FeetAt({8, 6}).y;
  CScriptedGameRandom source{0};
  Start();
  const CSellStuffHolder table = field->GetTables().at(0);
  const CSellStuffHolder chair = field->GetTables().at(1);
  const CSellStuffHolder plainTable = field->GetTables().at(2);

  // Before the first frame the table is hidden, while the chair is already visible but fully
  // transparent. Checking visibility alone would not tell the chair from the plain table.
  EXPECT_FALSE(table->GetAnimation()->IsVisible());
  EXPECT_TRUE(plainTable->GetAnimation()->IsVisible());
  EXPECT_TRUE(chair->GetAnimation()->IsVisible());
  EXPECT_EQ(chair->GetAnimation()->GetOpacity(), 0.0f);

  // The 0 ms waits end in the first action step, their follow-ups start in
  // the second.
  Frames(2);
  EXPECT_TRUE(table->GetAnimation()->IsVisible());
  EXPECT_EQ(table->GetAnimation()->GetScale(), Point(0.0f, 0.0f)) << "popping in";
  EXPECT_EQ(plainTable->GetAnimation()->GetScale(), Point(1.0f, 1.0f));
  EXPECT_EQ(Played(), (std::vector<std::string>{"01 AMBIENT", "27 sale start"}));

  Frames(18);  // the 2000 ms waits have ended
  // Twenty frames have run. As with the 0 ms waits, the end of a wait and the start of its
  // follow-up fall into different frames, so the fade and the sparkles begin together in the next
  // one.
  EXPECT_EQ(chair->GetAnimation()->GetOpacity(), 0.0f);
  EXPECT_TRUE(RepairEffects(*chair).empty());
  Frame();
  EXPECT_GT(chair->GetAnimation()->GetOpacity(), 0.0f);
  EXPECT_LT(chair->GetAnimation()->GetOpacity(), 1.0f);
  EXPECT_EQ(RepairEffects(*chair).size(), 1u);
  Frames(15);
  EXPECT_EQ(chair->GetAnimation()->GetOpacity(), 1.0f);
  EXPECT_EQ(table->GetAnimation()->GetScale(), Point(1.0f, 1.0f));
}

TEST_F(SellSetUp, OnTheLessonStageTheFirstOrderIsDealtFifthOrSixth) {
  for (int i = 0; i < 6; ++i) AddOrder("c" + std::to_string(i), {"table"}, MatchTable);
  AddTable("table", {3, 3});
  std::set<int> places;
  // The steady values steer the draw to its different outcomes, and INT_MAX checks that the
  // arithmetic on a draw holds at the top of the range. Places are counted from 0, so fifth and
  // sixth are 4 and 5, and both have to turn up.
  for (int value : {0, 1, 2, 3, 4, 5, 6, 7, 11, 12345, INT_MAX}) {
    SteadyRandom source(value);
    Start("Stage1_2");
    const std::vector<std::string> order = DealingOrder();
    const auto first = std::find(order.begin(), order.end(), Path("c0"));
    ASSERT_NE(first, order.end());
    places.insert(static_cast<int>(first - order.begin()));
    EndRun();
  }
  EXPECT_EQ(places, (std::set<int>{4, 5}));

  // With four orders left there is no fifth place to move the first one to, so it keeps the front
  // whatever is drawn.
  stage.textGroups.resize(4);
  for (int value : {0, 1, 3, 99}) {
    SteadyRandom source(value);
    Start("Stage1_2");
    EXPECT_EQ(DealingOrder().front(), Path("c0")) << value;
    EndRun();
  }
}

TEST_F(SellSetUp, OrdersWantingNothingOnTheFieldOrWithoutRecordOrTimeAreLeftOut) {
  AddTable("table", {3, 3});
  AddPasserBy("dog");
  AddOrder("ok", {"table"}, MatchTable);
  AddOrder("nowhere", {"table"}, MatchNowhere);
  AddOrder("wants_customer", {"ok"}, MatchCustomer);
  AddOrder("missing", {"ghost"}, MatchGood);
  AddOrder("dog_owner", {"dog"}, MatchPasserBy);
  AddOrder("zero", {"table"}, MatchTable, 0.0f);
  AddOrder("negative", {"table"}, MatchTable, -3.0f);
  // NaN compares false with everything, so a test for a time of zero or less would let it through;
  // it has to be left out and logged like the other two.
  AddOrder("nan", {"table"}, MatchTable, std::numeric_limits<float>::quiet_NaN());
  AddOrder("norecord", {"table"}, MatchTable);
  libRecords.erase(std::remove_if(libRecords.begin(), libRecords.end(),
                                  [&](const CLibRecord& r) { return r.name == Path("norecord"); }),
                   libRecords.end());
  CSeededRandom source(3);
  Start();

  // The dealing order depends on the random source, so the names are sorted before they are
  // compared.
  std::vector<std::string> dealt = DealingOrder();
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, (std::vector<std::string>{Path("dog_owner"), Path("ok")}));
  // What the dealt cards want sparkles when it is a table or a good.
  EXPECT_FALSE(field->GetTables().at(0)->GetSparkles().empty());
  EXPECT_TRUE(PasserBy("dog")->GetSparkles().empty());
  const std::string log = Log();
  for (const char* order : {"zero", "negative", "nan"}) {
    EXPECT_NE(
        log.find("Sell level \"Stage1_3\": order \"test." + std::string(order) + "\" has no time"),
        std::string::npos)
        << order;
  }
  EXPECT_NE(log.find("Sell level \"Stage1_3\": no library record for \"test.norecord\""),
            std::string::npos);
}

TEST_F(SellSetUp, ObjectsAndCharactersWithoutARecordAreNotPutOnTheField) {
  AddTable("table", {3, 3});
  AddTable("ghost_table", {6, 3});
  AddPasserBy("eve");
  // The false leaves the walker without a library record. "posed" is made the same way, but then
  // gets a record under the name of its idle pose, and that is enough to put it on the field.
  AddPasserBy("ghost_walker", Looks{1, 1, 2.0f, false});
  // A character's record may be that of its first idle pose.
  AddPasserBy("posed", Looks{1, 1, 2.0f, false});
  libRecords.push_back(Record(Path("posed_idle_1a"), FullMask(-10, -40, 20, 40)));
  libRecords.erase(
      std::remove_if(libRecords.begin(), libRecords.end(),
                     [&](const CLibRecord& r) { return r.name == Path("ghost_table"); }),
      libRecords.end());
  Start();

  EXPECT_EQ(field->GetTables().size(), 1u);
  ASSERT_EQ(field->GetPassersBy().size(), 2u);
  EXPECT_EQ(field->GetPassersBy()[0]->GetName(), Path("eve"));
  EXPECT_EQ(field->GetPassersBy()[1]->GetName(), Path("posed"));
  const std::string log = Log();
  for (const char* name : {"ghost_table", "ghost_walker"}) {
    EXPECT_NE(log.find("Sell level \"Stage1_3\": no library record for \"test." +
                       std::string(name) + "\""),
              std::string::npos)
        << name;
  }
  // The pose's record has to be tried before anything is logged, so a character found that way
  // leaves no message about its own name.
  EXPECT_EQ(log.find("no library record for \"test.posed\""), std::string::npos);
}

TEST_F(SellSetUp, ThePanelLeavesTheScreensLayoutInTheSceneWhenItIsReplacedOrGone) {
  Start();
  const auto inScene = [this] {
    for (const auto& animation : scene->GetAnimations()) {
      if (animation.Get() == layout.Get()) return true;
    }
    return false;
  };
  ASSERT_TRUE(inScene());
  // Start has already made a panel, so this call replaces one that holds the same layout. The old
  // panel's end must not take the layout out of the scene, and neither must the end of the field
  // below.
  field->CreatePanel(layout);
  EXPECT_TRUE(inScene());
  EXPECT_EQ(field->GetPanel()->GetItemPlace(), (CRect{650, 150, 750, 250}));
  field.Reset();
  EXPECT_TRUE(inScene());
}

// The one order wants nothing on the field, so no card is made. An empty set of cards must not
// pass for a level with all its orders served, and the loss comes exactly on the frame that ends
// the delay, not before.
TEST_F(SellSetUp, WithoutCardsTheLevelIsLostWhenTheStartDelayEnds) {
  AddTable("table", {3, 3});
  AddOrder("nobody", {"table"}, MatchNowhere);
  Start();
  ASSERT_TRUE(field->GetCards().empty());

  Frames(kDelayFrames - 1);
  EXPECT_FALSE(field->IsLost());
  Frame();
  EXPECT_TRUE(field->IsLost());
  EXPECT_FALSE(field->IsWon());
}

TEST_F(SellSetUp, SevenCustomersStartInTheYardTheRestOnTheRoad) {
  AddTable("table", {3, 3});
  // Ten customers split into 7 in the yard and 3 on the road; five all fit in the yard and leave
  // the road empty.
  for (int count : {10, 5}) {
    stage.textGroups.clear();
    for (int i = 0; i < count; ++i) AddOrder("c" + std::to_string(i), {"table"}, MatchTable);
    CSeededRandom source(5);
    Start();
    int yard = 0;
    int road = 0;
    for (const CPersHolder& pers : field->GetCustomers()) {
      yard += pers->GetStateId() == PersStateYard;
      road += pers->GetStateId() == PersStateRoad;
    }
    EXPECT_EQ(yard, std::min(count, 7)) << count;
    EXPECT_EQ(road, count - std::min(count, 7)) << count;
    EXPECT_EQ(CSellGameField::CountYardShoppers(field->GetCustomers()), std::min(count, 7));
    // Customers start on an entry cell; the road walkers on the road.
    for (const CPersHolder& pers : field->GetCustomers()) {
      const int32_t code = field->GetGrid()->GetCell(pers->GetCell());
      // A customer in the yard marks its cell as occupied, while the cell under a road walker
      // keeps the road's code 4.
      EXPECT_EQ(code, pers->GetStateId() == PersStateYard ? CPers::kCodeOccupied : 4);
    }
    EndRun();
  }
}

TEST_F(SellSetUp, TheDogOfStage2_2FollowsItsOwnerOrWalksOffWithoutOne) {
  AddTable("table", {3, 3});
  AddPasserBy("stray");
  // The dog and its owner by the names the stage's rule gives.
  for (bool withOwner : {true, false}) {
    SCOPED_TRACE(withOwner);
    stage.names = {"test.stray", "Characters_4.9_dog"};
    stage.textGroups.clear();
    // These names do not begin with "test.", so the poses and records are made under their full
    // names here, and the dog is looked up through the field by its full name as well.
    for (const char* name : {"Characters_4.9", "Characters_4.9_dog"}) {
      for (const char* suffix : {"", "_idle_1a", "_idle_1b", "_walking_a", "_walking_b"}) {
        THolder<HGENS::CAnimationData> pose = DefineAt(std::string(name) + suffix);
        AddSprite(*pose, "body", -10.0f, -40.0f, 20, 40);
      }
      libRecords.push_back(Record(name, FullMask(-10, -40, 20, 40)));
    }
    if (withOwner) {
      stage.textGroups.push_back(Order("Characters_4.9", 60.0f, {Path("table")}, MatchTable));
    }
    CSeededRandom source(8);
    Start("Stage2_2");
    const CPersHolder dog = field->FindPasserBy("Characters_4.9_dog");
    ASSERT_TRUE(dog);
    // The stray is a passer-by in both rounds and stays an ordinary road walker, so the rule
    // touches the named dog alone.
    EXPECT_EQ(PasserBy("stray")->GetStateId(), PersStateRoad);
    if (withOwner) {
      EXPECT_EQ(dog->GetStateId(), PersStateDog);
      // Compares the objects themselves: the dog's master must be the very customer on the field,
      // not another one of the same name.
      EXPECT_EQ(dog->GetMaster().Get(), field->FindCustomer("Characters_4.9").Get());
    } else {
      EXPECT_EQ(dog->GetStateId(), PersStateExit);
      EXPECT_EQ(field->GetGrid()->GetCell(dog->GetCell()), 4) << "put on the road";
    }
    EndRun();
  }
}

}  // namespace
}  // namespace selltest
