// Particle effect objects on the headless engine with particle files written
// by the tests: effects fired, timed, delayed, moved and detached by code;
// effects of animations started, stopped and disabled by their command keys,
// faded with their animation and finished by the registry once detached.
#include "framework/core/render/particle_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/animation/scene_impl.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/framework/core/render/particle_params.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/drawable_resources_stub.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/particle_writer.h"

namespace {

using namespace ZQ;
using namespace animtest;
using HGENS::CVZFParticle;
using HGENS::CVZParticle;
using HGENS::g_ParticleList;
using HGENS::IParticle;

// One frame of the fixed clock: 2 particles at 128 per second.
constexpr float kStepMs = 15.625f;

// Stands in for the game's resources. Image 3 exists only while pointTexture is set, and the only
// texture name known is "particles"; a test can clear either handle to see an effect without its
// texture.
class FakeParticleResources : public testsupport::DrawableResourcesStub {
 public:
  THolder<IImage> CreateImage(int number) override {
    if (number != 3 || !pointTexture) return {};
    // The 16 x 12 size matters to the test that expects the sprite's hotspot at its centre, (8,
    // 6).
    const THolder<HGENS::CHGESprite> sprite(new HGENS::CHGESprite(pointTexture, 0, 0, 16, 12));
    lastImage = THolder<IImage>(new HGENS::CImage(sprite));
    return lastImage;
  }
  HTEXTURE GetTextureByName(const std::string& name) override {
    return name == "particles" ? namedTexture : 0;
  }

  HTEXTURE pointTexture = 0;
  HTEXTURE namedTexture = 0;
  THolder<IImage> lastImage;
};

// Effect data whose tracks a test fills with keys before playing. The getters hand out holders of
// these same tracks and not copies, so a key added or cleared here is seen by whoever asks for the
// track.
class FakeParticleData : public IParticleObjectData {
 public:
  THolder<IObjectAnimation> CreateObject() override {
    // A holder can be made from this because the count lives in the object itself. It needs an
    // instance created with new and already held, or the last release would delete something still
    // in use.
    return CVZFParticle::Create(THolder<IObjectData>(this));
  }
  const std::string& GetName() const override { return name; }
  THolder<CIDResourceKeys> GetIDResourceTrack() const override { return particleId; }
  THolder<CBlendKeys> GetBlendTrack() const override { return blend; }
  THolder<COffsetKeys> GetOffsetTrack() const override { return offset; }
  THolder<CLayerKeys> GetLayerTrack() const override { return layer; }
  THolder<COpaqueKeys> GetOpaqueTrack() const override { return opaque; }
  THolder<CParticleCommandKeys> GetParticleCommandTrack() const override { return command; }
  THolder<CIDResourceKeys> GetSpriteIDTrack() const override { return spriteId; }
  THolder<CParamModifierList> GetParamModifiers() const override { return modifiers; }

