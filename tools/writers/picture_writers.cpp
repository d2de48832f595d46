/*
 * Turns 0xAARRGGBB pixels into JPEG or BMP bytes in memory. EncodeJpeg drops alpha and passes RGB
 * rows to libjpeg one at a time, while EncodeBmp writes the headers and pixels itself and picks
 * its layout from the alpha values. Both return false on a null pointer or an empty size before
 * changing `out`.
 */
#include "tools/writers/picture_writers.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/writers/little_endian.h"

namespace tools {

bool EncodeJpeg(const uint32_t* argb, int width, int height, int quality, std::string& out) {
  if (argb == nullptr || width <= 0 || height <= 0) return false;
  jpeg_compress_struct compress{};
  jpeg_error_mgr errors{};
  compress.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compress);
  // With a null buffer and size 0, libjpeg allocates the memory and enlarges it as needed. It
  // belongs to the caller, hence the std::free after the copy.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compress, &buffer, &size);
  compress.image_width = static_cast<JDIMENSION>(width);
  compress.image_height = static_cast<JDIMENSION>(height);
  compress.input_components = 3;
  compress.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first, and the quality follows
  // because the defaults would overwrite it.
  jpeg_set_defaults(&compress);
  jpeg_set_quality(&compress, quality, TRUE);
  jpeg_start_compress(&compress, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  // libjpeg advances next_scanline with each row written, so it serves as both the loop counter
  // and the source row.
  while (compress.next_scanline < compress.image_height) {
    const uint32_t* source = argb + static_cast<size_t>(compress.next_scanline) * width;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<JSAMPLE>((source[x] >> 16) & 0xFF);
      row[3 * x + 1] = static_cast<JSAMPLE>((source[x] >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<JSAMPLE>(source[x] & 0xFF);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&compress, rows, 1);
  }
  // Finishing flushes the last data and sets the final `buffer` and `size`, so both are read only
  // afterwards.
  jpeg_finish_compress(&compress);
  jpeg_destroy_compress(&compress);
  out.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return !out.empty();
}

bool EncodeBmp(const uint32_t* argb, int width, int height, std::string& out) {
  if (argb == nullptr || width <= 0 || height <= 0) return false;
  bool alpha = false;
  // A single pixel that is not opaque switches the whole picture to 32 bits.
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) alpha |= (argb[i] >> 24) != 0xFF;
  const uint32_t bytesPerPixel = alpha ? 4 : 3;
  // BMP rows are padded to a multiple of 4 bytes: 3 opaque pixels take 9 bytes and become 12,
  // while 32-bit rows never need padding.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * bytesPerPixel + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
  // A 32-bit picture says where its channels lie (BITMAPV4HEADER, 108 bytes).
  const uint32_t headerBytes = alpha ? 108 : 40;
  out = "BM";
  // The file header takes 14 bytes, so an opaque 3 x 2 picture gives 14 + 40 + 24 = 78.
  PutLittleEndian32(out, 14 + headerBytes + pixelBytes);
  PutLittleEndian32(out, 0);
  PutLittleEndian32(out, 14 + headerBytes);
  PutLittleEndian32(out, headerBytes);
  PutLittleEndian32(out, static_cast<uint32_t>(width));
  PutLittleEndian32(out, static_cast<uint32_t>(height));  // positive: the bottom row first
  PutLittleEndian16(out, 1);
  PutLittleEndian16(out, bytesPerPixel * 8);
  PutLittleEndian32(out, alpha ? 3 : 0);  // BI_BITFIELDS or BI_RGB
  PutLittleEndian32(out, pixelBytes);
  PutLittleEndian32(out, 2835);  // 72 dots per inch
  PutLittleEndian32(out, 2835);
  PutLittleEndian32(out, 0);
  PutLittleEndian32(out, 0);
  // The masks, the colour space and 48 zeros add 16 + 4 + 48 = 68 bytes to the 40 already
  // described, which makes the announced 108.
  if (alpha) {
    PutLittleEndian32(out, 0x00FF0000);  // red, green, blue and alpha masks
    PutLittleEndian32(out, 0x0000FF00);
    PutLittleEndian32(out, 0x000000FF);
    PutLittleEndian32(out, 0xFF000000);
    out.append("BGRs", 4);  // LCS_sRGB, stored little-endian
    out.append(48, '\0');   // end points and gamma, unused with sRGB
  }
  // The positive height promises the bottom row first, so the rows run backwards; the bytes of a
  // pixel go blue, green, red and then alpha, matching the masks.
  for (int y = height - 1; y >= 0; --y) {
    const uint32_t* source = argb + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<char>(source[x] & 0xFF));
      out.push_back(static_cast<char>((source[x] >> 8) & 0xFF));
      out.push_back(static_cast<char>((source[x] >> 16) & 0xFF));
      if (alpha) out.push_back(static_cast<char>(source[x] >> 24));
    }
    out.append(rowBytes - static_cast<uint32_t>(width) * bytesPerPixel, '\0');
  }
  return true;
}

}  // namespace tools
