/*
 * Flies sprites along curves in fixed steps of 100 ms (kStep) and checks where they stand after
 * each update and when their events fire. A flight gets its animation, its duration and then a
 * motion, in that order, since a motion is computed from the duration. Update moves the animation;
 * the update after the one that reaches the end fires the arrival event. A worker updates the
 * flights added to it, drops an arrived one a pass later and fires its landed event once none is
 * left. The last tests check the free-fall formula and the countdown timer on their own.
 */
#include "game/core/play/fly_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/animation/transform.h"
#include "game/core/play/fly_motion.h"
#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using playtest::ExpectNear;
using playtest::kStep;
using Point = TPoint<float>;

class FlyObjectTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    DefineSprite("coin", 10, 10);
  }
  // A flight of the animation over the duration, set up by `motion`.
  CFlyObjectHolder Flight(const IAnimationPtr& animation, float duration,
                          const std::function<void(ICurve&)>& motion) {
    // The duration is set before `motion` runs. The cases of kShapes that are set up before their
    // duration undo this on purpose.
    const CFlyObjectHolder fly = CFlyObject::Create();
    fly->AddAnimation(animation.ToHolder());
    fly->SetDuration(duration);
    motion(*fly);
    return fly;
  }
  CFlyObjectHolder Line(const IAnimationPtr& animation, float duration, Point from, Point to) {
    return Flight(animation, duration, [&](ICurve& c) { SetLineMotion(c, from, to); });
  }
  // Counts arrivals and landings, with the pass they came in.
  struct Watcher {
    std::vector<int> arrivals;
    std::vector<int> landings;
    // The test's own loop advances this, so the events record the number of the pass they fire in.
    int pass = 0;
    void OnArrived(CFlyObjectHolder) { arrivals.push_back(pass); }
    void OnLanded() { landings.push_back(pass); }
  };
};

TEST_F(FlyObjectTest, AStartDelayHoldsTheStartForThreeUpdatesAndMovesFromTheFourth) {
  const IAnimationPtr coin = Create("coin");
  const CFlyObjectHolder fly = Line(coin, 1000.0f, Point(100.0f, 50.0f), Point(1100.0f, 50.0f));
  fly->SetStartDelay(300.0f);
  // The first three updates use up the 300 ms delay, with the coin already standing at the start
  // point. After that, 1000 px in 1000 ms makes 100 px per update. The update that ends the delay
  // does not move the coin as well.
  const float expectedX[] = {100.0f, 100.0f, 100.0f, 200.0f, 300.0f};
  for (const float x : expectedX) {
    fly->Update(kStep);
    EXPECT_FLOAT_EQ(coin->GetPosition().x, x);
  }
}

TEST_F(FlyObjectTest, AFlightReachesItsEndInUpdateFiveArrivesInSixAndGoesInPassSeven) {
  const IAnimationPtr coin = Create("coin");
  CFlyObjectWorker worker;
  Watcher watcher;
  const CFlyObjectHolder fly = Line(coin, 500.0f, Point(0.0f, 0.0f), Point(500.0f, 250.0f));
  AddDelegate(fly->GetArrivalEvent(), CreateDelegate(&watcher, &Watcher::OnArrived));
  AddDelegate(worker.GetLandedEvent(), CreateDelegate(&watcher, &Watcher::OnLanded));
  worker.AddFlyObject(fly);
  // Five steps of 100 ms use up the 500 ms, so pass 5 stands at the end point. Pass 6 finds no
  // time left and fires the arrival, but the flight still counts as flying. Pass 7 removes it and
  // fires the landing. The two further passes show that neither event repeats.
  for (watcher.pass = 1; watcher.pass <= 9; ++watcher.pass) {
    worker.Update(kStep);
    if (watcher.pass == 5) ExpectNear(coin->GetPosition(), Point(500.0f, 250.0f));
    EXPECT_EQ(worker.GetFlyingCount(), watcher.pass < 7 ? 1u : 0u) << watcher.pass;
  }
  EXPECT_EQ(watcher.arrivals, std::vector<int>{6});
  EXPECT_EQ(watcher.landings, std::vector<int>{7});
}

TEST_F(FlyObjectTest, TheWorkerLandsOnlyWhenEveryFlightIsGone) {
  CFlyObjectWorker worker;
  Watcher watcher;
  AddDelegate(worker.GetLandedEvent(), CreateDelegate(&watcher, &Watcher::OnLanded));
  worker.AddFlyObject(Line(Create("coin"), 100.0f, Point(), Point(9.0f, 9.0f)));
  worker.AddFlyObject(Line(Create("coin"), 300.0f, Point(), Point(9.0f, 9.0f)));
  // The first arrives in pass 2 and goes in pass 3; the second in 4 and 5.
  for (watcher.pass = 1; watcher.pass <= 6; ++watcher.pass) worker.Update(kStep);
  // A single landing in pass 5: the end of the first flight in pass 3 does not count while the
  // second is in the air, and the empty worker does not land again in pass 6.
  EXPECT_EQ(watcher.landings, std::vector<int>{5});
}

