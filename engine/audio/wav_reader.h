// RIFF WAVE files with 8- or 16-bit PCM in one or two channels.
#pragma once

#include <memory>

#include "engine/audio/sound_data.h"

namespace engine::audio {

// True for "RIFF....WAVE" with a playable "fmt " chunk and a "data" chunk;
// chunk sizes are checked against the file, and a data chunk that claims more
// than the file holds is cut to what is there.
bool probeWav(const uint8_t* data, size_t size, SoundInfo& info);
std::unique_ptr<Decoder> openWavDecoder(const SoundBytes& bytes, const SoundInfo& info);

}  // namespace engine::audio
