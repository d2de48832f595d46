#include <gtest/gtest.h>

#include "framework/core/render/image.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using ZQ::THolder;
using ZQ::HGENS::CHGESprite;
using ZQ::HGENS::CImage;

TEST(Image, SizeAndLifetimeFollowItsSprite) {
  testsupport::HeadlessEngine engine;
  THolder<ZQ::IImage> image(new CImage);
  EXPECT_EQ(image->GetWidth(), 0.0f);
  EXPECT_EQ(image->GetHeight(), 0.0f);
  EXPECT_FALSE(image->GetSprite());

  THolder<CHGESprite> sprite(new CHGESprite(0, 1, 2, 30, 40));
  image->SetSprite(sprite);
  EXPECT_EQ(image->GetWidth(), 30.0f);
  EXPECT_EQ(image->GetHeight(), 40.0f);
  EXPECT_EQ(image->GetSprite(), sprite);

  // The image shares the sprite: both references count, and the last one frees it.
  EXPECT_EQ(sprite->GetRefCount(), 2);
  image.Reset();
  EXPECT_EQ(sprite->GetRefCount(), 1);
}

}  // namespace
