// Writes lossless JPEG-2000 pictures (reversible 5/3 wavelet), as a JP2
// container or a bare codestream, for textures and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct J2kComponent {
  int dx = 1;  // horizontal and vertical subsampling
  int dy = 1;
  int precision = 8;
  bool isSigned = false;
  // ceil(width / dx) x ceil(height / dy) samples, rows from the top.
  std::vector<int32_t> samples;
};

struct J2kPicture {
  int width = 0;
  int height = 0;
  std::vector<J2kComponent> components;  // 1 to 4
};

enum class J2kFormat { Jp2, Codestream };

// `resolutions` 0 picks as many levels as the smallest component allows, up to 6.
// False when the picture is inconsistent or the encoder refuses it.
bool EncodeJpeg2000(const J2kPicture& picture, J2kFormat format, std::string& out,
                    int resolutions = 0);

// A picture from 0xAARRGGBB words: 1 component is grey (taken from red),
// 2 grey and alpha, 3 red, green, blue, 4 those and alpha.
J2kPicture PictureFromArgb(const uint32_t* argb, int width, int height, int components);

}  // namespace tools
