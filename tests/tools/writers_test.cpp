/*
 * Checks four file writers: the exact bytes of a text table, the refusal of input that does not
 * fit together, and saving into folders that do not exist yet. A refusal returns false and is
 * expected to leave the output string empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/writers/gif_mask_writer.h"
#include "tools/writers/jpeg2000_writer.h"
#include "tools/writers/png_writer.h"
#include "tools/writers/text_table_writer.h"

namespace {

TEST(TextTableWriter, WritesMarkKeyLineAndPrefixedTextLineLittleEndian) {
  tools::TextTableWriter writer;
  writer.Add("k\xE9", u"\u20AC");
  writer.AddLine(u"raw", u"");
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes, which would otherwise end the literal. U+20AC becomes AC
  // 20, and "raw", added with an empty second argument, gets no line end.
  const std::string expected = "\xFF\xFE"s + "k\0\xE9\0\r\0\n\0"s + " \0 \0 \0 \0 \0 \0 \0 \0"s +
                               "\xAC\x20\r\0\n\0"s + "r\0a\0w\0"s;
  EXPECT_EQ(writer.Bytes(), expected);
}

TEST(Writers, RefuseInconsistentInput) {
  std::string out = "stale";
  EXPECT_FALSE(tools::EncodePng(nullptr, 1, 1, out));
  const uint32_t pixel = 0;
  EXPECT_FALSE(tools::EncodePng(&pixel, 0, 1, out));
  EXPECT_TRUE(out.empty());

  tools::J2kPicture picture = tools::PictureFromArgb(&pixel, 1, 1, 3);
  picture.components[1].samples.push_back(0);  // one sample too many
  EXPECT_FALSE(tools::EncodeJpeg2000(picture, tools::J2kFormat::Jp2, out));
  picture.components.clear();
  EXPECT_FALSE(tools::EncodeJpeg2000(picture, tools::J2kFormat::Jp2, out));

  const uint8_t index = 0;
  tools::GifMaskOptions options;
  // One entry more than the 256 a GIF palette can hold.
  options.palette.assign(257, 0);
  EXPECT_FALSE(tools::EncodeGifMask(&index, 1, 1, options, out));
  EXPECT_FALSE(tools::EncodeGifMask(&index, 0, 1, {}, out));
  EXPECT_TRUE(out.empty());
}

TEST(Writers, SaveCreatesMissingFolders) {
  testsupport::TempDir folder;
  const uint32_t pixel = 0xFF00FF00;
  ASSERT_TRUE(tools::SavePng(folder.file("a/b/pixel.png"), &pixel, 1, 1));
  // The signature's first byte is 0x89, so the letters start at index 1.
  EXPECT_EQ(folder.read("a/b/pixel.png").substr(1, 3), "PNG");
  tools::TextTableWriter writer;
  ASSERT_TRUE(writer.Save(folder.file("Binary/textdata.txt")));
  EXPECT_EQ(folder.read("Binary/textdata.txt"), "\xFF\xFE");
}

}  // namespace
