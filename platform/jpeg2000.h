// JPEG-2000 decoding of a picture held in memory, for the texture loader.
// Accepts a JP2 container or a bare codestream, told apart by their
// signatures. Decoded pixels are 32-bit words 0xAARRGGBB (bytes B, G, R, A),
// rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::jpeg2000 {

// Result codes; 0 is success.
enum Code : int {
  kOk = 0,
  kNotJpeg2000 = 1,   // neither the JP2 signature nor a codestream start
  kBadHeader = 2,     // the header could not be read
  kTooLarge = 3,      // the picture exceeds the size limits below
  kUnsupported = 4,   // component count, size or precision we cannot map
  kDecodeFailed = 5,  // damaged or truncated data
  kNoImage = 6,       // no open image was given
  kOutOfMemory = 7,
};

// Limits checked against the header before any pixel memory is allocated.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 24;

struct Info {
  int width = 0;
  int height = 0;
  int components = 0;
  int precision = 0;         // bits of the first component
  int resolutionLevels = 0;  // of the first tile-component; 0 when unknown
  bool container = false;    // JP2 box format (false: bare codestream)
};

class Image;

// Reads the header of the picture in `data`. The bytes must stay valid until
// Decode has run or the image is closed. Null on failure; LastError tells why.
Image* OpenMemory(const void* data, size_t size);

// The code of the last failed OpenMemory of this thread.
int LastError();

// A fixed text for a code; never null.
const char* ErrorText(int code);

int GetInfo(const Image* image, Info& info);

// Size of the picture at a resolution level: 0 is the full picture, each
// further level halves it (rounding up).
int GetResolutionSize(const Image* image, int level, int& width, int& height);

// Decodes the whole picture once; later calls give the same buffer. The
// buffer belongs to the image and lives until Close.
int Decode(Image* image, uint32_t*& pixels, size_t& bytes, int& pitch);

// Frees the image and everything it allocated; null is fine.
void Close(Image* image);

}  // namespace platform::jpeg2000
