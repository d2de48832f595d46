/*
 * Checks how a CClipping turns animation position, scale, hotspot and offset into a screen
 * rectangle, and how a scene applies that rectangle while rendering. The fixture sets the screen
 * to 800 by 600 and puts the old size back afterwards. Tests fill the key lists in clipData first
 * and then call Make, which returns a playing, updated animation whose object 0 is the clipping.
 * The engine tests add a headless engine and read its recorded clipping calls, and one test covers
 * the plain rectangle functions.
 */
#include "framework/core/animation/clipping.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/core/accessors.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/game_properties.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;
using namespace animtest;
using HGENS::CClipping;

class FakeClippingData : public IClippingObjectData {
 public:
  THolder<IObjectAnimation> CreateObject() override {
    THolder<CClipping> clip(new CClipping());
    clip->Init(THolder<IObjectData>(this));
    return THolder<IObjectAnimation>(clip.Get());
  }
  const std::string& GetName() const override { return m_name; }
  // Builds a new default list on each call, unlike the other tracks, which are shared members that
  // tests can fill.
  THolder<CIDResourceKeys> GetIDResourceTrack() const override { return CreateIDResourceTrack(); }
  THolder<COffsetKeys> GetOffsetTrack() const override { return offset; }
  THolder<CLayerKeys> GetLayerTrack() const override { return layer; }
  THolder<CHotspotKeys> GetHotspotTrack() const override { return hotspot; }
  THolder<CScaleKeys> GetScaleTrack() const override { return scale; }
  THolder<CParamModifierList> GetParamModifiers() const override { return modifiers; }

  THolder<COffsetKeys> offset = CreateOffsetTrack();
  THolder<CLayerKeys> layer = CreateLayerTrack();
  THolder<CHotspotKeys> hotspot = CreateHotspotTrack();
  THolder<CScaleKeys> scale = CreateScaleTrack();
  THolder<CParamModifierList> modifiers{new CParamModifierList()};

 private:
  std::string m_name;
};

class ClippingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // These properties are shared beyond the fixture, so the size is saved here and restored in
    // TearDown.
    properties = HGENS::GetGameProperties();
    savedWidth = properties->ScreenWidth;
    savedHeight = properties->ScreenHeight;
    properties->ScreenWidth = 800;
    properties->ScreenHeight = 600;
    data = THolder<FakeAnimationData>(new FakeAnimationData("window"));
    // The last frame is 1001 - 1 = 1000, so tracks that are 1000 long can be followed to their
    // final key.
    data->AddPart("all", 0.0f, 1001.0f);
    clipData = THolder<FakeClippingData>(new FakeClippingData());
    data->AddObject(THolder<IObjectData>(clipData.Get()));
  }
  void TearDown() override {
    for (auto& a : made) a->Discard();
    properties->ScreenWidth = savedWidth;
    properties->ScreenHeight = savedHeight;
  }

  IAnimationPtr Make(TPoint<float> position) {
    made.push_back(IAnimationPtr(data->CreateAnimation()));
    made.back()->SetPosition(position);
    made.back()->Play("all", 1, false);
    // A step of 0 brings the objects up to date with the position while the time stays at 0.
    made.back()->Update(0.0f);
    return made.back();
  }
  CRect RectOf(const IAnimationPtr& a) { return a->GetObject(0)->GetBoundingRect(); }

  THolder<CGameProperties> properties;
  int savedWidth = 0, savedHeight = 0;
  THolder<FakeAnimationData> data;
  THolder<FakeClippingData> clipData;
  std::vector<IAnimationPtr> made;
};

TEST_F(ClippingTest, ScaleAndHotspotMakeTheRectangle) {
  AddKey(clipData->scale, TPoint<float>(4.0f, 2.0f), 0.0f);
  // A scale of 1 is 100 pixels, so 4 by 2 gives 400 by 200 with its corner at the position.
  EXPECT_EQ(RectOf(Make({100.0f, 50.0f})), (CRect{100, 50, 500, 250}));
  AddKey(clipData->hotspot, TPoint<float>(5000.0f, 5000.0f), 0.0f);
  // A hotspot of 5000 takes off half the size: 300 - 200 = 100 and 150 - 100 = 50, the same
  // rectangle as above.
  EXPECT_EQ(RectOf(Make({300.0f, 150.0f})), (CRect{100, 50, 500, 250})) << "centred";
}

