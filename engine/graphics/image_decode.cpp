#include "engine/graphics/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace engine::graphics {
namespace {

// The bounds every decoder is held to before it allocates for a picture.
constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 24;

bool sizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

uint32_t bigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint32_t littleEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[1]) << 8 | p[0];
}
int bigEndian16(const uint8_t* p) { return p[0] << 8 | p[1]; }
int littleEndian16(const uint8_t* p) { return p[1] << 8 | p[0]; }

enum class Format { None, Png, Jpeg, Bmp };

Format formatOf(const uint8_t* data, size_t size) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return Format::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return Format::Bmp;
  return Format::None;
}

// The size of the first frame header (SOF0 to SOF15 but DHT, JPG and DAC);
// false when none comes before the scan or the data ends.
bool jpegSize(const uint8_t* data, size_t size, int& width, int& height) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;  // markers without a length
      continue;
    }
    const size_t length = static_cast<size_t>(bigEndian16(data + at + 2));
    if (length < 2) return false;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > size) return false;
      height = bigEndian16(data + at + 5);
      width = bigEndian16(data + at + 7);
      return true;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // a scan or the end before any frame
    at += 2 + length;
  }
  return false;
}

// The size a BMP's header declares; a negative height is a picture stored top
// row first.
bool bmpSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
  if (size < 26) return false;
  const uint32_t header = littleEndian32(data + 14);
  if (header == 12) {  // the old core header: 16-bit sizes
    width = littleEndian16(data + 18);
    height = littleEndian16(data + 20);
    return true;
  }
  width = static_cast<int32_t>(littleEndian32(data + 18));
  height = static_cast<int32_t>(littleEndian32(data + 22));
  if (height < 0) height = -height;
  return true;
}

// The PNG through libpng's own reader over the bytes: a file that ends early
// fails there instead of feeding the inflater nothing for every row.
bool decodePng(const uint8_t* data, size_t size, DecodedImage& out) {
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  if (!sizeAllowed(bigEndian32(data + 16), bigEndian32(data + 20))) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  // Bytes B, G, R, A: the 0xAARRGGBB words textures are kept in.
  image.format = PNG_FORMAT_BGRA;
  if (!sizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  std::vector<DWORD> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels = std::move(pixels);
  return true;
}

// JPEG and BMP through SDL_image's loader of that one format.
bool decodeWithSdl(const uint8_t* data, size_t size, Format format, DecodedImage& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return false;
  SDL_Surface* loaded = format == Format::Jpeg ? IMG_LoadJPG_RW(rw) : SDL_LoadBMP_RW(rw, 0);
  SDL_RWclose(rw);
  if (loaded == nullptr) return false;
  // One conversion makes every layout the ARGB words textures are kept in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return false;
  const bool ok = sizeAllowed(argb->w, argb->h);
  if (ok) {
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.assign(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h), 0);
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    const auto* src = static_cast<const unsigned char*>(argb->pixels);
    for (int row = 0; row < argb->h; ++row) {
      std::memcpy(&out.pixels[static_cast<size_t>(row) * static_cast<size_t>(argb->w)],
                  src + static_cast<ptrdiff_t>(row) * argb->pitch,
                  static_cast<size_t>(argb->w) * sizeof(DWORD));
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return ok;
}

}  // namespace

bool decodeImage(const void* data, size_t size, DecodedImage& out) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  switch (formatOf(bytes, size)) {
    case Format::Png: return decodePng(bytes, size, out);
    case Format::Jpeg: {
      int width = 0, height = 0;
      if (!jpegSize(bytes, size, width, height) || !sizeAllowed(width, height)) return false;
      return decodeWithSdl(bytes, size, Format::Jpeg, out);
    }
    case Format::Bmp: {
      int64_t width = 0, height = 0;
      if (!bmpSize(bytes, size, width, height) || !sizeAllowed(width, height)) return false;
      return decodeWithSdl(bytes, size, Format::Bmp, out);
    }
    case Format::None: break;
  }
  return false;
}

}  // namespace engine::graphics
