// Playing, pausing, resuming, stopping and ending channels, heard through the
// loopback device. A stereo 16-bit WAV at the output rate reaches the output
// unchanged, so most checks compare samples exactly.
#include <string>
#include <vector>

#include "tests/engine/audio_test_support.h"
#include "tests/support/ogg_writer.h"
#include "tests/support/wav_writer.h"

namespace audiotest {
namespace {

// Checks how channels start, mix, pause, stop, loop and end by rendering on the loopback backend
// and comparing the output with known samples. The AudioPlayback fixture keeps the raw sine
// samples and loads the same ones encoded as WAV, so a test cuts the expected stretch out of its
// source with slice. A channel's place in the sound is the sum of the steps rendered while it
// played, which is why the order of the render calls matters. Looping is checked separately, by
// comparing each pass with the first. Adding 0.5 rounds to the nearest frame, since a product such
// as 0.1 times the rate can land just below a whole number.
constexpr size_t frames(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

// Interleaved stereo frames [from, from + count) of `samples`.
std::vector<int16_t> slice(const std::vector<int16_t>& samples, size_t from, size_t count) {
  // A frame is two values, so frame offsets are doubled: from 3 with count 2 copies elements 6 to
  // 9. The caller keeps from + count within the frames the vector holds.
  return {samples.begin() + from * 2, samples.begin() + (from + count) * 2};
}

class AudioPlayback : public LoopbackAudio {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it creates the backend that load calls.
    LoopbackAudio::SetUp();
    source = testsupport::sineSamples(440.0, 1.0, 2, kRate, 0.25);
    stream = load(testsupport::encodeWav(source, 2, kRate));
    ASSERT_NE(stream, 0u);
  }

  // Both output channels of one step.
  std::vector<int16_t> renderStereo(double seconds) {
    // The base class's render keeps only the left channel; the exact comparisons here need both.
    audio->advance(seconds);
    return engine::loopbackRendered(*audio);
  }

  std::vector<int16_t> source;
  HSTREAM stream = 0;
};

TEST_F(AudioPlayback, PlaysTheSoundFromItsFirstSample) {
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  ASSERT_NE(channel, 0u);
  EXPECT_TRUE(audio->channelIsPlaying(channel));
  EXPECT_EQ(renderStereo(0.1), slice(source, 0, frames(0.1)));
  EXPECT_EQ(renderStereo(0.1), slice(source, frames(0.1), frames(0.1)));
}

TEST_F(AudioPlayback, EachPlayStartsANewChannelFromTheBeginning) {
  const HCHANNEL first = audio->streamPlay(stream, false, 100);
  renderStereo(0.2);
  const HCHANNEL second = audio->streamPlay(stream, false, 100);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio->channelIsPlaying(first));
  EXPECT_TRUE(audio->channelIsPlaying(second));

  // Both play at once, each from its own position: the output is their sum.
  const std::vector<int16_t> mixed = renderStereo(0.1);
  // The first channel has already played 0.2 s and the second nothing, so their stretches start at
  // different frames.
  std::vector<int16_t> expected = slice(source, frames(0.2), frames(0.1));
  const std::vector<int16_t> start = slice(source, 0, frames(0.1));
  // Each sum is formed in int and cast back to 16 bits, so the comparison relies on the two waves
  // together staying within that range.
  for (size_t i = 0; i < expected.size(); ++i)
    expected[i] = static_cast<int16_t>(expected[i] + start[i]);
  EXPECT_EQ(mixed, expected);

