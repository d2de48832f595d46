/*
 * Checks how a scene updates, sorts, draws and lets go of what is placed in it. Drawables enter
 * through AddDrawable, directly or from their own SetScene, and animations through the scene's
 * create calls. Update advances the animations and the detached particles and sorts the drawables
 * by layer; Render then draws the drawables in that order. The doubles note their calls in a
 * shared journal. The journal and the global particle list outlive a single test, so the fixture
 * empties them. The last tests add a headless engine to watch clipping, the frame rate line and a
 * complete loop.
 */
#include "framework/core/animation/scene_impl.h"

#include <gtest/gtest.h>

#include "framework/core/animation/particle.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;
using namespace animtest;
using HGENS::CScene;

// A drawable of a fixed layer that records its renders and detaches.
class LayerDrawable : public CBaseObject, public IDrawable {
 public:
  LayerDrawable(std::string name, int layer) : m_name(std::move(name)), m_layer(layer) {}
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    // Ids that the class does not answer itself go on to the base object.
    return CBaseObject::QueryInterface(id, result);
  }
  void Detach() override {
    Journal().push_back("detach " + m_name);
    // Leaving goes through SetScene with an empty holder, so the removal from the scene's list is
    // written only once.
    SetScene(THolder<IScene>());
  }
  void Render() override { Journal().push_back("render " + m_name); }
  int GetLayer() const override { return m_layer; }
  CRect GetBoundingRect() override { return {}; }
  THolder<IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return true; }
  void SetScene(const THolder<IScene>& scene) override {
    // The argument is a reference and may belong to a holder that changes while the old scene is
    // being left, so the new scene is held by a copy first.
    const THolder<IScene> next = scene;
    // The cast selects the IDrawable base, the same one that AddDrawable receives below. Leaving
    // before joining also keeps the drawable from being listed twice when the same scene is set
    // again.
    if (m_scene) m_scene->RemoveDrawable(THolder<IBase>(static_cast<IDrawable*>(this)));
    m_scene = next;
    if (m_scene) m_scene->AddDrawable(THolder<IDrawable>(this));
  }
  void SetVisible(bool) override {}

 private:
  std::string m_name;
  int m_layer;
  THolder<IScene> m_scene;
};

// A particle effect that is alive for a number of updates.
class TestParticle : public CBaseObject,
                     public IObjectAnimation,
                     public IDrawable,
                     public HGENS::IParticle {
 public:
  TestParticle(std::string name, bool detached, int life)
      : m_name(std::move(name)), m_detached(detached), m_life(life) {
    // Registration happens on construction, so the particle is in the global list before it has a
    // scene.
    HGENS::g_ParticleList.Register(this);
  }
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IObjectAnimation) return Answer<IObjectAnimation>(result);
    if (id == IID_IDrawable) return Answer<IDrawable>(result);
    if (id == IID_IParticle) return Answer<HGENS::IParticle>(result);
    return CBaseObject::QueryInterface(id, result);
  }
  bool IsActive() const override { return true; }
  const std::string& GetName() const override { return m_name; }
  THolder<IObjectData> GetObjectData() const override { return {}; }
  IAnimationPtr GetAnimation() const override { return {}; }
  void Init(const THolder<IObjectData>&) override {}
  void SetAnimation(const THolder<IBase>&) override {}
  void Detach() override { SetScene(THolder<IScene>()); }
  void SetActive(bool) override {}
  bool Update(const float&) override {
    Journal().push_back("update " + m_name);
    // Life is counted in updates and not in time: a particle created with 2 is dead after its
    // second update.
    --m_life;
    return true;
  }
  void Render() override {}
  int GetLayer() const override { return 0; }
  CRect GetBoundingRect() override { return {}; }
  THolder<IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return true; }
  void SetScene(const THolder<IScene>& scene) override {
    const THolder<IScene> next = scene;
    if (m_scene) m_scene->RemoveDrawable(THolder<IBase>(static_cast<IDrawable*>(this)));
    m_scene = next;
    if (m_scene) m_scene->AddDrawable(THolder<IDrawable>(this));
  }
  void SetVisible(bool) override {}
  bool IsDetached() override { return m_detached; }
  bool IsAlive() override { return m_life > 0; }
  void SetEmitting(bool) override {}

 private:
  std::string m_name;
  bool m_detached;
  int m_life;
  THolder<IScene> m_scene;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    HGENS::g_ParticleList.items.clear();
    scene = THolder<CScene>(new CScene());
    data = THolder<FakeAnimationData>(new FakeAnimationData("coin"));
    data->AddPart("spin", 0.0f, 101.0f, 1).AddPart("all", 0.0f, 1001.0f, 1);
    drawable = THolder<FakeDrawableData>(new FakeDrawableData("face"));
    // Within "spin" the x offset equals the time, so the tests can read the time from the
    // position: at 50 the drawable is 50 to the right of its animation.
    AddKey(drawable->offset, TPoint<float>(0.0f, 0.0f), 100.0f, KK_Linear);
    AddKey(drawable->offset, TPoint<float>(100.0f, 0.0f), 0.0f);
    data->AddObject(THolder<IObjectData>(drawable.Get()));
    source.Add("fx", THolder<IAnimationData>(data.Get()));
  }
  void TearDown() override {
    // A drawable placed with SetScene holds the scene while the scene holds the drawable. Clear
    // detaches the drawables and so breaks this circle.
    scene->Clear();
    HGENS::g_ParticleList.items.clear();
  }

  THolder<IScene> AsScene() const { return THolder<IScene>(scene.Get()); }

  FakeDataSource source;
  THolder<CScene> scene;
  THolder<FakeAnimationData> data;
  THolder<FakeDrawableData> drawable;
};