TEST_F(FlyObjectTest, ADurationOfZeroArrivesAtTheFirstUpdateWithoutMoving) {
  // The coin starts away from both ends of the line, so a jump to either of them would show.
  const IAnimationPtr coin = Create("coin", Point(7.0f, 8.0f));
  Watcher watcher;
  const CFlyObjectHolder fly = Line(coin, 0.0f, Point(100.0f, 100.0f), Point(200.0f, 200.0f));
  AddDelegate(fly->GetArrivalEvent(), CreateDelegate(&watcher, &Watcher::OnArrived));
  fly->Update(kStep);
  EXPECT_EQ(watcher.arrivals.size(), 1u);
  EXPECT_FALSE(fly->IsPlaying());
  EXPECT_EQ(coin->GetPosition(), Point(7.0f, 8.0f));
}

TEST_F(FlyObjectTest, AFlightAddedByAnArrivalMovesInThatSamePass) {
  const IAnimationPtr coin = Create("coin");
  const IAnimationPtr next = Create("coin");
  CFlyObjectWorker worker;
  struct Relay {
    CFlyObjectWorker* worker;
    CFlyObjectHolder next;
    // Runs inside worker.Update, so the worker's collection of flights grows while it is being
    // walked. The worker has to cope with that and still reach the new flight in the same pass.
    void OnArrived(CFlyObjectHolder) { worker->AddFlyObject(next); }
  } relay{&worker, Line(next, 200.0f, Point(0.0f, 0.0f), Point(200.0f, 0.0f))};
  const CFlyObjectHolder fly = Line(coin, 100.0f, Point(0.0f, 0.0f), Point(10.0f, 0.0f));
  AddDelegate(fly->GetArrivalEvent(), CreateDelegate(&relay, &Relay::OnArrived));
  worker.AddFlyObject(fly);
  worker.Update(kStep);  // moves to its end
  worker.Update(kStep);  // arrives; the relayed flight takes its first step
  // The relayed flight covers 200 px in 200 ms, so one step is 100 px. A value of 0 would mean
  // that it waited for the next pass, and 200 that it was stepped twice.
  EXPECT_FLOAT_EQ(next->GetPosition().x, 100.0f) << "exactly one step in the arrival's pass";
  // The arrived flight is still counted, because it is removed only in the pass after its arrival.
  EXPECT_EQ(worker.GetFlyingCount(), 2u);
}

// A shape of motion: where the animation is half way and at the end of a
// 400 ms flight.
struct ShapeCase {
  const char* name;
  std::function<void(ICurve&)> motion;
  Point middle;
  Point end;
};

// GoogleTest picks this up to print the parameter. Without it, a failure would show the raw bytes
// of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class FlyShapeTest : public FlyObjectTest, public testing::WithParamInterface<ShapeCase> {};

// Four updates of 100 ms cover the 400 ms flight, so update 2 is half way and update 4 the end.
// The middle gets a tolerance of 1 px because some expected values are rounded: the quarter circle
// passes 200 + 100 * cos(45 degrees) = 270.7, listed as 271.
TEST_P(FlyShapeTest, PassesThroughItsMiddleAndEndsAtItsEnd) {
  const ShapeCase& c = GetParam();
  const IAnimationPtr coin = Create("coin");
  const CFlyObjectHolder fly = Flight(coin, 400.0f, c.motion);
  for (int update = 1; update <= 4; ++update) {
    fly->Update(kStep);
    if (update == 2) ExpectNear(coin->GetPosition(), c.middle, 1.0f);
    // Checked in every update, since NaN from a division by 0 could also come up between the two
    // points compared.
    EXPECT_TRUE(std::isfinite(coin->GetPosition().x) && std::isfinite(coin->GetPosition().y));
  }
  ExpectNear(coin->GetPosition(), c.end);
  EXPECT_TRUE(fly->IsPlaying()) << "arrives at the next update";
}

