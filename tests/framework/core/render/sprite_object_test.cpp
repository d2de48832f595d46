// Sprite objects driven by their tracks on the headless engine: the picture
// named by IDResource, its tint from the Blend and Color tracks or from code,
// its alpha from the opacity, its hotspot, its bounding box and the
// modifiers, checked on the recorded quads.
#include "framework/core/render/sprite_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "framework/core/animation/particle.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/drawable_resources_stub.h"

namespace {

using namespace ZQ;
using namespace animtest;
using HGENS::CSpriteObject;

// The registry stand-in: sprite infos by number over one texture.
class FakeImages : public testsupport::DrawableResourcesStub {
 public:
  // A pixel rectangle of the texture: {texture_, 8, 8, 16, 16} is the square from (8, 8) to (24,
  // 24).
  struct Info {
    HTEXTURE texture;
    float x, y, width, height;
  };
  // The request is counted before the lookup, so a number without an entry counts too and gives an
  // empty holder. A found number gives a freshly built sprite, which is why tests can tell a new
  // image from a kept one by the pointer as well as by the count.
  THolder<IImage> CreateImage(int number) override {
    ++created;
    const auto it = infos.find(number);
    if (it == infos.end()) return {};
    const Info& info = it->second;
    const THolder<HGENS::CHGESprite> sprite(
        new HGENS::CHGESprite(info.texture, info.x, info.y, info.width, info.height));
    return THolder<IImage>(new HGENS::CImage(sprite));
  }

  std::map<int, Info> infos;
  int created = 0;
};

class SpriteData : public FakeDrawableData {
 public:
  SpriteData() : FakeDrawableData("picture") {}
  THolder<IObjectAnimation> CreateObject() override {
    // Builds a second holder from the raw pointer, so the data object must already be owned by a
    // THolder, as the fixture's data_ is. On a stack object the last release would try to delete
    // it.
    return CSpriteObject::Create(THolder<IObjectData>(this));
  }
};

class SpriteObjectTest : public testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body but still run TearDown, which therefore
  // has to cope with an animation_ that was never created.
  void SetUp() override {
    ASSERT_TRUE(engine_.ok());
    hge_ = engine_.hge();
    texture_ = hge_->Texture_Create(64, 64);
    images_.infos[0] = {texture_, 0, 0, 40, 20};
    images_.infos[1] = {texture_, 8, 8, 16, 16};
    layout_->AddPart("all", 0.0f, 1000.0f);
    // The layout and the fixture share the one data object. Tests may go on editing its tracks
    // through data_, and the next animation created from layout_ plays the edited keys.
    layout_->AddObject(THolder<IObjectData>(data_.Get()));
  }
  void TearDown() override {
    // Tests that discard the animation themselves leave animation_ set, so Discard is called on it
    // a second time here and has to bear that.
    if (animation_) animation_->Discard();
  }

  // The animation played from its start and updated to `time` ms.
  THolder<CSpriteObject> Play(float time = 0.0f) {
    // Replaces the animation of an earlier call without discarding it. A test that plays more than
    // once calls Discard first, because TearDown reaches just the last one.
    animation_ = IAnimationPtr(layout_->CreateAnimation());
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a holder.
    EXPECT_TRUE(animation_->Play("all", 1, false));
    animation_->Update(time);
    return Sprite();
  }
  THolder<CSpriteObject> Sprite() const {
    const THolder<IDrawable> drawable = animation_->GetObject(0);
    // The cast gives null for an object of another type, so callers see an empty holder. They
    // check it with ASSERT_TRUE or dereference it at once.
    return THolder<CSpriteObject>(dynamic_cast<CSpriteObject*>(drawable.Get()));
  }
  // The quads one Render records.
  std::vector<hgeQuad> Draw(CSpriteObject& sprite) {
    EXPECT_TRUE(hge_->Gfx_BeginScene());
    // Forgets the quads of earlier draws, so that the size of the returned list counts this one
    // Render. Two draws in one test would otherwise add up.
    engine_.recorder().clear();
    sprite.Render();
    hge_->Gfx_EndScene();
    std::vector<hgeQuad> quads;
    for (const auto& call : engine_.recorder().callsOf("Quad")) quads.push_back(call.quad);
    return quads;
  }
  // Corners run clockwise from the top left, so v[0] and v[2] are opposite ones. This holds for
  // upright pictures; the rotation test compares its vertices by hand.
  static void ExpectCorners(const hgeQuad& q, float left, float top, float right, float bottom) {
    const float expected[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(q.v[i].x, expected[i][0], 1e-3) << "corner " << i;
      EXPECT_NEAR(q.v[i].y, expected[i][1], 1e-3) << "corner " << i;
    }
  }
  // Compares exactly and on all four vertices, in the order alpha, red, green, blue: 0x7FFF7F3F is
  // alpha 7F, red FF, green 7F, blue 3F.
  static void ExpectColor(const hgeQuad& q, DWORD colour) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.v[i].col, colour) << std::hex << "corner " << i;
  }

  // Members are destroyed in reverse order, so the engine, declared first, outlives the animation,
  // the data and the images whose sprites use its texture.
  testsupport::HeadlessEngine engine_;
  HGE* hge_ = nullptr;
  HTEXTURE texture_ = 0;
  FakeImages images_;
  THolder<FakeAnimationData> layout_{new FakeAnimationData("layout")};
  THolder<SpriteData> data_{new SpriteData()};
  IAnimationPtr animation_;
};

