// The sell tutorial steps: when each is due and where its arrow points,
// how the field shows the due ones, and the drag-and-drop lesson of the
// first sell level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/flow/hints.h"
#include "game/modes/sell/pers_states.h"
#include "tests/game/modes/sell/sell_field_fixture.h"

namespace selltest {
namespace {

// Two kinds of test share this setup of two goods and two one-item orders. Some make a tutorial
// helper themselves and ask it directly through IsReady and Show, which works with tutorials
// switched off; others set PNV_TUTORIALS to 1 and let the field find the due steps in its own
// frames and open a screen for them. Most waits are counted in frames from Start, with
// kDelayFrames as the length of the start delay. What the player has seen is kept in
// shownTutorials and decides which lessons can still appear.
class SellTutorials : public SellFieldTest {
 protected:
  void SetUp() override {
    SellFieldTest::SetUp();
    AddGood("vase", {3, 3}, 20.0f);
    AddGood("lamp", {6, 3}, 30.0f);
    AddOrder("anna", {"vase"}, MatchGood, 120.0f);
    AddOrder("ben", {"lamp"}, MatchGood, 120.0f);
  }
  // The message Show put at the back of the queue, as "key arrow x,y".
  static std::string Shown(CTutorialHelper& helper) {
    // Emptied first, so that whatever is at the back afterwards came from this Show. Messages
    // queued earlier are lost. The points are cut to whole pixels, so 700.9 would read as 700, and
    // a message without an arrow shows "-" in its place.
    g_TutorialQueue.clear();
    helper.Show();
    if (g_TutorialQueue.empty()) return "(nothing)";
    const CTutorialMessage& message = g_TutorialQueue.back();
    std::string text = message.key + " " + (message.arrow.empty() ? "-" : message.arrow);
    for (const TPoint<float>& point : message.points) {
      text += " " + std::to_string(static_cast<int>(point.x)) + "," +
              std::to_string(static_cast<int>(point.y));
    }
    return text;
  }
  // Adds to the player's list without clearing it, so a caller that runs more than once has to
  // clear it first. Given sell_dnd, it marks the other six keys.
  void SeenAllBut(const std::vector<std::string>& keys) {
    for (const char* key : {"sell_welcome", "sell_cards", "sell_time", "sell_hint", "sell_two_step",
                            "sell_shopper_exit", "sell_dnd"}) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        player.shownTutorials.push_back(key);
      }
    }
  }
  static bool InScene(const IAnimationPtr& animation, const HGENS::CScene& scene) {
    // Compares the objects themselves, so another animation made from the same picture does not
    // count as this one.
    for (const auto& entry : scene.GetAnimations()) {
      if (entry.Get() == animation.Get()) return true;
    }
    return false;
  }
};

TEST_F(SellTutorials, TheWelcomeIsDueAtOnceTheCardsOnceTheyHaveLanded) {
  CSeededRandom source(40);
  Start();
  CSellWelcomeTutorialHelper welcome(field.Get());
  CSellCardsTutorialHelper cards(field.Get());
  EXPECT_TRUE(welcome.IsReady());
  EXPECT_FALSE(cards.IsReady()) << "no column yet";
  EXPECT_EQ(Shown(welcome), "sell_welcome -");

  PastStartDelay();
  EXPECT_FALSE(cards.IsReady()) << "the cards are flying in";
  // The cards need five frames after the start delay: four leave them unready and the fifth
  // completes the landing. Other tests here skip the same five frames.
  Frames(4);
  EXPECT_FALSE(cards.IsReady()) << "their first phase begins";
  Frame();
  EXPECT_TRUE(cards.IsReady());
  // The middle of the column's place.
  EXPECT_EQ(Shown(cards), "sell_cards Tutorial.arrow 700,200");
}

