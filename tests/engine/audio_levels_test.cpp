// Channel volume and pitch, measured on the loopback output.
#include <string>
#include <vector>

#include "tests/engine/audio_test_support.h"
#include "tests/support/wav_writer.h"

namespace audiotest {
namespace {

class AudioLevels : public LoopbackAudio {
 protected:
  void SetUp() override {
    LoopbackAudio::SetUp();
    stream = load(testsupport::makeSineWav(440.0, 2.0, 1, kRate));
    ASSERT_NE(stream, 0u);
    // The level of a channel at full volume, for the ratios below.
    const HCHANNEL reference = audio->streamPlay(stream, false, 100);
    fullRms = rms(render(0.5));
    audio->channelStop(reference);
    ASSERT_GT(fullRms, 1000.0);
  }

  HSTREAM stream = 0;
  double fullRms = 0.0;
};

struct VolumeCase {
  int volume;
  double gain;
};

class AudioVolume : public AudioLevels, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolume, PlayVolumeScalesTheLevelLinearly) {
  audio->streamPlay(stream, false, GetParam().volume);
  EXPECT_NEAR(rms(render(0.5)) / fullRms, GetParam().gain, 0.005);
}

TEST_P(AudioVolume, SetVolumeScalesAPlayingChannel) {
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  render(0.1);
  audio->channelSetVolume(channel, GetParam().volume);
  render(0.05);  // past the mixer's short gain ramp
  EXPECT_NEAR(rms(render(0.5)) / fullRms, GetParam().gain, 0.005);
}

// Out-of-range volumes are held to 0..100.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolume,
                         ::testing::Values(VolumeCase{100, 1.0}, VolumeCase{50, 0.5},
                                           VolumeCase{25, 0.25}, VolumeCase{0, 0.0},
                                           VolumeCase{150, 1.0}, VolumeCase{-20, 0.0}));

struct PitchCase {
  float pitch;
  double frequency;
};

class AudioPitch : public AudioLevels, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitch, PitchIsARateFactor) {
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  audio->channelSetPitch(channel, GetParam().pitch);
  EXPECT_NEAR(measuredFrequency(render(0.4)), GetParam().frequency, GetParam().frequency * 0.002);
}

// A rate factor that is not positive leaves the channel at its rate.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitch,
                         ::testing::Values(PitchCase{1.0f, 440.0}, PitchCase{2.0f, 880.0},
                                           PitchCase{0.5f, 220.0}, PitchCase{0.0f, 440.0},
                                           PitchCase{-1.0f, 440.0}));

TEST_F(AudioLevels, ADoubledPitchEndsTheSoundInHalfItsLength) {
  const HSTREAM shortStream = load(testsupport::makeSineWav(440.0, 0.4, 1, kRate));
  const HCHANNEL channel = audio->streamPlay(shortStream, false, 100);
  audio->channelSetPitch(channel, 2.0f);
  render(0.15);
  EXPECT_TRUE(audio->channelIsPlaying(channel));
  const std::vector<int16_t> tail = render(0.1);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  EXPECT_TRUE(allZero({tail.begin() + tail.size() / 2, tail.end()}));
}

TEST_F(AudioLevels, ALoopedChannelKeepsItsPitchAcrossTheLoop) {
  const HSTREAM shortStream = load(testsupport::makeSineWav(440.0, 0.25, 1, kRate));
  const HCHANNEL channel = audio->streamPlay(shortStream, true, 100);
  audio->channelSetPitch(channel, 2.0f);
  EXPECT_NEAR(measuredFrequency(render(1.0)), 880.0, 880.0 * 0.002);
  EXPECT_TRUE(audio->channelIsPlaying(channel));
}

}  // namespace
}  // namespace audiotest

namespace audiotest {
namespace {

// At a rate factor of 50 every 10 ms of output needs 0.5 s of sound, more
// than the queue holds, so the source runs dry again and again.
TEST_F(AudioLevels, AnUnderrunDoesNotEndAChannelWhileDataRemains) {
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  audio->channelSetPitch(channel, 50.0f);
  render(0.02);
  EXPECT_TRUE(audio->channelIsPlaying(channel));
  EXPECT_GT(rms(render(0.01)), 100.0);
  render(1.0);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
}

}  // namespace
}  // namespace audiotest
