// The backend on OpenAL Soft's null driver, where our refill thread keeps
// the channels fed in real time.
#include <chrono>
#include <string>
#include <thread>

#include "tests/engine/audio_test_support.h"
#include "tests/support/ogg_writer.h"
#include "tests/support/wav_writer.h"

namespace audiotest {
namespace {

using namespace std::chrono_literals;

TEST(AudioNullDevice, PlaysPausesAndStopsWhileTheThreadRefills) {
  const auto audio = engine::Audio::create(engine::AudioMode::Null);
  ASSERT_TRUE(audio->init());
  const std::string ogg = testsupport::makeSineOgg(440.0, 0.2, 1, 22050);
  const HSTREAM stream = audio->streamLoad(ogg.data(), ogg.size());
  ASSERT_NE(stream, 0u);

  // Longer than the sound and than the buffer queue: only a loop keeps it alive.
  const HCHANNEL looped = audio->streamPlay(stream, true, 80);
  std::this_thread::sleep_for(600ms);
  EXPECT_TRUE(audio->channelIsPlaying(looped));

  audio->channelPause(looped);
  EXPECT_FALSE(audio->channelIsPlaying(looped));
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(audio->channelIsPlaying(looped));
  audio->channelResume(looped);
  EXPECT_TRUE(audio->channelIsPlaying(looped));
  audio->channelSetPitch(looped, 2.0f);
  audio->channelSetVolume(looped, 30);

  // A sound played once ends by itself; the wait is bounded only to fail
  // instead of hanging.
  const HCHANNEL once = audio->streamPlay(stream, false, 100);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (audio->channelIsPlaying(once) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_FALSE(audio->channelIsPlaying(once));
  EXPECT_TRUE(audio->channelIsPlaying(looped));

  audio->channelStop(looped);
  EXPECT_FALSE(audio->channelIsPlaying(looped));
  audio->streamFree(stream);
  audio->shutdown();
  EXPECT_EQ(audio->streamLoad(ogg.data(), ogg.size()), 0u);
}

TEST(AudioNullDevice, DestroyingTheBackendStopsTheThread) {
  auto audio = engine::Audio::create(engine::AudioMode::Null);
  ASSERT_TRUE(audio->init());
  const std::string wav = testsupport::makeSineWav(440.0, 0.3, 2, kRate);
  audio->streamPlay(audio->streamLoad(wav.data(), wav.size()), true, 100);
  std::this_thread::sleep_for(50ms);
  audio.reset();
  SUCCEED();
}

}  // namespace
}  // namespace audiotest
