/*
 * Checks when the general-purpose actions end and what they leave behind, in steps of kStep, 100
 * ms. The fixture owns a CActionWorker; a test hands it an action, calls its Update once a pass
 * and reads IsFinished. Fades, zooms and the plain wait count the time of the worker's updates.
 * The animation wait and the particle action follow something the scene advances, so their tests
 * update the scene after the worker, and the end shows one worker pass later.
 */
#include "game/core/actions/generic_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/render/particle_object.h"
#include "framework/services/audio/game_sound.h"
#include "tests/game/core/play_fixture.h"
#include "tests/support/ogg_writer.h"

namespace {

using namespace ZQ;
using playtest::kStep;
using Point = TPoint<float>;

class GenericActionTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    // The base set-up makes the module and the texture that DefineSprite builds on, so it has to
    // run first.
    PlayTest::SetUp();
    DefineSprite("badge", 20, 10);
  }
  // Starts the action and runs worker passes until it is flagged (at most
  // `limit`), calling `each` after every pass with the pass number; gives
  // the pass that flagged it, 0 when none did.
  int RunUntilFlagged(const CActionHolder& action, int limit,
                      const std::function<void(int)>& each = {}) {
    worker.StartAction(action);
    for (int pass = 1; pass <= limit; ++pass) {
      worker.Update(kStep);
      // Called before the flag is tested, so the values of the flagging pass are recorded too: a
      // fade flagged in pass 5 gives five opacities.
      if (each) each(pass);
      if (action->IsFinished()) return pass;
    }
    return 0;
  }
  CActionWorker worker;
};

// The elapsed time goes 100, 200, 300 ms, and 300 is the first to reach 250.
TEST_F(GenericActionTest, AWaitOf250MsIsFlaggedInTheThirdUpdate) {
  EXPECT_EQ(RunUntilFlagged(CWaitAction::Create(250.0f), 10), 3);
}

TEST_F(GenericActionTest, AFadeInOf500MsRisesInFifthsAndIsFlaggedInTheFifthUpdate) {
  const IAnimationPtr badge = Create("badge");
  std::vector<float> opacities;
  // The first flag picks the direction, false for in and true for out; the second asks for the
  // animation to be destroyed at the end. Each step adds 100 / 500 = 0.2.
  const int flagged = RunUntilFlagged(CFadeAnimationAction::Create(badge, 500.0f, false, false),
                                      10, [&](int) { opacities.push_back(badge->GetOpacity()); });
  EXPECT_EQ(flagged, 5);
  const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  ASSERT_EQ(opacities.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(opacities[i], expected[i], 1e-5f);
}

// With no positive duration there is no fraction to step through, so the fade sets its end value,
// 0 for a fade out, in its first update.
TEST_F(GenericActionTest, AFadeWithoutAPositiveDurationJumpsToItsEndAtOnce) {
  for (const float duration : {0.0f, -300.0f}) {
    const IAnimationPtr badge = Create("badge");
    const int flagged =
        RunUntilFlagged(CFadeAnimationAction::Create(badge, duration, true, false), 10);
    EXPECT_EQ(flagged, 1) << duration;
    EXPECT_FLOAT_EQ(badge->GetOpacity(), 0.0f) << duration;
  }
}

TEST_F(GenericActionTest, AFadeOutThatDestroysRemovesTheAnimationWhenFinishedOff) {
  const IAnimationPtr badge = Create("badge");
  EXPECT_EQ(scene->GetAnimationCount(), 1u);
  EXPECT_EQ(RunUntilFlagged(CFadeAnimationAction::Create(badge, 200.0f, true, true), 5), 2);
  EXPECT_EQ(badge->GetObjectCount(), 1) << "kept until the worker finishes it off";
  // This pass finishes the action off, which destroys the sprite, the animation's one object. The
  // scene's own update then drops the emptied animation, for which a step of 0 is enough.
  worker.Update(kStep);
  EXPECT_EQ(badge->GetObjectCount(), 0);
  scene->Update(0.0f);
  EXPECT_EQ(scene->GetAnimationCount(), 0u);
}

TEST_F(GenericActionTest, AZoomPulsesThreeTimesAboutItsBaseScaleAndEndsOnIt) {
  const IAnimationPtr badge = Create("badge");
  // The uneven scale shows that a pulse multiplies each axis of the base instead of setting a
  // scale: 2.0 * 1.3 = 2.6 and 1.0 * 1.3 = 1.3.
  badge->SetScale(2.0f, 1.0f);
  std::vector<Point> scales;
  // 600 ms in 3 pulses give 200 ms a pulse, so the passes fall in turn on a peak (100 ms in) and
  // on the return to the base (200 ms in).
  const int flagged = RunUntilFlagged(CZoomAction::Create(badge, 600.0f, 3, 1.3f), 10,
                                      [&](int) { scales.push_back(badge->GetScale()); });
  EXPECT_EQ(flagged, 6);
  const Point peak(2.6f, 1.3f);
  const Point base(2.0f, 1.0f);
  const std::vector<Point> expected = {peak, base, peak, base, peak, base};
  ASSERT_EQ(scales.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) playtest::ExpectNear(scales[i], expected[i], 1e-5f);
}

TEST_F(GenericActionTest, AZoomWithoutTimeOrPulsesEndsAtItsFirstUpdateUnscaled) {
  struct Case {
    float duration;
    int pulses;
  };
  // Each pair lacks a positive duration or a positive pulse count; one of the two is enough to end
  // the zoom at once.
  for (const Case c : {Case{0.0f, 3}, Case{600.0f, 0}, Case{-5.0f, 2}, Case{600.0f, -1}}) {
    const IAnimationPtr badge = Create("badge");
    EXPECT_EQ(RunUntilFlagged(CZoomAction::Create(badge, c.duration, c.pulses, 1.3f), 10), 1)
        << c.duration << " ms, " << c.pulses << " pulses";
    EXPECT_EQ(badge->GetScale(), Point(1.0f, 1.0f));
  }
}

TEST_F(GenericActionTest, ASoundActionPlaysItsSoundOnce) {
  // The relative sound path is found because the base set-up made the temporary data folder the
  // current one.
  ASSERT_TRUE(data.write("Sound/ding.ogg", testsupport::makeSineOgg(440.0, 1.0, 1, 22050)));
  const THolder<HGENS::CGameSound> sound = HGENS::CGameSound::GetInstance();
  worker.StartAction(CPlaySoundAction::Create("ding"));
  // The sound service runs between the passes, so a second request would
  // start a second instance.
  for (int pass = 1; pass <= 3; ++pass) {
    worker.Update(kStep);
    sound->Update(kStep);
  }
  EXPECT_EQ(sound->GetInstanceCount("ding"), 1);
  EXPECT_EQ(worker.GetRunningCount(), 0u);
}

TEST_F(GenericActionTest, ATemporaryAnimationsFollowUpStartsInFrameTwoWhileItPlays) {
  playtest::CallLog log;
  const THolder<CTempAnimationAction> action = CTempAnimationAction::Create(
      Path("badge"), Point(300.0f, 200.0f), 7, THolder<IScene>(scene.Get()), 1, "all");
  action->AddFollowUp(playtest::ProbeAction::Create(log, "next"));
  worker.AddAction(action);
  // The log's own frame is the loop counter, so the probe stamps its lines with it. Frame 1 leaves
  // no line; in frame 2 the follow-up is started and updated within one worker pass.
  for (log.frame = 1; log.frame <= 2; ++log.frame) {
    worker.Update(kStep);
    scene->Update(kStep);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"2 next start", "2 next update 100"}));
  ASSERT_EQ(scene->GetAnimationCount(), 1u);
  const THolder<IAnimation> shown = scene->GetAnimations().front();
  // Only 200 of the 1000 ms of "all" have played, so the follow-up did not wait for the
  // animation's end.
  EXPECT_FALSE(shown->IsStopped());
  EXPECT_EQ(shown->GetPosition(), Point(300.0f, 200.0f));
  EXPECT_EQ(shown->GetLayer(), 7);
  EXPECT_EQ(shown->GetStartTime(), 0.0f) << "its part";
}