TEST_F(SceneTest, DrawsInLayerOrderAndEqualLayersInTheOrderAdded) {
  scene->AddDrawable(THolder<IDrawable>(new LayerDrawable("a", 5)));
  scene->AddDrawable(THolder<IDrawable>(new LayerDrawable("b", 1)));
  scene->AddDrawable(THolder<IDrawable>(new LayerDrawable("c", 5)));
  scene->Render();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"render a", "render b", "render c"}))
      << "sorted only in the next update";
  Journal().clear();
  // A step of zero is enough to sort. Layer 1 comes first, and the two drawables on layer 5 keep
  // the order in which they were added.
  scene->Update(0.0f);
  scene->Render();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"render b", "render a", "render c"}));
}

TEST_F(SceneTest, RemoveDrawableRemovesEveryEntryOfIt) {
  const THolder<IDrawable> twice(new LayerDrawable("twice", 0));
  scene->AddDrawable(twice);
  scene->AddDrawable(THolder<IDrawable>(new LayerDrawable("other", 0)));
  scene->AddDrawable(twice);
  // The drawable is listed twice and one call removes both entries. It is passed as IBase here,
  // although it was added as IDrawable.
  scene->RemoveDrawable(THolder<IBase>(twice.Get()));
  ASSERT_EQ(scene->GetDrawableCount(), 1u);
  scene->Render();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"render other"}));
}

TEST_F(SceneTest, CreateAnimationByPathJoinsTheScene) {
  // A path that leads to no animation gives an empty holder and leaves the scene as it was.
  EXPECT_FALSE(scene->CreateAnimation("fx.missing"));
  const IAnimationPtr coin = scene->CreateAnimation("fx.coin");
  ASSERT_TRUE(coin);
  EXPECT_TRUE(coin->IsStopped());
  EXPECT_EQ(coin->GetScene().Get(), scene.Get());
  EXPECT_EQ(scene->GetAnimationCount(), 1u);
  // The single drawable is the face; creating the animation also enters its drawables into the
  // scene.
  EXPECT_EQ(scene->GetDrawableCount(), 1u);
}

TEST_F(SceneTest, FinishedAnimationsAreDroppedEvenWhenStillHeld) {
  const IAnimationPtr coin = scene->CreateAnimation("fx.coin");
  ASSERT_TRUE(coin->Play("spin", 1, true));
  // The step of 200 overshoots the end at 100. The animation stays for this update, so that its
  // end frame can still be drawn.
  scene->Update(200.0f);
  EXPECT_EQ(scene->GetAnimationCount(), 1u);
  scene->Update(10.0f);  // the pass ends: finished, discarded
  EXPECT_EQ(scene->GetAnimationCount(), 0u);
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
  // The test's own holder keeps the animation object itself, but its objects and its scene are
  // gone.
  EXPECT_EQ(coin->GetObjectCount(), 0);
  EXPECT_FALSE(coin->GetScene());
}