  std::string name = "sparks";
  THolder<CIDResourceKeys> particleId = CreateIDResourceTrack();
  THolder<CIDResourceKeys> spriteId = CreateIDResourceTrack();
  THolder<CBlendKeys> blend = CreateBlendTrack();
  THolder<COffsetKeys> offset = CreateOffsetTrack();
  THolder<CLayerKeys> layer = CreateLayerTrack();
  THolder<COpaqueKeys> opaque = CreateOpaqueTrack();
  THolder<CParticleCommandKeys> command = CreateParticleCommandTrack();
  THolder<CParamModifierList> modifiers{new CParamModifierList()};
};

class ParticleObjectTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    hge_ = engine_.hge();
    // The registry is global, so effects left by an earlier test would be updated and counted in
    // this one.
    HGENS::ClearParticleList(g_ParticleList);
    resources_.pointTexture = hge_->Texture_Create(16, 16);
    resources_.namedTexture = hge_->Texture_Create(8, 8);
    // Two names for the same content: burst.vzp is loaded by path, while 7.PSI is reached through
    // an id key with the value 7.
    WriteFile("Particle/burst.vzp", Still());
    WriteFile("Particle/7.PSI", Still());
  }
  void TearDown() override {
    // Discarding the animations makes them let go of their effects, which may then still be held
    // by the scene and the registry. Both are emptied next, so that no effect reaches the
    // following test.
    for (auto& animation : animations_) animation->Discard();
    scene_->Clear();
    HGENS::ClearParticleList(g_ParticleList);
    DataFolderTest::TearDown();
  }

  // Particles that stay where they are born: 128 per second, 8 pixels,
  // a long life, alpha 200, points drawn with blend 1.
  static tools::ParticleFile Still() {
    tools::ParticleFile file;
    SetStill(file.params);
    return file;
  }
  static void SetStill(HGENS::tagParticleParams& p) {
    // At 128 per second a step of 15.625 ms gives exactly 2 particles. Both numbers are exact in
    // binary, so the counts expected by the tests carry no rounding.
    p = particletest::StillParams(100.0f, 8.0f, 128.0f);
    p.startR = p.startG = p.startB = 255.0f;
    p.endR = p.endG = p.endB = 255.0f;
    // Equal alpha at birth and death keeps ageing out of the result: a drawn alpha other than 200
    // can only come from opacity applied to the effect.
    p.startA = p.endA = 200.0f;
    p.blendMode = 1;
    p.emitterShape = 9;  // the point itself
  }
  // The interface ids 0 to 13 a particle effect answers, each answer giving
  // a reference that is handed back.
  template <class Effect>
  static void ExpectParticleInterfaces(Effect& effect) {
    // Indexed by interface id; true at 0, 1, 3 and 13.
    const bool answers[] = {true,  true,  false, true,  false, false, false,
                            false, false, false, false, false, false, true};
    for (int id = 0; id < 14; ++id) {
      void* found = nullptr;
      EXPECT_EQ(effect.QueryInterface(id, &found), answers[id]) << "id " << id;
      // The answer's pointer type depends on the id, so the reference is returned through the
      // effect itself. Left out, the reference count would stay too high and the effect would
      // never be deleted.
      if (found) static_cast<IParticle*>(&effect)->Release();
    }
  }
  void WriteFile(const std::string& path, const tools::ParticleFile& file) {
    ASSERT_TRUE(tools::SaveParticleFile(data_.file(path), file));
  }

  // Runs `frames` frames of the fixed clock, calling `each` in every one.
  void RunFrames(int frames, const std::function<void()>& each) {
    int done = 0;
    // The engine calls the function once a frame until it returns true, which happens when the
    // count reaches the wanted number of frames.
    engine_.start([&](long) {
      each();
      return ++done >= frames;
    });
  }

  IAnimationPtr MakeAnimation(const THolder<IObjectData>& object = {}) {
    THolder<FakeAnimationData> data(new FakeAnimationData("effects"));
    // The long part outlasts every run in these tests, and the short one ends within the second
    // frame of 15.625 ms.
    data->AddPart("all", 0.0f, 10000.0f).AddPart("short", 0.0f, 20.0f);
    if (object) data->AddObject(object);
    const IAnimationPtr animation(data->CreateAnimation());
    // Remembered so that TearDown can discard it even when a test stops halfway.
    animations_.push_back(animation);
    return animation;
  }
  // A played animation holding one effect of `data_`.
  THolder<CVZFParticle> PlayEffect(const char* part = "all") {
    animation_ = MakeAnimation(THolder<IObjectData>(effectData_.Get()));
    animation_->SetScene(THolder<IScene>(scene_.Get()));
    animation_->SetObjectsScene(THolder<IScene>(scene_.Get()));
    EXPECT_TRUE(animation_->Play(part, 1, false));
    const THolder<IDrawable> drawable = animation_->GetObject(0);
    // Object 0 is the one effect of the animation. A drawable of another class makes the cast null
    // and the caller gets an empty holder.
    return THolder<CVZFParticle>(dynamic_cast<CVZFParticle*>(drawable.Get()));
  }
  std::vector<engine::headless::RecordedCall> DrawCalls(IDrawable& drawable) {
    EXPECT_TRUE(hge_->Gfx_BeginScene());
    // Emptied between the start of the scene and Render, so that the calls returned come from this
    // drawable alone.
    engine_.recorder().clear();
    drawable.Render();
    hge_->Gfx_EndScene();
    return engine_.recorder().callsOf("PointSprites");
  }
  static bool Registered(IParticle* particle) {
    return std::any_of(g_ParticleList.items.begin(), g_ParticleList.items.end(),
                       [&](const THolder<IParticle>& p) { return p.Get() == particle; });
  }
  bool InScene(IDrawable* drawable) const {
    for (const auto& d : scene_->GetDrawables()) {
      if (d.Get() == drawable) return true;
    }
    return false;
  }

  HGE* hge_ = nullptr;
  FakeParticleResources resources_;
  THolder<HGENS::CScene> scene_{new HGENS::CScene()};
  THolder<FakeParticleData> effectData_{new FakeParticleData()};
  std::vector<IAnimationPtr> animations_;
  IAnimationPtr animation_;
};

