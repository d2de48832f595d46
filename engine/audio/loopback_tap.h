// Test seam: the sound the loopback backend rendered. After each advance()
// of an Audio made with AudioMode::Loopback, the frames it rendered are
// available here as interleaved stereo 16-bit samples at 44100 Hz
// (seconds x 44100 frames, left sample first). Other modes and a backend that
// has not rendered yet give an empty list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

constexpr int kLoopbackRate = 44100;
constexpr int kLoopbackChannels = 2;

// Valid until the next advance() or shutdown() of `audio`.
const std::vector<int16_t>& loopbackRendered(const Audio& audio);

}  // namespace engine
