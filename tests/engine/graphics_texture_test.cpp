// Textures on both backends: creation, loading from memory, lock and unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/graphics/graphics.h"
#include "tests/engine/graphics_fixtures.h"

using namespace graphics_test;

namespace {

// The parameter picks the backend: true is headless, false is GL. Every test gets its own graphics
// object, initialised at 64 x 48 and shut down afterwards, so handles and locks don't carry over
// from one test to the next.
class TextureTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    graphics_ = engine::Graphics::create(GetParam());
    engine::GraphicsSettings settings;
    settings.width = 64;
    settings.height = 48;
    std::string error;
    // A failure here skips the test body, but googletest still calls TearDown, so shutdown also
    // runs after a failed init.
    ASSERT_TRUE(graphics_->init(settings, error)) << error;
  }
  void TearDown() override { graphics_->shutdown(); }

  std::unique_ptr<engine::Graphics> graphics_;
};

// A 3x2 picture with every channel different and varied alpha.
const std::vector<DWORD> kPicture = {0xFF112233, 0x80445566, 0x00778899,
                                     0xFFAABBCC, 0x40DDEEFF, 0xFF010203};

}  // namespace

// Reads the size both ways the flag allows; for a 5 x 3 texture both answers agree, so rows aren't
// padded and pixel (x, y) is at index y * 5 + x.
TEST_P(TextureTest, CreateIsZeroFilledWithRowsOneWidthApart) {
  const HTEXTURE tex = graphics_->textureCreate(5, 3);
  ASSERT_NE(tex, 0u);
  EXPECT_EQ(graphics_->textureWidth(tex, false), 5);
  EXPECT_EQ(graphics_->textureWidth(tex, true), 5);
  EXPECT_EQ(graphics_->textureHeight(tex, false), 3);
  EXPECT_EQ(graphics_->textureHeight(tex, true), 3);
  DWORD* pixels = graphics_->textureLock(tex, true, 0, 0, 5, 3);
  ASSERT_NE(pixels, nullptr);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(pixels[i], 0u) << i;
  graphics_->textureUnlock(tex);
  // A rectangle's pointer lies at its corner inside the same rows.
  DWORD* corner = graphics_->textureLock(tex, true, 2, 1, 3, 2);
  // Corner (2, 1) is 1 * 5 + 2 = 7 pixels in. `pixels` comes from a lock already given back and is
  // used only as an address here, so this also expects the same storage on the second lock.
  EXPECT_EQ(corner, pixels + 1 * 5 + 2);
  graphics_->textureUnlock(tex);
}

