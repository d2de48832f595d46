/*
 * Checks when a game field calls its hooks and what its level calls change. JournalField turns
 * each hook it overrides into a line of text, and FieldTest gives every test a new one attached to
 * the fixture's scene. Two tables drive parameterized tests that compare these lines, for hovering
 * with the frame they came in and for level calls with the win, loss and active flags. The last
 * two tests cover what Reset keeps and when a finished action is dropped.
 */
#include "game/core/play/base_game_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using playtest::kStep;
using Lines = std::vector<std::string>;

// A field that writes its hooks down.
class JournalField : public CBaseGameField {
 public:
  Lines lines;

  void OnHoverStart(const TPoint<float>& m) override { lines.push_back("hover " + At(m)); }
  void OnHoverEnd(const TPoint<float>& m) override { lines.push_back("hover end " + At(m)); }
  void WriteResults() override { lines.push_back("results"); }
  void OnReset() override { lines.push_back("reset"); }
  // Notes the call without passing it on to the base class. The level cases still expect
  // IsActive() to change after Win and Reset, so that flag must not depend on the base SetActive
  // having run.
  void SetActive(bool active) override {
    lines.push_back(active ? "active on" : "active off");
  }

  // The casts drop fractions, so (10.6, 20.9) would read "10,20" as well. In the case with that
  // move, the frame number 16 is what shows that the rest went on.
  static std::string At(const TPoint<float>& m) {
    return std::to_string(static_cast<int>(m.x)) + "," + std::to_string(static_cast<int>(m.y));
  }
};

class FieldTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    field = THolder<JournalField>(new JournalField());
    field->SetScene(THolder<IScene>(scene.Get()));
  }
  THolder<JournalField> field;
};

// Where the mouse is in each frame (fractions are lost to whole pixels),
// and the hooks expected, each with the frame it came in.
struct HoverCase {
  const char* name;
  std::vector<std::pair<int, TPoint<float>>> moves;  // from that frame on
  int frames;
  Lines expected;
};

void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

class HoverTest : public FieldTest, public testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, ReportsARestOnceAndItsEnd) {
  const HoverCase& c = GetParam();
  Lines seen;
  size_t next = 0;
  for (int frame = 1; frame <= c.frames; ++frame) {
    // One pending move is looked at per frame, so a case must list its moves by rising frame, with
    // no frame twice; a missed entry would hold back all after it. The mouse is set before Update
    // so that this frame sees it.
    if (next < c.moves.size() && c.moves[next].first == frame) {
      mouse->Set(c.moves[next].second.x, c.moves[next].second.y);
      ++next;
    }
    field->Update(kStep);
    for (const std::string& line : field->lines) seen.push_back(std::to_string(frame) + " " + line);
    field->lines.clear();
  }
  // In the last case the moves in frames 10 and 20 each restart a rest of 900 ms. Counting from 0
  // ms in frame 20, frame 35 reaches 1500 ms and gives the one report.
  EXPECT_EQ(seen, c.expected);
}

// Frame 1 moves the mouse from (0, 0) and starts the rest at 0 ms; each
// later frame adds 100 ms: 1400 ms in frame 15, 1500 ms in frame 16.
const HoverCase kHoverCases[] = {
    {"RestingExactly1400MsReportsNothing", {{1, {10.0f, 20.0f}}}, 15, {}},
    {"TheFirstFrameAbove1400MsReportsOnce", {{1, {10.0f, 20.0f}}}, 30, {"16 hover 10,20"}},
    {"MovingLessThanAPixelKeepsTheRest",
     {{1, {10.0f, 20.0f}}, {8, {10.6f, 20.9f}}},
     16,
     {"16 hover 10,20"}},
    {"MovingAfterAReportedRestEndsItOnceAtTheNewPlace",
     {{1, {10.0f, 20.0f}}, {17, {30.0f, 40.0f}}, {18, {31.0f, 40.0f}}},
     19,
     {"16 hover 10,20", "17 hover end 30,40"}},
    {"MovingWithoutAReportedRestCallsNothing",
     {{1, {10.0f, 20.0f}}, {10, {30.0f, 40.0f}}, {20, {50.0f, 40.0f}}},
     35,
     {"35 hover 50,40"}},
};

