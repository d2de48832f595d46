/*
 * Takes PCM samples straight from a RIFF WAVE file in memory. The probe walks the chunks, checks
 * the format and records in a SoundInfo where the samples lie. The decoder copies frames out of
 * that range without looking at the chunks again, so its factory first checks the range against
 * the bytes.
 */
#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::audio {
namespace {

// WAV samples are little-endian and OpenAL takes them in native order.
static_assert(std::endian::native == std::endian::little,
              "16-bit WAV samples are passed through as they are");

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxRate = 384000;

// Values are put together byte by byte, so a chunk may start at an unaligned address.
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool readFormat(const uint8_t* chunk, size_t size, SoundInfo& info) {
  if (size < 16) return false;
  uint16_t tag = le16(chunk);
  if (tag == kFormatExtensible) {
    // The sub-format GUID starts with the plain format tag.
    if (size < 40) return false;
    tag = le16(chunk + 24);
  }
  if (tag != kFormatPcm) return false;
  const int channels = le16(chunk + 2);
  const uint32_t rate = le32(chunk + 4);
  const int bits = le16(chunk + 14);
  if (channels != 1 && channels != 2) return false;
  if (bits != 8 && bits != 16) return false;
  if (rate == 0 || rate > kMaxRate) return false;
  info.channels = channels;
  info.rate = static_cast<int>(rate);
  info.bitsPerSample = bits;
  return true;
}

class WavDecoder final : public Decoder {
 public:
  WavDecoder(SoundBytes bytes, const SoundInfo& info) : bytes_(std::move(bytes)), info_(info) {}

  size_t read(uint8_t* out, size_t frames) override {
    const size_t frameBytes = info_.frameBytes();
    // dataBytes and position_ are both whole numbers of frames, so this reaches exactly 0 at the
    // end. frameBytes is not 0, as openWavDecoder() refuses that.
    const size_t left = (info_.dataBytes - position_) / frameBytes;
    const size_t n = std::min(frames, left);
    std::memcpy(out, bytes_->data() + info_.dataOffset + position_, n * frameBytes);
    position_ += n * frameBytes;
    return n;
  }

  bool rewind() override {
    position_ = 0;
    return true;
  }

 private:
  SoundBytes bytes_;
  SoundInfo info_;
  size_t position_ = 0;  // bytes into the data chunk
};

}  // namespace

bool probeWav(const uint8_t* data, size_t size, SoundInfo& info) {
  if (data == nullptr || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;

  // Collected apart from info, which stays untouched when the probe fails.
  SoundInfo found;
  found.kind = SoundKind::WavePcm;
  bool haveFormat = false;
  bool haveData = false;
  size_t pos = 12;
  // pos never passes size, so the subtraction cannot wrap; 8 bytes are one chunk header. The two
  // chunks may come in either order, and others are skipped.
  while (size - pos >= 8 && !(haveFormat && haveData)) {
    const uint8_t* header = data + pos;
    const size_t declared = le32(header + 4);
    const size_t body = pos + 8;
    const size_t available = std::min(declared, size - body);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (declared > available || !readFormat(data + body, available, found)) return false;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      found.dataOffset = body;
      found.dataBytes = available;
      haveData = true;
    }
    // A chunk cut off by the end of the file has nothing after it.
    if (declared > available) break;
    // Chunks are padded to an even length.
    const size_t next = declared + (declared & 1);
    if (next > size - body) break;
    pos = body + next;
  }
  if (!haveFormat || !haveData) return false;
  // Drops a partial last frame: 1003 bytes of 16-bit stereo, at 4 bytes a frame, become 1000. The
  // format is known by now, so the divisor is not 0.
  found.dataBytes -= found.dataBytes % found.frameBytes();
  info = found;
  return true;
}

std::unique_ptr<Decoder> openWavDecoder(const SoundBytes& bytes, const SoundInfo& info) {
  if (!bytes || info.frameBytes() == 0 || info.dataOffset + info.dataBytes > bytes->size())
    return nullptr;
  return std::make_unique<WavDecoder>(bytes, info);
}

}  // namespace engine::audio
