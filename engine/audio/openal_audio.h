// The OpenAL Soft backend. Each channel is one AL source with its own decoder,
// fed through a short queue of buffers: refilled by a thread of ours on a
// real or null device, and inside advance() on the loopback device, which
// renders only when advance() is called and so follows the frame clock.
// When the device asked for cannot be opened (or sound is off), a loopback
// device renders for nobody, so sounds still load and channels still end.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_data.h"

namespace engine::audio {

class OpenAlAudio final : public Audio {
 public:
  static constexpr int kLoopbackRate = 44100;
  static constexpr int kLoopbackChannels = 2;

  explicit OpenAlAudio(AudioMode mode);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  bool init() override;
  void shutdown() override;

  HSTREAM streamLoad(const void* data, size_t size) override;
  void streamFree(HSTREAM stream) override;
  HCHANNEL streamPlay(HSTREAM stream, bool loop, int volume) override;
  void channelSetVolume(HCHANNEL channel, int volume) override;
  void channelSetPitch(HCHANNEL channel, float pitch) override;
  void channelPause(HCHANNEL channel) override;
  void channelResume(HCHANNEL channel) override;
  void channelStop(HCHANNEL channel) override;
  void channelStopAll() override;
  bool channelIsPlaying(HCHANNEL channel) override;

  // Loopback: renders seconds x 44100 frames (fractions carried over to the
  // next call; at most one minute per call). Other modes: nothing.
  void advance(double seconds) override;

  // Interleaved stereo 16-bit frames rendered by the last advance() on the
  // loopback device; empty otherwise.
  const std::vector<int16_t>& lastRendered() const { return rendered_; }

 private:
  static constexpr int kBuffers = 4;  // each holds 100 ms

  enum class ChannelState { Playing, Paused };

  struct Stream {
    SoundBytes bytes;
    SoundInfo info;
  };

  struct Channel {
    HSTREAM stream = 0;
    std::unique_ptr<Decoder> decoder;
    size_t frameBytes = 0;
    size_t bufferFrames = 0;
    ALenum format = 0;
    ALsizei rate = 0;
    ALuint source = 0;
    std::array<ALuint, kBuffers> buffers{};
    std::vector<ALuint> idle;  // buffers out of the source's queue
    bool loop = false;
    bool exhausted = false;  // the decoder has nothing more to give
    ChannelState state = ChannelState::Playing;
  };

  bool ready() const { return context_ != nullptr; }
  void bindContext() const;
  bool openDevice(AudioMode mode);
  void closeDevice();
  Channel* findChannel(HCHANNEL channel);

  // Moves played buffers back into the queue with fresh samples and restarts
  // a source that ran dry while data remains. False once the channel has
  // played everything: the caller then frees it.
  bool refill(Channel& channel);
  void refillAll();
  size_t decodeBuffer(Channel& channel);
  static void release(Channel& channel);
  void releaseAll();

  void threadMain();
  void renderLoopback(size_t frames);

  const AudioMode mode_;
  std::mutex mutex_;       // guards everything below against the refill thread
  bool silent_ = false;    // the device asked for is missing: rendered for nobody
  bool loopback_ = false;  // rendered in advance(), no refill thread
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool threadLocalContext_ = false;
  std::map<HSTREAM, Stream> streams_;
  std::map<HCHANNEL, Channel> channels_;
  HSTREAM nextStream_ = 1;
  HCHANNEL nextChannel_ = 1;
  std::vector<uint8_t> scratch_;
  std::vector<float> mixed_;
  std::vector<int16_t> rendered_;
  double pendingFrames_ = 0.0;

  std::thread thread_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace engine::audio