TEST_F(ClippingTest, TheRectangleIsCutToTheScreen) {
  AddKey(clipData->scale, TPoint<float>(4.0f, 2.0f), 0.0f);
  // The full rectangle would reach to 1100 and 700.
  EXPECT_EQ(RectOf(Make({700.0f, 500.0f})), (CRect{700, 500, 800, 600}));
  // With nothing left on the screen the result is a rectangle of one pixel in the corner, not an
  // empty one.
  EXPECT_EQ(RectOf(Make({900.0f, 50.0f})), (CRect{0, 0, 1, 1})) << "wholly off the screen";
  EXPECT_EQ(RectOf(Make({-1000.0f, -1000.0f})), (CRect{0, 0, 1, 1}));
}

// Positions and scales from data that no int holds are cut to the int
// range (NaN to 0) instead of converted undefined; the sanitizer run shows
// any undefined conversion left.
TEST_F(ClippingTest, ValuesBeyondIntGiveADefinedRectangle) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    TPoint<float> scale, position;
    // Limits to the int range come before the cut to the screen. 3e9 lies above the largest 32-bit
    // int, 2147483647, and ends up off the screen. A NaN scale gives a width of 0, which takes the
    // same one-pixel result.
    CRect rect;
  } const cases[] = {
      {"a huge scale", {1e30f, 1e30f}, {10.0f, 20.0f}, {10, 20, 800, 600}},
      {"a huge position", {1.0f, 1.0f}, {3e9f, -3e9f}, {0, 0, 1, 1}},
      {"not a number", {nan, 1.0f}, {nan, 20.0f}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new track for each case, so that the key of the case before does not stay in the list.
    clipData->scale = CreateScaleTrack();
    AddKey(clipData->scale, c.scale, 0.0f);
    EXPECT_EQ(RectOf(Make(c.position)), c.rect);
  }
}

TEST_F(ClippingTest, AnimatedOffsetAndScaleMoveTheRectangle) {
  AddKey(clipData->offset, TPoint<float>(0.0f, 0.0f), 1000.0f, KK_Linear);
  AddKey(clipData->offset, TPoint<float>(200.0f, 100.0f), 0.0f);
  AddKey(clipData->scale, TPoint<float>(1.0f, 1.0f), 1000.0f, KK_Linear);
  AddKey(clipData->scale, TPoint<float>(3.0f, 2.0f), 0.0f);
  const IAnimationPtr a = Make({10.0f, 20.0f});
  EXPECT_EQ(RectOf(a), (CRect{10, 20, 110, 120}));
  a->Update(500.0f);
  // Halfway, the offset is (100, 50) and the scale (2, 1.5): the corner is (110, 70) and the size
  // 200 by 150.
  EXPECT_EQ(RectOf(a), (CRect{110, 70, 310, 220}));
  a->SetScale(0.5f);
  a->Update(500.0f);
  // Offset (200, 100) scaled by the animation about its position, size 3 x 2 halved.
  EXPECT_EQ(RectOf(a), (CRect{110, 70, 260, 170}));
}

