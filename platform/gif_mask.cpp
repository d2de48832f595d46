/*
 * Turns the first frame of a GIF held in memory into one grey byte per canvas pixel.
 * DecodeGreyLevels first has FrameSizesAllowed walk the raw bytes, and only then lets giflib read
 * the same bytes through a Reader. Palette colours become grey once, in a table, and the frame's
 * indices are looked up there while it is copied onto the canvas. On failure the result is left
 * empty.
 */
#include "platform/gif_mask.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::gif {

namespace {

// Read cursor over the caller's bytes, which it does not own; position never passes size, so size
// - position cannot wrap.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

// A short count, or 0 at the end, is how giflib learns that the data has run out.
int ReadBytes(GifFileType* file, GifByteType* buffer, int count) {
  auto& reader = *static_cast<Reader*>(file->UserData);
  if (count <= 0) return 0;
  const size_t taken = std::min(static_cast<size_t>(count), reader.size - reader.position);
  std::memcpy(buffer, reader.data + reader.position, taken);
  reader.position += taken;
  return static_cast<int>(taken);
}

// GIF stores its sizes low byte first: 0x2C 0x01 gives 300.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool SizeAllowed(int64_t width, int64_t height) {
  return width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Walks the blocks of the file and checks every frame's size, so that the
// decoder never allocates for a size we would refuse. A structure that ends
// early passes: the decoder then fails on it by itself.
bool FrameSizesAllowed(const uint8_t* data, size_t size) {
  if (size < 13) return true;
  size_t p = 13;
  const uint8_t screenFlags = data[10];
  // The low three bits give the colour table's length: 7 means 2 << 7 = 256 entries of 3 bytes, so
  // 768 bytes are skipped.
  if (screenFlags & 0x80) p += 3u * (2u << (screenFlags & 7));
  int64_t total = 0;
  // Steps over length-prefixed blocks up to the zero-length one; false means the data ended before
  // it.
  auto skipSubBlocks = [&]() {
    while (p < size) {
      const uint8_t length = data[p++];
      if (length == 0) return true;
      p += length;
    }
    return false;
  };
  while (p < size) {
    const uint8_t kind = data[p++];
    if (kind == 0x3B) return true;
    if (kind == 0x21) {
      if (p >= size) return true;
      ++p;  // the extension label
      if (!skipSubBlocks()) return true;
    } else if (kind == 0x2C) {
      if (size - p < 9) return true;
      const int64_t width = Word(data + p + 4);
      const int64_t height = Word(data + p + 6);
      const uint8_t flags = data[p + 8];
      p += 9;
      if (!SizeAllowed(width, height)) return false;
      total += width * height;
      // DGifSlurp decodes all frames although only frame 0 is used, so the sum counts too: four
      // frames of 4096 x 4096 just fit, a fifth is refused.
      if (total > kMaxTotalPixels) return false;
      if (flags & 0x80) p += 3u * (2u << (flags & 7));
      ++p;  // the LZW minimum code size
      if (!skipSubBlocks()) return true;
    } else {
      return true;
    }
  }
  return true;
}

}  // namespace

uint8_t Luminance(uint8_t r, uint8_t g, uint8_t b) {
  if (r == g && g == b) return r;
  // The weights add up to 256 and 128 rounds to nearest: pure red gives (77 * 255 + 128) >> 8 =
  // 77.
  return static_cast<uint8_t>((77 * r + 150 * g + 29 * b + 128) >> 8);
}

bool DecodeGreyLevels(const void* data, size_t size, GreyLevels& out) {
  out = GreyLevels{};
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr || size < 13 || std::memcmp(bytes, "GIF", 3) != 0) return false;
  // The 13-byte minimum checked above is what allows reading the screen size at offsets 6 to 9.
  if (!SizeAllowed(Word(bytes + 6), Word(bytes + 8)) || !FrameSizesAllowed(bytes, size)) {
    return false;
  }

  Reader reader{bytes, size, 0};
  int error = 0;
  GifFileType* file = DGifOpen(&reader, ReadBytes, &error);
  if (!file) return false;
  bool ok = DGifSlurp(file) == GIF_OK && file->ImageCount >= 1 && file->SavedImages;
  if (ok) {
    const SavedImage& frame = file->SavedImages[0];
    const GifImageDesc& desc = frame.ImageDesc;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : file->SColorMap;
    ok = map != nullptr && map->Colors != nullptr && map->ColorCount > 0 && frame.RasterBits &&
         desc.Width > 0 && desc.Height > 0;
    if (ok) {
      std::array<uint8_t, 256> grey{};
      const int colours = std::min(map->ColorCount, 256);
      for (int i = 0; i < colours; ++i) {
        grey[i] = Luminance(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
      }
      const int64_t left = desc.Left, top = desc.Top;
      int64_t width = file->SWidth, height = file->SHeight;
      if (width <= 0 || height <= 0) {
        width = left + desc.Width;
        height = top + desc.Height;
      }
      // A canvas derived from the frame's offset and extent has not been checked yet, and can
      // exceed the limits although the frame itself fits.
      ok = SizeAllowed(width, height);
      if (ok) {
        uint8_t background = 0;
        if (file->SColorMap && file->SBackGroundColor >= 0 &&
            file->SBackGroundColor < file->SColorMap->ColorCount) {
          const GifColorType& c = file->SColorMap->Colors[file->SBackGroundColor];
          background = Luminance(c.Red, c.Green, c.Blue);
        }
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        out.levels.assign(static_cast<size_t>(width * height), background);
        for (int y = 0; y < desc.Height; ++y) {
          const int64_t cy = top + y;
          // Parts of the frame beyond the canvas are cut off; without this the write below would
          // leave the buffer.
          if (cy >= height) break;
          for (int x = 0; x < desc.Width; ++x) {
            const int64_t cx = left + x;
            if (cx >= width) break;
            const uint8_t index = frame.RasterBits[static_cast<size_t>(y) * desc.Width + x];
            // A pixel index beyond the colour map gives 0.
            out.levels[static_cast<size_t>(cy * width + cx)] = index < colours ? grey[index] : 0;
          }
        }
      }
    }
  }
  // Closing frees the frame and the colour maps, so it has to follow the copying.
  DGifCloseFile(file, &error);
  if (!ok) out = GreyLevels{};
  return ok;
}

}  // namespace platform::gif
