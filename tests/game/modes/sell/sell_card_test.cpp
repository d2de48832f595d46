// Order cards and their column: dealing into four slots, the countdown in
// seven phases with its bar, turning to the next item, completion and loss,
// gliding up, the hint's pick and orders without a usable time.
#include "game/modes/sell/sell_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/data/level_data.h"
#include "game/core/game_random.h"
#include "tests/game/modes/sell/sell_fixture.h"

namespace selltest {
namespace {

using Cards = std::vector<CSellCardHolder>;

constexpr float kDt = 100.0f;
// The bar's "all" runs 0 to 1000 ms; a part ends 1 ms before its end.
constexpr float kBarEnd = 999.0f;

// Keeps the order in which the column reports cards. The raw pointers serve for comparing; the
// test's own Cards vector holds the cards meanwhile.
class CardEvents {
 public:
  void OnAdded(CSellCardHolder card) { added.push_back(card.Get()); }
  void OnLost(CSellCardHolder card) { lost.push_back(card.Get()); }
  std::vector<CSellCard*> added;
  std::vector<CSellCard*> lost;
};

class CardTest : public SellTest {
 protected:
  // The column over the cards in a place of 200 x 400 pixels at (0, 0):
  // its slots are centred on x = 100, y = 50, 150, 250 and 350.
  CSellCardsListHolder MakeColumn(const Cards& cards) {
    // The delegates point into the fixture, which outlives the column a test holds. They are added
    // before AddCard, because dealing already raises the first added events.
    CSellCardsListHolder column(new CSellCardsList(cards));
    column->SetPlace(CRect{0, 0, 200, 400});
    column->GetCardAddedEvent().Add(CreateDelegate(&events, &CardEvents::OnAdded));
    column->GetCardLostEvent().Add(CreateDelegate(&events, &CardEvents::OnLost));
    return column;
  }
  void CardFrame(CSellCardsList& column) {
    // The column runs first, so it sees the animations as the last frame left them, and the sounds
    // it asks for are handled in the same frame.
    column.Update(kDt);
    scene->Update(kDt);
    UpdateSounds(kDt);
  }
  // Frames until the condition holds (at most `limit`); the frames run.
  template <class F>
  int FramesUntil(CSellCardsList& column, int limit, F done) {
    // The condition is tested after a frame has run, so the least result is 1. A result of -1
    // means the limit passed, which is why callers assert a value above 0.
    for (int frame = 1; frame <= limit; ++frame) {
      CardFrame(column);
      if (done()) return frame;
    }
    return -1;
  }
  static std::vector<CSellCard*> Slots(const CSellCardsList& column) {
    std::vector<CSellCard*> slots;
    for (int i = 0; i < column.GetShownCount(); ++i) slots.push_back(column.GetSlot(i).Get());
    return slots;
  }
  static std::u16string TextOf(const CSellCard& card, const char* object) {
    const char16_t* text = card.GetAnimation()->GetText(object);
    return text ? text : u"";
  }

