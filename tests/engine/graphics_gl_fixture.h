// A GL backend on the offscreen driver with pixel read-back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "tests/engine/graphics_fixtures.h"

namespace graphics_test {

// Gives each test a fresh GL backend with a 64 by 48 back buffer and shuts it down afterwards, so
// handles never pass from one test to the next. Tests draw through graphics_ and then read whole
// targets back into memory, where pixels are compared.
class GlGraphicsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override {
    graphics_ = engine::Graphics::create(false);
    engine::GraphicsSettings settings;
    settings.title = "graphics test";
    settings.width = kWidth;
    settings.height = kHeight;
    std::string error;
    ASSERT_TRUE(graphics_->init(settings, error)) << error;
  }
  void TearDown() override { graphics_->shutdown(); }

  // The pixels of a target (0 = back buffer), top row first.
  std::vector<DWORD> read(HTARGET target) {
    std::vector<DWORD> pixels;
    EXPECT_TRUE(graphics_->readPixels(target, pixels));
    return pixels;
  }
  DWORD pixel(HTARGET target, int x, int y) {
    // Rows are as long as the target is wide, and handle 0 has no texture to ask, so the back
    // buffer's width comes from the constant.
    const int w =
        target == 0 ? kWidth : graphics_->textureWidth(graphics_->targetTexture(target), false);
    // Each call reads the whole target back; tests that check many pixels call read once instead.
    const std::vector<DWORD> pixels = read(target);
    return pixels.at(static_cast<size_t>(y) * w + x);
  }
  HTEXTURE texture(int w, int h, const std::vector<DWORD>& argb) {
    const HTEXTURE tex = graphics_->textureCreate(w, h);
    // Locks the whole texture for writing. argb must hold no more than w * h values, top row
    // first, since the copy runs to its end.
    DWORD* pixels = graphics_->textureLock(tex, false, 0, 0, w, h);
    if (pixels == nullptr) return 0;
    std::copy(argb.begin(), argb.end(), pixels);
    graphics_->textureUnlock(tex);
    return tex;
  }

  std::unique_ptr<engine::Graphics> graphics_;
};

}  // namespace graphics_test
