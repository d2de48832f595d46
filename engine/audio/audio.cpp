/*
 * Picks the sound backend and gives tests its last rendered samples, keeping the concrete class
 * out of the public headers.
 */
#include "engine/audio/audio.h"

#include "engine/audio/loopback_tap.h"
#include "engine/audio/openal_audio.h"

namespace engine {

std::unique_ptr<Audio> Audio::create(AudioMode mode) {
  return std::make_unique<audio::OpenAlAudio>(mode);
}

const std::vector<int16_t>& loopbackRendered(const Audio& audio) {
  static const std::vector<int16_t> kNothing;
  const auto* backend = dynamic_cast<const audio::OpenAlAudio*>(&audio);
  return backend != nullptr ? backend->lastRendered() : kNothing;
}

// The tap header repeats these constants; differing values stop the build.
static_assert(kLoopbackRate == audio::OpenAlAudio::kLoopbackRate);
static_assert(kLoopbackChannels == audio::OpenAlAudio::kLoopbackChannels);

}  // namespace engine