  CardEvents events;
};

TEST_F(CardTest, FourOfSixAreShownAndWhenOneCompletesTheCardsBelowGlideUpAndTheFifthComesIn) {
  SetOrders({Order("c1", 100, {"a"}), Order("c2", 100, {"b"}), Order("c3", 100, {"c"}),
             Order("c4", 100, {"d"}), Order("c5", 100, {"e"}), Order("c6", 100, {"f"})});
  const Cards cards = MakeCards();
  const CSellCardsListHolder column = MakeColumn(cards);
  // One call fills the four slots. Only the sounds are updated after it, so the cards are checked
  // before the fly-in has moved on.
  column->AddCard();
  UpdateSounds(kDt);
  ASSERT_EQ(Slots(*column), (std::vector<CSellCard*>{cards[0].Get(), cards[1].Get(), cards[2].Get(),
                                                     cards[3].Get()}));
  EXPECT_EQ(events.added, Slots(*column));
  // Four requests in one frame: the sound service starts one of them.
  EXPECT_EQ(PlayedCount("24 New Card"), 1);
  EXPECT_EQ(column->GetNextIndex(), 4);
  for (int slot = 0; slot < 4; ++slot) {
    const Point point(100.0f, 50.0f + 100.0f * slot);
    EXPECT_EQ(cards[slot]->GetAnimation()->GetPosition(), point);
    EXPECT_EQ(cards[slot]->GetTarget(), point);
    EXPECT_TRUE(cards[slot]->GetAnimation()->IsVisible());
    EXPECT_EQ(PartOf(cards[slot]->GetAnimation(), CardParts()), "fly");
  }
  EXPECT_EQ(cards[4]->GetState(), CardQueued);
  EXPECT_FALSE(cards[4]->GetAnimation()->IsVisible());

  // Phase 1 begins when the fly-in is over. The order has one item, so NextItem completes it and
  // returns true.
  ASSERT_GT(FramesUntil(*column, 10, [&] { return cards[1]->GetPhase() == 1; }), 0);
  EXPECT_TRUE(cards[1]->NextItem());
  EXPECT_EQ(PartOf(cards[1]->GetAnimation(), CardParts()), "complete");
  // The completed card keeps slot 1 while its last part plays. Then the cards below close up, and
  // the fifth card starts at its own place without gliding.
  ASSERT_GT(FramesUntil(*column, 10, [&] { return column->GetSlot(1) == cards[2]; }), 0);
  EXPECT_FALSE(cards[1]->GetAnimation()->IsVisible());
  EXPECT_EQ(Slots(*column), (std::vector<CSellCard*>{cards[0].Get(), cards[2].Get(), cards[3].Get(),
                                                     cards[4].Get()}));
  EXPECT_EQ(cards[4]->GetAnimation()->GetPosition(), Point(100.0f, 350.0f));
  EXPECT_EQ(events.added.back(), cards[4].Get());
  EXPECT_EQ(PlayedCount("24 New Card"), 2);
  EXPECT_EQ(cards[2]->GetTarget(), Point(100.0f, 150.0f));
  EXPECT_EQ(cards[3]->GetTarget(), Point(100.0f, 250.0f));

  // 320 pixels a second: 32 in a frame of 100 ms, the last step cut short.
  CardFrame(*column);
  EXPECT_EQ(cards[2]->GetAnimation()->GetPosition(), Point(100.0f, 218.0f));
  EXPECT_EQ(cards[3]->GetAnimation()->GetPosition(), Point(100.0f, 318.0f));
  // From 250 the card goes to 218, 186 and 154, then 4 pixels to 150, so three more frames finish
  // the glide.
  for (int frame = 0; frame < 3; ++frame) CardFrame(*column);
  EXPECT_EQ(cards[2]->GetAnimation()->GetPosition(), Point(100.0f, 150.0f));
  EXPECT_EQ(cards[3]->GetAnimation()->GetPosition(), Point(100.0f, 250.0f));
}

// An order of 0.7 s has phases of 100 ms, so both cards run out together. Taking one out moves the
// cards below up a slot, and the second could be passed over; the lost list and the slots show
// that it leaves in the same frame.
TEST_F(CardTest, TwoCardsLostInOneFrameLeaveFromTheLowerSlotFirstAndBothAreReported) {
  SetOrders({Order("c1", 0.7f, {"a"}), Order("c2", 0.7f, {"b"}), Order("c3", 100, {"c"}),
             Order("c4", 100, {"d"}), Order("c5", 100, {"e"}), Order("c6", 100, {"f"})});
  const Cards cards = MakeCards();
  const CSellCardsListHolder column = MakeColumn(cards);
  column->AddCard();
  ASSERT_GT(FramesUntil(*column, 40, [&] { return !events.lost.empty(); }), 0);
  EXPECT_EQ(events.lost, (std::vector<CSellCard*>{cards[0].Get(), cards[1].Get()}));
  EXPECT_EQ(Slots(*column), (std::vector<CSellCard*>{cards[2].Get(), cards[3].Get(), cards[4].Get(),
                                                     cards[5].Get()}));
  for (int frame = 0; frame < 10; ++frame) CardFrame(*column);
  EXPECT_EQ(events.lost.size(), 2u);
  // Both asked for it in one frame: the sound service starts it once.
  EXPECT_EQ(PlayedCount("05 Card Lost"), 1);
}

TEST_F(CardTest, AFourteenSecondOrderRunsSevenPhasesOfTwoSecondsWithItsBarAndIsLost) {
  SetOrders({Order("c1", 14, {"a"})});
  const Cards cards = MakeCards();
  const CSellCard& card = *cards[0];
  const CSellCardsListHolder column = MakeColumn(cards);
  column->AddCard();
  const IAnimationPtr bar = Hosted(card, "progress");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->GetTime(), 0.0f);

