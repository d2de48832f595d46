#include "engine/audio/audio.h"

namespace engine {
namespace {

// Placeholder until the OpenAL backend lands: silent, every load gives 0.
class SilentAudio final : public Audio {
 public:
  bool init() override { return false; }
  void shutdown() override {}
  HSTREAM streamLoad(const void*, size_t) override { return 0; }
  void streamFree(HSTREAM) override {}
  HCHANNEL streamPlay(HSTREAM, bool, int) override { return 0; }
  void channelSetVolume(HCHANNEL, int) override {}
  void channelSetPitch(HCHANNEL, float) override {}
  void channelPause(HCHANNEL) override {}
  void channelResume(HCHANNEL) override {}
  void channelStop(HCHANNEL) override {}
  void channelStopAll() override {}
  bool channelIsPlaying(HCHANNEL) override { return false; }
  void advance(double) override {}
};

}  // namespace

std::unique_ptr<Audio> Audio::create(AudioMode) { return std::make_unique<SilentAudio>(); }

}  // namespace engine
