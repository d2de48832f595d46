// Sound effects through the loopback device: repeats, delays, gaps,
// pause, stop, volumes and repeat counts, with channel ends following the
// fixed frame clock (15.625 ms a frame).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/core/game_properties.h"
#include "framework/services/audio/game_sound.h"
#include "tests/support/engine/game_sound_engine_spy.h"

namespace soundtest {
namespace {

using ZQ::CGameProperties;
using ZQ::THolder;
using ZQ::HGENS::CGameSound;

class GameSound : public SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    // 0.24 s ends inside the 16th frame after its start, never on a frame edge.
    writeTone("click.ogg", 0.24);
    writeTone("long.ogg", 3.0, 330.0);
    CGameProperties::GetInstance()->SetInt("SoundVolume", 80);
    sound = THolder<CGameSound>(new CGameSound(spy.get()));
  }
  void TearDown() override {
    sound.Reset();
    SoundRun::TearDown();
  }

  // Frames in which an effect started.
  std::vector<long> startFrames() const {
    std::vector<long> frames;
    for (const SoundCall& c : spy->callsOf("play")) frames.push_back(c.frame);
    return frames;
  }

  void update() { sound->Update(kStepMs); }

  THolder<CGameSound> sound;
};

TEST_F(GameSound, RepeatsStartOneAfterAnotherAndTheInstanceGoesAfterTheLastPlay) {
  sound->Play("click", 3, 0.0f, 0.0f, 0.0f, -1);
  std::vector<int> counts;
  runFrames(50, [&] {
    update();
    counts.push_back(sound->GetInstanceCount("click"));
  });
  // Each start comes at the first update after the previous play ended.
  EXPECT_EQ(startFrames(), (std::vector<long>{1, 17, 33}));
  for (const SoundCall& c : spy->callsOf("play")) {
    EXPECT_FALSE(c.loop);
    EXPECT_EQ(c.volume, 80);
  }
  EXPECT_TRUE(spy->callsOf("pitch").empty());  // pitch 0 leaves the rate alone
  EXPECT_EQ(counts[47], 1);                    // frame 48: the last play is still sounding
  EXPECT_EQ(counts[48], 0);                    // frame 49: it has ended, the instance is gone
}

TEST_F(GameSound, ADelayHoldsTheStartUntilMoreThanItHasPassed) {
  sound->Play("click", 1, 300.0f, 0.0f, 0.0f, -1);
  runFrames(25, [&] { update(); });
  // 19 frames are 296.875 ms, 20 are 312.5 ms.
  EXPECT_EQ(startFrames(), (std::vector<long>{20}));
}

struct GapCase {
  float gap;
  float delay;
  long acceptedFrame;  // first frame whose request of a second instance is taken
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << "gap " << c.gap << " delay " << c.delay; }

class GameSoundGap : public GameSound, public ::testing::WithParamInterface<GapCase> {};

// A first instance is asked for in frame 1; from then on a second is asked
// for in every frame (before the update) until one is taken.
TEST_P(GameSoundGap, ASecondInstanceWaitsUntilTheFirstIsOlderThanGapMinusDelay) {
  const GapCase& c = GetParam();
  sound->Play("long", 1, 0.0f, 0.0f, 0.0f, -1);
  long accepted = 0;
  runFrames(40, [&] {
    if (accepted == 0) {
      sound->Play("long", 1, c.delay, c.gap, 0.0f, -1);
      if (sound->GetInstanceCount("long") == 2) accepted = spy->frame;
    }
    update();
  });
  EXPECT_EQ(accepted, c.acceptedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, GameSoundGap,
    ::testing::Values(GapCase{0.0f, 0.0f, 2},        // same frame: the first's time is still 0
                      GapCase{500.0f, 0.0f, 34},     // 33 updates: 515.6 ms > 500
                      GapCase{500.0f, 200.0f, 21},   // 20 updates: 312.5 ms > 300
                      GapCase{100.0f, 300.0f, 1},    // gap below the delay never blocks
                      GapCase{-50.0f, -10.0f, 2}));  // negative values count as 0

TEST_F(GameSound, PauseAllKeepsAWaitingDelayAndAPlayingLoopUntilResumed) {
  sound->Play("click", 1, 300.0f, 0.0f, 0.0f, -1);
  sound->Play("long", -1, 0.0f, 0.0f, 0.0f, -1);
  runFrames(10, [&] { update(); });
  ASSERT_EQ(spy->callsOf("play").size(), 1u);
  const HCHANNEL loop = spy->callsOf("play")[0].channel;

  sound->PauseAll();
  // The waiting instance has no channel yet; pausing 0 is harmless.
  std::vector<HCHANNEL> paused;
  for (const SoundCall& c : spy->callsOf("pause")) paused.push_back(c.channel);
  EXPECT_EQ(paused, (std::vector<HCHANNEL>{0, loop}));
  runFrames(100, [&] { update(); });
  // A paused channel does not count as playing, yet nothing restarts, and
  // the delay has not run down.
  EXPECT_EQ(spy->callsOf("play").size(), 1u);
  EXPECT_FALSE(real()->Channel_IsPlaying(loop));

  sound->ResumeAll();
  EXPECT_TRUE(real()->Channel_IsPlaying(loop));
  const long resumedAt = spy->frame;
  runFrames(20, [&] { update(); });
  // 10 updates ran before the pause (156.25 ms); 10 more pass 300 ms.
  ASSERT_EQ(spy->callsOf("play").size(), 2u);
  EXPECT_EQ(spy->callsOf("play")[1].frame, resumedAt + 10);
  EXPECT_EQ(spy->callsOf("resume").size(), 2u);
}

TEST_F(GameSound, StopEndsOneNameAndStopAllEveryName) {
  sound->Play("click", 5, 0.0f, 0.0f, 0.0f, -1);
  sound->Play("long", 1, 0.0f, 0.0f, 0.0f, -1);
  sound->Play("long", 1, 1000.0f, 0.0f, 0.0f, -1);  // still waiting at the stop
  runFrames(3, [&] { update(); });
  const std::vector<SoundCall> plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 2u);

  sound->Stop("never-played");
  EXPECT_TRUE(spy->callsOf("stop").empty());

  sound->Stop("long");
  EXPECT_EQ(sound->GetInstanceCount("long"), 0);
  EXPECT_FALSE(real()->Channel_IsPlaying(plays[1].channel));
  EXPECT_TRUE(real()->Channel_IsPlaying(plays[0].channel));

  sound->StopAll();
  EXPECT_EQ(sound->GetInstanceCount("click"), 0);
  EXPECT_FALSE(real()->Channel_IsPlaying(plays[0].channel));
  runFrames(20, [&] { update(); });
  EXPECT_EQ(spy->callsOf("play").size(), 2u);  // neither the repeats nor the waiting one
}

