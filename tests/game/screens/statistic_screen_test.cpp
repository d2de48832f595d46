// The statistics base on a screen of the test's own rows: the order and
// pace of the rows, their arrival effects, the click that hurries them, a
// row without a text object, a layout without a panel, and the hide that
// stops them.
#include "game/screens/statistic_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/game/screens/statistic_test_support.h"

namespace {

using namespace statstest;
using ::testing::Each;
using ::testing::IsEmpty;

constexpr char kLayout[] = "game_menu.stat_test";
constexpr char kScreen[] = "TestStatistic";

struct SRow {
  std::string name;
  int start;
  int target;
};

// The rows the next test screen adds, in this order.
std::vector<SRow>& NextRows() {
  static std::vector<SRow> rows;
  return rows;
}

class CTestStatistic : public CBaseStatistic {
 public:
  static THolder<IScreen> Create() { return THolder<IScreen>(new CTestStatistic()); }

  void OnInitialized() override {
    CMenuScreenAbstract::OnInitialized();
    FillStatistics();
    AddMenuItem("continue", "ok", false, HGENS::KC_FLOW_EXIT);
  }
  void FillStatistics() override {
    for (const SRow& row : NextRows()) {
      AddStatistic(row.start, THolder<CValueStatistic>(new CValueStatistic()), row.name, row.target,
                   u"%d");
    }
    ShowPanel();
  }
};

class StatisticBaseTest : public StatisticTest {
 protected:
  void SetUp() override {
    StatisticTest::SetUp();
    if (HasFatalFailure()) return;
    TrackSounds({CBaseStatistic::kArrivalSound});
    Register(kScreen, &CTestStatistic::Create);
  }
  void TearDown() override {
    NextRows().clear();
    StatisticTest::TearDown();
  }
  // The screen with these rows, a text object for each unless left out,
  // run to its idle phase.
  void OpenWith(const std::vector<SRow>& rows, std::vector<std::string> texts = {},
                bool panel = true) {
    NextRows() = rows;
    std::vector<std::string> parts;
    for (const SRow& row : rows) parts.push_back(row.name);
    if (texts.empty()) texts = parts;
    DefineScreen(kLayout, texts, panel, parts);
    Open(kScreen, kLayout);
    RunToIdle();
  }
  // Frames until every row is at its target (at most `limit`); the values
  // of each frame.
  std::vector<Lines> RunUntilArrived(long limit, const std::string& script = "") {
    std::vector<Lines> frames;
    bool arrived = false;
    arrivedAfter = -1;
    RunNoting(script, limit, [&](long) {
      frames.push_back(RowValues());
      if (arrived) return;
      arrived = true;
      for (const auto& [name, row] : Statistic()->GetRows()) {
        arrived = arrived && row->m_active && row->m_current == row->m_target;
      }
      if (arrived) arrivedAfter = static_cast<long>(frames.size());
    });
    return frames;
  }
  // The frame of the run's n-th frame as the logs write it.
  std::string F(long n) const { return std::to_string(runStart + n); }
  void StartRun() { runStart = LastFrame(); }