TEST_F(SpriteObjectTest, AnswersItsInterfaces) {
  const THolder<CSpriteObject> sprite = Play();
  ASSERT_TRUE(sprite);
  // Indexed by interface id: 0, 1, 3, 4 and 5 are answered, 2, 6 and 7 refused. The text sprite's
  // table differs in answering 6 in place of 5.
  const bool expected[] = {true, true, false, true, true, true, false, false};
  for (int id = 0; id < 8; ++id) {
    void* found = nullptr;
    EXPECT_EQ(sprite->QueryInterface(id, &found), expected[id]) << "id " << id;
    // A successful query hands out a reference of its own. Without this Release the sprite would
    // never be freed.
    if (found) static_cast<IBase*>(sprite.Get())->Release();
  }
  EXPECT_FALSE((TSmartIPtr<HGENS::IParticle, IID_IParticle>(sprite)));
}

TEST_F(SpriteObjectTest, WithoutAPictureNothingIsDrawnAndTheBoxIsEmpty) {
  struct Case {
    const char* what;
    bool keyed;
    int id;
  };
  // Number 9 is not among the fixture's infos, so CreateImage returns an empty holder. Both ways
  // of having no picture must end the same.
  const Case cases[] = {{"no IDResource key", false, 0}, {"a number with no sprite info", true, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data_->idResource->data.clear();
    if (c.keyed) AddKey(data_->idResource, c.id, 0.0f);
    // A position away from the origin shows that the box is the zero rectangle and not an empty
    // one placed at (30, 40).
    AddKey(data_->offset, TPoint<float>(30.0f, 40.0f), 0.0f);
    const THolder<CSpriteObject> sprite = Play();
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->GetHGESprite());
    EXPECT_TRUE(Draw(*sprite).empty());
    EXPECT_EQ(sprite->GetBoundingRect(), CRect{});
    EXPECT_EQ(sprite->GetColor(), 0xFFFFFFFFu);
    animation_->Discard();
    data_->offset->data.clear();
  }
}

TEST_F(SpriteObjectTest, HotspotTrackPlacesThePictureInHundredthsOfAPercent) {
  struct Case {
    TPoint<float> hotspot;
    float left, top;
  };
  // The 40 x 20 picture drawn at (100, 50).
  const Case cases[] = {
      {{0.0f, 0.0f}, 100.0f, 50.0f},
      {{5000.0f, 5000.0f}, 80.0f, 40.0f},
      {{10000.0f, 10000.0f}, 60.0f, 30.0f},  // the bottom-right corner at the position
      {{2500.0f, 10000.0f}, 90.0f, 30.0f},
  };
  // Tracks keep their keys between rounds, so each round clears what it sets. Otherwise the new
  // key would be appended behind the old one and the first case would stay in force.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hotspot.x << ", " << c.hotspot.y);
    data_->idResource->data.clear();
    data_->offset->data.clear();
    data_->hotspot->data.clear();
    AddKey(data_->idResource, 0, 0.0f);
    AddKey(data_->offset, TPoint<float>(100.0f, 50.0f), 0.0f);
    AddKey(data_->hotspot, c.hotspot, 0.0f);
    const THolder<CSpriteObject> sprite = Play();
    const auto quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    // The left edge is x minus width times hotspot / 10000. For the last case that is 100 - 40 x
    // 0.25 = 90, and the top is 50 - 20 x 1 = 30.
    ExpectCorners(quads[0], c.left, c.top, c.left + 40.0f, c.top + 20.0f);
    EXPECT_EQ(quads[0].tex, texture_);
    animation_->Discard();
  }
}

