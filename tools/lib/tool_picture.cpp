/*
 * Turns a picture file into a Picture by reading its bytes, decoding them and checking the decoded
 * size. The caller's picture is written only after all three succeed, so a failure leaves it as it
 * was and sets error.
 */
#include "tools/lib/tool_picture.h"

#include "engine/graphics/image_decode.h"
#include "tools/lib/tool_description.h"

namespace tools {

bool ReadPicture(const std::string& path, Picture& out, std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  engine::graphics::DecodedImage image;
  if (!engine::graphics::decodeImage(bytes.data(), bytes.size(), image)) {
    error = path + ": not a picture that can be decoded";
    return false;
  }
  if (image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
    error = path + ": larger than " + std::to_string(kMaxPictureSide) + " pixels on a side";
    return false;
  }
  out.width = image.width;
  out.height = image.height;
  out.argb.assign(image.pixels.begin(), image.pixels.end());
  return true;
}

}  // namespace tools
