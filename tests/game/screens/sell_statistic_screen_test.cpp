// The sale's result screen: the six rows from the sale and the chapter, the
// coins a sale that earned money throws, "continue" after a good sale, and
// the replay question after a lost or poor one.
#include "game/screens/sell_statistic_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "framework/core/animation/scene_impl.h"
#include "game/core/game_random.h"
#include "game/screens/confirm_screens.h"
#include "tests/game/screens/statistic_test_support.h"

namespace {

using namespace statstest;
using ::testing::Each;
using ::testing::IsEmpty;

constexpr char kLayout[] = "game_menu.sell_statistic";
constexpr char kScreen[] = "SellStatisticScreen";
// Chapter 2, stage 3. Sale() numbers the sort stages from "Stage2_1", so with this key a test can
// give two of them before one would share the sale's own record.
constexpr char kKey[] = "Stage2_3";
// The order counts: the first test compares it with the order that RowParts() reports.
const Lines kRows = {"1_level_time",    "2_items_sold",  "3_items_price",
                     "4_possible_cash", "5_total_money", "6_shoppers_lost"};
// The layout stands at the screen centre; the coins land 125 left of it
// and 75 below.
constexpr float kLandX = 275.0f;
// With the centre at (400, 300), the coins land at 400 - 125 = 275 across and 300 + 75 = 375 down.
constexpr float kLandY = 375.0f;

// Runs the real result screen on a prepared player record. A test calls Sale() and sets the
// properties before Open(), because the rows, the message and the coins are already set up when
// Open() returns. It then steps frames and reads back rows, coins, commands and money.
class SellStatisticTest : public StatisticTest {
 protected:
  void SetUp() override {
    StatisticTest::SetUp();
    // A fatal failure in the base SetUp() returns only from that function, so without this check
    // the rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    TrackSounds({CBaseStatistic::kArrivalSound, CSellStatisticScreen::kWinSound,
                 CSellStatisticScreen::kCoinSound});
    Register(kScreen, &CSellStatisticScreen::Create);
    // The question is the real confirm screen and not a stub, so its "yes" and "no" come from
    // clicks on its buttons.
    Register(CSellStatisticScreen::kQuestionScreen, &CConfirmScreen::Create);
    Lines texts = kRows;
    // The theme and the message each have two text objects, and the tests expect both of a pair to
    // read the same.
    for (const char* text : {"_text_theme", "_text_themes", "_text_message", "_text_messages"}) {
      texts.push_back(text);
    }
    DefineScreen(kLayout, texts, true, kRows);
    Layout& coin = DefineLayout(CSellStatisticScreen::kCoinAnimation);
    coin.Part(CSellStatisticScreen::kCoinPart, 0.0f, 250.0f);
    // The number in the key is the value drawn at random: a scripted 1 shows "The buyers loved
    // it!".
    AddTableTexts({{"sale_msg_0", u"A fine sale!"},
                   {"sale_msg_1", u"The buyers loved it!"},
                   {"sale_msg_2", u"Sold out!"}});
    UseStub("NextScreen");
    // Both ways out lead to the same stub, so the top screen cannot tell "next" from "replay"; the
    // tests compare the commands for that.
    ShowOnFinish("next", "NextScreen");
    ShowOnFinish("replay", "NextScreen");
  }
  void TearDown() override {
    // Empties the two properties the tests set, so that a replay request or a lost shopper count
    // does not reach the next test.
    for (const char* property :
         {CSellStatisticScreen::kReplayProperty, CSellStatisticScreen::kShoppersLostProperty}) {
      properties->Value(property) = u"";
    }
    StatisticTest::TearDown();
  }

  // The sale just ended in chapter 2, with the sort money of its stages
  // before; the player's money.
  static CPlayerStageRecord& Sale(float earnings, int served, float seconds,
                                  const std::vector<float>& sortStages = {}, float money = 0.0f,
                                  const std::string& key = kKey) {
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetNumVar(PNV_CHAPTER) = 2.0f;
    // The progress is the number of sort stages given, so the screen adds up just those: {100.1,
    // 200.1} makes a progress of 2 with "Stage2_1" and "Stage2_2".
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = static_cast<float>(sortStages.size());
    for (size_t i = 0; i < sortStages.size(); ++i) {
      player.GetStageRecord("Stage2_" + std::to_string(i + 1)).value2 = sortStages[i];
    }
    player.GetNumVar(PNV_MONEY) = money;
    player.GetStrVar(PSV_LAST_STAGE) = key;
    CPlayerStageRecord& record = player.GetStageRecord(key);
    // Written after the sort stages, so a key that names one of them would replace its money. For
    // the sale, value2 holds the earnings, value3 the items sold and value4 the seconds taken.
    record.value2 = earnings;
    record.value3 = served;
    record.value4 = seconds;
    return record;
  }
  static float Money() { return GetCurrentPlayer().GetNumVar(PNV_MONEY); }

  CSellStatisticScreen* Sell() { return ScreenAs<CSellStatisticScreen>(kScreen); }
  // Gives only the coins still in the scene, so a coin that has landed and been removed is missing
  // from the result.
  std::vector<IAnimationPtr> Coins() {
    std::vector<IAnimationPtr> coins;
    auto* scene = dynamic_cast<HGENS::CScene*>(Screen(kScreen)->GetScene().Get());
    for (const auto& animation : scene->GetAnimations()) {
      // The name may be null, and building a std::string from null is undefined, so the pointer is
      // tested first.
      if (animation->GetName() && std::string(animation->GetName()) == "meney_fly") {
        coins.emplace_back(animation);
      }
    }
    return coins;
  }
  std::string Text(const std::string& object) { return TextOf(Panel(), object); }
  // The pointer onto "continue", pressed and released.
  static std::string ClickContinue(int at) {
    // Takes three frames in a row: at = 1 moves the pointer in frame 1, presses in frame 2 and
    // releases in frame 3, so the callers run 3 frames.
    return std::to_string(at) + " mouse 400 520\n" + std::to_string(at + 1) + " button down 1\n" +
           std::to_string(at + 2) + " button up 1\n";
  }
};