TEST_F(SpriteObjectTest, AHotspotKeyChangeMovesThePictureWithoutANewImage) {
  AddKey(data_->idResource, 0, 0.0f);
  // Keys play in the order they are added, and the last argument is how long a key lasts: (0, 0)
  // holds for the first 500 ms, so the update by 600 ms lands on the second key.
  AddKey(data_->hotspot, TPoint<float>(0.0f, 0.0f), 500.0f);
  AddKey(data_->hotspot, TPoint<float>(5000.0f, 5000.0f), 0.0f);
  const THolder<CSpriteObject> sprite = Play();
  // Taken after Play, which already asked for the first image, so that the later comparison covers
  // just the hotspot change.
  const int made = images_.created;
  animation_->Update(600.0f);
  const auto quads = Draw(*sprite);
  ASSERT_EQ(quads.size(), 1u);
  // With no Offset key the position is (0, 0), and the centred 40 x 20 picture reaches 20 and 10
  // to either side.
  ExpectCorners(quads[0], -20.0f, -10.0f, 20.0f, 10.0f);
  EXPECT_EQ(images_.created, made);
}

// Colour key (r 1, g 0.5, b 0.25, a 0.2) is 0x33FF7F3F; its alpha is always
// replaced by the opacity's (0.5 -> 0x7F).
TEST_F(SpriteObjectTest, BlendTrackChoosesTheBlendModeAndTheColourSource) {
  struct Case {
    bool keyed;
    int blend;
    int mode;
    DWORD colour;
  };
  // The track value is not the engine's mode: 1, 2, 3 and 4 become 3, 2, 1 and 0. Value 0 gives
  // the same mode as 2 but ignores the Color track, as a missing key does.
  const Case cases[] = {
      {false, 0, 2, 0x7FFFFFFF},  // no Blend key: untinted, only the alpha follows
      {true, 0, 2, 0x7FFFFFFF},
      {true, 1, 3, 0x7FFF7F3F},
      {true, 2, 2, 0x7FFF7F3F},
      {true, 3, 1, 0x7FFF7F3F},
      {true, 4, 0, 0x7FFF7F3F},
      {true, 7, BLEND_DEFAULT, 0x7FFF7F3F},  // other values leave the mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend " << c.blend << (c.keyed ? "" : " (no key)"));
    data_->idResource->data.clear();
    data_->color->data.clear();
    data_->blend->data.clear();
    data_->opaque->data.clear();
    AddKey(data_->idResource, 0, 0.0f);
    AddKey(data_->color, hgeColor(1.0f, 0.5f, 0.25f, 0.2f), 0.0f);
    AddKey(data_->opaque, 0.5f, 0.0f);
    if (c.keyed) AddKey(data_->blend, c.blend, 0.0f);
    const THolder<CSpriteObject> sprite = Play();
    const auto quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].blend, c.mode);
    ExpectColor(quads[0], c.colour);
    EXPECT_EQ(sprite->GetColor(), c.colour);
    animation_->Discard();
  }
}

