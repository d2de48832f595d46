// Music through the loopback device: pieces loop on their own channels and
// fade linearly at "MusicVolume"; 64 frames of 15.625 ms make one second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/game_properties.h"
#include "framework/services/audio/music.h"
#include "tests/support/engine/game_sound_engine_spy.h"

namespace soundtest {
namespace {

using ZQ::CGameProperties;
using ZQ::THolder;
using ZQ::HGENS::CMusic;

// Each test drives one CMusic by hand, an update per frame. The spy tells which engine calls were
// made, while real() tells whether a channel is still sounding.
class Music : public SoundRun {
 protected:
  void SetUp() override {
    SoundRun::SetUp();
    // Shorter than the fades: only a looping channel is still playing later.
    writeTone("theme.ogg", 0.5);
    writeTone("menu.ogg", 0.5, 330.0);
    // The full level that the expected fade volumes are scaled from: halfway through a fade gives
    // 20.
    CGameProperties::GetInstance()->SetInt("MusicVolume", 40);
    music = THolder<CMusic>(new CMusic(spy.get()));
  }
  void TearDown() override {
    // Goes before the base teardown, because CMusic was given the spy as a raw pointer and still
    // calls the engine while it is destroyed.
    music.Reset();
    SoundRun::TearDown();
  }

  // Runs frames with one music update each; gives the volume set on the
  // channel in each frame (-1 where none was set).
  std::vector<int> fadeFrames(int count, HCHANNEL channel) {
    std::vector<int> volumes;
    runFrames(count, [&] {
      // Comparing the counts tells a frame that set the same volume again from one that set none;
      // the last value alone would look the same in both.
      const size_t before = spy->volumesOf(channel).size();
      music->Update(kStepMs);
      const std::vector<int> now = spy->volumesOf(channel);
      volumes.push_back(now.size() > before ? now.back() : -1);
    });
    return volumes;
  }

  THolder<CMusic> music;
};

TEST_F(Music, AFadeInRisesFromSilenceToTheMusicVolumeAndEnds) {
  music->Play("theme", true, 2000.0f);
  const std::vector<SoundCall> plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(plays[0].volume, 0);
  const HCHANNEL channel = plays[0].channel;
  EXPECT_EQ(music->GetChannel("theme"), channel);

  // Entry i holds the volume after i + 1 updates. 2000 ms take 128 frames, so 140 run past the end
  // of the fade. Entry 31 is 32 updates or 500 ms: 40 x 500 / 2000 = 10.
  const std::vector<int> volumes = fadeFrames(140, channel);
  EXPECT_EQ(volumes[0], 0);     // 40 x 15.625 / 2000, cut toward zero
  EXPECT_EQ(volumes[31], 10);   // 500 ms
  EXPECT_EQ(volumes[63], 20);   // 1000 ms
  EXPECT_EQ(volumes[127], 40);  // 2000 ms: the last step of the fade
  EXPECT_EQ(volumes[128], -1);  // the fade is gone
  for (size_t i = 1; i < 128; ++i) EXPECT_GE(volumes[i], volumes[i - 1]) << i;
  EXPECT_TRUE(real()->Channel_IsPlaying(channel));  // looping past its length
}

TEST_F(Music, AFadeOutFallsToSilenceAndDropsThePieceSoPlayLoadsItAgain) {
  music->Play("theme", false, 0.0f);
  const HCHANNEL channel = spy->callsOf("play").at(0).channel;
  // Without a fade, the volume is set on the channel by a call of its own; the spy's list does not
  // count the volume passed when the stream starts.
  EXPECT_EQ(spy->volumesOf(channel), (std::vector<int>{40}));

  music->Stop("theme", true, 1000.0f);
  const std::vector<int> volumes = fadeFrames(70, channel);
  EXPECT_EQ(volumes[0], 39);   // 40 x (1 - 15.625 / 1000)
  EXPECT_EQ(volumes[31], 20);  // 500 ms
  EXPECT_EQ(volumes[63], 0);   // 1000 ms
  EXPECT_EQ(volumes[64], -1);
  // Channel 0 means that no piece of this name is held any more.
  EXPECT_EQ(music->GetChannel("theme"), 0u);
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));  // its stream was freed

  music->Play("theme", false, 0.0f);
  const std::vector<SoundCall> plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NE(plays[1].stream, plays[0].stream);  // loaded again
  EXPECT_TRUE(real()->Channel_IsPlaying(plays[1].channel));
}