TEST_F(GenericActionTest, AnAnimationWaitPlaysItsPartAndEndsWhenTheAnimationStops) {
  const IAnimationPtr badge = Create("badge");
  // "_up" runs 50 ms of its own; the animation stops in the scene update
  // after the one that reaches its end.
  const THolder<CAnimationWaitAction> wait = CAnimationWaitAction::Create(badge, "_up", 1, false);
  worker.StartAction(wait);
  for (int frame = 1; frame <= 3; ++frame) {
    EXPECT_FALSE(badge->IsStopped()) << frame;
    worker.Update(kStep);
    // Checked between the worker's pass and the scene's update: a wait that ended before the
    // animation had stopped would fail here.
    EXPECT_FALSE(wait->IsFinished()) << frame;
    scene->Update(kStep);
    if (badge->IsStopped()) break;
  }
  ASSERT_TRUE(badge->IsStopped());
  worker.Update(kStep);
  EXPECT_TRUE(wait->IsFinished());
  // Without a part the animation is left as it is: a new one never played.
  const IAnimationPtr idle = Create("badge");
  const THolder<CAnimationWaitAction> none = CAnimationWaitAction::Create(idle, "", 1, false);
  worker.StartAction(none);
  worker.Update(kStep);
  EXPECT_TRUE(none->IsFinished());
}

TEST_F(GenericActionTest, AParticleActionUsesThePointCopiedWhenItWasMade) {
  std::unique_ptr<Point> point(new Point(120.0f, 80.0f));
  const THolder<CTempParticleAction> action = CTempParticleAction::Create(
      "Particle\\none.PSI", *point, 12, THolder<IScene>(scene.Get()), 0.25f);
  point.reset();  // the caller's animation is gone before the action starts
  worker.AddAction(action);
  // A reference to the holder inside the action, so it is valid only while `action` lives.
  const THolder<HGENS::CVZParticle>& effect = action->GetEffect();
  ASSERT_TRUE(effect);
  EXPECT_FLOAT_EQ(effect->emitterX, 120.0f);
  EXPECT_FLOAT_EQ(effect->emitterY, 80.0f);
  EXPECT_EQ(effect->layer, 12);
  EXPECT_EQ(effect->GetScene().Get(), scene.Get());
  // It emits for 250 ms of scene updates; the action ends in the pass after.
  int flaggedIn = 0;
  for (int frame = 1; frame <= 5 && !flaggedIn; ++frame) {
    // The worker goes first, so frame n sees n - 1 scene updates: 200 ms in frame 3, short of 250,
    // and 300 ms in frame 4.
    worker.Update(kStep);
    if (action->IsFinished()) flaggedIn = frame;
    scene->Update(kStep);
  }
  EXPECT_EQ(flaggedIn, 4);
}

}  // namespace
