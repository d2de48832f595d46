// A small layout built from the registry's data kinds: a sprite, a text and
// a particle burst, with their pictures, font and particle file written by
// the tests and found through the registry and its texture cache. Drawn on
// the headless engine (recorded quads and point batches) and by the GL
// backend under SDL's offscreen driver (pixels of a render target, compared
// with values computed here, one unit of tolerance per channel).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "framework/core/animation/particle.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/render/particle_object.h"
#include "framework/core/render/sprite_object.h"
#include "framework/core/render/text_sprite_object.h"
#include "framework/services/resources/animation_data_records.h"
#include "framework/services/resources/object_data.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "tests/framework/core/render/particle_params.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/font_writer.h"
#include "tools/writers/particle_writer.h"
#include "tools/writers/png_writer.h"

namespace {

using namespace ZQ;
using namespace ZQ::HGENS;

constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr unsigned kSeed = 11;

// The particle file: three points of size 4 in (255, 0, 200), born one a
// frame in a 16 x 8 rectangle about the emitter, where they stay.
tools::ParticleFile Burst() {
  tools::ParticleFile file;
  file.params = particletest::MagentaPoints(8.0f, 4.0f, 64.0f);  // one per 15.625 ms frame
  file.params.blendMode = BLEND_DEFAULT;
  return file;
}

class LayoutTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.ok());
    hge_ = engine_.hge();
    ClearParticleList(g_ParticleList);
    ASSERT_TRUE(cwd_.enter(data_.path()));

    // Texture 0: white; sprite info 0 is 16 x 8 of it, sprite info 1 the
    // particles' point texture.
    const std::vector<uint32_t> white(16 * 8, 0xFFFFFFFF);
    ASSERT_TRUE(tools::SavePng(data_.file("Texture/0.png"), white.data(), 16, 8));
    // Font 0: 'A' a white box 6 x 10, 'B' one 4 x 10.
    tools::FontWriter writer;
    writer.metricC = 10;
    writer.AddBoxGlyph(u'A', 6, 10, 0xFFFFFFFF);
    writer.AddBoxGlyph(u'B', 4, 10, 0xFFFFFFFF);
    ASSERT_TRUE(writer.Save(data_.path(), 0));
    ASSERT_TRUE(tools::SaveParticleFile(data_.file("Particle/0.PSI"), Burst()));

    CResourceCache::GetInstance()->AddTexture("pictures");
    resource_ = CResource::GetInstance();
    resource_->AddHGESpriteInfo("picture", 0, 0, 0, 16, 8);
    resource_->AddHGESpriteInfo("point", 0, 0, 0, 16, 8);
    resource_->AddFont("main");
    resource_->AddTextInfo("caption", 0, 0, 0, 0, -1);

    THolder<CAnimationData> layout(new CAnimationData("layout"));
    layout->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 0.0f, 10000.0f, 1)));

    // The picture at (20, 10), tinted orange by Blend 2.
    THolder<CSpriteObjectData> picture(new CSpriteObjectData("picture"));
    picture->GetIDResourceTrack()->data.push_back({0, KK_Hold, 0.0f});
    picture->GetOffsetTrack()->data.push_back({TPoint<float>(20.0f, 10.0f), KK_Hold, 0.0f});
    picture->GetBlendTrack()->data.push_back({2, KK_Hold, 0.0f});
    picture->GetColorTrack()->data.push_back({hgeColor(1.0f, 0.5f, 0.0f, 1.0f), KK_Hold, 0.0f});
    picture->GetLayerTrack()->data.push_back({1, KK_Hold, 0.0f});
    layout->AddObjectData(THolder<IObjectData>(picture.Get()));

    // The caption with its top-left glyph corner at (10, 40).
    THolder<CTextSpriteObjectData> caption(new CTextSpriteObjectData("caption"));
    caption->GetIDResourceTrack()->data.push_back({0, KK_Hold, 0.0f});
    caption->GetOffsetTrack()->data.push_back({TPoint<float>(10.0f, 40.0f), KK_Hold, 0.0f});
    caption->GetLayerTrack()->data.push_back({2, KK_Hold, 0.0f});
    layout->AddObjectData(THolder<IObjectData>(caption.Get()));

    // The burst about (60, 50), emitting from the second frame on.
    THolder<CParticleObjectData> burst(new CParticleObjectData());
    burst->GetIDResourceTrack()->data.push_back({0, KK_Hold, 0.0f});
    burst->GetSpriteIDTrack()->data.push_back({1, KK_Hold, 0.0f});
    burst->GetOffsetTrack()->data.push_back({TPoint<float>(60.0f, 50.0f), KK_Hold, 0.0f});
    burst->GetLayerTrack()->data.push_back({3, KK_Hold, 0.0f});
    burst->GetParticleCommandTrack()->data.push_back({2, KK_Hold, 20.0f});
    burst->GetParticleCommandTrack()->data.push_back({1, KK_Hold, 0.0f});
    layout->AddObjectData(THolder<IObjectData>(burst.Get()));

    animation_ = IAnimationPtr(layout->CreateAnimation());
    ASSERT_TRUE(animation_);
    animation_->SetScene(THolder<IScene>(scene_.Get()));
    animation_->SetObjectsScene(THolder<IScene>(scene_.Get()));
    ASSERT_TRUE(animation_->Play("all", 1, false));
  }
  void TearDown() override {
    if (animation_) animation_->Discard();
    scene_->Clear();
    ClearParticleList(g_ParticleList);
    if (resource_) resource_->Shutdown();
    resource_.Reset();
    ASSERT_TRUE(cwd_.leave());
  }

  // Four frames of the fixed clock through the scene.
  void Run() {
    hge_->Random_Seed(kSeed);
    int frames = 0;
    engine_.start([&](long) {
      scene_->Update(15.625f);
      return ++frames >= 4;
    });
  }
  // Where the seed puts the three particles.
  std::vector<std::pair<float, float>> BurstCentres() {
    return particletest::MagentaCentres(hge_, kSeed, 3, 60.0f, 50.0f, 8.0f, 4.0f);
  }
  template <class T>
  THolder<T> Object(int index) const {
    const THolder<IDrawable> drawable = animation_->GetObject(index);
    return THolder<T>(dynamic_cast<T*>(drawable.Get()));
  }

  testsupport::HeadlessEngine engine_{testsupport::HeadlessOptions{.headless = GetParam()}};
  HGE* hge_ = nullptr;
  testsupport::TempDir data_;
  testsupport::CurrentFolder cwd_;
  THolder<CResource> resource_;
  THolder<CScene> scene_{new CScene()};
  IAnimationPtr animation_;
};