TEST_F(Music, PlayingAPlayingPieceWithFadeKeepsItsChannelAndFadesInAgain) {
  music->Play("theme", false, 0.0f);
  const HCHANNEL channel = spy->callsOf("play").at(0).channel;
  runFrames(10, [&] { music->Update(kStepMs); });
  // The piece is still playing, so no second start is made; the volume drops from 40 to 0 at the
  // first update and climbs again over 64 frames.
  music->Play("theme", true, 1000.0f);
  EXPECT_EQ(spy->callsOf("play").size(), 1u);
  const std::vector<int> volumes = fadeFrames(64, channel);
  EXPECT_EQ(volumes[0], 0);
  EXPECT_EQ(volumes[31], 20);
  EXPECT_EQ(volumes[63], 40);
}

TEST_F(Music, StopDuringAFadeInTurnsTheSameFadeIntoAFadeOut) {
  music->Play("theme", true, 2000.0f);
  const HCHANNEL channel = spy->callsOf("play").at(0).channel;
  fadeFrames(32, channel);  // up to 10
  music->Stop("theme", true, 1000.0f);
  // Counted after Stop, so that only the fade-out's volumes are in the difference. Its 1000 ms
  // take 64 of the 66 frames; two fades side by side would set more.
  const size_t before = spy->volumesOf(channel).size();
  const std::vector<int> volumes = fadeFrames(66, channel);
  // One volume a frame: the fade-in was not kept beside a new fade-out.
  EXPECT_EQ(spy->volumesOf(channel).size() - before, 64u);
  EXPECT_EQ(volumes[0], 39);  // from 1.0 with the elapsed time back at 0
  EXPECT_EQ(volumes[63], 0);
  EXPECT_EQ(volumes[64], -1);
  EXPECT_EQ(music->GetChannel("theme"), 0u);
}

TEST_F(Music, PlayWithoutFadeDuringAFadeOutSetsTheVolumeButTheFadeStillRemovesIt) {
  music->Play("theme", false, 0.0f);
  const HCHANNEL channel = spy->callsOf("play").at(0).channel;
  music->Stop("theme", true, 1000.0f);
  fadeFrames(32, channel);
  // The piece still sounds halfway through its fade-out, so this sets the volume back to 40
  // without a new start and leaves the fade in place.
  music->Play("theme", false, 0.0f);
  EXPECT_EQ(spy->volumesOf(channel).back(), 40);
  EXPECT_EQ(spy->callsOf("play").size(), 1u);
  const std::vector<int> volumes = fadeFrames(40, channel);
  // The 33rd update of the fade: 40 x (1 - 515.625 / 1000) = 19.375, cut to 19. The 32 frames it
  // has left fit in the 40 run here.
  EXPECT_EQ(volumes[0], 19);  // the fade-out goes on from where it was
  EXPECT_EQ(music->GetChannel("theme"), 0u);
  EXPECT_FALSE(real()->Channel_IsPlaying(channel));
}

TEST_F(Music, SwitchingPiecesFadesOneOutAndTheOtherIn) {
  music->Play("menu", false, 0.0f);
  const HCHANNEL menu = spy->callsOf("play").at(0).channel;
  music->Stop("menu", true, 2000.0f);
  music->Play("theme", true, 2000.0f);
  const HCHANNEL theme = spy->callsOf("play").at(1).channel;
  // Half of both fades. Each piece has its own, so the falling and the rising volume meet at 20
  // before the next 64 frames finish them.
  runFrames(64, [&] { music->Update(kStepMs); });
  EXPECT_EQ(spy->volumesOf(menu).back(), 20);
  EXPECT_EQ(spy->volumesOf(theme).back(), 20);
  runFrames(64, [&] { music->Update(kStepMs); });
  EXPECT_EQ(music->GetChannel("menu"), 0u);
  EXPECT_EQ(spy->volumesOf(theme).back(), 40);
  EXPECT_TRUE(real()->Channel_IsPlaying(theme));
}

TEST_F(Music, PauseAndResumeServeOnlyTheEmptyName) {
  music->Play("theme", false, 0.0f);
  music->Play("menu", false, 0.0f);
  const HCHANNEL theme = music->GetChannel("theme");
  const HCHANNEL menu = music->GetChannel("menu");

  music->Pause("theme");
  EXPECT_TRUE(spy->callsOf("pause").empty());
  EXPECT_TRUE(real()->Channel_IsPlaying(theme));

  // The empty name stands for all pieces at once, while a piece's own name is ignored, by Resume
  // as well.
  music->Pause("");
  EXPECT_EQ(spy->callsOf("pause").size(), 2u);
  EXPECT_FALSE(real()->Channel_IsPlaying(theme));
  EXPECT_FALSE(real()->Channel_IsPlaying(menu));

  music->Resume("menu");
  EXPECT_TRUE(spy->callsOf("resume").empty());
  EXPECT_FALSE(real()->Channel_IsPlaying(menu));

  music->Resume("");
  EXPECT_TRUE(real()->Channel_IsPlaying(theme));
  EXPECT_TRUE(real()->Channel_IsPlaying(menu));
}

