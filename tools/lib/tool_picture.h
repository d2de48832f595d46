// Pictures the data tool reads: PNG files decoded by the engine's own image
// decoder into 0xAARRGGBB words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // rows from the top
};

// The largest side the tool makes or reads; larger pictures are refused.
constexpr int kMaxPictureSide = 8192;

// False with `error` when the file is missing, not a picture, or too large.
bool ReadPicture(const std::string& path, Picture& out, std::string& error);

}  // namespace tools