INSTANTIATE_TEST_SUITE_P(Hover, HoverTest, testing::ValuesIn(kHoverCases),
                         [](const testing::TestParamInfo<HoverCase>& info) {
                           return std::string(info.param.name);
                         });

// A sequence of level calls, the hooks they make, and the flags after it.
struct LevelCase {
  const char* name;
  std::function<void(CBaseGameField&)> calls;
  Lines expected;
  bool won;
  bool lost;
  bool active;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelEndTest : public FieldTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelEndTest, SetsItsFlagsAndCallsItsHooks) {
  const LevelCase& c = GetParam();
  c.calls(*field);
  EXPECT_EQ(field->lines, c.expected);
  EXPECT_EQ(field->IsWon(), c.won);
  EXPECT_EQ(field->IsLost(), c.lost);
  EXPECT_EQ(field->IsActive(), c.active);
}

const LevelCase kLevelCases[] = {
    {"WinDeactivatesAnActiveField", [](CBaseGameField& f) { f.Win(); },
     {"results", "active off"}, true, false, false},
    {"WinOnAnInactiveFieldOnlyWritesTheResults",
     [](CBaseGameField& f) {
       // Lose has already made the field inactive, so Win adds "results" but no second "active
       // off". The loss flag is not cleared by Win, hence both flags are expected.
       f.Lose();
       f.Win();
     },
     {"results", "active off", "results"}, true, true, false},
    {"ResetOnAnActiveFieldLeavesSetActiveAlone", [](CBaseGameField& f) { f.Reset(); },
     {"reset"}, false, false, true},
    {"ResetOnAnInactiveFieldReactivatesItOnce",
     [](CBaseGameField& f) {
       // Win leaves the field inactive, so the first Reset calls OnReset and then SetActive(true).
       // The second finds it active and gives just "reset".
       f.Win();
       f.Reset();
       f.Reset();
     },
     {"results", "active off", "reset", "active on", "reset"}, false, false, true},
    {"ClearIsReset",
     [](CBaseGameField& f) {
       f.Lose();
       f.Clear();
     },
     {"results", "active off", "reset", "active on"}, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Level, LevelEndTest, testing::ValuesIn(kLevelCases),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           return std::string(info.param.name);
                         });

// A field of a mode that keeps its goal, key and animation across resets.
class ModeField : public JournalField {
 public:
  void StartLevel(const IAnimationPtr& level) {
    m_stageKey = "Stage2_3";
    m_moneyGoal = 75.0f;
    SetLevelAnimation(level);
    // Set by hand to a value other than 0, as no Update runs here; otherwise the test could not
    // see Reset clear it.
    m_levelTime = 12.5f;
  }
};

TEST_F(FieldTest, ResetClearsTimeAndMoneyButKeepsTheGoalKeyAndLevelAnimation) {
  DefineSprite("level", 10, 10);
  THolder<ModeField> mode(new ModeField());
  const IAnimationPtr level = Create("level");
  mode->StartLevel(level);
  mode->AddMoney(20.0f);
  mode->AddMoney(5.5f);
  EXPECT_FLOAT_EQ(mode->GetMoney(), 25.5f);
  mode->Reset();
  EXPECT_FLOAT_EQ(mode->GetMoney(), 0.0f);
  EXPECT_FLOAT_EQ(mode->GetLevelTime(), 0.0f);
  EXPECT_FLOAT_EQ(mode->GetMoneyGoal(), 75.0f);
  EXPECT_EQ(mode->GetStageKey(), "Stage2_3");
  EXPECT_EQ(mode->GetLevelAnimation(), level);
}

TEST_F(FieldTest, AnActionFinishedByAnArrivalIsFinishedOffInThatFrame) {
  DefineSprite("coin", 10, 10);
  playtest::CallLog log;
  field->AddAction(
      playtest::FlightProbeAction::Create(*field, Create("coin"), 200.0f, {20.0f, 0.0f}, log));
  // The flight ends in frame 2 and arrives in frame 3, before the actions run.
  for (log.frame = 1; log.frame <= 4; ++log.frame) field->Update(kStep);
  // Both lines carry frame 3, and frame 4 adds none: the action is finished once, in the frame of
  // the arrival, and the field then no longer holds it.
  EXPECT_EQ(log.lines, (Lines{"3 flight arrived", "3 flight finish"}));
  EXPECT_FALSE(field->GetLastAction());
}

}  // namespace