TEST_F(GameSound, VolumesComeFromTheRequestOrTheSoundVolumeAtEachStart) {
  sound->Play("click", 2, 0.0f, 0.0f, 0.0f, -1);
  sound->Play("long", 1, 0.0f, 0.0f, 0.0f, 55);
  runFrames(2, [&] { update(); });
  CGameProperties::GetInstance()->SetInt("SoundVolume", 30);
  runFrames(20, [&] { update(); });

  const std::vector<SoundCall> plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].volume, 80);  // "SoundVolume" when it started
  EXPECT_EQ(plays[1].volume, 55);  // its own volume
  EXPECT_EQ(plays[2].volume, 30);  // the repeat reads the property again
  // The property change left the playing streams alone.
  EXPECT_TRUE(spy->volumesOf(plays[0].channel).empty());
  EXPECT_TRUE(spy->volumesOf(plays[1].channel).empty());

  sound->SetVolume("long", 10);
  EXPECT_EQ(spy->volumesOf(plays[1].channel), (std::vector<int>{10}));
  EXPECT_TRUE(spy->volumesOf(plays[2].channel).empty());
}

TEST_F(GameSound, RepeatCountZeroDoesNothingAndMinusOneLoopsAtDoubleRate) {
  sound->Play("click", 0, 0.0f, 0.0f, 0.0f, -1);
  sound->Play("long", -1, 0.0f, 0.0f, 0.0f, -1);
  sound->Play("click", -1, 0.0f, 0.0f, 1.5f, 40);
  EXPECT_EQ(sound->GetInstanceCount("click"), 1);  // only the looping request
  runFrames(40, [&] { update(); });                // longer than the click

  const std::vector<SoundCall> plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 2u);
  for (const SoundCall& c : plays) EXPECT_TRUE(c.loop);
  EXPECT_EQ(spy->pitchesOf(plays[0].channel), (std::vector<float>{2.0f}));
  EXPECT_EQ(spy->pitchesOf(plays[1].channel), (std::vector<float>{2.0f, 1.5f}));
  EXPECT_TRUE(real()->Channel_IsPlaying(plays[1].channel));
  EXPECT_EQ(sound->GetInstanceCount("click"), 1);

  sound->Stop("click");
  EXPECT_FALSE(real()->Channel_IsPlaying(plays[1].channel));
}

TEST_F(GameSound, AMissingSoundIsDroppedAndNeverPlayed) {
  sound->Play("missing", 1, 0.0f, 0.0f, 0.0f, -1);
  sound->Play("missing", -1, 0.0f, 0.0f, 0.0f, -1);
  EXPECT_EQ(sound->GetInstanceCount("missing"), 0);
  runFrames(5, [&] { update(); });
  EXPECT_TRUE(spy->callsOf("play").empty());
  EXPECT_NE(log().find("[W] SOUND Sound\\"), std::string::npos);
  // The name is known now; stopping it is harmless.
  sound->Stop("missing");
  EXPECT_EQ(spy->callsOf("stop").size(), 0u);
}

TEST_F(GameSound, DestroyingTheServiceStopsEveryInstance) {
  sound->Play("long", -1, 0.0f, 0.0f, 0.0f, -1);
  runFrames(2, [&] { update(); });
  const HCHANNEL channel = spy->callsOf("play").at(0).channel;
  ASSERT_TRUE(real()->Channel_IsPlaying(channel));
  sound.Reset();
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));
}

}  // namespace
}  // namespace soundtest
