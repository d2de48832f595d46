// png: a picture drawn from a description, stored as PNG (or JPEG or BMP
// when the output ends in ".jpg", ".jpeg" or ".bmp").
//   size = <width>x<height>
//   fill = <colour>                                   (or)
//   gradient = <from> <to> horizontal|vertical        (or)
//   source = <picture.png>
//   rect = <x> <y> <width> <height> <colour>          drawn in order over the rest
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/lib/tool_commands.h"
#include "tools/lib/tool_description.h"
#include "tools/lib/tool_picture.h"
#include "tools/writers/picture_writers.h"
#include "tools/writers/png_writer.h"

namespace tools {
namespace {

constexpr int kJpegQuality = 95;

// Gives the part from the last dot on in lower case, dot included, or an empty string.
// "out/Icon.JPG" gives ".jpg"; in "art.v2/icon" the last dot comes before the last slash and
// belongs to a folder, so the result is empty.
std::string LowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Mixes two colours one byte at a time, alpha included, so that step 0 gives from and step steps -
// 1 gives exactly to. A channel going from 0 to 255 in 5 steps has 255 * 1 / 4 = 63.75 at step 1,
// rounded to 64.
uint32_t Blend(uint32_t from, uint32_t to, int step, int steps) {
  // A gradient one pixel long has no second end, and the division by steps - 1 below would be by
  // zero.
  if (steps <= 1) return from;
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    const auto channel = static_cast<uint32_t>(std::lround(a + (b - a) * step / (steps - 1)));
    result |= channel << shift;
  }
  return result;
}

// Also allocates the pixels, so it must run before Gradient and Rectangle, which index them. They
// start as 0, transparent black, and this is what remains where nothing is drawn.
bool ParseSize(const Description& d, const DescriptionLine& line, Picture& picture,
               std::string& error) {
  long width = 0, height = 0;
  if (!ParseWidthByHeight(line.value, kMaxPictureSide, width, height)) {
    error = d.ErrorAt(
        line, "expected \"<width>x<height>\", each 1 to " + std::to_string(kMaxPictureSide));
    return false;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return true;
}

bool Gradient(const Description& d, const DescriptionLine& line, Picture& picture,
              std::string& error) {
  const std::vector<std::string> words = SplitWords(line.value);
  uint32_t from = 0, to = 0;
  if (words.size() != 3 || !ParseColour(words[0], from) || !ParseColour(words[1], to) ||
      (words[2] != "horizontal" && words[2] != "vertical")) {
    error = d.ErrorAt(line, "expected \"<from colour> <to colour> horizontal|vertical\"");
    return false;
  }
  const bool horizontal = words[2] == "horizontal";
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // The row offset is computed as size_t, and each pixel depends on only one coordinate: x for
      // horizontal, y for vertical.
      picture.argb[static_cast<size_t>(y) * picture.width + x] =
          horizontal ? Blend(from, to, x, picture.width) : Blend(from, to, y, picture.height);
    }
  }
  return true;
}

bool Rectangle(const Description& d, const DescriptionLine& line, Picture& picture,
               std::string& error) {
  const std::vector<std::string> words = SplitWords(line.value);
  long x = 0, y = 0, w = 0, h = 0;
  uint32_t colour = 0;
  if (words.size() != 5 || !ParseInt(words[0], 0, kMaxPictureSide, x) ||
      !ParseInt(words[1], 0, kMaxPictureSide, y) || !ParseInt(words[2], 0, kMaxPictureSide, w) ||
      !ParseInt(words[3], 0, kMaxPictureSide, h) || !ParseColour(words[4], colour)) {
    error = d.ErrorAt(line, "expected \"<x> <y> <width> <height> <colour>\"");
    return false;
  }
  // The far edges may touch the border: in a picture 128 wide, x = 100 with width 28 passes and
  // width 29 is refused. The sums cannot overflow, as each number is at most kMaxPictureSide. A
  // width or height of 0 is accepted and draws nothing.
  if (x + w > picture.width || y + h > picture.height) {
    error = d.ErrorAt(line, "the rectangle reaches outside the picture");
    return false;
  }
  for (long row = y; row < y + h; ++row) {
    // Pixels are replaced, not mixed, so a half-transparent colour overwrites the alpha of what
    // was there.
    std::fill_n(picture.argb.begin() + row * picture.width + x, w, colour);
  }
  return true;
}

}  // namespace

bool RunPngCommand(const std::string& input, const std::string& output, OutputFiles& out,
                   std::string& error) {
  Description d;
  if (!ReadDescription(input, d, error)) return false;
  if (!d.OnlyKeys({"size", "fill", "gradient", "source", "rect"}, error)) return false;
  // A pointer that is still null after the lookups means the key was not given. All are looked up
  // before drawing starts, so the order of these lines in the description does not matter.
  const DescriptionLine *size = nullptr, *fill = nullptr, *gradient = nullptr, *source = nullptr;
  if (!d.Single("size", size, error) || !d.Single("fill", fill, error) ||
      !d.Single("gradient", gradient, error) || !d.Single("source", source, error)) {
    return false;
  }
  // Each comparison counts as 0 or 1, so the sum is the number of backgrounds given. None at all
  // is allowed and leaves the picture transparent.
  if ((fill != nullptr) + (gradient != nullptr) + (source != nullptr) > 1) {
    error = input + ": give only one of \"fill\", \"gradient\" and \"source\"";
    return false;
  }

  Picture picture;
  if (source != nullptr) {
    if (size != nullptr) {
      error = d.ErrorAt(*size, "a picture from a source has the source's size");
      return false;
    }
    if (!ReadPicture(BesidePath(input, source->value), picture, error)) return false;
  } else {
    if (size == nullptr) {
      error = input + ": \"size = <width>x<height>\" is missing";
      return false;
    }
    if (!ParseSize(d, *size, picture, error)) return false;
    uint32_t colour = 0;
    if (fill != nullptr) {
      if (!ParseColour(fill->value, colour)) {
        error = d.ErrorAt(*fill, "expected a colour AARRGGBB or RRGGBB");
        return false;
      }
      std::fill(picture.argb.begin(), picture.argb.end(), colour);
    }
    if (gradient != nullptr && !Gradient(d, *gradient, picture, error)) return false;
  }
  // Rectangles come after the background whatever their place in the description, and a later one
  // covers an earlier one where they overlap.
  for (const DescriptionLine* rect : d.All("rect")) {
    if (!Rectangle(d, *rect, picture, error)) return false;
  }

  // The output's extension picks the format.
  const std::string extension = LowerExtension(output);
  std::string file;
  bool encoded = false;
  const char* format = "PNG";
  if (extension == ".jpg" || extension == ".jpeg") {
    format = "JPEG";
    encoded = EncodeJpeg(picture.argb.data(), picture.width, picture.height, kJpegQuality, file);
  } else if (extension == ".bmp") {
    format = "BMP";
    encoded = EncodeBmp(picture.argb.data(), picture.width, picture.height, file);
  } else {
    // Every other extension, or none, gets PNG data; the output's name is not changed to match.
    encoded = EncodePng(picture.argb.data(), picture.width, picture.height, file);
  }
  if (!encoded) {
    error = std::string("the ") + format + " encoder refused the picture";
    return false;
  }
  out.Add(output, std::move(file));
  return true;
}

}  // namespace tools