// Amounts lose their fractions only when shown: 120.7 reads $120, the sort money 100.1 + 200.1 =
// 300.2 reads $300, and 1000 + 120.7 = 1120.7 reads $1120. 95.5 seconds read 01:35.
TEST_F(SellStatisticTest, TheSixRowsCountTheSaleTheChaptersSortMoneyAndTheMoneyAfterIt) {
  Sale(120.7f, 7, 95.5f, {100.1f, 200.1f}, 1000.0f);
  properties->SetInt(CSellStatisticScreen::kShoppersLostProperty, 3);
  GetLevelData().GetLevel(kKey).title = u"The yard";
  Open(kScreen, kLayout);
  // This row starts at the sale's own earnings and counts on to the chapter's sort money.
  EXPECT_EQ(Sell()->GetRows().at("4_possible_cash")->m_start, 120);
  RunToIdle();
  // A click while the rows are counting brings them all to their final values within these ten
  // frames.
  RunNoting("1 button down 1\n2 button up 1\n", 10);
  EXPECT_THAT((Lines{Text("1_level_time"), Text("2_items_sold"), Text("3_items_price"),
                     Text("4_possible_cash"), Text("5_total_money"), Text("6_shoppers_lost")}),
              ElementsAre("01:35", "7", "$120", "$300", "$1120", "3"));
  EXPECT_EQ(Text("_text_theme"), "The yard");
  EXPECT_EQ(Text("_text_themes"), "The yard");
  Lines order;
  // Each line has a word before the row's name; cutting through the first space leaves the name.
  for (const std::string& line : RowParts()) order.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(order, kRows);
  EXPECT_EQ(Plays(CSellStatisticScreen::kWinSound), 1u);
  EXPECT_EQ(Money(), 1000.0f) << "nothing is added before continue";
}

TEST_F(SellStatisticTest, ASaleThatEarnedNothingThrowsNoCoinsAndTheLostShoppersCountDown) {
  Sale(0.0f, 0, 0.0f);
  properties->SetInt(CSellStatisticScreen::kShoppersLostProperty, 3);
  CScriptedGameRandom random;
  Open(kScreen, kLayout);
  EXPECT_EQ(random.Taken(), 1) << "the message only";
  EXPECT_THAT(Coins(), IsEmpty());
  EXPECT_EQ(Sell()->GetCoins().GetFlyingCount(), 0u);
  EXPECT_EQ(Sell()->GetRows().at("4_possible_cash")->m_start, 0);
  RunToIdle();
  // The five rows at their targets from the start take a frame each; then
  // the lost shoppers count from 50 down by one a frame.
  std::vector<int> lost;
  Run("", 60, [&](long) {
    const auto& row = Sell()->GetRows().at("6_shoppers_lost");
    if (row->m_active) lost.push_back(row->m_current);
  });
  // 49 down to 3 gives 47 values, at indexes 0 to 46. The row then stays active for 8 more frames
  // at its target, which makes 55.
  ASSERT_EQ(lost.size(), 55u);
  for (size_t i = 0; i < 47; ++i) EXPECT_EQ(lost[i], 49 - static_cast<int>(i)) << i;
  EXPECT_THAT(std::vector<int>(lost.begin() + 46, lost.end()), Each(3));
  EXPECT_EQ(Text("6_shoppers_lost"), "3");
}

