// The sort actions on the field: collecting a found object into the panel,
// the flight into the box, the repair and the sort hint.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/render/particle_object.h"
#include "game/core/game_random.h"
#include "game/modes/sort/collect_actions.h"
#include "game/modes/sort/repair_item_action.h"
#include "game/modes/sort/sort_game_field.h"
#include "game/modes/sort/sort_hint_action.h"
#include "tests/game/modes/sort/sort_field_fixture.h"
#include "tools/writers/particle_writer.h"

namespace {

using namespace sorttest;
using Point = TPoint<float>;
using playtest::ExpectNear;

// Bursts lie one layer above the slot signs at 3280 and one below a landed item at 3282, so the
// layer tells them from the trail sparks.
constexpr int kBurstLayer = 3281;
// The sparks of a flight to the panel lie here; a flight into the box leaves its trail on 5500
// instead.
constexpr int kTrailLayer = 1000;

// Writes its own particle files, so that a test can read from the scene which burst was played and
// decide how long a repair's particles live. The tests count in frames of 100 ms. A click takes
// one frame, in which the action starts with no time passed yet.
class SortActionsTest : public SortFieldTest {
 protected:
  void SetUp() override {
    SortFieldTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before the set-up goes on.
    if (HasFatalFailure()) return;
    // The bursts tell their colour by their start colour; the repair's
    // particles live `repairLife` seconds.
    tools::ParticleFile red;
    red.params.startR = 255.0f;
    // Twenty seconds of life keep an early burst in the scene until the colours are read after
    // later clicks.
    red.params.lifeMin = red.params.lifeMax = 20.0f;
    ASSERT_TRUE(tools::SaveParticleFile(data.file("Particle/item_blow_red.vzp"), red));
    tools::ParticleFile green;
    green.params.startG = 255.0f;
    green.params.lifeMin = green.params.lifeMax = 20.0f;
    ASSERT_TRUE(tools::SaveParticleFile(data.file("Particle/item_blow_green.vzp"), green));
    tools::ParticleFile repair;
    repair.params.emissionRate = 50.0f;
    repair.params.lifeMin = repair.params.lifeMax = repairLife;
    ASSERT_TRUE(tools::SaveParticleFile(data.file("Particle/obj_repair2.vzp"), repair));
  }

  // The colours of the bursts in the scene: 'r' or 'g', in order.
  std::string Bursts() const {
    std::string colours;
    for (const auto& drawable : scene->GetDrawables()) {
      const auto* effect = dynamic_cast<const HGENS::CVZParticle*>(drawable.Get());
      if (!effect || drawable->GetLayer() != kBurstLayer) continue;
      // Only the red file sets startR, so this one value is enough to tell the two apart.
      colours += effect->params.startR > 0.0f ? 'r' : 'g';
    }
    return colours;
  }
  // Finds the vase and, once it is in the panel, the glue that repairs it.
  void FindVaseThenGlue() {
    // The wait puts the vase into the panel before the glue is clicked. The second click is not
    // waited for, so the caller takes over while the glue is still on its way.
    ClickObjectAt(300, 200);
    UntilIdle();
    ClickObjectAt(500, 300);
  }
  CRepairItemAction* Repair() {
    // The cast gives null while the last action is of another kind, which lets a test step frames
    // until the repair has been added.
    return dynamic_cast<CRepairItemAction*>(field->GetLastAction().Get());
  }