  audio->channelStop(first);
  // The second channel has played 0.1 s by now, so with the first one gone the output is the
  // source from 0.1 s on.
  EXPECT_EQ(renderStereo(0.1), slice(source, frames(0.1), frames(0.1)));
}

TEST_F(AudioPlayback, PauseSilencesAndResumeGoesOnFromThePausedPosition) {
  const HCHANNEL channel = audio->streamPlay(stream, false, 100);
  renderStereo(0.1);

  audio->channelPause(channel);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  EXPECT_TRUE(
      allZero(renderStereo(0.5)));  // longer than the whole sound: a paused channel never ends
  EXPECT_FALSE(audio->channelIsPlaying(channel));

  audio->channelResume(channel);
  EXPECT_TRUE(audio->channelIsPlaying(channel));
  // The 0.5 s rendered during the pause does not count: the sound goes on at 0.1 s.
  EXPECT_EQ(renderStereo(0.1), slice(source, frames(0.1), frames(0.1)));

  // Resuming a channel that plays changes nothing.
  audio->channelResume(channel);
  EXPECT_EQ(renderStereo(0.1), slice(source, frames(0.2), frames(0.1)));
}

TEST_F(AudioPlayback, StopSilencesTheChannelForGood) {
  const HCHANNEL channel = audio->streamPlay(stream, true, 100);
  renderStereo(0.1);
  audio->channelStop(channel);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  EXPECT_TRUE(allZero(renderStereo(0.1)));

  // Unlike a paused channel, a stopped one must not come back on resume.
  audio->channelResume(channel);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  EXPECT_TRUE(allZero(renderStereo(0.1)));
}

TEST_F(AudioPlayback, StopAllEndsEveryChannel) {
  const HCHANNEL looped = audio->streamPlay(stream, true, 100);
  const HCHANNEL once = audio->streamPlay(stream, false, 100);
  const HCHANNEL paused = audio->streamPlay(stream, false, 100);
  audio->channelPause(paused);
  renderStereo(0.1);

  audio->channelStopAll();
  EXPECT_FALSE(audio->channelIsPlaying(looped));
  EXPECT_FALSE(audio->channelIsPlaying(once));
  // A paused channel already reports that it is not playing, so it is resumed first to show that
  // it was ended and not just left paused.
  audio->channelResume(paused);
  EXPECT_FALSE(audio->channelIsPlaying(paused));
  EXPECT_TRUE(allZero(renderStereo(0.1)));
}

TEST_F(AudioPlayback, ASoundThatIsNotLoopedEndsAfterItsLength) {
  const std::vector<int16_t> shortSound = testsupport::sineSamples(440.0, 0.25, 2, kRate, 0.25);
  const HSTREAM shortStream = load(testsupport::encodeWav(shortSound, 2, kRate));
  const HCHANNEL channel = audio->streamPlay(shortStream, false, 100);

  EXPECT_EQ(renderStereo(0.2), slice(shortSound, 0, frames(0.2)));
  EXPECT_TRUE(audio->channelIsPlaying(channel));

  // This step crosses the end: 0.05 s of sound is left, and the other 0.05 s must be silence.
  const std::vector<int16_t> tail = renderStereo(0.1);
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  const std::vector<int16_t> rest = slice(shortSound, frames(0.2), frames(0.05));
  EXPECT_EQ(std::vector<int16_t>(tail.begin(), tail.begin() + rest.size()), rest);
  EXPECT_TRUE(allZero({tail.begin() + rest.size(), tail.end()}));

  // The stream can play again after its channel ended.
  const HCHANNEL again = audio->streamPlay(shortStream, false, 100);
  EXPECT_TRUE(audio->channelIsPlaying(again));
  EXPECT_EQ(renderStereo(0.1), slice(shortSound, 0, frames(0.1)));
}

TEST_F(AudioPlayback, AChannelEndsWithTheFrameClockInSmallSteps) {
  const HSTREAM shortStream = load(testsupport::makeSineWav(440.0, 0.25, 2, kRate));
  const HCHANNEL channel = audio->streamPlay(shortStream, false, 100);
  int steps = 0;
  // The limit of 100 steps makes a channel that never ends fail the count below instead of hanging
  // the test.
  while (audio->channelIsPlaying(channel) && steps < 100) {
    // 0.015625 is 1/64, exact in binary, so the steps add up to 0.25 without rounding drift.
    audio->advance(0.015625);
    ++steps;
  }
  // 0.25 s is 16 steps of 15.625 ms; the step that plays the last sample ends it.
  EXPECT_EQ(steps, 16);
}

// The maker is a plain function pointer, which a lambda without captures converts to; the sound is
// built when the test runs, not when the cases are registered.
struct LoopCase {
  const char* name;
  std::string (*make)();
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class AudioLooping : public LoopbackAudio, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AudioLooping, ALoopedSoundStartsOverAndKeepsPlaying) {
  const HSTREAM looped = load(GetParam().make());
  ASSERT_NE(looped, 0u);
  const HCHANNEL channel = audio->streamPlay(looped, true, 100);

  // 0.3 s of sound rendered for 1.2 s: four passes, each one like the first.
  const std::vector<int16_t> first = render(0.3);
  for (int pass = 1; pass < 4; ++pass) {
    const std::vector<int16_t> again = render(0.3);
    EXPECT_TRUE(audio->channelIsPlaying(channel)) << "pass " << pass;
    EXPECT_EQ(again, first) << "pass " << pass;
  }
  // Silence would also repeat exactly, so the level shows that there was something to hear.
  EXPECT_GT(rms(first), 1000.0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioLooping,
    ::testing::Values(
        LoopCase{"Wav", [] { return testsupport::makeSineWav(440.0, 0.3, 2, kRate); }},
        LoopCase{"Ogg", [] { return testsupport::makeSineOgg(440.0, 0.3, 1, kRate); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace audiotest
