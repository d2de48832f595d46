// Ogg Vorbis decoded from memory with libvorbisfile.
#pragma once

#include <memory>

#include "engine/audio/sound_data.h"

namespace engine::audio {

// True when the headers decode and the sound has one or two channels.
bool probeOgg(const uint8_t* data, size_t size, SoundInfo& info);
std::unique_ptr<Decoder> openOggDecoder(const SoundBytes& bytes, const SoundInfo& info);

}  // namespace engine::audio
