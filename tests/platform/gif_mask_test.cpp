/*
 * Encodes small GIFs with the tool writer, decodes them with DecodeGreyLevels and compares the
 * grey levels pixel by pixel. The tests cover storage variants, palette conversion, frame
 * placement on a larger screen, and input that must be refused. Encode turns indices and options
 * into file bytes, and Levels supplies the indices where a varied picture is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gif_mask.h"
#include "tools/writers/gif_mask_writer.h"

namespace gif = platform::gif;

namespace {

// The step 23 is odd, so no value repeats within 256 pixels and a misplaced row or pixel shows up.
// Values wrap at 256: i = 11 gives 260, stored as 4.
std::vector<uint8_t> Levels(int width, int height) {
  std::vector<uint8_t> levels;
  for (int i = 0; i < width * height; ++i) levels.push_back(static_cast<uint8_t>(i * 23 + 7));
  return levels;
}

std::string Encode(const std::vector<uint8_t>& indices, int width, int height,
                   const tools::GifMaskOptions& options = {}) {
  std::string bytes;
  // A failed encode is recorded without stopping, so the caller still goes on with whatever bytes
  // there are.
  EXPECT_TRUE(tools::EncodeGifMask(indices.data(), width, height, options, bytes));
  return bytes;
}

TEST(GifMask, GreyPaletteGivesEachIndexAsItsLevel) {
  struct Case {
    const char* name;
    bool interlace;
    bool localMap;
  };
  const int width = 5, height = 11;  // more than 8 rows, so every interlace pass has rows
  const std::vector<uint8_t> levels = Levels(width, height);
  for (const Case c : {Case{"plain", false, false}, Case{"interlaced", true, false},
                       Case{"local map", false, true}}) {
    tools::GifMaskOptions options;
    options.interlace = c.interlace;
    options.localMap = c.localMap;
    const std::string bytes = Encode(levels, width, height, options);
    gif::GreyLevels mask;
    ASSERT_TRUE(gif::DecodeGreyLevels(bytes.data(), bytes.size(), mask)) << c.name;
    EXPECT_EQ(mask.width, width) << c.name;
    EXPECT_EQ(mask.height, height) << c.name;
    EXPECT_EQ(mask.levels, levels) << c.name;
  }
}

TEST(GifMask, ColourPaletteGivesLuminanceAndGreyItsValue) {
  tools::GifMaskOptions options;
  options.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFFFF, 0x000000};
  const std::vector<uint8_t> indices = {0, 1, 2, 3, 4, 5};
  const std::string bytes = Encode(indices, 3, 2, options);
  gif::GreyLevels mask;
  ASSERT_TRUE(gif::DecodeGreyLevels(bytes.data(), bytes.size(), mask));
  // Pure red, green and blue weigh 77, 149 and 29, which add up to 255. The grey 0x808080 must
  // stay exactly 128.
  EXPECT_EQ(mask.levels, (std::vector<uint8_t>{77, 149, 29, 128, 255, 0}));
}

TEST(GifMask, FrameLandsAtItsPlaceOnTheScreen) {
  tools::GifMaskOptions options;
  options.left = 1;
  options.top = 2;
  options.screenWidth = 4;
  options.screenHeight = 5;
  options.background = 200;
  const std::string bytes = Encode({10, 20, 30, 40}, 2, 2, options);
  gif::GreyLevels mask;
  ASSERT_TRUE(gif::DecodeGreyLevels(bytes.data(), bytes.size(), mask));
  ASSERT_EQ(mask.width, 4);
  ASSERT_EQ(mask.height, 5);
  const std::vector<uint8_t> expected = {
      200, 200, 200, 200,  //
      200, 200, 200, 200,  //
      200, 10,  20,  200,  //
      200, 30,  40,  200,  //
      200, 200, 200, 200,
  };
  EXPECT_EQ(mask.levels, expected);
  // at takes the column first: column 2, row 3 is levels[3 * 4 + 2] = levels[14], the frame's last
  // pixel.
  EXPECT_EQ(mask.at(2, 3), 40);
}

TEST(GifMask, FrameReachingPastTheScreenIsCutAtItsEdge) {
  tools::GifMaskOptions options;
  options.left = 2;
  options.screenWidth = 3;
  options.screenHeight = 1;
  const std::string bytes = Encode({50, 60, 70}, 3, 1, options);
  gif::GreyLevels mask;
  ASSERT_TRUE(gif::DecodeGreyLevels(bytes.data(), bytes.size(), mask));
  // The frame starts at column 2 of a screen 3 wide, so only its first pixel, 50, fits; 60 and 70
  // fall outside and must not wrap to another row.
  EXPECT_EQ(mask.levels, (std::vector<uint8_t>{0, 0, 50}));
}

TEST(GifMask, RefusesWhatIsNoUsableGif) {
  const std::string good = Encode(Levels(8, 8), 8, 8);
  std::string hugeFrame = Encode(Levels(2, 2), 2, 2, [] {
    tools::GifMaskOptions options;
    options.localMap = true;  // the frame descriptor then directly follows the screen's
    return options;
  }());
  // Frame width and height (little-endian at 18 and 20) patched to 65535.
  for (const size_t at : {18, 19, 20, 21}) hugeFrame[at] = '\xFF';

  const std::string cases[] = {"", "GIF89a", "PNG not a gif at all",
                               good.substr(0, good.size() / 2), hugeFrame};
  for (const std::string& bytes : cases) {
    gif::GreyLevels mask;
    // A stale width shows that a failed decode clears the result instead of leaving it untouched.
    mask.width = 3;
    EXPECT_FALSE(gif::DecodeGreyLevels(bytes.data(), bytes.size(), mask)) << bytes.size();
    EXPECT_EQ(mask.width, 0);
    EXPECT_TRUE(mask.levels.empty());
  }
  gif::GreyLevels mask;
  // A null pointer is refused even when the size claims there is data.
  EXPECT_FALSE(gif::DecodeGreyLevels(nullptr, 100, mask));
}

}  // namespace
