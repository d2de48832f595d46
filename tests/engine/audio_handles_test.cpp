// Handles: 0 and stale handles do nothing, channel and stream handles are
// never reused, freeing a stream stops its channels, a backend without its
// device plays in silence, and after shutdown 0 is given everywhere.
#include <set>
#include <string>
#include <vector>

#include "tests/engine/audio_test_support.h"
#include "tests/support/wav_writer.h"

namespace audiotest {
namespace {

class AudioHandles : public LoopbackAudio {
 protected:
  // The base fixture is set up before load is used. If the assertion fails, GoogleTest does not
  // run the test's body, so the tests can rely on a valid stream.
  void SetUp() override {
    LoopbackAudio::SetUp();
    // Two seconds outlast what any test of this fixture renders, so a channel that falls silent
    // was stopped and did not just run out.
    bytes = testsupport::makeSineWav(440.0, 2.0, 1, kRate);
    stream = load(bytes);
    ASSERT_NE(stream, 0u);
  }

  // Every channel operation on one handle.
  void touchEverything(HCHANNEL channel) {
    // Volume 0 and double pitch are easy to notice if they reach the wrong channel: it would go
    // silent or move from 440 to 880 Hz.
    audio->channelSetVolume(channel, 0);
    audio->channelSetPitch(channel, 2.0f);
    audio->channelPause(channel);
    audio->channelResume(channel);
    // Paused once more so that the stop meets a paused channel.
    audio->channelPause(channel);
    audio->channelStop(channel);
    EXPECT_FALSE(audio->channelIsPlaying(channel));
  }