TEST_F(SpriteObjectTest, OpacityAlphaIsClampedSoThatItNeverReachesTheColour) {
  struct Case {
    float opacity;
    DWORD colour;
  };
  // Without the clamp 1.5 x 255 = 382 would need nine bits and spill out of the alpha byte, and a
  // negative value would borrow from it. NaN must come out as alpha 0, which a plain pair of
  // comparisons does not ensure.
  const Case cases[] = {
      {1.0f, 0xFF102030},  {0.5f, 0x7F102030},
      {0.0f, 0x00102030},  {1.5f, 0xFF102030},
      {-0.5f, 0x00102030}, {std::numeric_limits<float>::quiet_NaN(), 0x00102030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opacity " << c.opacity);
    data_->idResource->data.clear();
    data_->color->data.clear();
    data_->blend->data.clear();
    data_->opaque->data.clear();
    AddKey(data_->idResource, 0, 0.0f);
    AddKey(data_->blend, 1, 0.0f);
    AddKey(data_->color, hgeColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f), 0.0f);
    AddKey(data_->opaque, c.opacity, 0.0f);
    const THolder<CSpriteObject> sprite = Play();
    const auto quads = Draw(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    ExpectColor(quads[0], c.colour);
    animation_->Discard();
  }
}

TEST_F(SpriteObjectTest, TheAnimationsOpacityFadesThePicture) {
  AddKey(data_->idResource, 0, 0.0f);
  AddKey(data_->opaque, 0.5f, 0.0f);
  animation_ = IAnimationPtr(layout_->CreateAnimation());
  // The opacity is set between creation and Play, so the Play helper cannot be used. The two
  // factors multiply: 0.5 x 0.5 = 0.25, cut to 63, or 0x3F.
  animation_->SetOpacity(0.5f);
  ASSERT_TRUE(animation_->Play("all", 1, false));
  animation_->Update(0.0f);
  const auto quads = Draw(*Sprite());
  ASSERT_EQ(quads.size(), 1u);
  ExpectColor(quads[0], 0x3FFFFFFF);  // 0.25 x 255 = 63.75
}

TEST_F(SpriteObjectTest, ColourSetByCodeLastsUntilTheNextColourApplication) {
  AddKey(data_->idResource, 0, 0.0f);
  AddKey(data_->blend, 1, 0.0f);
  AddKey(data_->color, hgeColor(1.0f, 1.0f, 0.0f, 1.0f), 0.0f);
  AddKey(data_->opaque, 1.0f, 500.0f);
  AddKey(data_->opaque, 0.5f, 0.0f);
  const THolder<CSpriteObject> sprite = Play();
  // The 4 reaches the quad unchanged, unlike a Blend key of 4, which becomes mode 0.
  sprite->SetColor(0x40102030, 4);
  auto quads = Draw(*sprite);
  ASSERT_EQ(quads.size(), 1u);
  ExpectColor(quads[0], 0x40102030);  // at once, alpha included
  EXPECT_EQ(quads[0].blend, 4);
  EXPECT_EQ(sprite->GetColor(), 0x40102030u);

  animation_->Update(600.0f);  // the opacity changes: the table applies again
  quads = Draw(*sprite);
  ASSERT_EQ(quads.size(), 1u);
  ExpectColor(quads[0], 0x7F102030);  // the code colour's red, green and blue
  // The mode goes back to that of Blend key 1, while the Color key's yellow does not return.
  EXPECT_EQ(quads[0].blend, 3);
}

TEST_F(SpriteObjectTest, ANewImageReappliesColourAndHotspot) {
  AddKey(data_->idResource, 0, 500.0f);
  AddKey(data_->idResource, 1, 0.0f);
  AddKey(data_->hotspot, TPoint<float>(5000.0f, 5000.0f), 0.0f);
  AddKey(data_->opaque, 0.5f, 0.0f);
  const THolder<CSpriteObject> sprite = Play();
  sprite->SetColor(0xFF00FF00, 0);
  // Holding the first sprite keeps its memory in use, so the new sprite cannot get the same
  // address and the pointer comparison below is reliable.
  const THolder<HGENS::CHGESprite> first = sprite->GetHGESprite();

  animation_->Update(600.0f);
  EXPECT_NE(sprite->GetHGESprite().Get(), first.Get());
  const auto quads = Draw(*sprite);
  ASSERT_EQ(quads.size(), 1u);
  ExpectCorners(quads[0], -8.0f, -8.0f, 8.0f, 8.0f);  // the 16 x 16 picture, centred
  ExpectColor(quads[0], 0x7FFFFFFF);                  // no Blend key: white
  EXPECT_EQ(quads[0].blend, 2);
}

TEST_F(SpriteObjectTest, FlipKeysDoNotMirrorThePicture) {
  AddKey(data_->idResource, 0, 0.0f);
  AddKey(data_->flip, 3, 0.0f);
  const auto quads = Draw(*Play());
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].v[0].tx, 0.0f);
  EXPECT_FLOAT_EQ(quads[0].v[0].ty, 0.0f);
  // A mirrored picture would swap the texture coordinates of v[0] and v[2]. Unmirrored they run
  // from 0 to 40 / 64 = 0.625 and 20 / 64 = 0.3125.
  EXPECT_FLOAT_EQ(quads[0].v[2].tx, 40.0f / 64.0f);
  EXPECT_FLOAT_EQ(quads[0].v[2].ty, 20.0f / 64.0f);
}