  std::vector<int> starts;  // the frame each phase began in
  int phase = 0;
  // The fly-in comes before the 140 frames of countdown, hence the limit of 160.
  for (int frame = 1; frame <= 160 && card.GetState() == CardActive; ++frame) {
    CardFrame(*column);
    // The bar is compared in the frame a phase begins: phase 4 expects 3/7 of 999, about 428, and
    // phase 8, the loss, is held at 7/7.
    if (card.GetPhase() != phase) {
      phase = card.GetPhase();
      starts.push_back(frame);
      if (phase <= CSellCard::kPhases) {
        EXPECT_EQ(PartOf(card.GetAnimation(), CardParts()), std::to_string(phase));
      }
      // The bar shows the phases that are over, all seven once it is lost.
      EXPECT_NEAR(bar->GetTime(), static_cast<float>(std::min(phase - 1, 7)) / 7.0f * kBarEnd,
                  1e-3f)
          << "phase " << phase;
    }
  }
  // Seven phases and the loss make eight starts. Only the distances between them are checked,
  // since the first depends on the length of the fly-in.
  ASSERT_EQ(starts.size(), 8u);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 20);
  EXPECT_EQ(card.GetState(), CardLost);
  EXPECT_EQ(PartOf(card.GetAnimation(), CardParts()), "not_complete");
  CardFrame(*column);
  EXPECT_EQ(PlayedCount("05 Card Lost"), 1);
}

// NextItem returns true when the order is complete. False covers both a turn to the next item and
// a delivery that was ignored, so the state and the wanted index are checked to tell them apart.
TEST_F(CardTest, AnOrderOfThreeTurnsToEachNextItemAndIgnoresDeliveriesWhileTurning) {
  SetOrders({Order("c1", 100, {"cup", "vase", "lamp"})});
  const Cards cards = MakeCards();
  CSellCard& card = *cards[0];
  const IAnimationPtr count = Hosted(card, "_card");
  EXPECT_EQ(PartOf(count, CountParts()), "3");
  EXPECT_EQ(TextOf(card, "_text"), u"cup");
  EXPECT_FALSE(card.NextItem()) << "queued";

  const CSellCardsListHolder column = MakeColumn(cards);
  column->AddCard();
  ASSERT_GT(FramesUntil(*column, 10, [&] { return card.GetPhase() == 1; }), 0);
  EXPECT_FALSE(card.NextItem());
  EXPECT_EQ(card.GetState(), CardTurning);
  EXPECT_EQ(PartOf(card.GetAnimation(), CardParts()), "rotate");
  // The count shows the items still to deliver. The new item's text goes to _text, and _text2
  // takes the one before.
  EXPECT_EQ(PartOf(count, CountParts()), "2");
  EXPECT_EQ(TextOf(card, "_text"), u"vase");
  EXPECT_EQ(TextOf(card, "_text2"), u"cup");
  EXPECT_EQ(card.GetWantedItem().key, "vase");

  EXPECT_FALSE(card.NextItem());
  EXPECT_EQ(card.GetWantedIndex(), 1);
  const float timer = card.GetPhaseTimer();
  // More than one frame is asked for so that the halt is really tested: several frames have run,
  // and the timer has lost just one kDt.
  ASSERT_GT(FramesUntil(*column, 10, [&] { return card.GetState() == CardActive; }), 1);
  // The countdown halted while the card turned and goes on in the frame it
  // is active again.
  EXPECT_EQ(card.GetPhaseTimer(), timer - kDt);
  EXPECT_EQ(PartOf(card.GetAnimation(), CardParts()), "1");

  EXPECT_FALSE(card.NextItem());
  EXPECT_EQ(PartOf(count, CountParts()), "1");
  EXPECT_EQ(TextOf(card, "_text"), u"lamp");
  EXPECT_EQ(TextOf(card, "_text2"), u"vase");
  ASSERT_GT(FramesUntil(*column, 10, [&] { return card.GetState() == CardActive; }), 0);
  EXPECT_TRUE(card.NextItem());
  EXPECT_EQ(card.GetState(), CardComplete);
  EXPECT_EQ(card.GetWantedItem().key, "") << "nothing is wanted any more";
}

// The five cards are brought into five different states at once. No frame runs after the last
// change, because a further one could take finished cards out of their slots.
TEST_F(CardTest, TheHintPicksOnlyActiveCardsWithMoreThanTheMinimumLeft) {
  SetOrders({Order("active", 100, {"a"}), Order("turning", 100, {"b", "c"}),
             Order("complete", 100, {"d"}), Order("lost", 0.7f, {"e"}),
             Order("queued", 100, {"f"})});
  const Cards cards = MakeCards();
  const CSellCardsListHolder column = MakeColumn(cards);
  EXPECT_FALSE(column->PickHintCard(0.0f)) << "nothing dealt yet";
  column->AddCard();
  ASSERT_GT(FramesUntil(*column, 40, [&] { return cards[3]->GetState() == CardLost; }), 0);
  cards[1]->NextItem();
  cards[2]->NextItem();
  ASSERT_EQ(cards[1]->GetState(), CardTurning);
  ASSERT_EQ(cards[2]->GetState(), CardComplete);
  ASSERT_EQ(cards[4]->GetState(), CardQueued);
  // Whatever number the source gives, even 99, the single candidate is picked. Both scripted
  // numbers are equal, so it does not matter whether the first pick draws one.
  for (const int value : {0, 1, 2, 3, 4, 99}) {
    CScriptedGameRandom source{value, value};
    EXPECT_EQ(column->PickHintCard(0.0f), cards[0]) << value;
    EXPECT_EQ(column->PickHintCard(1300.0f), cards[0]) << value;
  }
  EXPECT_EQ(column->FirstActiveCard(), cards[0]);
  EXPECT_EQ(column->FindCardOfShopper("lost"), cards[3]);
  EXPECT_FALSE(column->FindCardOfShopper("queued"));
}