  // Kept after the first load so that the same sound can be loaded again under new handles.
  std::string bytes;
  HSTREAM stream = 0;
};

TEST_F(AudioHandles, ZeroHandlesDoNothing) {
  // This channel is the witness: its level and pitch are measured again after the calls on handle
  // 0, and a change would mean that 0 had reached a real channel.
  const HCHANNEL playing = audio->streamPlay(stream, false, 100);
  const double level = rms(render(0.1));

  EXPECT_EQ(audio->streamPlay(0, false, 100), 0u);
  EXPECT_EQ(audio->streamPlay(0, true, 100), 0u);
  touchEverything(0);
  audio->streamFree(0);

  EXPECT_TRUE(audio->channelIsPlaying(playing));
  const std::vector<int16_t> after = render(0.1);
  EXPECT_NEAR(rms(after), level, level * 0.01);
  EXPECT_NEAR(measuredFrequency(after), 440.0, 1.0);
}

// The two stale handles come about differently, one by a stop and one by the sound's own end,
// since a backend may clear up after these on separate paths.
TEST_F(AudioHandles, AStaleChannelLeavesANewerChannelAlone) {
  const HCHANNEL stopped = audio->streamPlay(stream, false, 100);
  audio->channelStop(stopped);
  const HSTREAM shortStream = load(testsupport::makeSineWav(440.0, 0.05, 1, kRate));
  const HCHANNEL ended = audio->streamPlay(shortStream, false, 100);
  // Rendering 0.1 s carries the 0.05 s sound past its end.
  render(0.1);
  ASSERT_FALSE(audio->channelIsPlaying(ended));

  // Started after both others are gone, so it could take over a place they left. The level is
  // measured before the stale handles are touched, to have something to compare with.
  const HCHANNEL newer = audio->streamPlay(stream, false, 100);
  const double level = rms(render(0.1));
  touchEverything(stopped);
  touchEverything(ended);

  EXPECT_TRUE(audio->channelIsPlaying(newer));
  const std::vector<int16_t> after = render(0.2);
  EXPECT_NEAR(rms(after), level, level * 0.01);
  EXPECT_NEAR(measuredFrequency(after), 440.0, 1.0);
}

TEST_F(AudioHandles, HandlesAreNeverReused) {
  std::set<HCHANNEL> channels;
  for (int i = 0; i < 50; ++i) {
    const HCHANNEL channel = audio->streamPlay(stream, i % 2 == 0, 100);
    EXPECT_NE(channel, 0u);
    EXPECT_TRUE(channels.insert(channel).second) << "channel " << channel << " given twice";
    // Stops of one channel and of all of them are mixed in between the plays, so places become
    // free at different times and a handle derived from a free place would soon repeat. The set
    // keeps the handles of stopped channels too, so a late repeat is found as well.
    if (i % 3 == 0) audio->channelStop(channel);
    if (i % 7 == 0) audio->channelStopAll();
  }

  // Starts with the fixture's stream, which is still loaded, so a new handle may not equal that
  // one either.
  std::set<HSTREAM> streams{stream};
  for (int i = 0; i < 10; ++i) {
    const HSTREAM again = load(bytes);
    EXPECT_TRUE(streams.insert(again).second) << "stream " << again << " given twice";
    audio->streamFree(again);
    // Checked in every round, before the next load could bring a freed handle back to life.
    EXPECT_EQ(audio->streamPlay(again, false, 100), 0u);
  }
}

TEST_F(AudioHandles, FreeingAStreamStopsOnlyItsChannels) {
  const HSTREAM other = load(testsupport::makeSineWav(660.0, 2.0, 1, kRate));
  const HCHANNEL a = audio->streamPlay(stream, true, 100);
  const HCHANNEL b = audio->streamPlay(stream, false, 100);
  // One channel loops and the other is paused, so freeing has to reach both an endless channel and
  // one that is not advancing.
  audio->channelPause(b);
  const HCHANNEL kept = audio->streamPlay(other, false, 100);
  render(0.1);

  audio->streamFree(stream);
  EXPECT_FALSE(audio->channelIsPlaying(a));
  // A channel that was merely left paused would start again here; a stopped one stays silent.
  audio->channelResume(b);
  EXPECT_FALSE(audio->channelIsPlaying(b));
  EXPECT_TRUE(audio->channelIsPlaying(kept));
  // The other stream has its own pitch, so 660 Hz shows which of the two is still heard.
  EXPECT_NEAR(measuredFrequency(render(0.3)), 660.0, 1.0);

  // The freed handle is stale from now on, and a second free is harmless.
  EXPECT_EQ(audio->streamPlay(stream, false, 100), 0u);
  audio->streamFree(stream);
  EXPECT_TRUE(audio->channelIsPlaying(kept));
}

// Off stands for a device that cannot be opened: init says so, yet sounds
// load and channels play their length in silence.
TEST(AudioWithoutDevice, SoundsLoadAndChannelsPlayTheirLengthInSilence) {
  const std::string wav = testsupport::makeSineWav(440.0, 0.5, 1, kRate);
  const auto audio = engine::Audio::create(engine::AudioMode::Off);
  // The result is false, yet the backend is used further on purpose: a caller may ignore it and go
  // on.
  EXPECT_FALSE(audio->init());
  const HSTREAM stream = audio->streamLoad(wav.data(), wav.size());
  ASSERT_NE(stream, 0u);
  // The content is still checked without a device, so a bad file gives 0 here as well.
  EXPECT_EQ(audio->streamLoad("not a sound", 11), 0u);
  const HCHANNEL once = audio->streamPlay(stream, false, 100);
  const HCHANNEL looped = audio->streamPlay(stream, true, 100);
  ASSERT_NE(once, 0u);
  // Time moves only through advance here: 0.4 s is short of the sound's 0.5 s, and the 0.2 s
  // further down bring it to 0.6 s, past the end. The looped channel goes on until it is stopped.
  audio->advance(0.4);
  EXPECT_TRUE(audio->channelIsPlaying(once));
  EXPECT_TRUE(engine::loopbackRendered(*audio).empty()) << "nothing is rendered for anyone";
  audio->advance(0.2);
  EXPECT_FALSE(audio->channelIsPlaying(once)) << "the half-second sound has ended";
  EXPECT_TRUE(audio->channelIsPlaying(looped));
  audio->channelStopAll();
  EXPECT_FALSE(audio->channelIsPlaying(looped));
  audio->shutdown();
}

TEST(AudioWithoutDevice, CallsAfterShutdownAreHarmless) {
  const std::string wav = testsupport::makeSineWav(440.0, 0.5, 1, kRate);
  const auto audio = engine::Audio::create(engine::AudioMode::Loopback);
  ASSERT_TRUE(audio->init());
  const HSTREAM stream = audio->streamLoad(wav.data(), wav.size());
  // Looped, so it cannot have ended by itself when it is found not playing after the shutdown.
  const HCHANNEL channel = audio->streamPlay(stream, true, 100);
  audio->advance(0.1);
  // Proves that something was rendered before the shutdown, without which the empty result at the
  // end would mean little.
  ASSERT_FALSE(engine::loopbackRendered(*audio).empty());

  audio->shutdown();
  EXPECT_FALSE(audio->channelIsPlaying(channel));
  // The same bytes loaded above, so the 0 comes from the shutdown and not from the content.
  EXPECT_EQ(audio->streamLoad(wav.data(), wav.size()), 0u);
  EXPECT_EQ(audio->streamPlay(stream, false, 100), 0u);
  audio->channelSetVolume(channel, 50);
  audio->channelSetPitch(channel, 2.0f);
  audio->channelPause(channel);
  audio->channelResume(channel);
  audio->channelStop(channel);
  audio->channelStopAll();
  audio->streamFree(stream);
  audio->advance(0.1);
  EXPECT_TRUE(engine::loopbackRendered(*audio).empty());
  // A second shutdown has to be harmless too.
  audio->shutdown();
}

TEST(AudioWithoutDevice, DestroyingAPlayingBackendClosesIt) {
  const std::string wav = testsupport::makeSineWav(440.0, 0.5, 1, kRate);
  auto audio = engine::Audio::create(engine::AudioMode::Loopback);
  ASSERT_TRUE(audio->init());
  audio->streamPlay(audio->streamLoad(wav.data(), wav.size()), true, 100);
  audio->advance(0.05);
  // Destroyed without a shutdown call while a looped channel is playing, so the destructor has to
  // do the closing.
  audio.reset();

  // A new backend starts from a clean device.
  audio = engine::Audio::create(engine::AudioMode::Loopback);
  ASSERT_TRUE(audio->init());
  audio->advance(0.05);
  // Nothing was played on the new backend, so a sample other than zero would be left over from the
  // old one's loop.
  EXPECT_TRUE(allZero(engine::loopbackRendered(*audio)));
}

}  // namespace
}  // namespace audiotest
