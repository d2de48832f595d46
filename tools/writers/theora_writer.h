// Writes Ogg files with a Theora video stream (libtheora's encoder) of solid
// Y'CbCr frames, optionally with a Vorbis stream of a tone beside it, and the
// damaged forms of such files that the video player must refuse or survive.
// The output is the same for the same input (fixed serial numbers, no tags).
//
// Layout: the Theora headers each on a page of their own (the first the
// Theora stream's beginning-of-stream page, then the Vorbis one when there
// is sound), then every video frame on a page of its own, the sound's pages
// placed among them by time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct VideoColour {
  uint8_t y = 16;
  uint8_t cb = 128;
  uint8_t cr = 128;
};

enum class ChromaFormat { k420, k422, k444 };

enum class VideoDamage {
  kNone,
  kVorbisFirst,           // the Vorbis stream's first page comes before the Theora one
  kNoTheora,              // the Vorbis stream alone
  kFirstPageNotBos,       // the first page lost its beginning-of-stream flag
  kCutAfterSecondHeader,  // the file ends after the page of the second Theora header
  kEmpty,                 // no bytes at all
  kPageMissing,           // the page of the middle video frame is left out
};

struct VideoDescription {
  // The picture; the coded frame is the next multiple of 16 each way.
  int width = 0;
  int height = 0;
  uint32_t fpsNumerator = 25;
  uint32_t fpsDenominator = 1;
  ChromaFormat chroma = ChromaFormat::k420;
  // A key frame at least every this many frames.
  int keyframeInterval = 64;
  std::vector<VideoColour> frames;
  // Above 0: a mono Vorbis stream of a sine tone of this frequency, as long
  // as the video. kVorbisFirst and kNoTheora need it.
  double toneHz = 0.0;
  VideoDamage damage = VideoDamage::kNone;
};

// The picture sizes the encoder is given at most.
constexpr int kMaxVideoSide = 65520;

// False with a message in `error` when the description cannot be encoded.
bool EncodeTheora(const VideoDescription& video, std::string& out, std::string& error);

}  // namespace tools