TEST_F(Music, ApplyVolumeSetsTheNewVolumeOnPlayingPiecesUntilAFadeOverridesIt) {
  music->Play("theme", false, 0.0f);
  music->Play("menu", true, 2000.0f);
  music->Play("gone", false, 0.0f);  // no such file
  music->Stop("theme", false, 0.0f);
  const HCHANNEL theme = spy->callsOf("play").at(0).channel;
  // The second start is "menu", since "gone" has no file and never reaches the engine.
  const HCHANNEL menu = spy->callsOf("play").at(1).channel;
  // Stops halfway through the 2000 ms, so the fade is still running when the property changes.
  fadeFrames(64, menu);

  CGameProperties::GetInstance()->SetInt("MusicVolume", 10);
  music->ApplyVolume();
  EXPECT_EQ(spy->volumesOf(theme), (std::vector<int>{40}));  // stopped: left alone
  EXPECT_EQ(spy->volumesOf(menu).back(), 10);
  // The fade keeps the volume read when it began.
  EXPECT_EQ(fadeFrames(1, menu)[0], 20);
}

TEST_F(Music, StopWithoutFadeKeepsThePieceAndPlayStartsItsStreamAgain) {
  music->Stop("never", false, 0.0f);
  music->Stop("never", true, 100.0f);
  music->Play("theme", false, 0.0f);
  const SoundCall first = spy->callsOf("play").at(0);
  music->Stop("theme", false, 0.0f);
  EXPECT_FALSE(real()->Channel_IsPlaying(first.channel));
  // A stopped piece keeps its old channel number, so a channel other than 0 does not mean that it
  // is playing.
  EXPECT_EQ(music->GetChannel("theme"), first.channel);

  music->Play("theme", false, 0.0f);
  const std::vector<SoundCall> plays = spy->callsOf("play");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].stream, first.stream);  // the piece's own stream
  EXPECT_NE(plays[1].channel, first.channel);
  EXPECT_EQ(music->GetChannel("theme"), plays[1].channel);
  EXPECT_EQ(spy->volumesOf(plays[1].channel), (std::vector<int>{40}));
}

TEST_F(Music, AMissingPieceOrTheEmptyNameAddsNothing) {
  music->Play("", true, 2000.0f);
  music->Play("missing", false, 0.0f);
  music->Play("missing", true, 1000.0f);
  EXPECT_EQ(music->GetChannel(""), 0u);
  EXPECT_EQ(music->GetChannel("missing"), 0u);
  runFrames(3, [&] { music->Update(kStepMs); });
  // Stricter than looking for plays: no engine call of any kind was recorded, so the updates had
  // nothing to work on.
  EXPECT_TRUE(spy->calls.empty());  // no play, no fade
  EXPECT_NE(log().find("[W] SOUND Sound\\"), std::string::npos);
}

TEST_F(Music, FadesOfNoLengthEndAtTheNextUpdate) {
  music->Play("theme", true, 0.0f);
  const HCHANNEL channel = spy->callsOf("play").at(0).channel;
  // The first update jumps straight to the final volume and ends the fade; the second finds none.
  // A negative length, below, behaves like 0.
  EXPECT_EQ(fadeFrames(2, channel), (std::vector<int>{40, -1}));
  music->Stop("theme", true, -5.0f);
  EXPECT_EQ(fadeFrames(2, channel), (std::vector<int>{0, -1}));
  EXPECT_EQ(music->GetChannel("theme"), 0u);
}

TEST_F(Music, DestroyingTheServiceStopsEveryChannel) {
  music->Play("theme", false, 0.0f);
  const HCHANNEL theme = music->GetChannel("theme");
  // Started directly on the real engine, so CMusic does not know this channel, yet it must fall
  // silent with the service too.
  const HCHANNEL effect = real()->Stream_Play(spy->callsOf("play").at(0).stream, true, 100);
  music.Reset();
  EXPECT_EQ(spy->callsOf("stopall").size(), 1u);
  EXPECT_FALSE(real()->Channel_IsPlaying(theme));
  EXPECT_FALSE(real()->Channel_IsPlaying(effect));
}

}  // namespace
}  // namespace soundtest