TEST_P(TextureTest, WrittenPixelsReadBackAfterUnlock) {
  const HTEXTURE tex = graphics_->textureCreate(4, 4);
  // Width and height 0 at corner (0, 0) lock the whole texture, which is why the loop below may
  // write all 16 pixels.
  DWORD* pixels = graphics_->textureLock(tex, false, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  // The factor gives each pixel its own value, from 0x01020304 at index 0 to 0x10203040 at index
  // 15, so a swapped row or a shifted pixel would show up.
  for (int i = 0; i < 16; ++i) pixels[i] = 0x01020304u * static_cast<DWORD>(i + 1);
  graphics_->textureUnlock(tex);
  const DWORD* again = graphics_->textureLock(tex, true, 0, 0, 4, 4);
  ASSERT_NE(again, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(again[i], 0x01020304u * static_cast<DWORD>(i + 1));
  graphics_->textureUnlock(tex);
}

// Two textures go through the scenes: one written and then drawn, the other neither locked nor
// drawn before its first read. Both must still give their pixels afterwards, whether the lock
// covers the whole texture or only a part.
TEST_P(TextureTest, PixelsOutliveTheScenesAfterTheirUnlock) {
  const HTEXTURE written = graphics_->textureCreate(3, 2);
  DWORD* pixels = graphics_->textureLock(written, false, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  std::copy(kPicture.begin(), kPicture.end(), pixels);
  graphics_->textureUnlock(written);
  const HTEXTURE untouched = graphics_->textureCreate(2, 2);
  // The second scene draws the texture again with no lock in between, so the pixels must survive
  // repeated use as well as the first.
  for (int scene = 0; scene < 2; ++scene) {
    ASSERT_TRUE(graphics_->beginScene(0));
    graphics_->renderQuad(makeQuad(0, 0, 3, 2, 0xFFFFFFFF, written, BLEND_DEFAULT));
    graphics_->endScene();
  }
  const DWORD* whole = graphics_->textureLock(written, true, 0, 0, 0, 0);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(std::vector<DWORD>(whole, whole + 6), kPicture);
  graphics_->textureUnlock(written);
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->endScene();
  // Rows are 3 pixels wide, so corner (1, 1) is index 1 * 3 + 1 = 4, and the 2 x 1 rectangle
  // covers entries 4 and 5 of the picture.
  const DWORD* corner = graphics_->textureLock(written, true, 1, 1, 2, 1);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner[0], kPicture[4]);
  EXPECT_EQ(corner[1], kPicture[5]);
  graphics_->textureUnlock(written);
  // This texture had no lock before the scenes, so the zeros it was created with have to be there
  // on a first read that comes late.
  const DWORD* zeros = graphics_->textureLock(untouched, true, 0, 0, 0, 0);
  ASSERT_NE(zeros, nullptr);
  EXPECT_EQ(std::vector<DWORD>(zeros, zeros + 4), std::vector<DWORD>(4, 0u));
  graphics_->textureUnlock(untouched);
}

TEST_P(TextureTest, LockRefusals) {
  const HTEXTURE tex = graphics_->textureCreate(4, 4);
  const HTARGET target = graphics_->targetCreate(4, 4);
  struct Case {
    const char* what;
    HTEXTURE tex;
    int x, y, w, h;
  };
  // The edge cases fail on corner plus size, not on either alone: 1 + 4 = 5 passes the right edge
  // of 4, and 3 + 2 = 5 the bottom one. A target's texture has a valid handle and is refused all
  // the same.
  const Case cases[] = {
      {"texture 0", 0, 0, 0, 4, 4},
      {"stale handle", 999, 0, 0, 4, 4},
      {"target texture", graphics_->targetTexture(target), 0, 0, 4, 4},
      {"right edge outside", tex, 1, 0, 4, 4},
      {"bottom edge outside", tex, 0, 3, 4, 2},
      {"negative corner", tex, -1, 0, 2, 2},
      {"negative size", tex, 2, 2, -1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graphics_->textureLock(c.tex, true, c.x, c.y, c.w, c.h), nullptr) << c.what;
  }
  // The refused calls above must not have left the texture locked, or this lock would fail. While
  // it is held a second lock gives null, even a read-only one, and unlocking makes the texture
  // available again.
  ASSERT_NE(graphics_->textureLock(tex, false, 0, 0, 4, 4), nullptr);
  EXPECT_EQ(graphics_->textureLock(tex, true, 0, 0, 4, 4), nullptr) << "already locked";
  graphics_->textureUnlock(tex);
  EXPECT_NE(graphics_->textureLock(tex, true, 0, 0, 4, 4), nullptr);
  graphics_->textureUnlock(tex);
}

// Handle 0 is the answer for a size that can't be created, be it zero, negative or too large (1 <<
// 20 is 1,048,576 pixels wide). Asking the size of handle 0 or of an unknown handle gives 0 rather
// than an error.
TEST_P(TextureTest, SizesOutsideTheLimitsGiveNoTexture) {
  EXPECT_EQ(graphics_->textureCreate(0, 4), 0u);
  EXPECT_EQ(graphics_->textureCreate(4, -1), 0u);
  EXPECT_EQ(graphics_->textureCreate(1 << 20, 1), 0u);
  EXPECT_EQ(graphics_->targetCreate(0, 0), 0u);
  EXPECT_EQ(graphics_->textureWidth(0, false), 0);
  EXPECT_EQ(graphics_->textureHeight(777, true), 0);
}

// Follows handles past their end: a second free of the same texture does nothing, and its width
// then reads 0 like that of any unknown handle.
TEST_P(TextureTest, FreeAcceptsZeroStaleAndTargetTextures) {
  const HTEXTURE tex = graphics_->textureCreate(2, 2);
  graphics_->textureFree(0);
  graphics_->textureFree(tex);
  graphics_->textureFree(tex);
  EXPECT_EQ(graphics_->textureWidth(tex, false), 0);
  // The target owns its texture; freeing that texture leaves it alone.
  const HTARGET target = graphics_->targetCreate(8, 4);
  const HTEXTURE owned = graphics_->targetTexture(target);
  graphics_->textureFree(owned);
  EXPECT_EQ(graphics_->textureWidth(owned, false), 8);
  // Freeing the target takes its texture along: the texture's width drops from 8 to 0 and the
  // target no longer names one. Later frees of the same target, or of target 0, have no effect.
  graphics_->targetFree(target);
  EXPECT_EQ(graphics_->textureWidth(owned, false), 0);
  EXPECT_EQ(graphics_->targetTexture(target), 0u);
  graphics_->targetFree(target);
  graphics_->targetFree(0);
  // The new texture has the same size as the freed one, yet must get another handle, so code that
  // kept the old handle can't reach the new texture by accident.
  EXPECT_NE(graphics_->textureCreate(2, 2), tex) << "handles are never reused";
}

// The picture includes partly and fully transparent pixels. 0x00778899 must come back with its
// colour intact, so loading may neither multiply colour by alpha nor clear pixels whose alpha is
// 0.
TEST_P(TextureTest, PngLocksAsBgraBytesWithAlphaKept) {
  const std::vector<unsigned char> png = encodePicture(kPicture, 3, 2, FileKind::Png);
  ASSERT_FALSE(png.empty());
  const HTEXTURE tex = graphics_->textureLoad(png.data(), png.size());
  ASSERT_NE(tex, 0u);
  EXPECT_EQ(graphics_->textureWidth(tex, true), 3);
  EXPECT_EQ(graphics_->textureHeight(tex, true), 2);
  const DWORD* pixels = graphics_->textureLock(tex, true, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  for (size_t i = 0; i < kPicture.size(); ++i) EXPECT_EQ(pixels[i], kPicture[i]) << i;
  // The same pixel seen as memory: on a little-endian machine 0xFF112233 lies as 33 22 11 FF,
  // which is blue, green, red, alpha.
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
  EXPECT_EQ(bytes[0], 0x33);  // B
  EXPECT_EQ(bytes[1], 0x22);  // G
  EXPECT_EQ(bytes[2], 0x11);  // R
  EXPECT_EQ(bytes[3], 0xFF);  // A
  graphics_->textureUnlock(tex);
}

TEST_P(TextureTest, BmpAndJpegLoad) {
  std::vector<DWORD> opaque(8 * 8);
  for (int y = 0; y < 8; ++y) {
    // Columns 0 to 3 are opaque red and 4 to 7 opaque blue. BMP keeps these values exactly, so its
    // pixels are compared one by one, while the JPEG is only checked against rough limits.
    for (int x = 0; x < 8; ++x) opaque[y * 8 + x] = x < 4 ? 0xFFFF0000 : 0xFF0000FF;
  }
  const std::vector<unsigned char> bmp = encodePicture(opaque, 8, 8, FileKind::Bmp);
  const HTEXTURE fromBmp = graphics_->textureLoad(bmp.data(), bmp.size());
  ASSERT_NE(fromBmp, 0u);
  const DWORD* pixels = graphics_->textureLock(fromBmp, true, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(pixels[i], opaque[i]) << i;
  graphics_->textureUnlock(fromBmp);

  const std::vector<unsigned char> jpeg = encodePicture(opaque, 8, 8, FileKind::Jpeg);
  ASSERT_FALSE(jpeg.empty());
  const HTEXTURE fromJpeg = graphics_->textureLoad(jpeg.data(), jpeg.size());
  ASSERT_NE(fromJpeg, 0u);
  EXPECT_EQ(graphics_->textureWidth(fromJpeg, true), 8);
  pixels = graphics_->textureLock(fromJpeg, true, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  // Lossy, but far from the colour edge the picture is clearly red or blue.
  EXPECT_EQ(alphaOf(pixels[8 * 3 + 0]), 255);
  // 8 * 3 + 0 and 8 * 3 + 7 are the first and last pixels of row 3, the columns farthest from the
  // colour change between 3 and 4, where compression blurs least.
  EXPECT_GT(redOf(pixels[8 * 3 + 0]), 200);
  EXPECT_LT(blueOf(pixels[8 * 3 + 0]), 60);
  EXPECT_GT(blueOf(pixels[8 * 3 + 7]), 200);
  EXPECT_LT(redOf(pixels[8 * 3 + 7]), 60);
  graphics_->textureUnlock(fromJpeg);
}

// Covers three ways to fail: bytes with no known signature, no bytes at all, and a PNG cut to half
// its length, which still begins with a good signature and so fails only later in decoding.
TEST_P(TextureTest, UndecodableBytesGiveNoTexture) {
  const unsigned char junk[] = "this is no picture at all";
  EXPECT_EQ(graphics_->textureLoad(junk, sizeof junk), 0u);
  EXPECT_EQ(graphics_->textureLoad(nullptr, 0), 0u);
  std::vector<unsigned char> png = encodePicture(kPicture, 3, 2, FileKind::Png);
  png.resize(png.size() / 2);
  EXPECT_EQ(graphics_->textureLoad(png.data(), png.size()), 0u) << "truncated";
}

// Runs each test once per backend and puts the backend's name in place of an index, so a failure
// reads as Headless or Gl.
INSTANTIATE_TEST_SUITE_P(Backends, TextureTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Headless" : "Gl";
                         });