TEST_F(SceneTest, CreateAnimationAtHoldsTheStartFrameForTheDelayThenPlaysAndIsRemoved) {
  const IAnimationPtr coin =
      scene->CreateAnimationAt("fx.coin", TPoint<float>(40.0f, 60.0f), "spin", 1, 100.0f);
  ASSERT_TRUE(coin);
  const THolder<TestDrawable> face = DrawableOf(coin, 0);
  EXPECT_FLOAT_EQ(face->GetTransform().position.x, 40.0f) << "start frame shown at once";
  EXPECT_FLOAT_EQ(face->GetTransform().position.y, 60.0f);
  scene->Update(60.0f);
  // 60 + 60 exceeds the delay of 100, but the 20 left over is not played: this update only enables
  // the animation and its time stays 0.
  scene->Update(60.0f);  // the delay runs out: enabled only
  EXPECT_FLOAT_EQ(coin->GetTime(), 0.0f);
  EXPECT_FLOAT_EQ(face->GetTransform().position.x, 40.0f);
  scene->Update(50.0f);
  // 40 from the position plus 50 from the offset.
  EXPECT_FLOAT_EQ(face->GetTransform().position.x, 90.0f);
  scene->Update(50.0f);
  // The update before this one reached the end frame at 100; this one finishes the part.
  scene->Update(50.0f);
  EXPECT_EQ(scene->GetAnimationCount(), 0u) << "finish-when-done lets the scene remove it";

  const IAnimationPtr xy = scene->CreateAnimationAtXY("fx.coin", 7.0f, 8.0f, "spin", 1, 0.0f);
  ASSERT_TRUE(xy);
  EXPECT_EQ(xy->GetPosition(), (TPoint<float>(7.0f, 8.0f)));
  // With a delay of zero the animation is enabled at once.
  EXPECT_TRUE(xy->IsEnabled());
}

// Finish delegates that change the scene during its update walk.
struct Reentrant {
  CScene* scene = nullptr;
  IAnimationPtr victim;
  IAnimationPtr spawned;
  void Spawn(IAnimationPtr) {
    spawned = scene->CreateAnimation("fx.coin");
    spawned->Play("all", 1, false);
  }
  // The holder is taken by value, so the animation stays alive until the call returns, even though
  // it destroys itself here.
  void Kill(IAnimationPtr self) {
    if (victim) victim->Destroy();
    self->Destroy();
  }
};

TEST_F(SceneTest, AnimationsAddedOrRemovedDuringTheUpdateWalk) {
  Reentrant hooks;
  hooks.scene = scene.Get();
  const IAnimationPtr first = scene->CreateAnimation("fx.coin");
  const IAnimationPtr second = scene->CreateAnimation("fx.coin");
  const IAnimationPtr third = scene->CreateAnimation("fx.coin");
  hooks.victim = third;
  first->GetFinishDelegates().Add(CreateDelegate(&hooks, &Reentrant::Spawn));
  second->GetFinishDelegates().Add(CreateDelegate(&hooks, &Reentrant::Kill));
  // Played without finishing when done, so an animation that ends remains in the scene unless a
  // delegate destroys it.
  for (const auto& a : {first, second, third}) ASSERT_TRUE(a->Play("spin", 1, false));
  scene->Update(200.0f);
  scene->Update(10.0f);  // first spawns, second destroys itself and third

  ASSERT_TRUE(hooks.spawned);
  // The new animation joins the end of the list and the running walk still reaches it, so it
  // receives the same step of 10.
  EXPECT_FLOAT_EQ(hooks.spawned->GetTime(), 10.0f) << "updated in the same walk";
  // The second and third are gone although both were destroyed in the middle of the walk, and the
  // order of the others is kept.
  const auto left = scene->GetAnimations();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].Get(), first.Get());
  EXPECT_EQ(left[1].Get(), hooks.spawned.Get());
  EXPECT_EQ(third->GetObjectCount(), 0);
  hooks.victim.Reset();
}

