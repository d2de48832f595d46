/*
 * Runs CActionWorker pass by pass with probe actions that log their Start, Update and OnFinish,
 * and compares the whole log with the expected lines. An action that is done only sets a flag; the
 * next pass finishes it off, and that is when its follow-ups or the next queued action start.
 * AddAction chains behind the last action while that one is pending, whereas StartAction starts at
 * once and leaves the chain alone. The last test releases a field while a flight and a queued
 * action are still pending.
 */
#include "game/core/actions/action_worker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/play/base_game_field.h"
#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using playtest::CallLog;
using playtest::kStep;
using playtest::ProbeAction;
using Lines = std::vector<std::string>;

// One worker scenario: what is set up before frame 1 (frame 0), how many
// worker passes follow, and every Start, Update and OnFinish with its frame.
struct WorkerCase {
  const char* name;
  // Runs as frame 0, before any worker pass.
  std::function<void(CActionWorker&, CallLog&)> setUp;
  // Must be enough passes to finish off every action, since the scenario also expects a running
  // count of 0.
  int frames;
  Lines expected;
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const WorkerCase& c, std::ostream* os) { *os << c.name; }

class WorkerScenario : public testing::TestWithParam<WorkerCase> {};

TEST_P(WorkerScenario, RunsAsExpected) {
  const WorkerCase& c = GetParam();
  CActionWorker worker;
  CallLog log;
  c.setUp(worker, log);
  for (int frame = 1; frame <= c.frames; ++frame) {
    // Set before the pass, because the probes put this number in front of each line they log.
    log.frame = frame;
    worker.Update(kStep);
  }
  EXPECT_EQ(log.lines, c.expected);
  EXPECT_EQ(worker.GetRunningCount(), 0u) << "everything was finished off";
}

const WorkerCase kWorkerCases[] = {
    {"AddActionOnAnIdleWorkerStartsAtOnce",
     [](CActionWorker& w, CallLog& log) { w.AddAction(ProbeAction::Create(log, "A", 1)); },
     2,
     {"0 A start", "1 A update 100", "2 A finish"}},
    {"ThreeAddActionsRunOneAfterTheOther",
     [](CActionWorker& w, CallLog& log) {
       // The number is the count of updates before the probe flags itself. A is flagged in pass 2
       // and finished off in pass 3, where B starts and gets its first update at once, so the
       // chain loses no frame between actions.
       w.AddAction(ProbeAction::Create(log, "A", 2));
       w.AddAction(ProbeAction::Create(log, "B", 1));
       w.AddAction(ProbeAction::Create(log, "C", 1));
     },
     5,
     {"0 A start", "1 A update 100", "2 A update 100", "3 A finish", "3 B start",
      "3 B update 100", "4 B finish", "4 C start", "4 C update 100", "5 C finish"}},
    {"AddActionBehindAFlaggedLastActionStartsBesideIt",
     [](CActionWorker& w, CallLog& log) {
       const THolder<ProbeAction> a = ProbeAction::Create(log, "A", 1);
       // Added from A's Update, after A set its flag: started at once and
       // reached by the same pass.
       a->onUpdate = [&w, &log](int) { w.AddAction(ProbeAction::Create(log, "B", 2)); };
       w.AddAction(a);
     },
     3,
     {"0 A start", "1 A update 100", "1 B start", "1 B update 100", "2 A finish",
      "2 B update 100", "3 B finish"}},
    {"AStartThatFinishesIsFinishedOffWithoutAnUpdate",
     [](CActionWorker& w, CallLog& log) {
       // With true the probe finishes inside its own Start. It is still finished off only in a
       // pass, without an update; F, started during pass 2, is finished off within that same pass.
       w.StartAction(ProbeAction::Create(log, "A", 0, true));
       const THolder<ProbeAction> b = ProbeAction::Create(log, "B", 1);
       b->AddFollowUp(ProbeAction::Create(log, "F", 0, true));
       w.StartAction(b);
     },
     2,
     {"0 A start", "0 B start", "1 A finish", "1 B update 100", "2 B finish", "2 F start",
      "2 F finish"}},
    {"AFollowUpGetsItsFirstUpdateInThePassAfterTheOthers",
     [](CActionWorker& w, CallLog& log) {
       const THolder<ProbeAction> a = ProbeAction::Create(log, "A", 1);
       // F starts when pass 2 finishes A off and joins behind B, so it is updated in that pass
       // after B.
       a->AddFollowUp(ProbeAction::Create(log, "F", 1));
       w.StartAction(a);
       w.StartAction(ProbeAction::Create(log, "B", 2));
     },
     3,
     {"0 A start", "0 B start", "1 A update 100", "1 B update 100", "2 A finish", "2 F start",
      "2 B update 100", "2 F update 100", "3 B finish", "3 F finish"}},
    {"AnActionStartedFromAnUpdateIsReachedOnceInThatPass",
     [](CActionWorker& w, CallLog& log) {
       const THolder<ProbeAction> a = ProbeAction::Create(log, "A", 2);
       a->onUpdate = [&w, &log](int n) {
         // The argument counts A's updates from 1. Without this test A's second update would start
         // another S.
         if (n == 1) w.StartAction(ProbeAction::Create(log, "S", 1));
       };
       w.StartAction(a);
     },
     3,
     {"0 A start", "1 A update 100", "1 S start", "1 S update 100", "2 A update 100",
      "2 S finish", "3 A finish"}},
    {"StartActionNeverChains",
     [](CActionWorker& w, CallLog& log) {
       w.StartAction(ProbeAction::Create(log, "A", 2));
       w.StartAction(ProbeAction::Create(log, "B", 1));
       // StartAction does not record a last action, so the AddAction below finds no chain and
       // starts C in frame 0.
       EXPECT_FALSE(w.GetLastAction());
       w.AddAction(ProbeAction::Create(log, "C", 1));  // nothing to wait for
     },
     3,
     {"0 A start", "0 B start", "0 C start", "1 A update 100", "1 B update 100",
      "1 C update 100", "2 A update 100", "2 B finish", "2 C finish", "3 A finish"}},
};