  long runStart = 0;
  long arrivedAfter = -1;  // frames the last RunUntilArrived took
};

TEST_F(StatisticBaseTest, RowsCountOneAfterAnotherInTheByteOrderOfTheirNames) {
  // Added in another order; the first to count is already at its target.
  OpenWith({{"_text_time", 0, 2}, {"_text_price", 0, 3}, {"_text_item_collected", 5, 5}});
  for (const char* text : {"_text_time", "_text_price", "_text_item_collected"}) {
    EXPECT_FALSE(TextVisible(text)) << text << " shows before its turn";
  }
  StartRun();
  const std::vector<Lines> frames = RunUntilArrived(10);
  ASSERT_GE(frames.size(), 7u);
  const Lines expected[] = {
      {"_text_item_collected=5", "_text_price -", "_text_time -"},
      {"_text_item_collected=5", "_text_price=1", "_text_time -"},
      {"_text_item_collected=5", "_text_price=2", "_text_time -"},
      {"_text_item_collected=5", "_text_price=3", "_text_time -"},
      {"_text_item_collected=5", "_text_price=3", "_text_time=1"},
      {"_text_item_collected=5", "_text_price=3", "_text_time=2"},
      {"_text_item_collected=5", "_text_price=3", "_text_time=2"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(frames[i], expected[i]) << i;
  EXPECT_EQ(RowText("_text_item_collected"), "5");
  EXPECT_EQ(RowText("_text_time"), "2");
  EXPECT_TRUE(TextVisible("_text_time"));

  // Each arrival: the row's part, a burst at the middle of its text just
  // under it, and "statfix".
  EXPECT_THAT(RowParts(), ElementsAre(F(1) + " _text_item_collected", F(4) + " _text_price",
                                      F(6) + " _text_time"));
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_EQ(bursts[0].frame, runStart + 1);
  // "_text_item_collected" is the third text: (100, 160) to (160, 180).
  EXPECT_EQ(bursts[0].x, 130.0f);
  EXPECT_EQ(bursts[0].y, 170.0f);
  EXPECT_EQ(bursts[0].layer, kTextLayer - 1);
  EXPECT_EQ(bursts[1].frame, runStart + 4);
  EXPECT_EQ(bursts[2].frame, runStart + 6);
  RunNoting("", 2);
  EXPECT_EQ(Plays(CBaseStatistic::kArrivalSound), 3u);
  EXPECT_THAT(Commands(), IsEmpty());
}

TEST_F(StatisticBaseTest, ARowCountsInAboutOneAndAHalfSecondsAndAClickHurriesIt) {
  // At 20 ms a frame, counted from the row's first frame to its arrival; a
  // click in frame `click` (0: none).
  const struct {
    int start, target;
    long click;
    long frames;
  } cases[] = {
      {0, 1000, 0, 77},   // 666 a second: 13 a frame
      {0, 40, 0, 40},     // 26 a second: less than one a frame, so one
      {50, 3, 0, 47},     // down, by one a frame
      {0, 1000, 10, 10},  // 13 a frame until the click, then the rest at once
      {0, 1000, 1, 1},    // a click before the row starts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.target) + ", click " +
                 std::to_string(c.click));
    OpenWith({{"_text_row", c.start, c.target}});
    const std::string click = c.click > 0 ? std::to_string(c.click) + " button down 1\n" +
                                                std::to_string(c.click + 1) + " button up 1\n"
                                          : "";
    const std::vector<Lines> frames = RunUntilArrived(100, click);
    EXPECT_EQ(arrivedAfter, c.frames);
    // Every frame moves it by at least one, never past the target.
    int previous = c.start;
    for (long i = 0; i < arrivedAfter; ++i) {
      const int value = std::stoi(frames[static_cast<size_t>(i)][0].substr(10));
      EXPECT_TRUE(c.target > c.start ? value > previous && value <= c.target
                                     : value < previous && value >= c.target)
          << "frame " << i + 1 << ": " << value;
      previous = value;
    }
    Manager().DestroyAllScreens();
    ClearLogs();
  }
}

TEST_F(StatisticBaseTest, ThirtyClicksLeaveEveryRowOnItsTargetWithItsEffectsOnce) {
  // The whole int range takes about a hundred frames at the fastest step,
  // so all thirty clicks come while the first row counts.
  OpenWith({{"1_whole_range", INT_MIN, INT_MAX},
            {"2_large", 0, 2000000},
            {"3_down", 50, 3},
            {"4_small", 0, 40}});
  std::string clicks;
  for (int i = 0; i < 30; ++i) {
    clicks += std::to_string(2 * i + 1) + " button down 1\n" + std::to_string(2 * i + 2) +
              " button up 1\n";
  }
  const std::vector<Lines> frames = RunUntilArrived(150, clicks);
  ASSERT_GT(arrivedAfter, 60);
  EXPECT_THAT(frames.back(), ElementsAre("1_whole_range=" + std::to_string(INT_MAX),
                                         "2_large=2000000", "3_down=3", "4_small=40"));
  for (const auto& [name, row] : Statistic()->GetRows()) {
    EXPECT_EQ(row->m_countTime, CBaseStatistic::kShortestCountTime) << name;
  }
  // Two million units arrive in the row's first frame.
  for (const Lines& frame : frames) {
    if (frame[1] == "2_large -") continue;
    EXPECT_EQ(frame[1], "2_large=2000000");
    break;
  }
  EXPECT_EQ(RowParts().size(), 4u);
  EXPECT_EQ(bursts.size(), 4u);

  // A click once everything has arrived changes nothing.
  const Lines texts = {RowText("1_whole_range"), RowText("2_large"), RowText("3_down"),
                       RowText("4_small")};
  EXPECT_EQ(texts[1], "2000000");
  RunNoting("1 button down 1\n2 button up 1\n", 4);
  EXPECT_EQ(texts, (Lines{RowText("1_whole_range"), RowText("2_large"), RowText("3_down"),
                          RowText("4_small")}));
  EXPECT_EQ(RowParts().size(), 4u);
  EXPECT_EQ(bursts.size(), 4u);
  EXPECT_EQ(Plays(CBaseStatistic::kArrivalSound), 4u);
}

TEST_F(StatisticBaseTest, ARowWithoutATextObjectGetsItsPartAndSoundButNoBurst) {
  OpenWith({{"1_shown", 0, 2}, {"2_hidden", 0, 2}}, {"1_shown"});
  StartRun();
  RunUntilArrived(10);
  EXPECT_EQ(arrivedAfter, 4);
  EXPECT_THAT(RowParts(), ElementsAre(F(2) + " 1_shown", F(4) + " 2_hidden"));
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].frame, runStart + 2);
  RunNoting("", 2);
  EXPECT_EQ(Plays(CBaseStatistic::kArrivalSound), 2u);
}