// --- Effects fired by code ---

TEST_F(ParticleObjectTest, CreatedEffectIsRegisteredWithItsFileAndTexture) {
  // The second argument is the emission time in seconds, with a negative value for endless. The
  // third tells whether the effect leaves its animation once that time is used up.
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\burst.vzp", -1.0f, false);
  ASSERT_TRUE(effect);
  EXPECT_TRUE(Registered(effect.Get()));
  EXPECT_EQ(effect->GetRefCount(), 2);  // ours and the registry's
  EXPECT_FLOAT_EQ(effect->params.emissionRate, 128.0f);
  EXPECT_EQ(effect->texture, resources_.namedTexture);
  EXPECT_TRUE(effect->IsActive());
  EXPECT_TRUE(effect->IsAlive());
  EXPECT_TRUE(effect->IsDetached());
  EXPECT_EQ(effect->GetLayer(), 10000);
  EXPECT_EQ(effect->GetBoundingRect(), CRect{});
  EXPECT_TRUE(effect->GetName().empty());

  ExpectParticleInterfaces(*effect);
}

TEST_F(ParticleObjectTest, AMissingFileLeavesTheDefaultsAndStillCountsAsAlive) {
  // The texture is looked up by name during Create, so it has to be withdrawn before that call.
  resources_.namedTexture = 0;
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\absent.vzp", -1.0f, false);
  EXPECT_FLOAT_EQ(effect->params.emissionRate, HGENS::tagParticleParams{}.emissionRate);
  EXPECT_EQ(effect->texture, 0u);
  effect->Update(kStepMs);
  EXPECT_TRUE(effect->IsAlive());
  EXPECT_TRUE(DrawCalls(*effect).empty());  // no texture: nothing drawn
}

TEST_F(ParticleObjectTest, EndlessEffectEmitsUntilStoppedAndDrawsItsPoints) {
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\burst.vzp", -1.0f, false);
  effect->MoveTo(40.0f, 30.0f);
  // 100 updates of 2 particles each make 200, none of which dies because they live far longer than
  // the 1.56 seconds that pass.
  for (int i = 0; i < 100; ++i) effect->Update(kStepMs);
  EXPECT_EQ(effect->liveCount, 200);
  // The endless mark is not counted down; an effect that did so would lose the -1 after its first
  // update.
  EXPECT_FLOAT_EQ(effect->emissionTimeLeft, -1.0f);
  EXPECT_FLOAT_EQ(effect->particles[0].x, 40.0f);
  EXPECT_FLOAT_EQ(effect->particles[0].y, 30.0f);

  const auto calls = DrawCalls(*effect);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "n=200 tex=" + std::to_string(resources_.namedTexture) + " blend=1");

  // Puts half a particle in the carry-over between updates, to show that stopping drops it and a
  // later start begins from zero.
  effect->accumulator = 0.5f;
  effect->SetEmitting(false);
  EXPECT_FLOAT_EQ(effect->accumulator, 0.0f);
  effect->Update(kStepMs);
  EXPECT_EQ(effect->liveCount, 200);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_TRUE(effect->IsAlive());  // its particles still live
}