// The suite takes its test names from the cases, so each name must be unique and made only of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Worker, WorkerScenario, testing::ValuesIn(kWorkerCases),
                         [](const testing::TestParamInfo<WorkerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(WorkerTest, TheLastActionIsEmptyOnceTheChainIsFinishedOff) {
  CActionWorker worker;
  CallLog log;
  const THolder<ProbeAction> a = ProbeAction::Create(log, "A", 1);
  // Made without an update count, so B stays pending until the test calls Finish on it.
  const THolder<ProbeAction> b = ProbeAction::Create(log, "B");
  worker.AddAction(a);
  worker.AddAction(b);
  EXPECT_EQ(worker.GetLastAction().Get(), b.Get());
  worker.Update(kStep);  // A flagged
  worker.Update(kStep);  // A finished off, B started and updated
  EXPECT_EQ(worker.GetLastAction().Get(), b.Get()) << "B is queued work still pending";
  // The flag alone empties the last action, before a pass has finished B off. An action added now
  // would start at once.
  b->Finish();
  EXPECT_FALSE(worker.GetLastAction()) << "a flagged last action counts as done";
  worker.Update(kStep);
  EXPECT_FALSE(worker.GetLastAction());
  EXPECT_EQ(worker.GetRunningCount(), 0u);
}

class WorkerFieldTest : public playtest::PlayTest {};

// The flags live outside the block because the destructors write to them when the block ends. If
// the field and its actions kept each other alive, the flags would stay false.
TEST_F(WorkerFieldTest, AFieldReleasedWithWorkPendingIsFreedWithItsActionsAndFlights) {
  DefineSprite("coin", 10, 10);
  bool flightGone = false;
  bool queuedGone = false;
  bool fieldGone = false;
  {
    class Field : public CBaseGameField {
     public:
      explicit Field(bool* gone) : m_gone(gone) {}
      ~Field() override { *m_gone = true; }

     private:
      bool* m_gone;
    };
    // The local handles to the actions are declared later and so are released first. The field
    // then goes with its work still pending.
    const CGameFieldHolder field(new Field(&fieldGone));
    field->SetScene(THolder<IScene>(scene.Get()));
    CallLog log;
    const THolder<playtest::FlightProbeAction> flight = playtest::FlightProbeAction::Create(
        *field, Create("coin"), 10000.0f, TPoint<float>(100.0f, 0.0f), log);
    flight->destroyed = &flightGone;
    field->AddAction(flight);
    const THolder<ProbeAction> queued = ProbeAction::Create(log, "Q");
    queued->destroyed = &queuedGone;
    field->AddAction(queued);
    field->Update(kStep);
    // One pass does not complete the flight, so it is both the one flying and the one running
    // action. Q waits behind it and is not counted as running.
    EXPECT_EQ(field->GetFlyingCount(), 1u);
    EXPECT_EQ(field->GetRunningCount(), 1u);
  }
  EXPECT_TRUE(fieldGone);
  EXPECT_TRUE(flightGone);
  EXPECT_TRUE(queuedGone);
}

}  // namespace
