// The sort level's congratulation and fail screens: the rows they count
// from the player's records, the chapter's first stage that holds the time,
// the message of a level whose items were all found, and "continue".
#include "game/screens/sort_result_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_random.h"
#include "tests/game/screens/statistic_test_support.h"

namespace {

using namespace statstest;

constexpr char kLayout[] = "game_menu.sort_result";
constexpr char kCongratulation[] = "SortCongratulationScreen";
constexpr char kFail[] = "SortFailScreen";

// Each test writes the player's stage records and the level data first and opens a screen
// afterwards, because the expected texts depend on what those records hold at that point. The rows
// are then read back from the panel as text, or from the log as the order in which they arrived.
class SortResultTest : public StatisticTest {
 protected:
  void SetUp() override {
    StatisticTest::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the registrations below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Register(kCongratulation, &CSortCongratulationScreen::Create);
    Register(kFail, &CSortFailScreen::Create);
    DefineScreen(
        kLayout,
        {CSortResultScreen::kItemsRow, CSortResultScreen::kMoneyRow, CSortResultScreen::kTimeRow,
         "_text_room", "_text_room2", "_text_message", "_text_message2"},
        true,
        {CSortResultScreen::kItemsRow, CSortResultScreen::kMoneyRow, CSortResultScreen::kTimeRow});
    AddTableTexts({{"sort_msg_0", u"Well found!"},
                   {"sort_msg_1", u"Sharp eyes!"},
                   {"sort_msg_2", u"Nothing escapes you!"}});
  }