TEST_F(ParticleObjectTest, TimedEffectStopsAndLeavesItsAnimationForGood) {
  const IAnimationPtr animation = MakeAnimation();
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\burst.vzp", 2.0f, true);
  effect->SetAnimation(THolder<IBase>(animation.Get()));
  EXPECT_FALSE(effect->IsDetached());
  EXPECT_EQ(effect->GetAnimation(), animation);

  // Update takes milliseconds while the emission time is in seconds: three steps of 500 leave 0.5
  // of the 2 seconds, and the fourth brings it to 0. At that point the effect stops and, because
  // of the true passed to Create, leaves its animation.
  for (int i = 0; i < 3; ++i) effect->Update(500.0f);
  EXPECT_TRUE(effect->IsActive());
  EXPECT_FLOAT_EQ(effect->emissionTimeLeft, 0.5f);
  effect->Update(500.0f);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_FLOAT_EQ(effect->emissionTimeLeft, 0.0f);
  EXPECT_TRUE(effect->IsDetached());

  effect->SetEmitting(true);
  // Taken after SetEmitting(true), so that any particle born in the next update would raise the
  // count. Time that has run out cannot be reopened this way.
  const int live = effect->liveCount;
  effect->Update(kStepMs);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_EQ(effect->liveCount, live);  // nothing more was emitted
}

TEST_F(ParticleObjectTest, TimedEffectWithoutDetachKeepsItsAnimation) {
  const IAnimationPtr animation = MakeAnimation();
  // An emission time of 0.01 s is shorter than one step of 0.015625 s, so a single update ends it.
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\burst.vzp", 0.01f, false);
  effect->SetAnimation(THolder<IBase>(animation.Get()));
  effect->Update(kStepMs);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_FALSE(effect->IsDetached());
}

TEST_F(ParticleObjectTest, AnEmittingEffectFollowsItsAnimation) {
  const IAnimationPtr animation = MakeAnimation();
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\burst.vzp", -1.0f, false);
  effect->SetAnimation(THolder<IBase>(animation.Get()));
  animation->SetPositionXY(250.0f, 125.0f);
  effect->Update(kStepMs);
  EXPECT_FLOAT_EQ(effect->emitterX, 250.0f);
  EXPECT_FLOAT_EQ(effect->emitterY, 125.0f);
  EXPECT_FLOAT_EQ(effect->particles[0].x, 250.0f);

  // Not emitting: the animation's position is no longer taken.
  effect->SetEmitting(false);
  animation->SetPositionXY(10.0f, 10.0f);
  effect->Update(kStepMs);
  EXPECT_FLOAT_EQ(effect->emitterX, 250.0f);

  // Moving to another animation leaves the first.
  const IAnimationPtr other = MakeAnimation();
  effect->SetAnimation(THolder<IBase>(other.Get()));
  // An effect belongs to one animation at a time: joining the second takes it out of the first
  // one's object list.
  EXPECT_EQ(animation->GetObjectCount(), 0);
  EXPECT_EQ(other->GetObjectCount(), 1);
}

TEST_F(ParticleObjectTest, AStartDelayHoldsEverythingBack) {
  const IAnimationPtr animation = MakeAnimation();
  animation->SetPositionXY(300.0f, 200.0f);
  const THolder<CVZParticle> effect = CVZParticle::Create("Particle\\burst.vzp", 2.0f, false);
  effect->SetAnimation(THolder<IBase>(animation.Get()));
  effect->MoveTo(5.0f, 6.0f);
  effect->startDelay = 500.0f;
  // Five steps of 100 ms use up the delay exactly. Until then nothing is born, the emission time
  // stands still and the emitter stays where MoveTo put it; the next update emits two particles
  // and takes the animation's position.
  for (int i = 0; i < 5; ++i) effect->Update(100.0f);
  EXPECT_EQ(effect->liveCount, 0);
  EXPECT_FLOAT_EQ(effect->emitterX, 5.0f);
  EXPECT_FLOAT_EQ(effect->emissionTimeLeft, 2.0f);

  effect->Update(kStepMs);
  EXPECT_EQ(effect->liveCount, 2);
  EXPECT_FLOAT_EQ(effect->emitterX, 300.0f);
  EXPECT_LT(effect->emissionTimeLeft, 2.0f);
}