TEST_F(SellTutorials, TimeAndHintWaitForTheirTimeOrALostShopperButNeverForTheStartDelay) {
  struct Case {
    const char* key;
    int playingFrames;  // without a delivery before it is due
    std::string shown;
  };
  for (const Case& c : {Case{"sell_time", 600, "sell_time -"},
                        Case{"sell_hint", 150, "sell_hint Tutorial.arrow 700,550"}}) {
    SCOPED_TRACE(c.key);
    CSeededRandom source(41);
    Start();
    std::unique_ptr<CTutorialHelper> helper;
    if (std::string(c.key) == "sell_time") {
      helper = std::make_unique<CSellTimeTutorialHelper>(field.Get());
    } else {
      helper = std::make_unique<CSellHintTutorialHelper>(field.Get());
    }
    // A shopper lost in the start delay does not make it due.
    Frames(10);
    field->OnCardLost(field->GetCards().front());
    EXPECT_FALSE(helper->IsReady());
    // With the 10 frames above this makes kDelayFrames - 1, the last frame in which the delay
    // still holds the step back. One more frame and the earlier loss counts.
    Frames(kDelayFrames - 11);
    EXPECT_FALSE(helper->IsReady());
    Frame();
    EXPECT_TRUE(helper->IsReady());
    EXPECT_EQ(Shown(*helper), c.shown);
    EndRun();

    // Without a lost shopper: once the time has passed without a delivery.
    Start();
    // The old helper was made for the field of the run that has ended, so the new run needs one
    // made for its own field.
    helper.reset();
    if (std::string(c.key) == "sell_time") {
      helper = std::make_unique<CSellTimeTutorialHelper>(field.Get());
    } else {
      helper = std::make_unique<CSellHintTutorialHelper>(field.Get());
    }
    // One frame short of the full wait: for sell_time the delay and 599 frames of play have
    // passed, and the next frame completes the 600.
    Frames(kDelayFrames - 1 + c.playingFrames);
    EXPECT_FALSE(helper->IsReady());
    Frame();
    EXPECT_TRUE(helper->IsReady());
    helper.reset();
    EndRun();
  }
}

TEST_F(SellTutorials, TheTwoStepLessonWaitsForItsCardToLandAndPointsAtIt) {
  AddOrder("dora", {"vase", "lamp"});
  CSeededRandom source(42);
  Start();
  CSellTwoStepTutorialHelper* helper = nullptr;
  // The field makes this helper itself when an order wants two items, so it is looked up by its
  // key. The cast relies on that key belonging to this one type.
  for (const CTutorialHelperHolder& each : field->GetTutorialHelpers()) {
    if (each->GetKey() == "sell_two_step")
      helper = static_cast<CSellTwoStepTutorialHelper*>(each.Get());
  }
  ASSERT_TRUE(helper) << "made for the order of two items";
  EXPECT_EQ(helper->GetCard()->GetOrder().name, Path("dora"));
  EXPECT_FALSE(helper->IsReady()) << "queued";

  PastStartDelay();
  EXPECT_FALSE(helper->IsReady()) << "flying in";
  Frames(5);
  ASSERT_TRUE(helper->IsReady());
  // Read only after the landing, as the card moves until then. The middle is in whole pixels, as
  // Shown prints it: edges at 641 and 700 give 670.
  const CRect rect = helper->GetCard()->GetAnimation()->GetBoundingRect();
  EXPECT_EQ(Shown(*helper), "sell_two_step Tutorial.arrow " +
                                std::to_string((rect.left + rect.right) / 2) + "," +
                                std::to_string((rect.top + rect.bottom) / 2));
}

