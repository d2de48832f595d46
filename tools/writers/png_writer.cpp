/*
 * Unpacks 0xAARRGGBB words into RGBA bytes and has libpng compress them into a string in memory.
 * EncodePng owns the pixel buffer and a table of pointers to its rows; EncodeRows drives libpng,
 * whose output comes back through AppendBytes. SavePng touches the disk only once the encoding has
 * succeeded.
 */
#include "tools/writers/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "tools/writers/file_bytes.h"

namespace tools {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// The libpng calls live in their own frame, so that its error jump never
// crosses objects with destructors.
bool EncodeRows(png_bytep* rows, int width, int height, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in a call below jumps back here with a nonzero result. Both pointers are set
  // before this point and not changed after it, so they are still valid to free.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(const uint32_t* argb, int width, int height, std::string& out) {
  out.clear();
  if (!argb || width <= 0 || height <= 0) return false;
  std::vector<png_byte> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const uint32_t p = argb[i];
    // Shifts, not a byte copy, so the host's byte order does not matter: 0x80FF4020 becomes FF 40
    // 20 80.
    rgba[i * 4 + 0] = static_cast<png_byte>(p >> 16);
    rgba[i * 4 + 1] = static_cast<png_byte>(p >> 8);
    rgba[i * 4 + 2] = static_cast<png_byte>(p);
    rgba[i * 4 + 3] = static_cast<png_byte>(p >> 24);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
  if (!EncodeRows(rows.data(), width, height, &out)) {
    // AppendBytes may already have added part of the file before the error.
    out.clear();
    return false;
  }
  return true;
}

bool SavePng(const std::string& path, const uint32_t* argb, int width, int height) {
  std::string bytes;
  return EncodePng(argb, width, height, bytes) && WriteBytes(path, bytes);
}

}  // namespace tools