TEST_F(ParticleObjectTest, TheRegistryFinishesAStoppedEffectInItsScene) {
  tools::ParticleFile file = Still();
  file.params.lifeMin = file.params.lifeMax = 0.05f;
  WriteFile("Particle/short.vzp", file);
  THolder<CVZParticle> effect = CVZParticle::Create("Particle\\short.vzp", -1.0f, false);
  effect->SetScene(THolder<IScene>(scene_.Get()));
  EXPECT_TRUE(InScene(effect.Get()));
  // Hiding takes the effect out of its scene's drawables and showing puts it back, while the
  // effect remembers the scene.
  effect->SetVisible(false);
  EXPECT_FALSE(InScene(effect.Get()));
  effect->SetVisible(true);
  EXPECT_TRUE(InScene(effect.Get()));

  scene_->Update(kStepMs);  // the registry walk updates detached effects
  EXPECT_EQ(effect->liveCount, 2);
  effect->SetEmitting(false);
  // Three steps after birth the particles are 0.046875 s old, just under their life of 0.05 s.
  for (int i = 0; i < 3; ++i) scene_->Update(kStepMs);
  EXPECT_EQ(effect->liveCount, 2);
  scene_->Update(kStepMs);  // 0.0625 s: the particles are older than their life
  EXPECT_EQ(effect->liveCount, 0);
  // The walk in which the last particle dies still keeps the effect. The following one finds it
  // stopped and empty and removes it from both the registry and its scene.
  EXPECT_TRUE(Registered(effect.Get()));
  scene_->Update(kStepMs);
  EXPECT_FALSE(Registered(effect.Get()));
  EXPECT_FALSE(InScene(effect.Get()));
  EXPECT_FALSE(effect->GetScene());
  EXPECT_EQ(effect->GetRefCount(), 1);  // ours is the last reference
}

// --- Effects of animations ---

TEST_F(ParticleObjectTest, TrackedEffectIsRegisteredAndStartsAtCommandTwo) {
  const THolder<CVZFParticle> effect = PlayEffect();
  ASSERT_TRUE(effect);
  EXPECT_TRUE(Registered(effect.Get()));
  EXPECT_FALSE(effect->IsDetached());
  EXPECT_EQ(effect->GetName(), "sparks");
  // Without command keys the track's value is 2, the command that stops emission, which is why a
  // freshly played effect is not alive.
  EXPECT_EQ(effect->GetParticleCommandTrack().Value(), 2);
  EXPECT_FALSE(effect->IsAlive());
  EXPECT_TRUE(InScene(effect.Get()));

  ExpectParticleInterfaces(*effect);
}