TEST_F(ClippingTest, AnswersTheObjectAndDrawableInterfacesOnly) {
  const THolder<CClipping> clip(new CClipping());
  void* out = nullptr;
  for (int id : {int(IID_IBase), int(IID_IObjectAnimation), int(IID_IDrawable)}) {
    ASSERT_TRUE(clip->QueryInterface(id, &out)) << id;
    // Gives back the reference the query added. It goes through clip because out is an untyped
    // pointer to whichever interface was asked for.
    static_cast<IBase*>(clip.Get())->Release();
  }
  for (int id : {int(IID_ISubstitutedContainer), int(IID_ISprite), int(IID_IAnimation), 9}) {
    EXPECT_FALSE(clip->QueryInterface(id, &out)) << id;
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(clip->GetName(), "");
  EXPECT_EQ(clip->GetOpaqueTrack(), nullptr);
}

TEST_F(ClippingTest, RectangleFunctions) {
  CRect out{1, 2, 3, 4};
  // The rectangles only touch at x = 10 and share no area. The output is set to zero even though
  // the call returns false.
  EXPECT_FALSE(IntersectRects({0, 0, 10, 10}, {10, 0, 20, 10}, out));
  EXPECT_EQ(out, CRect{});
  // Takes the larger left and top, 5 and 0, and the smaller right and bottom, 10 and 8.
  EXPECT_TRUE(IntersectRects({0, 0, 10, 10}, {5, -5, 20, 8}, out));
  EXPECT_EQ(out, (CRect{5, 0, 10, 8}));
  EXPECT_FALSE(IntersectRects({0, 0, 0, 10}, {0, 0, 5, 5}, out));
  EXPECT_FALSE(CopyRectIfNotEmpty({5, 5, 5, 9}, out));
  EXPECT_EQ(out, CRect{});

  struct Merge {
    CRect a, b, out;
    bool result;
  };
  // An empty rectangle adds nothing to the union, and one with its edges reversed, such as {9, 9,
  // 1, 1}, counts as empty. When both are empty the output is zeroed.
  const Merge merges[] = {{{0, 0, 10, 10}, {5, -5, 20, 8}, {0, -5, 20, 10}, true},
                          {{0, 0, 0, 0}, {5, 5, 6, 6}, {5, 5, 6, 6}, true},
                          {{5, 5, 6, 6}, {9, 9, 1, 1}, {5, 5, 6, 6}, true},
                          {{0, 0, 0, 5}, {3, 3, 3, 3}, {0, 0, 0, 0}, false}};
  for (const Merge& m : merges) {
    CRect merged{7, 7, 7, 7};
    EXPECT_EQ(MergeRect(m.a, m.b, merged), m.result);
    EXPECT_EQ(merged, m.out);
  }
}

class ClippingEngineTest : public ClippingTest {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the screen size is set
  // and restored while the engine exists.
  testsupport::HeadlessEngine engine;
};

TEST_F(ClippingEngineTest, ClipsTheDrawablesAfterItUntilTheSceneEnds) {
  ASSERT_TRUE(engine.ok());
  AddKey(clipData->scale, TPoint<float>(4.0f, 2.0f), 0.0f);
  AddKey(clipData->layer, 5, 0.0f);
  const THolder<HGENS::CScene> scene(new HGENS::CScene());
  const THolder<IScene> asScene(scene.Get());
  const IAnimationPtr window = Make({100.0f, 50.0f});
  window->SetScene(asScene);
  window->SetObjectsScene(asScene);
  scene->Update(0.0f);
  // Cleared after the update so that only the calls made by Render are counted.
  engine.recorder().clear();
  scene->Render();
  auto clips = engine.recorder().callsOf("Clipping");
  ASSERT_EQ(clips.size(), 2u);
  // Recorded as left, top, width and height, so the rectangle (100, 50, 500, 250) appears with 400
  // and 200. The second call, all zeros, ends the clipping after the scene is drawn.
  EXPECT_EQ(clips[0].text, "100 50 400 200");
  EXPECT_EQ(clips[1].text, "0 0 0 0");

  // Hidden, it draws nothing and leaves the clipping in force as it was.
  window->GetObject(0)->SetVisible(false);
  EXPECT_EQ(scene->GetDrawableCount(), 1u) << "a clipping stays in its scene while hidden";
  engine.recorder().clear();
  scene->Render();
  clips = engine.recorder().callsOf("Clipping");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].text, "0 0 0 0");
  window->Destroy();
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
}

TEST_F(ClippingEngineTest, AModifierShiftsTheRectangle) {
  ASSERT_TRUE(engine.ok());
  AddKey(clipData->scale, TPoint<float>(1.0f, 1.0f), 0.0f);
  clipData->modifiers->data.push_back({3, 1, 1, 7.0f, 7.0f, 1.0f, 1.0f});
  const IAnimationPtr a = Make({100.0f, 100.0f});
  // Outside a frame the engine's frame time is 0, so the modifier keeps 0.
  EXPECT_EQ(RectOf(a), (CRect{100, 100, 200, 200}));
  // Fails the test if the run ends before frame 2, when the check inside the callback would never
  // have been made.
  bool checked = false;
  engine.start([&](long frame) {
    a->Update(16.0f);
    if (frame == 2) {
      // The modifier moves top and bottom by 7 and leaves left and right alone, so the size stays
      // 100 by 100.
      EXPECT_EQ(RectOf(a), (CRect{100, 107, 200, 207}));
      checked = true;
      return true;
    }
    return false;
  });
  EXPECT_TRUE(checked);
}

}  // namespace
