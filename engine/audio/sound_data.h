// A loaded sound file and the decoders that read it: the file's bytes stay in
// memory, and every channel gets its own decoder over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

enum class SoundKind { OggVorbis, WavePcm };

// What a file holds, found from its content. Samples are 8-bit unsigned or
// 16-bit signed native-endian, interleaved.
struct SoundInfo {
  SoundKind kind = SoundKind::WavePcm;
  int channels = 0;       // 1 or 2
  int rate = 0;           // frames per second
  int bitsPerSample = 0;  // 8 or 16
  size_t dataOffset = 0;  // WAV: first byte of the samples
  size_t dataBytes = 0;   // WAV: whole frames only

  size_t frameBytes() const { return static_cast<size_t>(channels) * (bitsPerSample / 8); }
};

// Recognises Ogg Vorbis ("OggS") or RIFF WAVE PCM; false for anything else,
// including files whose headers do not decode or whose layout we cannot play.
bool probeSound(const uint8_t* data, size_t size, SoundInfo& info);

class Decoder {
 public:
  virtual ~Decoder() = default;
  // Writes up to `frames` frames to `out`; fewer only at the end of the sound
  // (0 once it is over).
  virtual size_t read(uint8_t* out, size_t frames) = 0;
  // Back to the first frame; false when the decoder cannot seek.
  virtual bool rewind() = 0;
};

// A decoder from the start of the sound; null when it cannot be opened.
std::unique_ptr<Decoder> openDecoder(const SoundBytes& bytes, const SoundInfo& info);

}  // namespace engine::audio