const ShapeCase kShapes[] = {
    {"Line", [](ICurve& c) { SetLineMotion(c, Point(0.0f, 0.0f), Point(400.0f, 200.0f)); },
     Point(200.0f, 100.0f), Point(400.0f, 200.0f)},
    // A quarter circle of radius 100 about (200, 200), from angle 0 to pi/2.
    {"QuarterCircle",
     [](ICurve& c) { SetCircleMotion(c, Point(200.0f, 200.0f), 100.0f, 0.0f, kPi / 2.0f); },
     Point(271.0f, 271.0f), Point(200.0f, 300.0f)},
    // Through (0, 0), (100, 100) and (200, 0): half way in x is the via point.
    {"ParabolaThroughItsViaPoint",
     [](ICurve& c) {
       // x moves evenly from 0 to 200, and y follows from x on the parabola through the three
       // points.
       SetParabolaMotion(c, Point(0.0f, 0.0f), Point(100.0f, 100.0f), Point(200.0f, 0.0f));
     },
     Point(100.0f, 100.0f), Point(200.0f, 0.0f)},
    // Straight above its target: the three points share an x.
    {"ParabolaSharingAnX",
     [](ICurve& c) {
       // With a single x, y cannot be a function of x. The motion then runs evenly in y from 0 to
       // 300, so half way is 150 and the via point's 80 has no influence on it.
       SetParabolaMotion(c, Point(50.0f, 0.0f), Point(50.0f, 80.0f), Point(50.0f, 300.0f));
     },
     Point(50.0f, 150.0f), Point(50.0f, 300.0f)},
    // A throw with a downward pull of 0.01 px/ms^2: at t = 200 of 400 it
    // stands 200 px above the straight line's middle.
    {"FreeFall",
     [](ICurve& c) {
       // The height above the straight line is g * t * (T - t) / 2 = 0.01 * 200 * 200 / 2 = 200
       // px, and y grows downward, so 500 becomes 300.
       SetFreeFallMotion(c, Point(0.0f, 500.0f), Point(400.0f, 500.0f), Point(0.0f, 0.01f));
     },
     Point(200.0f, 300.0f), Point(400.0f, 500.0f)},
    // Set up before the curve had a duration: holds the end.
    {"LineSetUpBeforeItsDuration",
     [](ICurve& c) {
       // Flight has already set 400 ms, so the duration is taken back to 0 before the motion is
       // set up and restored afterwards.
       c.SetDuration(0.0f);
       SetLineMotion(c, Point(0.0f, 0.0f), Point(40.0f, 30.0f));
       c.SetDuration(400.0f);
     },
     Point(40.0f, 30.0f), Point(40.0f, 30.0f)},
    {"CircleSetUpBeforeItsDuration",
     [](ICurve& c) {
       // A negative duration must behave like 0. The end at angle pi is (200 - 100, 200).
       c.SetDuration(-1.0f);
       SetCircleMotion(c, Point(200.0f, 200.0f), 100.0f, 0.0f, kPi);
       c.SetDuration(400.0f);
     },
     Point(100.0f, 200.0f), Point(100.0f, 200.0f)},
};

INSTANTIATE_TEST_SUITE_P(Shapes, FlyShapeTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                           // The name becomes part of the test's name, so each case needs a unique
                           // one made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(FreeFallTest, WithoutADurationTheVelocityIsZeroAndPositionsStayFinite) {
  TFreeFall<Point> fall;
  // The velocity comes from a division by the duration, so a duration of 0 needs its own answer.
  // With velocity 0 only the pull is left: at 500 ms, y is 20 + 0.002 * 500 * 500 / 2 = 270.
  fall.Setup(0.0f, Point(10.0f, 20.0f), Point(50.0f, 60.0f), Point(0.0f, 0.002f));
  EXPECT_EQ(fall.velocity, Point(0.0f, 0.0f));
  Point out;
  fall.Calc(out, 500.0f);
  ExpectNear(out, Point(10.0f, 20.0f + 0.002f * 500.0f * 500.0f / 2.0f));
  // A second Setup replaces the zero velocity. In y it becomes (40 - 160) / 400 = -0.3, where 160
  // is the fall over 400 ms, and the flight ends on its target.
  fall.Setup(400.0f, Point(10.0f, 20.0f), Point(50.0f, 60.0f), Point(0.0f, 0.002f));
  fall.Calc(out, 400.0f);
  ExpectNear(out, Point(50.0f, 60.0f));
}

TEST(CountDownTest, FalseExactlyOnceWhenTheTimerRunsOut) {
  float timer = 250.0f;
  std::vector<bool> results;
  // The timer goes 250, 150, 50, -50. The third call crosses 0 and returns false; the later ones
  // return true again, so a caller has to act on that one false.
  for (int i = 0; i < 5; ++i) results.push_back(CountDown(timer, kStep));
  EXPECT_EQ(results, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_FLOAT_EQ(timer, -50.0f) << "a run-out timer is left alone";
}

}  // namespace