TEST_F(ParticleObjectTest, IdKeysWithoutACommandKeyLoadButEmitNothing) {
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  const THolder<CVZFParticle> effect = PlayEffect();
  RunFrames(3, [&] { animation_->Update(kStepMs); });
  HGENS::CVZParticleImpl& engine = effect->GetEngine();
  EXPECT_FLOAT_EQ(engine.params.emissionRate, 128.0f);  // "Particle\\7.PSI"
  EXPECT_EQ(engine.texture, resources_.pointTexture);
  ASSERT_TRUE(effect->GetImage());
  const THolder<HGENS::CHGESprite> sprite = effect->GetImage()->GetSprite();
  // The hotspot sits at half the 16 x 12 sprite, so points are centred on their particles.
  EXPECT_FLOAT_EQ(sprite->hotX, 8.0f);
  EXPECT_FLOAT_EQ(sprite->hotY, 6.0f);
  EXPECT_FALSE(engine.emitting);
  EXPECT_EQ(engine.liveCount, 0);
  EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleObjectTest, CommandKeysStartStopAndDisableTheEmission) {
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  // AddKey's last argument is how long the key holds before the next one takes over, so the 1
  // applies from 0 ms, the 5 from 100, the 2 from 200, the second 1 from 300 and the 3 from 400.
  AddKey(effectData_->command, 1, 100.0f);
  AddKey(effectData_->command, 5, 100.0f);  // other values change nothing
  AddKey(effectData_->command, 2, 100.0f);
  AddKey(effectData_->command, 1, 100.0f);
  AddKey(effectData_->command, 3, 100.0f);
  const THolder<CVZFParticle> effect = PlayEffect();
  HGENS::CVZParticleImpl& engine = effect->GetEngine();
  std::vector<int> lives;
  std::vector<bool> emitting, enabled;
  // Samples are taken once per 15.625 ms frame: index 10 falls near 160 ms, 14 near 220, 21 near
  // 330 and 30 near 470, each well inside the span of one key.
  RunFrames(40, [&] {
    animation_->Update(kStepMs);
    lives.push_back(engine.liveCount);
    emitting.push_back(engine.emitting);
    enabled.push_back(engine.enabled);
  });
  ASSERT_EQ(lives.size(), 40u);
  // Emits from the first update on, two particles a frame.
  EXPECT_EQ(lives[0], 2);
  EXPECT_TRUE(emitting[0]);
  // The 5 at 100 ms keeps it emitting; the 2 at 200 ms stops it.
  EXPECT_TRUE(emitting[10]);
  EXPECT_FALSE(emitting[14]);
  // Index 13 is already past 200 ms (13 x 15.625 = 203), so both samples lie after the stop and
  // must agree.
  EXPECT_EQ(lives[14], lives[13]);
  // The 1 at 300 ms starts it again; the 3 at 400 ms disables it.
  EXPECT_TRUE(emitting[21]);
  EXPECT_GT(lives[21], lives[14]);
  EXPECT_FALSE(emitting[30]);
  EXPECT_FALSE(enabled[30]);
  EXPECT_TRUE(enabled[20]);
  EXPECT_EQ(lives[39], lives[30]);  // not updated any more
  // Disabling freezes and hides the particles but does not remove them, so the empty draw list
  // below is not due to a lack of particles.
  EXPECT_GT(engine.liveCount, 0);
  EXPECT_TRUE(DrawCalls(*effect).empty());  // nor drawn
}

TEST_F(ParticleObjectTest, PointsAreDrawnWhereTheAnimationAndOffsetPutThem) {
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  AddKey(effectData_->command, 1, 0.0f);
  AddKey(effectData_->offset, TPoint<float>(20.0f, -10.0f), 0.0f);
  AddKey(effectData_->layer, 4, 0.0f);
  const THolder<CVZFParticle> effect = PlayEffect();
  animation_->SetPositionXY(100.0f, 100.0f);
  animation_->SetLayer(30);
  RunFrames(3, [&] { animation_->Update(kStepMs); });
  const HGENS::CVZParticleImpl& engine = effect->GetEngine();
  // The key's offset is added to the animation's position, 100 + 20 and 100 - 10, and the layer
  // key to its layer, 30 + 4.
  EXPECT_FLOAT_EQ(engine.emitterX, 120.0f);
  EXPECT_FLOAT_EQ(engine.emitterY, 90.0f);
  EXPECT_EQ(effect->GetLayer(), 34);
  const int live = engine.liveCount;
  ASSERT_GE(live, 2);
  // The last two were born at the emitter.
  EXPECT_FLOAT_EQ(engine.vertices[live - 1].x, 120.0f);
  EXPECT_FLOAT_EQ(engine.vertices[live - 1].y, 90.0f);
  EXPECT_EQ(engine.vertices[live - 1].size, 8.0f);

  const auto calls = DrawCalls(*effect);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "n=" + std::to_string(live) +
                               " tex=" + std::to_string(resources_.pointTexture) + " blend=1");
}