// The orders have 1000, 1300 and 1400 ms left. The comparison is strict: 1300 is not above a
// minimum of 1300, which leaves the third card. At minimum 0 there are three candidates, and the
// number n picks card n.
TEST_F(CardTest, AtMinimum1300ACardWith1300MsOrLessLeftIsSkipped) {
  SetOrders({Order("short", 1.0f, {"a"}), Order("edge", 1.3f, {"b"}), Order("long", 1.4f, {"c"})});
  const Cards cards = MakeCards();
  const CSellCardsListHolder column = MakeColumn(cards);
  column->AddCard();
  // During the fly-in the whole order time is left.
  EXPECT_EQ(cards[2]->GetRemainingTime(), 1400.0f);
  for (const int value : {0, 1, 2}) {
    CScriptedGameRandom source{value, value};
    EXPECT_EQ(column->PickHintCard(1300.0f), cards[2]) << value;
    EXPECT_EQ(column->PickHintCard(0.0f), cards[value]) << value;
  }
}

TEST_F(CardTest, FindsTheActiveCardWantingAPasserBy) {
  SetOrders({Order("owner", 100, {"dog"}, 3), Order("buyer", 100, {"dog"}, 2)});
  const Cards cards = MakeCards();
  const CSellCardsListHolder column = MakeColumn(cards);
  // Nothing is found before dealing, because a queued card does not count. Afterwards both orders
  // want the dog, and the card in slot 0 is returned.
  EXPECT_FALSE(column->FindCardWanting("dog"));
  column->AddCard();
  EXPECT_EQ(column->FindCardWanting("dog"), cards[0]);
  EXPECT_FALSE(column->FindCardWanting("cat"));
  EXPECT_TRUE(column->HasShowingCard()) << "the fly-in plays";
  ASSERT_GT(FramesUntil(*column, 10, [&] { return !column->HasShowingCard(); }), 0);
}

struct TimeCase {
  const char* name;
  float time;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to name the parameter in its
// messages, so it has to stay in the namespace of its struct.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class OrderTimeTest : public CardTest, public testing::WithParamInterface<TimeCase> {};

// None of these times gives a usable phase length: zero and negative ones would run out at once,
// comparisons with NaN are false, and infinity divided by itself is NaN. Fifty frames, 5 s, give
// such effects time to show.
TEST_P(OrderTimeTest, AnOrderWithoutAUsableTimeStaysInPhaseOneWithAFiniteBar) {
  SetOrders({Order("c1", GetParam().time, {"a"})});
  const Cards cards = MakeCards();
  const CSellCard& card = *cards[0];
  const CSellCardsListHolder column = MakeColumn(cards);
  column->AddCard();
  for (int frame = 0; frame < 50; ++frame) CardFrame(*column);
  EXPECT_EQ(card.GetState(), CardActive);
  EXPECT_EQ(card.GetPhase(), 1);
  const IAnimationPtr bar = Hosted(card, "progress");
  EXPECT_TRUE(std::isfinite(bar->GetTime()));
  // One seventh of the bar, about 142.7 ms, is where the first phase ends.
  EXPECT_NEAR(bar->GetTime(), kBarEnd / 7.0f, 1e-3f);
  EXPECT_EQ(card.GetRemainingTime(), 0.0f);
  EXPECT_FALSE(column->PickHintCard(1300.0f));
  // The time left is 0 and so not above 0, yet the card is picked: a minimum of 0 does not exclude
  // it, and such an order can still get a hint.
  EXPECT_EQ(column->PickHintCard(0.0f), cards[0]);
}

INSTANTIATE_TEST_SUITE_P(Times, OrderTimeTest,
                         testing::Values(TimeCase{"zero", 0.0f}, TimeCase{"negative", -1.0f},
                                         TimeCase{"nan", std::numeric_limits<float>::quiet_NaN()},
                                         TimeCase{"infinite",
                                                  std::numeric_limits<float>::infinity()}));

}  // namespace
}  // namespace selltest