TEST_F(SellStatisticTest, ASaleThatEarnedMoneyThrowsThirtyCoinsOntoThePanel) {
  Sale(55.0f, 4, 60.0f);
  // The message, then for each coin its angle and the shares of its delay,
  // flight and fall: delays 800 + 40 i ms, landings 2300 + 10 i ms.
  CScriptedGameRandom random{0};
  // Coin 10, for example, gets angle 3 and the shares 20, 40 and 10, so it sets off at 800 + 400 =
  // 1200 ms and lands at 2300 + 100 = 2400 ms.
  for (int i = 0; i < 30; ++i) random.Add({i % 7, 2 * i, 60 - 2 * i, i});
  Open(kScreen, kLayout);
  // One value for the message and four for each of 30 coins make 121, and all of them must have
  // been drawn.
  EXPECT_EQ(random.Left(), 0u);
  const std::vector<IAnimationPtr> coins = Coins();
  ASSERT_EQ(coins.size(), 30u);
  for (size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(coins[i]->GetPosition().x, CSellStatisticScreen::kCoinStartX) << i;
    EXPECT_EQ(coins[i]->GetPosition().y, CSellStatisticScreen::kCoinStartY) << i;
    EXPECT_EQ(coins[i]->GetLayer(), CSellStatisticScreen::kCoinLayer) << i;
    EXPECT_EQ(coins[i]->GetAngle(), static_cast<float>(i % 7)) << i;
  }

  // Frame by frame from the set-up: when each coin first moves, where it
  // was last seen, and when it is gone.
  std::map<const void*, long> moved, gone;
  std::map<const void*, TPoint<float>> last;
  RunNoting("", 150, [&](long n) {
    const std::vector<IAnimationPtr> now = Coins();
    // Goes through the coins taken at the set-up and not those present now, so that a coin which
    // has left the scene is noticed.
    for (const IAnimationPtr& coin : coins) {
      const void* id = coin.Get();
      const bool present = std::any_of(now.begin(), now.end(),
                                       [&](const IAnimationPtr& c) { return c.Get() == id; });
      if (!present) {
        // emplace() keeps the first frame stored for a coin, while the assignment to last
        // overwrites, so it ends with the final position seen.
        gone.emplace(id, n);
        continue;
      }
      last[id] = coin->GetPosition();
      if (coin->GetPosition().x != CSellStatisticScreen::kCoinStartX) moved.emplace(id, n);
    }
  });
  ASSERT_EQ(moved.size(), 30u);
  ASSERT_EQ(gone.size(), 30u);
  for (const IAnimationPtr& coin : coins) {
    const void* id = coin.Get();
    EXPECT_GT(moved[id] * kFrameMs, 800.0f);
    EXPECT_GT(gone[id] * kFrameMs, 2300.0f);
    // The last landing is due at 2300 + 290 = 2590 ms; the rest up to 2700 allows for whole
    // frames.
    EXPECT_LT(gone[id] * kFrameMs, 2700.0f);
    // The last position seen is from before the coin was removed, so it may be a little short of
    // the landing point.
    EXPECT_NEAR(last[id].x, kLandX, 30.0f);
    EXPECT_NEAR(last[id].y, kLandY, 30.0f);
  }
  EXPECT_EQ(Sell()->GetCoins().GetFlyingCount(), 0u);
  // Two coins land in most frames; the chink starts at most every 100 ms.
  const std::vector<long>& chinks = soundStarts[CSellStatisticScreen::kCoinSound];
  // With fewer than two starts the loop below would compare nothing and pass.
  ASSERT_GE(chinks.size(), 2u);
  for (size_t i = 1; i < chinks.size(); ++i) {
    EXPECT_GE((chinks[i] - chinks[i - 1]) * kFrameMs, 100.0f) << i;
  }
}

TEST_F(SellStatisticTest, AGoodSaleLeavesWithNextOnceWithTheEarningsAddedOnce) {
  Sale(40.5f, 3, 20.0f, {}, 100.0f);
  properties->SetInt(CSellStatisticScreen::kReplayProperty, 0);
  CScriptedGameRandom random{1};
  Open(kScreen, kLayout);
  EXPECT_EQ(Text("_text_message"), "The buyers loved it!");
  EXPECT_EQ(Text("_text_messages"), "The buyers loved it!");
  RunToIdle();
  Run(ClickContinue(1), 3);
  // The earnings are added by the click itself, before the screen has left. 100 + 40.5 is exact in
  // a float, so plain equality holds.
  EXPECT_EQ(Money(), 140.5f);
  EXPECT_TRUE(Sell()->GetShowAgain());
  Frames(8);
  EXPECT_THAT(CommandsOnly(), ElementsAre("SellStatisticScreen next"));
  EXPECT_EQ(TopName(), "NextScreen");
  // Leaving the screen must not add the earnings a second time.
  EXPECT_EQ(Money(), 140.5f);
}