TEST_F(SceneTest, UpdateEventAndInactiveScene) {
  struct Listener {
    std::vector<float> steps;
    void OnUpdate(const float& dt) { steps.push_back(dt); }
  } listener;
  scene->GetUpdateEvent().Add(CreateDelegate(&listener, &Listener::OnUpdate));
  const IAnimationPtr coin = scene->CreateAnimation("fx.coin");
  ASSERT_TRUE(coin->Play("all", 1, false));
  scene->Update(25.0f);
  scene->SetActive(false);
  scene->Update(25.0f);
  // The inactive scene neither raises its update event nor advances its animations, so the second
  // step of 25 leaves no trace in either place.
  EXPECT_EQ(listener.steps, (std::vector<float>{25.0f}));
  EXPECT_FLOAT_EQ(coin->GetTime(), 25.0f);
}

TEST_F(SceneTest, SoundCommandsReachEveryAnimation) {
  const IAnimationPtr coin = scene->CreateAnimation("fx.coin");
  const THolder<TestSound> sound(new TestSound("clink"));
  // The sound belongs to the animation and not to the scene, so the scene's commands reach it by
  // way of the animation.
  sound->SetAnimation(THolder<IBase>(coin.Get()));
  scene->PauseSounds();
  scene->ResumeSounds();
  scene->StopSounds();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pause clink", "resume clink", "stop clink"}));
}

TEST_F(SceneTest, DetachedParticlesRunUntilTheyDieAndThenLeave) {
  const THolder<TestParticle> owned(new TestParticle("owned", false, 5));
  const THolder<TestParticle> loose(new TestParticle("loose", true, 2));
  owned->SetScene(AsScene());
  loose->SetScene(AsScene());
  scene->Update(10.0f);
  scene->Update(10.0f);
  scene->Update(10.0f);
  // The owned particle is never updated by the scene, since that is left to its animation. The
  // loose one gets its two updates, and the third pass writes no entry for it.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"update loose", "update loose"}));
  EXPECT_EQ(HGENS::g_ParticleList.items.size(), 1u);
  EXPECT_FALSE(loose->GetScene());
  // The remaining entry is the owned particle, which is still in the scene as a drawable.
  EXPECT_EQ(scene->GetDrawableCount(), 1u);
}

TEST_F(SceneTest, ClearEmptiesTheRegistryDiscardsAnimationsAndDetachesDrawables) {
  const THolder<TestParticle> particle(new TestParticle("p", true, 9));
  particle->SetScene(AsScene());
  const IAnimationPtr coin = scene->CreateAnimation("fx.coin");
  const THolder<IDrawable> a(new LayerDrawable("a", 0));
  const THolder<IDrawable> b(new LayerDrawable("b", 0));
  a->SetScene(AsScene());
  b->SetScene(AsScene());
  // The particle still has nine updates to live; Clear removes it all the same.
  scene->Clear();
  EXPECT_TRUE(HGENS::g_ParticleList.items.empty());
  EXPECT_FALSE(particle->GetScene());
  EXPECT_EQ(coin->GetObjectCount(), 0);
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"detach a", "detach b"}));
}

TEST_F(SceneTest, HeldObjectIsKeptAlive) {
  struct Counted : CRefCount {};
  THolder<CRefCount> object(new Counted());
  scene->SetHeldObject(object);
  // One reference is the test's, the other the scene's. Setting an empty holder gives the scene's
  // back.
  EXPECT_EQ(object->GetRefCount(), 2);
  scene->SetHeldObject(THolder<CRefCount>());
  EXPECT_EQ(object->GetRefCount(), 1);
}

class SceneEngineTest : public SceneTest {
 protected:
  // As a member, the engine exists before SetUp builds the scene and remains until TearDown has
  // cleared it.
  testsupport::HeadlessEngine engine;
};