TEST_P(LayoutTest, TheDataKindsMakeTheirObjects) {
  ASSERT_EQ(animation_->GetObjectCount(), 3);
  EXPECT_TRUE(Object<CSpriteObject>(0));
  EXPECT_TRUE(Object<CTextSpriteObject>(1));
  const THolder<CVZFParticle> burst = Object<CVZFParticle>(2);
  ASSERT_TRUE(burst);
  ASSERT_EQ(g_ParticleList.items.size(), 1u);
  EXPECT_EQ(g_ParticleList.items.front().Get(), static_cast<IParticle*>(burst.Get()));
}

TEST_P(LayoutTest, SpriteTextAndBurstAreDrawnFromTheRegistrysResources) {
  const THolder<CTextSpriteObject> caption = Object<CTextSpriteObject>(1);
  ASSERT_TRUE(caption);
  caption->SetText(u"AB");
  caption->SetColor(0xFF00FF00);
  Run();
  const THolder<CVZFParticle> burst = Object<CVZFParticle>(2);
  ASSERT_EQ(burst->GetEngine().liveCount, 3);
  const HTEXTURE texture = CResourceCache::GetInstance()->GetTexture(0);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(burst->GetEngine().texture, texture);
  EXPECT_EQ(caption->GetBoundingRect(), (CRect{10, 40, 20, 50}));

  const HTARGET target = hge_->Target_Create(kWidth, kHeight, false);
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  engine_.recorder().clear();
  hge_->Gfx_Clear(0xFF000000);
  scene_->Render();
  hge_->Gfx_EndScene();

  if (GetParam()) {
    // In layer order: the picture, the two glyphs, then the point batch.
    const auto quads = engine_.recorder().callsOf("Quad");
    ASSERT_EQ(quads.size(), 3u);
    const hgeQuad& picture = quads[0].quad;
    EXPECT_EQ(picture.tex, texture);
    EXPECT_EQ(picture.blend, 2);
    EXPECT_FLOAT_EQ(picture.v[0].x, 20.0f);
    EXPECT_FLOAT_EQ(picture.v[0].y, 10.0f);
    EXPECT_FLOAT_EQ(picture.v[2].x, 36.0f);
    EXPECT_FLOAT_EQ(picture.v[2].y, 18.0f);
    for (const hgeVertex& v : picture.v) EXPECT_EQ(v.col, 0xFFFF7F00u);
    const float glyphLeft[2] = {10.0f, 16.0f}, glyphRight[2] = {16.0f, 20.0f};
    for (int g = 0; g < 2; ++g) {
      const hgeQuad& glyph = quads[1 + g].quad;
      EXPECT_FLOAT_EQ(glyph.v[0].x, glyphLeft[g]);
      EXPECT_FLOAT_EQ(glyph.v[0].y, 40.0f);
      EXPECT_FLOAT_EQ(glyph.v[2].x, glyphRight[g]);
      EXPECT_FLOAT_EQ(glyph.v[2].y, 50.0f);
      EXPECT_EQ(glyph.v[0].col, 0xFF00FF00u);
    }
    const auto points = engine_.recorder().callsOf("PointSprites");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].text, "n=3 tex=" + std::to_string(texture) + " blend=2");
    const auto centres = BurstCentres();
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(burst->GetEngine().vertices[i].x, centres[i].first);
      EXPECT_FLOAT_EQ(burst->GetEngine().vertices[i].y, centres[i].second);
    }
    hge_->Target_Free(target);
    return;
  }

  std::vector<DWORD> pixels;
  ASSERT_TRUE(engine::core::Engine::instance().graphics()->readPixels(target, pixels));
  hge_->Target_Free(target);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
  const auto expectPixel = [&](int x, int y, int r, int g, int b) {
    const DWORD p = pixels[static_cast<size_t>(y) * kWidth + x];
    const int pr = static_cast<int>((p >> 16) & 0xFF), pg = static_cast<int>((p >> 8) & 0xFF),
              pb = static_cast<int>(p & 0xFF);
    EXPECT_LE(std::abs(pr - r), 1) << "red at " << x << "," << y;
    EXPECT_LE(std::abs(pg - g), 1) << "green at " << x << "," << y;
    EXPECT_LE(std::abs(pb - b), 1) << "blue at " << x << "," << y;
  };
  // The picture: white texels times (255, 127, 0), at (20, 10) to (36, 18).
  for (int y = 10; y < 18; ++y) {
    for (int x = 20; x < 36; ++x) expectPixel(x, y, 255, 127, 0);
  }
  // The glyph boxes in the code colour, side by side from (10, 40).
  for (int y = 40; y < 50; ++y) {
    for (int x = 10; x < 20; ++x) expectPixel(x, y, 0, 255, 0);
  }
  // Each point: the pixels whose centres lie well inside its 4 x 4 square.
  for (const auto& [cx, cy] : BurstCentres()) {
    SCOPED_TRACE(testing::Message() << "point at " << cx << "," << cy);
    const int left = static_cast<int>(std::ceil(cx - 2.5f)),
              right = static_cast<int>(std::floor(cx + 1.5f));
    const int top = static_cast<int>(std::ceil(cy - 2.5f)),
              bottom = static_cast<int>(std::floor(cy + 1.5f));
    for (int y = top + 1; y < bottom; ++y) {
      for (int x = left + 1; x < right; ++x) expectPixel(x, y, 255, 0, 200);
    }
  }
  // Around them the target stays black.
  for (const auto& [x, y] : {std::pair{19, 10},
                             {36, 17},
                             {20, 18},
                             {9, 45},
                             {20, 45},
                             {15, 39},
                             {15, 50},
                             {0, 0},
                             {95, 71},
                             {60, 40},
                             {60, 60}}) {
    expectPixel(x, y, 0, 0, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LayoutTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Headless" : "Offscreen";
                         });

}  // namespace
