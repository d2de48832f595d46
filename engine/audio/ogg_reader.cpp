/*
 * Decodes Ogg Vorbis sounds from bytes in memory into interleaved 16-bit frames. libvorbisfile
 * reads through callbacks over a MemoryFile, so no file on disk is involved. The probe opens the
 * data just long enough to fill a SoundInfo and closes it again; a decoder later opens the same
 * bytes with a position of its own and checks each decoded block against that SoundInfo. A decoder
 * must have been opened with success before it is read or rewound, which the factory at the end
 * sees to.
 */
#include "engine/audio/ogg_reader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine::audio {
namespace {

// A read position over bytes held in memory, for libvorbisfile's callbacks.
struct MemoryFile {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
};

// Hands out whole items only, as fread does: with 10 bytes left and a size of 4, two items are
// copied and 2 bytes stay unread.
size_t memRead(void* out, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (file->size - file->position) / size);
  std::memcpy(out, file->data + file->position, items * size);
  file->position += items * size;
  return items;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(source);
  ogg_int64_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(file->position); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(file->size); break;
    default: return -1;
  }
  const ogg_int64_t target = base + offset;
  // The target may equal the size, which is what a seek to the end with offset 0 gives. A refused
  // seek leaves the position as it was.
  if (target < 0 || target > static_cast<ogg_int64_t>(file->size)) return -1;
  file->position = static_cast<size_t>(target);
  return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

// The close callback is null because a MemoryFile does not own its bytes.
const ov_callbacks kMemoryCallbacks = {memRead, memSeek, nullptr, memTell};

class OggDecoder final : public Decoder {
 public:
  explicit OggDecoder(SoundBytes bytes, const SoundInfo& info)
      : bytes_(std::move(bytes)), info_(info) {
    file_.data = bytes_->data();
    file_.size = bytes_->size();
  }
  ~OggDecoder() override {
    if (open_) ov_clear(&vf_);
  }
  // After open(), libvorbisfile holds the address of file_, so a copied decoder would still read
  // through the first one's position.
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  bool open() {
    open_ = ov_open_callbacks(&file_, &vf_, nullptr, 0, kMemoryCallbacks) == 0;
    return open_;
  }

  size_t read(uint8_t* out, size_t frames) override {
    const size_t frameBytes = info_.frameBytes();
    size_t done = 0;
    while (done < frames && !ended_) {
      int section = 0;
      // ov_read may return less than asked, hence the loop. The cap of 1 MiB keeps the request
      // within an int, and 0, 2, 1 ask for little-endian, 2-byte, signed samples.
      const size_t want = (frames - done) * frameBytes;
      const long got =
          ov_read(&vf_, reinterpret_cast<char*>(out + done * frameBytes),
                  static_cast<int>(std::min<size_t>(want, 1 << 20)), 0, 2, 1, &section);
      if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
      if (got <= 0) {
        ended_ = true;
        break;
      }
      // A chained file may change its layout; we play only the first one.
      const vorbis_info* vi = ov_info(&vf_, section);
      if (vi == nullptr || vi->channels != info_.channels || vi->rate != info_.rate) {
        ended_ = true;
        break;
      }
      done += static_cast<size_t>(got) / frameBytes;
    }
    return done;
  }

  bool rewind() override {
    // ended_ is cleared only once the seek has worked, so a failed rewind leaves a finished sound
    // finished.
    if (ov_pcm_seek(&vf_, 0) != 0) return false;
    ended_ = false;
    return true;
  }

 private:
  SoundBytes bytes_;
  SoundInfo info_;
  MemoryFile file_;
  OggVorbis_File vf_{};
  bool open_ = false;
  bool ended_ = false;
};

}  // namespace

bool probeOgg(const uint8_t* data, size_t size, SoundInfo& info) {
  if (data == nullptr || size == 0) return false;
  MemoryFile file{data, size, 0};
  OggVorbis_File vf{};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, kMemoryCallbacks) != 0) return false;
  const vorbis_info* vi = ov_info(&vf, -1);
  const bool playable = vi != nullptr && (vi->channels == 1 || vi->channels == 2) && vi->rate > 0 &&
                        vi->rate <= 384000;
  if (playable) {
    info = SoundInfo{};
    info.kind = SoundKind::OggVorbis;
    info.channels = vi->channels;
    info.rate = static_cast<int>(vi->rate);
    // Matches the 2-byte samples read() asks for; frameBytes() builds on it, giving 4 bytes for a
    // stereo frame.
    info.bitsPerSample = 16;
  }
  ov_clear(&vf);
  return playable;
}

std::unique_ptr<Decoder> openOggDecoder(const SoundBytes& bytes, const SoundInfo& info) {
  auto decoder = std::make_unique<OggDecoder>(bytes, info);
  if (!decoder->open()) return nullptr;
  return decoder;
}

}  // namespace engine::audio