  // The level just played: its key in string variable 9 and its results.
  static CPlayerStageRecord& Played(const std::string& key, int found, float money) {
    // Fills value3 with the found count and value2 with the money, but leaves value4, the time,
    // alone. The record is returned by reference so that a test can set further fields on it.
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetStrVar(PSV_LAST_STAGE) = key;
    CPlayerStageRecord& record = player.GetStageRecord(key);
    record.value3 = found;
    record.value2 = money;
    return record;
  }
  static void ChapterTime(const std::string& firstKey, float seconds) {
    GetCurrentPlayer().GetStageRecord(firstKey).value4 = seconds;
  }
  // Opens the screen, lets a click hurry the rows and runs until all have
  // arrived.
  void OpenAndCount(const std::string& screen) {
    Open(screen, kLayout);
    RunToIdle();
    // The press comes in frame 1 and the release in frame 2; the remaining frames of the eight let
    // the rows finish before their texts are read.
    Run("1 button down 1\n2 button up 1\n", 8);
  }
  std::string Text(const std::string& object) { return TextOf(Panel(), object); }
};

TEST_F(SortResultTest, TheRowsCountTheLevelJustPlayedAndTheChaptersTimeUsed) {
  const struct {
    const char* screen;
    // The same 75.9 seconds read differently: the congratulation drops the fraction (75 s, 01:15),
    // while the fail screen shows the next second (76 s, 01:16). Money is cut on both, so 249.99
    // gives $249.
    const char* time;
  } cases[] = {{kCongratulation, "01:15"}, {kFail, "01:16"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Played("Stage3_2", 7, 249.99f);
    ChapterTime("Stage3_1", 75.9f);
    GetLevelData().GetLevel("Stage3_2").title = u"The attic";
    OpenAndCount(c.screen);
    EXPECT_EQ(Text(CSortResultScreen::kItemsRow), "7");
    EXPECT_EQ(Text(CSortResultScreen::kMoneyRow), "$249");
    EXPECT_EQ(Text(CSortResultScreen::kTimeRow), c.time);
    EXPECT_EQ(Text("_text_room"), "The attic");
    EXPECT_EQ(Text("_text_room2"), "The attic");
    // Items, money, time: the byte order of the row names.
    Lines order;
    // A logged row is a frame number, a space and the row's name. Cutting through the first space
    // leaves the name, so the order is compared without depending on exact frames.
    for (const std::string& line : RowParts()) order.push_back(line.substr(line.find(' ') + 1));
    EXPECT_THAT(order, ElementsAre(CSortResultScreen::kItemsRow, CSortResultScreen::kMoneyRow,
                                   CSortResultScreen::kTimeRow));
    // The log outlives the screen, so without clearing it the second case would also find the
    // first case's three rows.
    Manager().DestroyAllScreens();
    ClearLogs();
  }
}

TEST_F(SortResultTest, TheTimeComesFromTheChaptersFirstStage) {
  const struct {
    const char* key;
    // Stage3_12 checks a two-digit stage number: its chapter's first stage is still Stage3_1.
    const char* first;
  } cases[] = {{"Stage3_2", "Stage3_1"}, {"Stage3_12", "Stage3_1"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Cases share Stage3_1, so a time left by the previous one could hide a failure.
    GetCurrentPlayer() = CPlayerRecord();
    // The 5 seconds are a decoy in the played level's own record: a screen reading them would show
    // 00:05 instead of 01:01.
    Played(c.key, 1, 1.0f).value4 = 5.0f;
    ChapterTime(c.first, 61.0f);
    OpenAndCount(kCongratulation);
    EXPECT_EQ(Text(CSortResultScreen::kTimeRow), "01:01");
    Manager().DestroyAllScreens();
    ClearLogs();
  }
}

TEST_F(SortResultTest, TheCongratulationShowsAMessageWhenEveryRequiredItemWasFound) {
  const struct {
    const char* screen;
    int found;
    int required;  // -1: the level is not in the level data
    const char* message;
  } cases[] = {
      {kCongratulation, 5, 5, "Nothing escapes you!"},
      {kCongratulation, 6, 5, "Nothing escapes you!"},
      {kCongratulation, 4, 5, " "},
      {kCongratulation, 0, -1, "Nothing escapes you!"},  // nothing is required
      {kFail, 5, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.found) + " of " +
                 std::to_string(c.required));
    // All cases use the same key, so a required count from an earlier case would otherwise still
    // be there for the -1 case.
    GetLevelData() = CLevelData();
    const std::string key = "Stage2_4";
    Played(key, c.found, 10.0f);
    if (c.required >= 0) GetLevelData().GetLevel(key).requiredCount = c.required;
    // The scripted 2 selects sort_msg_2. It has to be in place before the screen opens, since the
    // message is checked without running a frame.
    CScriptedGameRandom random{2};
    Open(c.screen, kLayout);
    EXPECT_EQ(Text("_text_message"), c.message);
    EXPECT_EQ(Text("_text_message2"), c.message);
    // A real message costs exactly one random number; the single blank shown for 4 of 5 is one
    // character long and must cost none.
    EXPECT_EQ(random.Taken(), std::string(c.message).size() > 1 ? 1 : 0);
    Manager().DestroyAllScreens();
  }
}

TEST_F(SortResultTest, WithNothingFoundTheFirstRowArrivesInItsFirstFrame) {
  Played("Stage1_1", 0, 12.0f);
  Open(kFail, kLayout);
  RunToIdle();
  // Taken after the show has ended, so that frame 1 below is the first frame of counting.
  const long base = LastFrame();
  Lines second;
  Run("", 3, [&](long n) {
    // Captured during the run because the money row keeps counting: in frame 2 it has reached 1 of
    // its 12, and the time row has no value yet.
    if (n == 2) second = RowValues();
  });
  // Stops the test here if no row arrived, as front() on an empty list is undefined.
  ASSERT_FALSE(RowParts().empty());
  EXPECT_EQ(RowParts().front(), At(base, 1) + " " + CSortResultScreen::kItemsRow);
  EXPECT_EQ(Text(CSortResultScreen::kItemsRow), "0");
  // The money row starts in the next frame.
  EXPECT_THAT(second, ElementsAre("_text_item_collected=0", "_text_price=1", "_text_time -"));
}

TEST_F(SortResultTest, ContinueLeavesWithOkOrReplayThroughTheHide) {
  UseStub("NextScreen");
  const struct {
    const char* screen;
    const char* command;
  } cases[] = {{kCongratulation, "ok"}, {kFail, "replay"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    ShowOnFinish(c.command, "NextScreen");
    Played("Stage1_3", 3, 30.0f);
    Open(c.screen, kLayout);
    RunToIdle();
    Run("1 mouse 400 520\n2 button down 1\n3 button up 1\n", 3);
    // Checked right after the release, while the screen still exists; the six frames that follow
    // let it hide and hand over to the next screen.
    EXPECT_TRUE(ScreenAs<HGENS::CScreenAbstract>(c.screen)->GetShowAgain());
    Frames(6);
    EXPECT_THAT(CommandsOnly(), ElementsAre(std::string(c.screen) + " " + c.command));
    EXPECT_EQ(TopName(), "NextScreen");
    Manager().DestroyAllScreens();
    ClearLogs();
  }
}

}  // namespace