  // SetUp writes this into the particle file, so a change made in a test body comes too late.
  float repairLife = 0.3f;
};

// The swelling takes 400 ms, so after 300 ms the scale is 1 + 0.5 * 3 / 4 = 1.375. The spark
// counts pin the change to the flight: none in the frame that reaches full size, then one more in
// each of the next two frames.
TEST_F(SortActionsTest, TheFirstTrailSparkComesWithTheEndOfTheSwelling) {
  PlaceSmallLevel();
  StartLevel();
  ClickObjectAt(300, 100);
  const CSortObjectHolder cup = OnField("cup");
  EXPECT_TRUE(cup->IsBeingCollected());
  EXPECT_EQ(cup->GetAnimation()->GetLayer(), 3300) << "above the slots while it swells";
  Frames(3);
  ExpectNear(cup->GetAnimation()->GetScale(), Point(1.375f, 1.375f));  // on its way to 1.5
  Frame();                                                             // 400 ms
  ExpectNear(cup->GetAnimation()->GetScale(), Point(1.5f, 1.5f));
  EXPECT_EQ(EffectsAt(kTrailLayer), 0u);
  Frame();  // a flight ends in the update after its last step
  EXPECT_EQ(EffectsAt(kTrailLayer), 1u);
  EXPECT_EQ(cup->GetAnimation()->GetLayer(), 3500);
  Frame();
  EXPECT_EQ(EffectsAt(kTrailLayer), 2u);
}

// A repair lifts the vase from 5 to 20, so it bursts red, while the cup and the plate burst green.
// Each item lands before the next is clicked, which makes the letters follow the order of the
// clicks.
TEST_F(SortActionsTest, ItemsBurstRedWhenARepairRaisesThemAndGreenOtherwiseHelpersNot) {
  PlaceSmallLevel();
  Place("plate", kItem, 700, 100);
  Masked("plate", 10.0f, 10.0f);  // a repair would not raise it
  StartLevel();
  ClickObjectAt(300, 200);
  UntilIdle();
  EXPECT_EQ(Bursts(), "r");
  ClickObjectAt(300, 100);
  UntilIdle();
  ClickObjectAt(700, 100);
  UntilIdle();
  EXPECT_EQ(Bursts(), "rgg");
  const CSortObjectHolder cup = Found("cup");
  // On landing the cup drops from its flight layer, 3500, to one just above the bursts.
  EXPECT_EQ(cup->GetAnimation()->GetLayer(), 3282);
  EXPECT_TRUE(cup->GetAnimation()->IsVisible());
  EXPECT_TRUE(cup->IsEnabled());
  EXPECT_FALSE(cup->IsBeingCollected());

  // The glue repairs the vase at once and ends hidden.
  const CSortObjectHolder glue = OnField("glue");
  // The glue's holder has to be taken before this click, because the field no longer finds the
  // glue once it is used.
  ClickObjectAt(500, 300);
  UntilIdle(200);
  ASSERT_TRUE(Found("vase")->IsRepaired());
  EXPECT_EQ(Bursts(), "rgg") << "no burst for the helper";
  EXPECT_FALSE(glue->GetAnimation()->IsVisible());
  EXPECT_FALSE(glue->IsEnabled());
  EXPECT_FALSE(OnField("glue"));
}

// The vase costs 5 and is worth 20 repaired; marked as repaired before it is found, it pays 20 at
// once. The clock would be worth 30 after a repair but is found without one and pays its price of
// 10, which makes 30 together.
TEST_F(SortActionsTest, ARepairedObjectPaysItsValueAfterRepairAnyOtherItsPrice) {
  PlaceSmallLevel();
  StartLevel();
  OnField("vase")->SetRepaired(true);
  ClickObjectAt(300, 200);
  UntilIdle();
  EXPECT_FLOAT_EQ(field->GetMoney(), 20.0f);
  ClickObjectAt(350, 200);
  UntilIdle();
  EXPECT_FLOAT_EQ(field->GetMoney(), 30.0f);
}

// 900 ms into the 1000 ms flight x has gone nine tenths of the way. A
// flight ends in the update after its last step: the cup's swelling in
// frame 6, its flight (100 ms into it then) in frame 16.
TEST_F(SortActionsTest, TwoQuickItemsFlyToTheSlotsOfTheirOwnFoundOrder) {
  PlaceSmallLevel();
  StartLevel();
  ClickObjectAt(300, 100);
  ClickObjectAt(350, 100);  // the cup still swells
  Frames(12);               // frame 14: the cup's flight at 900 ms
  // Nine tenths of the way from 300 to 35 is x 61.5. The jug was clicked one frame later, so it
  // reaches its own nine tenths, 350 - 243 = 107, in the next frame.
  EXPECT_NEAR(OnField("cup")->GetAnimation()->GetPosition().x, 300.0f + 0.9f * (35.0f - 300.0f),
              1.0f);
  Frame();
  EXPECT_NEAR(OnField("jug")->GetAnimation()->GetPosition().x, 350.0f + 0.9f * (80.0f - 350.0f),
              1.0f);
  Frames(2);
  // The newest item leads the list, so the jug comes first here although it lies in the second
  // slot, at x 80.
  EXPECT_EQ(Names(field->GetFoundItems()), (std::vector<std::string>{"jug", "cup"}));
  ExpectNear(Found("jug")->GetAnimation()->GetPosition(), Point(80, 215));
}

// One required item means one slot. The second click is accepted while the first item is still on
// its way, and its found order of 2 leads to a place that has no sign to pulse.
TEST_F(SortActionsTest, AnItemWhoseFoundOrderPassesTheLastSlotGetsNoPulse) {
  PlaceSmallLevel();
  Level().requiredCount = 1;
  StartLevel();
  ClickObjectAt(300, 100);
  ClickObjectAt(350, 100);  // still nothing in the panel: accepted as the second
  ASSERT_EQ(OnField("jug")->GetFoundOrder(), 2);
  while (field->GetFoundItems().empty()) Frame();
  EXPECT_EQ(field->GetRunningCount(), 2u) << "the jug's flight and the cup's slot pulse";
  // The jug was clicked a frame after the cup, so it also lands a frame after it.
  Frame();
  ASSERT_EQ(field->GetFoundItems().size(), 2u);
  EXPECT_EQ(field->GetRunningCount(), 1u) << "the cup's pulse alone";
}

// A start height and the side to which the flight must bend. The two heights used, 385 and 387,
// lie closely around the point where the side changes.
struct ArcCase {
  float startY;
  bool down;  // the arc bends below the straight line
};

// GoogleTest picks this up by argument-dependent lookup and prints the start height for a case
// instead of the raw bytes of the struct.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << "from y " << c.startY; }

class SortActionsArc : public SortActionsTest, public ::testing::WithParamInterface<ArcCase> {};

// To the first slot (35, 215): from y 385 the midpoint lies at y 300, half
// the screen, from y 387 at 301.
TEST_P(SortActionsArc, TheArcBendsTowardTheMiddleOfTheScreen) {
  Place("plate", kItem, 400, GetParam().startY);
  StartLevel();
  ClickObjectAt(400, static_cast<int>(GetParam().startY));
  Frames(5);  // the swelling ends, the flight has 100 ms
  Frames(4);  // 500 ms: about the via point
  const float y = OnField("plate")->GetAnimation()->GetPosition().y;
  // The middle of the straight line is 300 for a start at 385 and 301 for 387. A bend of more than
  // 90 therefore asks for y over 390 or under 211, which a straight flight cannot give.
  const float line = (GetParam().startY + 215.0f) / 2.0f;
  if (GetParam().down) {
    EXPECT_GT(y, line + 90.0f);
  } else {
    EXPECT_LT(y, line - 90.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Arcs, SortActionsArc,
                         ::testing::Values(ArcCase{385.0f, true}, ArcCase{387.0f, false}));

// Start and slot share x 35, so there is no sideways distance to span an arc over. The finite
// check is fatal and comes first, since a division by that zero distance would make the later
// comparisons pointless.
TEST_F(SortActionsTest, AnObjectStraightAboveItsSlotFliesStraightAndLandsThere) {
  Place("plate", kItem, 35, 500);
  StartLevel();
  const CSortObjectHolder plate = OnField("plate");
  // The action is added by hand instead of by a click, so the found order that picks the slot has
  // to be set here. Order 1 leads to (35, 215).
  plate->SetFoundOrder(1);
  field->AddAction(CCollectItemAction::Create(plate, field.Get()));
  for (int i = 0; i < 13; ++i) {  // the flight's first 900 ms
    Frame();
    const Point at = plate->GetAnimation()->GetPosition();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << i;
    EXPECT_FLOAT_EQ(at.x, 35.0f);
  }
  // A tenth of the 500 - 215 = 285 is left, so y is about 243.5. One more frame completes the
  // flight and another ends it.
  EXPECT_NEAR(plate->GetAnimation()->GetPosition().y, 215.0f + 0.1f * 285.0f, 1.0f);
  Frames(2);
  ASSERT_TRUE(Found("plate"));
  ExpectNear(plate->GetAnimation()->GetPosition(), Point(35, 215));
}

// The delay is in milliseconds. With 300 the wait fills frames 1 to 3 and the item flies from
// frame 4; with 0 it flies from the first frame.
struct BoxFlightCase {
  int delay;
  long firstFlyingFrame;
};

void PrintTo(const BoxFlightCase& c, std::ostream* os) { *os << "delay " << c.delay; }

class SortBoxFlight : public SortActionsTest,
                      public ::testing::WithParamInterface<BoxFlightCase> {};

// From x = 400 the three points of the arc share their x: a straight line.
TEST_P(SortBoxFlight, AnItemFliesIntoTheBoxAfterItsDelay) {
  Place("plate", kItem, 400, 100);
  StartLevel();
  // The draws are scripted before the flight is made: first its delay, then its length of 1000 ms.
  CScriptedGameRandom random({GetParam().delay, 1000});
  const CSortObjectHolder plate = OnField("plate");
  const THolder<CFlyToBoxItemAction> flight = CFlyToBoxItemAction::Create(plate, field.Get());
  field->StartAction(flight);
  long flyingFrom = 0;
  // The frame limit keeps a flight that does not finish from hanging the test.
  while (!flight->IsFinished() && frame < 40) {
    Frame();
    // Zero can stand for not yet flying because the first frame stepped is already number 1.
    if (!flyingFrom && flight->IsFlying()) flyingFrom = frame;
    EXPECT_FLOAT_EQ(plate->GetAnimation()->GetPosition().x, 400.0f);
  }
  EXPECT_EQ(flyingFrom, GetParam().firstFlyingFrame);
  // This gives 1 + 11 = 12 and 4 + 11 = 15 for the two cases, well under the loop's limit of 40.
  EXPECT_EQ(frame, flyingFrom + 11) << "1000 ms, ended in the update after";
  ExpectNear(plate->GetAnimation()->GetPosition(), Point(400, 350));
  EXPECT_FALSE(plate->GetAnimation()->IsVisible());
  EXPECT_EQ(plate->GetAnimation()->GetLayer(), 5500);
  EXPECT_GT(EffectsAt(5500), 0u) << "its trail";
}

INSTANTIATE_TEST_SUITE_P(Delays, SortBoxFlight,
                         ::testing::Values(BoxFlightCase{0, 1}, BoxFlightCase{300, 4}));

// The vase is found for 20 and would be worth 10 after the repair. The difference of -10 is not
// charged and the money stays at 20, yet the repair itself still runs, with its sound.
TEST_F(SortActionsTest, ARepairBelowThePriceAddsNothingAndTakesNothing) {
  PlaceSmallLevel();
  Masked("vase", 20.0f, 10.0f, "glue");
  StartLevel();
  FindVaseThenGlue();
  UntilIdle(200);
  EXPECT_TRUE(Found("vase")->IsRepaired());
  EXPECT_FLOAT_EQ(field->GetMoney(), 20.0f);
  EXPECT_EQ(CountSound("20 Item upgrade"), 1u);
}

// The uneven scale of 0.8 by 0.6 shows which factor survives: the width's, used for both
// directions at the end. The trip to the middle of the screen changes place, scale and layer, so
// these are checked there and again after the return.
TEST_F(SortActionsTest, TheRepairedItemComesBackWithItsPlaceItsWidthFactorAndThenItsLayer) {
  PlaceSmallLevel();
  StartLevel();
  ClickObjectAt(300, 200);
  UntilIdle();
  Found("vase")->GetAnimation()->SetScale(0.8f, 0.6f);
  ClickObjectAt(500, 300);
  // The click on the glue is enough to stop play and bring up the black hole; the repair action
  // itself is only added some frames later.
  EXPECT_FALSE(field->IsPlaying());
  EXPECT_TRUE(field->GetBlackHole()->IsVisible());
  while (!Repair() && frame < 100) Frame();
  ASSERT_TRUE(Repair());
  Frames(7);  // 600 ms: both at the middle of the screen, and arrived
  const CSortObjectHolder vase = Found("vase");
  ExpectNear(vase->GetAnimation()->GetPosition(), Point(400, 300));
  ExpectNear(vase->GetAnimation()->GetScale(), Point(1, 1));
  EXPECT_EQ(vase->GetAnimation()->GetLayer(), 3500);
  EXPECT_TRUE(vase->IsRepaired());
  EXPECT_STREQ(vase->GetAnimation()->GetName(), "vase_repaired");
  EXPECT_FLOAT_EQ(field->GetMoney(), 20.0f) << "5, then 15 for the repair";
  UntilIdle(200);
  ExpectNear(vase->GetAnimation()->GetPosition(), Point(35, 215));
  ExpectNear(vase->GetAnimation()->GetScale(), Point(0.8f, 0.8f));
  EXPECT_EQ(vase->GetAnimation()->GetLayer(), 3282);
  EXPECT_TRUE(field->IsPlaying());
  EXPECT_EQ(controltest::PartOf(field->GetBlackHole()), "_hide");
  // The repair used up the glue. A helper that finds nothing to repair stays in this list instead.
  EXPECT_TRUE(field->GetFoundHelpers().empty());
  EXPECT_TRUE(panel->GetItemList()->GetGreenSigns()[0]->IsVisible()) << "its sign turned green";
}

// Two seconds of life stretch the wait over many frames. The constructor is the place for it, as
// it runs before SetUp.
class SortLongRepairTest : public SortActionsTest {
 protected:
  SortLongRepairTest() { repairLife = 2.0f; }
};

TEST_F(SortLongRepairTest, TheItemWaitsWhileTheRepairsParticlesLive) {
  PlaceSmallLevel();
  StartLevel();
  FindVaseThenGlue();
  while (!Repair() && frame < 100) Frame();
  ASSERT_TRUE(Repair());
  // The holder keeps the action alive past its end, so that IsFinished can still be asked.
  const THolder<CRepairItemAction> repair(Repair());
  while (!repair->IsWaiting() && frame < 200) Frame();
  ASSERT_TRUE(repair->GetRepairEffect());
  const long waitFrom = frame;
  while (repair->GetRepairEffect()->IsAlive() && frame < 300) {
    EXPECT_TRUE(repair->IsWaiting());
    Frame();
  }
  // Three seconds make about 30 frames; the bound of 25 leaves room for emission that has passed
  // before the wait is noticed.
  EXPECT_GE(frame - waitFrom, 25) << "a second of emission, two of life";
  Frame();
  EXPECT_FALSE(repair->IsWaiting()) << "the flight home starts once they are gone";
  Frames(7);
  EXPECT_TRUE(repair->IsFinished());
}

// Both repairs are added together, and the second must not move the clock until the first has
// ended. They are made directly, without clicks on the helpers, so no helper's flight comes in
// between.
TEST_F(SortActionsTest, TwoRepairsRunOneAfterTheOther) {
  PlaceSmallLevel();
  StartLevel();
  ClickObjectAt(300, 200);
  ClickObjectAt(350, 200);
  UntilIdle();
  Frames(2);  // the clock arrives a frame after the vase
  const CSortObjectHolder vase = Found("vase");
  const CSortObjectHolder clock = Found("clock");
  field->AddAction(CRepairItemAction::Create(vase, OnField("glue"), field.Get()));
  field->AddAction(CRepairItemAction::Create(clock, OnField("key"), field.Get()));
  const Point clockSlot = clock->GetAnimation()->GetPosition();
  // Both conditions are needed: the vase lies at (35, 215) before its repair starts too, and it
  // already counts as repaired while it is still at the middle of the screen.
  while (!vase->IsRepaired() || vase->GetAnimation()->GetPosition() != Point(35, 215)) {
    ASSERT_LT(frame, 200);
    EXPECT_EQ(clock->GetAnimation()->GetPosition(), clockSlot) << frame;
    Frame();
  }
  Frame();  // the vase's repair ends, the clock's starts
  EXPECT_EQ(clock->GetAnimation()->GetPosition(), clockSlot);
  Frame();
  EXPECT_NE(clock->GetAnimation()->GetPosition(), clockSlot);
  UntilIdle(200);
  EXPECT_TRUE(clock->IsRepaired());
  // The finds pay 5 + 10, the vase's repair adds 15 and the clock's adds 20, from 10 to 30.
  EXPECT_FLOAT_EQ(field->GetMoney(), 50.0f);
}

// A second glue is accepted for the repaired vase: nothing is left to
// repair, so its pause ends when it reaches the panel.
TEST_F(SortActionsTest, AHelperWithNothingLeftToRepairEndsItsPauseInThePanel) {
  PlaceSmallLevel();
  Place("glue", kHelper, 500, 450);
  StartLevel();
  FindVaseThenGlue();
  UntilIdle(200);
  ASSERT_TRUE(Found("vase")->IsRepaired());
  ClickObjectAt(500, 450);
  EXPECT_EQ(SoundsIn(frame), (std::vector<std::string>{"17 Helper Found"}));
  EXPECT_FALSE(field->IsPlaying());
  UntilIdle();
  // The second glue had no use, so it is kept among the found helpers.
  EXPECT_EQ(field->GetFoundHelpers().size(), 1u);
  EXPECT_TRUE(field->IsPlaying());
  EXPECT_EQ(controltest::PartOf(field->GetBlackHole()), "_hide");
  // The level time counts down, so a lower value after the click's single frame shows that play
  // has resumed.
  const float before = field->GetLevelTime();
  ClickObjectAt(300, 100);
  EXPECT_LT(field->GetLevelTime(), before) << "the clock runs";
  EXPECT_TRUE(OnField("cup")->IsBeingCollected()) << "clicks are taken";
}

// Clicks on the jug are tried right after the hint's first frame, again while it grows and once
// more when the hint is over. The first two must count neither as a find nor as a mistake, and
// only the last one collects the jug.
TEST_F(SortActionsTest, AHintedObjectCannotBeClickedUntilItHasShrunkBack) {
  PlaceSmallLevel();
  StartLevel();
  GetCurrentPlayer().GetNumVar(PNV_HINTS) = 1.0f;
  CScriptedGameRandom random({1});  // the second item: the jug
  PressHint();
  EXPECT_EQ(field->GetHintsUsed(), 1);
  EXPECT_FLOAT_EQ(GetCurrentPlayer().GetNumVar(PNV_HINTS), 0.0f);
  const auto* hint = dynamic_cast<CSortPlayHintAction*>(field->GetLastAction().Get());
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->GetObject(), OnField("jug"));
  ExpectNear(hint->GetCoin()->GetPosition(), Point(80, 115));
  Frame();
  EXPECT_EQ(SoundsIn(frame), (std::vector<std::string>{"18 Hint"}));
  ClickObjectAt(350, 100);
  EXPECT_TRUE(SoundsIn(frame).empty()) << "neither a find nor a wrong click";
  EXPECT_EQ(wrongClicks, 0);
  Frames(5);
  ClickObjectAt(350, 100);
  EXPECT_TRUE(SoundsIn(frame).empty()) << "still ignored while it grows";
  UntilIdle();
  EXPECT_FALSE(OnField("jug")->IsBeingCollected());
  // The only hint is spent, so this press must leave the count alone and must not block the click
  // that follows.
  PressHint();
  EXPECT_EQ(field->GetHintsUsed(), 1) << "no hint left";
  ClickObjectAt(350, 100);
  EXPECT_EQ(SoundsIn(frame), (std::vector<std::string>{"19 Item Found"}));
}

TEST_F(SortActionsTest, WithNoItemLeftAHintFindsAHelper) {
  PlaceSmallLevel();
  StartLevel();
  GetCurrentPlayer().GetNumVar(PNV_BONUS_HINTS) = 1.0f;
  // The cheat is only pending until a frame carries it out, so one has to pass before the hint is
  // pressed.
  PendCheat(1);
  Frame();
  // With no items left the draw picks among the helpers, counted from zero, so 1 means the second
  // one, the key.
  CScriptedGameRandom random({1});
  PressHint();
  const auto* hint = dynamic_cast<CSortPlayHintAction*>(field->GetLastAction().Get());
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->GetObject(), OnField("key"));
  // This hint was paid for from the bonus count, which is the only one the test filled.
  EXPECT_FLOAT_EQ(GetCurrentPlayer().GetNumVar(PNV_BONUS_HINTS), 0.0f);
}

}  // namespace