TEST_F(SellStatisticTest, APoorSaleAsksWhetherToPlayItAgainFirst) {
  // After "yes" the money stays at 100, since the sale will be played again; every other way on
  // adds the 40.5. "_next" is heard only where the question screen is registered.
  const struct {
    const char* answer;  // the button clicked
    bool registered;
    bool layout;
    float money;
    Lines flow;  // the commands the flow hears
  } cases[] = {
      // The question cannot be asked: as after "no".
      {"", false, false, 140.5f, {"SellStatisticScreen next"}},
      {"", true, false, 140.5f, {"SellStatisticScreen _next", "SellStatisticScreen next"}},
      {"yes",
       true,
       true,
       100.0f,
       {"SellStatisticScreen _next", "ConfirmScreen yes", "SellStatisticScreen replay"}},
      {"no",
       true,
       true,
       140.5f,
       {"SellStatisticScreen _next", "ConfirmScreen no", "SellStatisticScreen next"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.registered ? "" : " unregistered") +
                 (c.layout ? "" : " without layout"));
    // An empty factory makes the screen unavailable. Each pass registers anew, so no case depends
    // on the one before it.
    Register(CSellStatisticScreen::kQuestionScreen,
             c.registered ? CScreenFactory(&CConfirmScreen::Create) : CScreenFactory());
    // The loop never takes a layout away again, so the cases without one have to come first in the
    // table.
    if (c.layout) {
      Layout& question = DefineLayout(CSellStatisticScreen::kQuestionLayout);
      AddTexts(question, {"_item_text"});
      AddButton(question, "game_menu", "yes", 200.0f, 400.0f);
      AddButton(question, "game_menu", "no", 500.0f, 400.0f);
    }
    Sale(40.5f, 3, 20.0f, {}, 100.0f);
    properties->SetInt(CSellStatisticScreen::kReplayProperty, 1);
    CScriptedGameRandom random;
    Open(kScreen, kLayout);
    EXPECT_EQ(Text("_text_message"), " ");
    EXPECT_EQ(Text("_text_messages"), " ");
    RunToIdle();
    Run(ClickContinue(1), 3);
    // The request is used up by the click, whether or not the question could be shown.
    EXPECT_EQ(properties->GetInt(CSellStatisticScreen::kReplayProperty), 0);
    if (c.layout) {
      EXPECT_EQ(TopName(), CSellStatisticScreen::kQuestionScreen);
      EXPECT_EQ(Screen(CSellStatisticScreen::kQuestionScreen)->GetScene().Get(),
                Screen(kScreen)->GetScene().Get());
      // Nothing under the question moves while it is open.
      const Lines rows = RowValues(Sell());
      const TPoint<float> coin = Coins().front()->GetPosition();
      Frames(60);
      EXPECT_EQ(RowValues(Sell()), rows);
      EXPECT_EQ(Coins().front()->GetPosition().x, coin.x);
      EXPECT_EQ(Money(), 100.0f);
      // 50 right of and 20 below the corner of the button that gives the answer.
      const float x = std::string(c.answer) == "yes" ? 250.0f : 550.0f;
      Run("1 mouse " + std::to_string(x) + " 420\n2 button down 1\n3 button up 1\n", 3);
    }
    Frames(40);
    EXPECT_EQ(TopName(), "NextScreen");
    EXPECT_EQ(CommandsOnly(), c.flow);
    EXPECT_EQ(Money(), c.money);
    // The next case needs a new screen, and empty logs so that only its own commands are compared.
    Manager().DestroyAllScreens();
    ClearLogs();
  }
}

TEST_F(SellStatisticTest, AStageCountAboveNinetyNineReadsNinetyNineStages) {
  // The sale's own stage lies past the ones counted.
  Sale(10.0f, 1, 5.0f, std::vector<float>(120, 1.0f), 0.0f, "Stage2_121");
  // Replaces the progress of 120 that Sale() stored. 99 stages at 1.0 each give the target of 99
  // below, while the sale's own 10 stay out of it.
  GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = 1e9f;
  const size_t records = GetCurrentPlayer().stageRecords.Size();
  Open(kScreen, kLayout);
  EXPECT_EQ(Sell()->GetRows().at("4_possible_cash")->m_target, 99);
  EXPECT_EQ(GetCurrentPlayer().stageRecords.Size(), records) << "no stage past 99 is made";
}

}  // namespace