TEST_F(SellTutorials, TheShopperExitLessonIsDueWhileItsShopperWalksOffAndForgetsItOnceGone) {
  CSeededRandom source(43);
  Start();
  const CPersHolder anna = Customer("anna");
  CShopperExitTutorialHelper helper(field.Get(), anna);
  anna->SetState(CPers::CStateHolder(new CPersExitState()));
  EXPECT_FALSE(helper.IsReady()) << "in the start delay";
  PastStartDelay();
  // She may have changed to another state during the delay. The exit is set again only if needed,
  // so that one already under way is not restarted.
  if (anna->GetStateId() != PersStateExit) {
    anna->SetState(CPers::CStateHolder(new CPersExitState()));
  }
  EXPECT_TRUE(helper.IsReady());
  int frames = 0;
  while (field->FindCustomer(Path("anna")) && frames++ < 300) Frame();
  // The loop also ends after 300 frames, so this tells a finished exit from a timeout. The holder
  // in anna keeps the character alive to be asked after the field has let go of her.
  ASSERT_TRUE(anna->IsGone());
  EXPECT_FALSE(helper.IsReady());
  EXPECT_FALSE(helper.GetShopper()) << "forgotten";
}

TEST_F(SellTutorials, TheDragAndDropLessonNeedsItsCardCustomerAndItem) {
  CSeededRandom source(44);
  Start();
  const CSellCardHolder card = field->GetCards().front();
  const CPersHolder customer = field->FindCustomer(card->GetOrder().name);
  const CSellStuffHolder item = field->GetItems().front();
  struct Case {
    bool card, customer, item, ready;
  };
  // Each of the last three cases leaves out one part by passing an empty holder, and any one
  // missing part is enough to keep the lesson from being ready.
  for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false},
                        Case{true, false, true, false}, Case{true, true, false, false}}) {
    CDndTutorial lesson(field.Get(), c.card ? card : CSellCardHolder(),
                        c.customer ? customer : CPersHolder(), c.item ? item : CSellStuffHolder());
    EXPECT_EQ(lesson.IsReady(), c.ready);
  }
}

TEST_F(SellTutorials, StepsDueInOneFrameShareOneScreenAndStartAGap) {
  CSeededRandom source(45);
  Start();
  PastStartDelay();
  Frames(5);  // the cards have landed
  // Switched on only now that the cards have landed. Earlier, the welcome would have been due
  // alone and would have opened a screen of its own.
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
  Frame();

  ASSERT_EQ(Openings().size(), 1u);
  EXPECT_EQ(Openings()[0].layout, "Tutorial.tutorial_sell");
  EXPECT_EQ(Openings()[0].scene, scene.Get());
  EXPECT_EQ(Openings()[0].queued, (std::vector<std::string>{"sell_welcome", "sell_cards"}));
  EXPECT_FALSE(field->IsActive());
  EXPECT_EQ(field->GetTutorialGap(), 5000.0f);
  Frames(3);
  EXPECT_EQ(field->GetTutorialGap(), 5000.0f) << "the field stands while the screen is on top";
  CloseTutorial();

  // A lost shopper makes the time and hint steps due; they wait for the gap.
  field->OnCardLost(field->GetCards().back());
  Frame();
  EXPECT_TRUE(field->IsActive());
  // Together with the frame before, 50 frames pass after the closing without a new screen, and the
  // 51st opens it.
  Frames(49);
  EXPECT_EQ(Openings().size(), 1u);
  Frame();
  ASSERT_EQ(Openings().size(), 2u);
  EXPECT_EQ(Openings()[1].queued, (std::vector<std::string>{"sell_time", "sell_hint"}));
  // All four steps have been shown and no order wants two items, so no helper is left.
  EXPECT_TRUE(field->GetTutorialHelpers().empty());
}