TEST_F(ParticleObjectTest, TheAnimationsOpacityFadesParticlesBornMeanwhile) {
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  AddKey(effectData_->command, 1, 0.0f);
  AddKey(effectData_->opaque, 0.5f, 0.0f);
  const THolder<CVZFParticle> effect = PlayEffect();
  // Each frame adds two particles. Numbers 0 and 1 are born at alpha 200, and numbers 2 and 3 in
  // the second frame at 200 x 0.5 = 100. After the animation's own opacity is set to 0.5 below,
  // number 4 is born at 200 x 0.5 x 0.5 = 50.
  RunFrames(2, [&] { animation_->Update(kStepMs); });
  HGENS::CVZParticleImpl& engine = effect->GetEngine();
  // The first frame's transform was built before the opacity key was read.
  EXPECT_EQ(engine.vertices[0].col >> 24, 200u);
  EXPECT_FLOAT_EQ(engine.particles[2].a, 100.0f);
  EXPECT_EQ(engine.vertices[2].col >> 24, 100u);
  // The opacity is worked into the parameters for the length of an update only. If it stayed
  // there, the next frame would scale the already halved 100 once more.
  EXPECT_FLOAT_EQ(engine.params.startA, 200.0f);  // restored after the update
  EXPECT_FLOAT_EQ(engine.params.endA, 200.0f);

  animation_->SetOpacity(0.5f);
  RunFrames(1, [&] { animation_->Update(kStepMs); });
  EXPECT_FLOAT_EQ(engine.particles[4].a, 50.0f);
}

