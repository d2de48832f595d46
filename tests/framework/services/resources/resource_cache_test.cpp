// The texture cache: textures declared in number order load on their first
// request, are found by number and by name, and load again after FreeAll.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/services/resources/resource_cache.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/png_writer.h"

namespace {

using ZQ::THolder;
using ZQ::HGENS::CResourceCache;

// Runs CResourceCache against small PNG files written into the test's data folder. A test declares
// names with AddTexture, writes "Texture/<number>.png", asks for handles and reads the pixels back
// through the engine. The engine log shows whether a load took place: NewLogLines hands out the
// lines since its last call, so its order among the requests matters. The last test uses the
// singleton instead of the fixture's own cache and has to shut it down itself.
class ResourceCacheTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be
    // checked for here.
    if (HasFatalFailure()) return;
    cache_ = THolder<CResourceCache>(new CResourceCache());
  }

  // A 2 x 1 picture whose first pixel tells the textures apart.
  void WritePng(int number, uint32_t first) {
    const uint32_t argb[2] = {first, 0xFF000000u};
    std::string bytes;
    ASSERT_TRUE(tools::EncodePng(argb, 2, 1, bytes));
    data_.write("Texture/" + std::to_string(number) + ".png", bytes);
  }
  uint32_t FirstPixel(HTEXTURE texture) {
    // The lock is read-only. A failed lock gives 0, which cannot pass for a test colour because
    // those have alpha 0xFF.
    const DWORD* pixels = engine_.hge()->Texture_Lock(texture, true);
    const uint32_t value = pixels ? pixels[0] : 0;
    engine_.hge()->Texture_Unlock(texture);
    return value;
  }

  THolder<CResourceCache> cache_;
};

using Lines = std::vector<std::string>;

TEST_F(ResourceCacheTest, TexturesLoadOnFirstRequestByNumberOrName) {
  EXPECT_EQ(cache_->AddTexture("sky"), 0);
  EXPECT_EQ(cache_->AddTexture("grass"), 1);
  EXPECT_EQ(cache_->AddTexture("sea"), 2);
  WritePng(0, 0xFF112233u);
  WritePng(1, 0xFF445566u);
  WritePng(2, 0xFF778899u);
  EXPECT_TRUE(NewLogLines().empty());  // declaring loads nothing

  const HTEXTURE sky = cache_->GetTexture(0);
  ASSERT_NE(sky, 0u);
  EXPECT_EQ(FirstPixel(sky), 0xFF112233u);
  EXPECT_EQ(NewLogLines(), Lines{"Texture 0 now loading"});
  EXPECT_EQ(cache_->GetTexture(0), sky);
  EXPECT_EQ(cache_->GetTextureByName("sky"), sky);
  EXPECT_TRUE(NewLogLines().empty());

  const HTEXTURE sea = cache_->GetTextureByName("sea");
  EXPECT_EQ(FirstPixel(sea), 0xFF778899u);
  EXPECT_EQ(NewLogLines(), Lines{"Texture 2 now loading"});
  EXPECT_EQ(cache_->GetTexture(2), sea);
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ResourceCacheTest, UndeclaredNumbersAndNamesGiveZeroSilently) {
  cache_->AddTexture("only");
  WritePng(0, 0xFF010203u);
  WritePng(1, 0xFF010203u);  // on disk, yet never declared
  EXPECT_EQ(cache_->GetTexture(-1), 0u);
  EXPECT_EQ(cache_->GetTexture(1), 0u);
  // Names are matched by case: "Only" does not find "only".
  EXPECT_EQ(cache_->GetTextureByName("Only"), 0u);
  EXPECT_EQ(cache_->GetTextureByName(""), 0u);
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ResourceCacheTest, MissingPictureTriesAgainOnEveryRequest) {
  cache_->AddTexture("gone");
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(cache_->GetTexture(0), 0u);
    // The line is logged although the load fails, and its return on the second attempt shows that
    // the failure was not remembered.
    EXPECT_EQ(NewLogLines(), Lines{"Texture 0 now loading"}) << attempt;
  }
  WritePng(0, 0xFFABCDEFu);  // it appears later: the next request finds it
  EXPECT_NE(cache_->GetTexture(0), 0u);
}

TEST_F(ResourceCacheTest, ALaterTextureOfTheSameNameTakesTheNameOver) {
  cache_->AddTexture("button");
  // The repeated name still gets a number of its own, 1, so texture 0 stays reachable by number.
  cache_->AddTexture("button");
  WritePng(0, 0xFF000001u);
  WritePng(1, 0xFF000002u);
  EXPECT_EQ(FirstPixel(cache_->GetTextureByName("button")), 0xFF000002u);
  EXPECT_EQ(NewLogLines(), Lines{"Texture 1 now loading"});
  EXPECT_EQ(FirstPixel(cache_->GetTexture(0)), 0xFF000001u);
}

TEST_F(ResourceCacheTest, FreeAllFreesLoadedTexturesWhichLoadAgainWhenAskedFor) {
  for (int i = 0; i < 3; ++i) {
    cache_->AddTexture("t" + std::to_string(i));
    WritePng(i, 0xFF000000u + i);
  }
  const HTEXTURE first = cache_->GetTexture(0);
  // Texture 1 is never requested, so FreeAll also meets a declared entry with nothing loaded.
  const HTEXTURE third = cache_->GetTexture(2);
  // Drops the two loading lines so that the next check sees what FreeAll itself logs.
  NewLogLines();
  ASSERT_EQ(engine_.hge()->Texture_GetWidth(first), 2);

  cache_->FreeAll();
  EXPECT_TRUE(NewLogLines().empty());
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(first), 0);  // gone from the engine
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(third), 0);

  // No AddTexture is needed here: the declarations survive FreeAll.
  const HTEXTURE again = cache_->GetTexture(0);
  EXPECT_NE(again, 0u);
  EXPECT_EQ(FirstPixel(again), 0xFF000000u);
  EXPECT_EQ(NewLogLines(), Lines{"Texture 0 now loading"});
}

TEST_F(ResourceCacheTest, ShutdownReleasesTexturesAndTheSingleton) {
  const THolder<CResourceCache> single = CResourceCache::GetInstance();
  EXPECT_EQ(CResourceCache::GetInstance().Get(), single.Get());
  single->AddTexture("a");
  WritePng(0, 0xFF000000u);
  const HTEXTURE texture = single->GetTexture(0);
  ASSERT_NE(texture, 0u);

  single->Shutdown();
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(texture), 0);
  EXPECT_EQ(single->GetTextureCount(), 0);
  const THolder<CResourceCache> fresh = CResourceCache::GetInstance();
  // The old cache is still held by single, so the new one cannot have been given the same address.
  EXPECT_NE(fresh.Get(), single.Get());
  EXPECT_EQ(fresh->GetTextureCount(), 0);
  fresh->Shutdown();
}

}  // namespace
