/*
 * Encodes one frame of palette indices as a GIF in memory through giflib. EncodeGifMask builds the
 * colour map, writes the screen and frame descriptions, then sends the rows in the order RowOrder
 * gives. AppendBytes receives giflib's output and adds it to the caller's string, which is cleared
 * again if a step fails.
 */
#include "tools/writers/gif_mask_writer.h"

#include <gif_lib.h>

#include <vector>

namespace tools {

namespace {

// giflib takes a return value other than `length` as a write error.
int AppendBytes(GifFileType* file, const GifByteType* data, int length) {
  static_cast<std::string*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

ColorMapObject* MakeMap(const std::vector<uint32_t>& palette) {
  std::vector<GifColorType> colours;
  if (palette.empty()) {
    for (int i = 0; i < 256; ++i) {
      const auto v = static_cast<GifByteType>(i);
      colours.push_back({v, v, v});
    }
  } else {
    for (const uint32_t c : palette) {
      colours.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                         static_cast<GifByteType>(c)});
    }
  }
  if (colours.size() > 256) return nullptr;
  // giflib accepts only map sizes that are powers of two, so 5 colours become 8, the last three
  // black. More than 256 colours have been refused above.
  size_t size = 2;
  while (size < colours.size()) size *= 2;
  colours.resize(size, GifColorType{0, 0, 0});
  return GifMakeMapObject(static_cast<int>(size), colours.data());
}

// Row order of the frame as stored: the four interlace passes, or top down.
std::vector<int> RowOrder(int height, bool interlace) {
  std::vector<int> rows;
  if (!interlace) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9. Interlacing
  // only changes the order, so each row still appears once.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

}  // namespace

bool EncodeGifMask(const uint8_t* indices, int width, int height, const GifMaskOptions& options,
                   std::string& out) {
  out.clear();
  if (!indices || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
  ColorMapObject* map = MakeMap(options.palette);
  if (!map) return false;
  // A frame 20 wide at left 5 gives a screen 25 wide unless the options name a size.
  const int screenWidth = options.screenWidth > 0 ? options.screenWidth : options.left + width;
  const int screenHeight = options.screenHeight > 0 ? options.screenHeight : options.top + height;

  int error = 0;
  GifFileType* file = EGifOpen(&out, AppendBytes, &error);
  bool ok = file != nullptr;
  if (ok) {
    ok = EGifPutScreenDesc(file, screenWidth, screenHeight, 8, options.background,
                           options.localMap ? nullptr : map) == GIF_OK &&
         EGifPutImageDesc(file, options.left, options.top, width, height, options.interlace,
                          options.localMap ? map : nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (const int y : RowOrder(height, options.interlace)) {
      if (!ok) break;
      const uint8_t* row = indices + static_cast<size_t>(y) * width;
      // EGifPutLine takes a non-const pointer and masks the pixels in place, so it gets a copy and
      // the caller's indices stay unchanged.
      line.assign(row, row + width);
      ok = EGifPutLine(file, line.data(), width) == GIF_OK;
    }
    // Closing writes the trailer and frees the file, so it is also needed after a failed row, and
    // its own failure counts. giflib keeps its own copies of the map, which is why `map` is freed
    // separately below.
    if (EGifCloseFile(file, &error) != GIF_OK) ok = false;
  }
  GifFreeMapObject(map);
  if (!ok) out.clear();
  return ok;
}

}  // namespace tools