TEST_F(SpriteObjectTest, RotationAndScaleDrawAndBoundTheTransformedCorners) {
  AddKey(data_->idResource, 0, 0.0f);
  AddKey(data_->hotspot, TPoint<float>(5000.0f, 5000.0f), 0.0f);
  // The halves and the negative y tell truncation from rounding down: the top edge -60.5 becomes
  // -60, where rounding down would give -61.
  AddKey(data_->offset, TPoint<float>(100.5f, -20.5f), 0.0f);
  AddKey(data_->rotate, kPi / 2.0f, 0.0f);
  AddKey(data_->scale, TPoint<float>(2.0f, 0.5f), 0.0f);
  const THolder<CSpriteObject> sprite = Play();
  const auto quads = Draw(*sprite);
  ASSERT_EQ(quads.size(), 1u);
  // Local corners (-40, -5) .. (40, 5), turned a quarter: x' = -y, y' = x.
  const hgeQuad& q = quads[0];
  EXPECT_NEAR(q.v[0].x, 105.5f, 1e-3);
  EXPECT_NEAR(q.v[0].y, -60.5f, 1e-3);
  EXPECT_NEAR(q.v[2].x, 95.5f, 1e-3);
  EXPECT_NEAR(q.v[2].y, 19.5f, 1e-3);
  // The axis-aligned box of the turned corners, edges truncated toward zero.
  EXPECT_EQ(sprite->GetBoundingRect(), (CRect{95, -60, 105, 19}));
}

TEST_F(SpriteObjectTest, ModifiersMoveAndTurnThePicture) {
  AddKey(data_->idResource, 0, 0.0f);
  AddKey(data_->offset, TPoint<float>(10.0f, 20.0f), 0.0f);
  // Equal bounds make each wave a constant.
  data_->modifiers->data.push_back({2, 1, 1, 7.0f, 7.0f, 1.0f, 1.0f});
  // The first field selects what is changed: 2 adds to x and 1 to the angle, so x is 10 + 7 = 17
  // and the angle 0.25.
  data_->modifiers->data.push_back({1, 1, 1, 0.25f, 0.25f, 1.0f, 1.0f});
  const THolder<CSpriteObject> sprite = Play();
  ASSERT_TRUE(sprite->GetParamModifier());
  engine_.start([&](long) {
    animation_->Update(16.0f);
    return true;
  });
  EXPECT_FLOAT_EQ(sprite->GetTransform().position.x, 17.0f);
  EXPECT_FLOAT_EQ(sprite->GetTransform().position.y, 20.0f);
  EXPECT_FLOAT_EQ(sprite->GetTransform().angle, 0.25f);
  EXPECT_FLOAT_EQ(sprite->GetDrawPosition().x, 17.0f);

  data_->modifiers->data.clear();
  animation_->Discard();
  // The modifier belongs to the object built by Play, so clearing the track shows up on a newly
  // played one.
  EXPECT_FALSE(Play()->GetParamModifier());
}

TEST_F(SpriteObjectTest, WithoutItsAnimationTheSpriteKeepsItsPicture) {
  AddKey(data_->idResource, 0, 0.0f);
  const THolder<CSpriteObject> sprite = Play();
  const THolder<HGENS::CHGESprite> picture = sprite->GetHGESprite();
  const int made = images_.created;
  animation_->Discard();
  EXPECT_FALSE(sprite->GetAnimation());
  // The test's own holder keeps the sprite alive after the discard. Updates must then work without
  // an animation to read tracks from.
  for (int i = 0; i < 3; ++i) sprite->Update(16.0f);
  EXPECT_EQ(images_.created, made);  // no change was read, so no new image
  EXPECT_EQ(sprite->GetHGESprite().Get(), picture.Get());
}

}  // namespace
