/*
 * Picks the reader for a sound by its first four bytes, and later the decoder by the kind which
 * that probe recorded, so a file's name plays no part.
 */
#include "engine/audio/sound_data.h"

#include <cstring>

#include "engine/audio/ogg_reader.h"
#include "engine/audio/wav_reader.h"

namespace engine::audio {

bool probeSound(const uint8_t* data, size_t size, SoundInfo& info) {
  if (data == nullptr || size < 4) return false;
  if (std::memcmp(data, "OggS", 4) == 0) return probeOgg(data, size, info);
  if (std::memcmp(data, "RIFF", 4) == 0) return probeWav(data, size, info);
  return false;
}

std::unique_ptr<Decoder> openDecoder(const SoundBytes& bytes, const SoundInfo& info) {
  if (!bytes) return nullptr;
  switch (info.kind) {
    case SoundKind::OggVorbis: return openOggDecoder(bytes, info);
    case SoundKind::WavePcm: return openWavDecoder(bytes, info);
  }
  // Reached only with a value outside the enum.
  return nullptr;
}

}  // namespace engine::audio