TEST_F(SellTutorials, TheDragAndDropLessonShowsOnTheFirstLevelAndEndsWithTheSaleOrTheCard) {
  for (bool sell : {true, false}) {
    SCOPED_TRACE(sell ? "sold" : "lost");
    // Each round starts from a clean list, because the lesson of the round before has marked
    // itself as seen.
    player.shownTutorials.clear();
    SeenAllBut({"sell_dnd"});
    player.GetNumVar(PNV_TUTORIALS) = 1.0f;
    // Only Anna's order stays, so the lesson can be about no one but her and the vase. In the
    // second round its time of 1.4 runs out within the frames allowed below.
    stage.textGroups.resize(1);
    stage.textGroups[0].time = sell ? 120.0f : 1.4f;
    CSeededRandom source(46);
    Start("Stage1_2");
    const CDndTutorialHolder lesson = field->GetDndTutorial();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->GetCustomer().Get(), Customer("anna").Get());
    EXPECT_EQ(lesson->GetItem().Get(), Good("vase").Get());
    PastStartDelay();
    ASSERT_TRUE(lesson->IsShowing());
    EXPECT_TRUE(Openings().empty()) << "it draws its own panel";
    // The panel's right edge 14 pixels past the screen's, its top 11 above.
    const IAnimationPtr panel = lesson->GetPanel();
    EXPECT_EQ(panel->GetPosition(), Point(800.0f - 100.0f + 14.0f, -11.0f - 20.0f));
    const IAnimationPtr first = lesson->GetFirstArrow();
    const IAnimationPtr second = lesson->GetSecondArrow();
    // One layer above the panel, so that the panel cannot cover the arrow.
    EXPECT_EQ(first->GetLayer(), panel->GetLayer() + 1);
    Frames(3);
    // Aimed before the characters walk in the frame.
    const Point customer = Customer("anna")->GetAnimation()->GetPosition();
    Frame();
    EXPECT_EQ(first->GetPosition(), customer) << "it follows the customer";
    EXPECT_EQ(second->GetPosition(), Good("vase")->GetAnimation()->GetPosition());
    field->UseHint();
    EXPECT_EQ(GetHintCount(), 3) << "no hint while the lesson shows";

    if (sell) {
      HandOverAt(Customer("anna"),
                 Point(Good("vase")->GetPosition().x, Good("vase")->GetPosition().y + 10.0f));
      ASSERT_EQ(field->GetSales(), 1);
      // The lesson notices the sale in its next update, so it needs a frame after the hand-over.
      Frame();
    } else {
      int frames = 0;
      while (lesson->IsShowing() && frames++ < 50) Frame();
    }
    EXPECT_FALSE(lesson->IsShowing());
    const std::vector<std::string>& shown = GetCurrentPlayer().shownTutorials;
    // Exactly one entry: the list was cleared of this key at the start, so the lesson added it
    // itself, and did so once.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "sell_dnd"), 1);
    EXPECT_FALSE(InScene(first, *scene));
    EXPECT_FALSE(InScene(second, *scene));
    // Kept while its panel hides, dropped in the first update after.
    int hiding = 0;
    // Limited to 10 frames, so that a panel that never stops fails the checks below instead of
    // hanging the test.
    while (!panel->IsStopped() && hiding < 10) {
      EXPECT_TRUE(field->GetDndTutorial());
      Frame();
      ++hiding;
    }
    // Without this, a panel that had already stopped would skip the loop, and its checks would
    // pass without being run.
    EXPECT_GT(hiding, 0);
    EXPECT_TRUE(field->GetDndTutorial());
    Frame();
    EXPECT_FALSE(field->GetDndTutorial());
    EXPECT_TRUE(Openings().empty());
    EndRun();
  }
}

TEST_F(SellTutorials, TheDragAndDropLessonIsMadeOnlyOnTheFirstLevelForANewPlayer) {
  struct Case {
    const char* stage;
    bool seen;
    bool made;
  };
  // The second and third cases each change one thing from the first, the stage or the seen mark,
  // and either is enough to prevent the lesson.
  for (const Case& c : {Case{"Stage1_2", false, true}, Case{"Stage1_3", false, false},
                        Case{"Stage1_2", true, false}}) {
    player.shownTutorials.clear();
    if (c.seen) player.shownTutorials.push_back("sell_dnd");
    CSeededRandom source(47);
    Start(c.stage);
    EXPECT_EQ(static_cast<bool>(field->GetDndTutorial()), c.made) << c.stage << c.seen;
    EndRun();
  }
}

}  // namespace
}  // namespace selltest