TEST_F(SceneEngineTest, RenderSwitchesClippingOffEvenWhenRenderingIsOff) {
  ASSERT_TRUE(engine.ok());
  scene->AddDrawable(THolder<IDrawable>(new LayerDrawable("a", 0)));
  scene->SetRenderEnabled(false);
  // Cleared here so that the recorder holds only the calls made by Render.
  engine.recorder().clear();
  scene->Render();
  EXPECT_TRUE(Journal().empty());
  // One clipping call with a zero rectangle is expected even though no drawable was rendered.
  const auto clips = engine.recorder().callsOf("Clipping");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].text, "0 0 0 0");
}

TEST_F(SceneEngineTest, FrameRateLineEveryFiveSeconds) {
  ASSERT_TRUE(engine.ok());
  // The statistics belong to the class and not to one scene, so updates from earlier tests would
  // shift the moment of the line.
  CScene::ResetFrameStatistics();
  scene->CreateAnimation("fx.coin");
  testing::internal::CaptureStderr();
  const float step = 16.7f;
  // 299 x 16.7 = 4993.3, just short of the 5000 at which the line is written.
  for (int i = 0; i < 299; ++i) scene->Update(step);
  const std::string before = testing::internal::GetCapturedStderr();
  EXPECT_EQ(before.find("FPS:"), std::string::npos);
  testing::internal::CaptureStderr();
  scene->Update(step);  // 300 updates over 5010 ms
  const std::string line = testing::internal::GetCapturedStderr();
  // 300 updates in 5.01 seconds are 59.88 a second, cut to 59 and not rounded up.
  EXPECT_NE(line.find("FPS:59\t, AnimationCount 1, DrawableCount 1"), std::string::npos) << line;
  EXPECT_EQ(CScene::GetFrameRate(), 59);
}

TEST_F(SceneEngineTest, PlaysANamedPartFrameByFrameInTheEngineLoop) {
  ASSERT_TRUE(engine.ok());
  // The layer key has no span and simply holds 2, which the animation's layer raises to 12.
  AddKey(drawable->layer, 2, 0.0f);
  AddKey(drawable->opaque, 1.0f, 50.0f, KK_Linear);
  AddKey(drawable->opaque, 0.0f, 0.0f);
  const IAnimationPtr coin =
      scene->CreateAnimationAt("fx.coin", TPoint<float>(200.0f, 100.0f), "spin", 1, 0.0f);
  ASSERT_TRUE(coin);
  coin->SetScale(2.0f);
  coin->SetLayer(10);
  const THolder<TestDrawable> face = DrawableOf(coin, 0);

  struct Frame {
    float x, opacity;
  };
  // Offset 0 -> 100 over 100 ms and opacity 1 -> 0 over 50 ms, at 25 ms a frame;
  // the animation doubles the offset about its position.
  const Frame expected[] = {
      {250.0f, 0.5f}, {300.0f, 0.0f}, {350.0f, 0.0f}, {400.0f, 0.0f}, {400.0f, 0.0f}};
  std::vector<Frame> seen;
  std::vector<size_t> renders;
  engine.start([&](long frame) {
    scene->Update(25.0f);
    scene->Render();
    // The test holds the drawable, so its last transform can still be read in the fifth frame,
    // after the scene has dropped the animation.
    seen.push_back({face->GetTransform().position.x, face->GetTransform().opacity});
    // The journal is never cleared in this loop, so these are running totals; the repeated 4 means
    // that the fifth frame drew nothing.
    renders.push_back(Journal().size());
    EXPECT_EQ(face->GetLayer(), 12);
    // Returning true ends the engine loop, after five frames.
    return frame == 5;
  });
  ASSERT_EQ(seen.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(seen[i].x, expected[i].x) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(seen[i].opacity, expected[i].opacity) << "frame " << i + 1;
  }
  EXPECT_FLOAT_EQ(face->GetTransform().position.y, 100.0f);
  // Drawn once a frame; the update after the end frame ends the part and the
  // scene drops the animation before the fifth drawing.
  EXPECT_EQ(renders, (std::vector<size_t>{1, 2, 3, 4, 4}));
  EXPECT_EQ(scene->GetAnimationCount(), 0u);
  EXPECT_EQ(scene->GetDrawableCount(), 0u);
}

}  // namespace
