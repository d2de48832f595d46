// A sound file, Ogg Vorbis or RIFF WAVE, recognised by its content as the
// engine loads a stream, then decoded to its end twice (a loop rewinds).
#include <memory>
#include <vector>

#include "engine/audio/sound_data.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Enough for a minute of 48 kHz stereo; the seeds are far shorter.
constexpr size_t kMaxFrames = 48000 * 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::audio::SoundInfo info;
  if (!engine::audio::probeSound(data, size, info)) return 0;
  const auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  const std::unique_ptr<engine::audio::Decoder> decoder = engine::audio::openDecoder(bytes, info);
  if (!decoder) return 0;
  std::vector<uint8_t> buffer(4410 * info.frameBytes());
  for (int pass = 0; pass < 2; ++pass) {
    size_t frames = 0;
    for (size_t got = 1; got > 0 && frames < kMaxFrames; frames += got) {
      got = decoder->read(buffer.data(), 4410);
    }
    if (!decoder->rewind()) break;
  }
  return 0;
}