TEST_F(ParticleObjectTest, BlendKeysSetThePointSpritesBlendMode) {
  struct Case {
    int blend;
    int mode;
  };
  const Case cases[] = {{0, 2}, {1, 0}, {2, 2}, {3, 5}, {4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend " << c.blend);
    // The cases share one data object, so the keys of the previous case have to go first.
    effectData_->spriteId->data.clear();
    effectData_->blend->data.clear();
    AddKey(effectData_->spriteId, 3, 0.0f);
    AddKey(effectData_->blend, 9, 200.0f);  // leaves the sprite's own mode
    AddKey(effectData_->blend, c.blend, 0.0f);
    const THolder<CVZFParticle> effect = PlayEffect();
    RunFrames(2, [&] { animation_->Update(kStepMs); });
    ASSERT_TRUE(effect->GetImage());
    const THolder<HGENS::CHGESprite> sprite = effect->GetImage()->GetSprite();
    EXPECT_EQ(sprite->GetBlendMode(), 2);
    // Moves the mode away from its initial 2, so that the cases expecting 2 show the key really
    // writing it.
    sprite->SetBlendMode(5);
    // Together with the two frames before, this makes 22 x 15.625 = 343.75 ms, well into the
    // second key.
    RunFrames(20, [&] { animation_->Update(kStepMs); });  // past 200 ms
    EXPECT_EQ(sprite->GetBlendMode(), c.mode);
    animation_->Discard();
  }
}

TEST_F(ParticleObjectTest, SetEmittingOnlyStoresTheRequest) {
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  const THolder<CVZFParticle> effect = PlayEffect();
  RunFrames(1, [&] { animation_->Update(kStepMs); });
  // The request can be read back, but the emission follows the command track, which has no key
  // here and so keeps its stop command.
  animation_->SetParticlesEmitting(true);
  EXPECT_TRUE(effect->GetEmittingRequest());
  RunFrames(2, [&] { animation_->Update(kStepMs); });
  EXPECT_FALSE(effect->GetEngine().emitting);
  EXPECT_EQ(effect->GetEngine().liveCount, 0);
}

TEST_F(ParticleObjectTest, ADetachedEffectStopsEmittingAndIsFinishedByTheRegistry) {
  tools::ParticleFile file = Still();
  file.params.lifeMin = file.params.lifeMax = 0.05f;
  WriteFile("Particle/7.PSI", file);
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  AddKey(effectData_->command, 1, 0.0f);
  AddKey(effectData_->offset, TPoint<float>(60.0f, 70.0f), 0.0f);
  THolder<CVZFParticle> effect = PlayEffect();
  RunFrames(3, [&] { animation_->Update(kStepMs); });
  ASSERT_GT(effect->GetEngine().liveCount, 0);

  // Losing its animation stops the emission, yet the effect stays in the scene because its living
  // particles still have to be drawn. From here on only the registry walk in the scene's update
  // moves it forward.
  animation_->Discard();  // the animation lets go of its objects
  EXPECT_TRUE(effect->IsDetached());
  EXPECT_FALSE(effect->GetEngine().emitting);
  EXPECT_TRUE(InScene(effect.Get()));
  EXPECT_TRUE(effect->IsAlive());

  std::vector<bool> registered;
  // Eight frames cover 125 ms, more than the 50 ms the particles live plus the extra walk needed
  // to drop the finished effect.
  RunFrames(8, [&] {
    scene_->Update(kStepMs);
    registered.push_back(Registered(effect.Get()));
  });
  // The 60 comes from the offset key and is kept although no animation supplies a transform any
  // more.
  EXPECT_FLOAT_EQ(effect->GetTransform().position.x, 60.0f);  // its last transform
  EXPECT_FALSE(effect->IsAlive());
  EXPECT_TRUE(registered.front());
  EXPECT_FALSE(registered.back());
  EXPECT_FALSE(InScene(effect.Get()));
  EXPECT_EQ(effect->GetRefCount(), 1);
}

TEST_F(ParticleObjectTest, AStoppedAnimationStopsReadingTheTracks) {
  tools::ParticleFile other = Still();
  other.params.emissionRate = 77.0f;
  WriteFile("Particle/8.PSI", other);
  // The part ends at 19 ms: the file changes in the second frame, the last
  // one that reads the tracks.
  AddKey(effectData_->particleId, 7, 18.0f);
  AddKey(effectData_->particleId, 8, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  const THolder<CVZFParticle> effect = PlayEffect("short");
  RunFrames(3, [&] { animation_->Update(kStepMs); });
  HGENS::CVZParticleImpl& engine = effect->GetEngine();
  EXPECT_TRUE(animation_->IsStopped());
  EXPECT_FALSE(effect->IsActive());
  EXPECT_FLOAT_EQ(engine.params.emissionRate, 77.0f);

  // That change is not applied again while nothing is evaluated.
  engine.params.emissionRate = 1.0f;
  // Loading 8.PSI once more would bring the rate back to 77, so a rate that stays at the 1 written
  // by hand shows that the old change is not repeated.
  RunFrames(2, [&] { animation_->Update(kStepMs); });
  EXPECT_FLOAT_EQ(engine.params.emissionRate, 1.0f);

  // Played again, it follows its tracks once more.
  ASSERT_TRUE(animation_->Play("all", 1, false));
  // Playing needs no new effect: the same object becomes active again with the first update.
  RunFrames(1, [&] { animation_->Update(kStepMs); });
  EXPECT_TRUE(effect->IsActive());
}

TEST_F(ParticleObjectTest, ModifiersMoveTheEmitter) {
  AddKey(effectData_->particleId, 7, 0.0f);
  AddKey(effectData_->spriteId, 3, 0.0f);
  AddKey(effectData_->command, 1, 0.0f);
  AddKey(effectData_->offset, TPoint<float>(20.0f, 30.0f), 0.0f);
  // Equal bounds make each wave a constant.
  effectData_->modifiers->data.push_back({2, 1, 1, 5.0f, 5.0f, 1.0f, 1.0f});
  effectData_->modifiers->data.push_back({3, 1, 1, -4.0f, -4.0f, 1.0f, 1.0f});
  const THolder<CVZFParticle> effect = PlayEffect();
  ASSERT_TRUE(effect->GetParamModifier());
  RunFrames(3, [&] { animation_->Update(kStepMs); });
  // The modifiers add to the offset key, 20 + 5 = 25 across and 30 - 4 = 26 down.
  EXPECT_FLOAT_EQ(effect->GetEngine().emitterX, 25.0f);
  EXPECT_FLOAT_EQ(effect->GetEngine().emitterY, 26.0f);
}

}  // namespace