TEST_F(StatisticBaseTest, WithoutAPanelTheRowsCountInvisibly) {
  OpenWith({{"1_first", 0, 2}, {"2_second", 10, 5}}, {}, false);
  EXPECT_FALSE(Panel());
  RunUntilArrived(20);
  EXPECT_EQ(arrivedAfter, 7);
  EXPECT_THAT(bursts, IsEmpty());
  RunNoting("", 2);
  EXPECT_EQ(Plays(CBaseStatistic::kArrivalSound), 2u);
}

TEST_F(StatisticBaseTest, TheRowsStopWhereTheyAreOnceTheScreenHides) {
  UseStub("NextScreen");
  ShowOnFinish("ok", "NextScreen");
  OpenWith({{"_text_row", 0, 1000}});
  Frames(5);
  // As the button does, without the click that would hurry the row.
  const long issuedAt = LastFrame();
  Statistic()->ExitWithCommand("ok", HGENS::KC_FLOW_EXIT);
  Frames(1);  // the hide starts; the row takes its last step
  const Lines stopped = RowValues();
  EXPECT_THAT(stopped, ElementsAre("_text_row=78"));
  long hidden = 0;
  Run("", 10, [&](long) {
    if (!Statistic()) return;
    ++hidden;
    EXPECT_EQ(RowValues(), stopped);
  });
  EXPECT_GT(hidden, 1);
  EXPECT_EQ(TopName(), "NextScreen");
  EXPECT_THAT(Commands(), ElementsAre(std::to_string(issuedAt) + " TestStatistic ok"));
  EXPECT_THAT(RowParts(), IsEmpty());
}

TEST_F(StatisticBaseTest, EachRowTicksWithItsOwnCountingAnimation) {
  OpenWith({{"1_first", 0, 3}, {"2_second", 0, 3}});
  const auto& rows = Statistic()->GetRows();
  ASSERT_TRUE(rows.at("1_first")->m_animation);
  EXPECT_STREQ(rows.at("1_first")->m_animation->GetName(), "stat_sound");
  EXPECT_NE(rows.at("1_first")->m_animation.Get(), rows.at("2_second")->m_animation.Get());
  StartRun();
  RunUntilArrived(10);
  // Played while the first row counts (it arrives in the third frame), not
  // once everything has arrived.
  const Lines ticks = PartsOf("stat_sound");
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), F(1) + " all");
  Frames(5);
  EXPECT_EQ(PartsOf("stat_sound"), ticks);
}

}  // namespace
