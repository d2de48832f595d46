// The particle system on the headless engine: emission, life, the draw order
// of its random numbers, ticks, velocity keys, walls, colour and size over
// life, the emitter's motion and the point batch it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/render/particle_system.h"
#include "tests/framework/core/render/particle_params.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using ZQ::HGENS::CVZParticleImpl;
using ZQ::HGENS::tagParticle;
using ZQ::HGENS::tagParticleParams;

// Steps a particle system through Update, MoveTo and Render and compares its public state with
// values worked out by hand or replayed from the random generators. A test sets params, keys,
// walls or segments, emits through EmitOne or the emission rate, advances time with Update, then
// reads the particles, the vertices or the calls the engine's recorder kept. Random results are
// checked by seeding, letting the system draw, seeding again with the same number and repeating
// the draws in the test. The number and order of draws in the system are therefore part of what is
// checked: one draw more or fewer shifts every value after it.
constexpr float kTwoPi = 6.2831855f;

// Googletest builds a new fixture for every test, so nothing in engine_ or system_ carries over.
// Tests that loop over cases replace system_ themselves, which leaves any reference into the old
// one's particles dangling.
class ParticleSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes googletest skip the test body, so no test runs with a null hge_.
    ASSERT_TRUE(engine_.ok());
    hge_ = engine_.hge();
    system_ = std::make_unique<CVZParticleImpl>();
  }
  // The flag is a global that outlives the fixture, so a test that turned it off would otherwise
  // stop the drawing in later tests.
  void TearDown() override { ZQ::HGENS::g_PointSpritesEnabled = true; }

  // Parameters whose particles move and change only where a test says so:
  // no spread, a fixed size and a long fixed life.
  static tagParticleParams Still() { return particletest::StillParams(100.0f, 8.0f, 1.0f); }
  // One particle, emitted by an update of `dt`, and no more afterwards.
  tagParticle& EmitOne(float dt = 1.0f) {
    // The rate is zeroed for this one update so that the preset accumulator of 1 alone decides the
    // count: one particle whatever dt is. The rate is put back afterwards, but emitting stays off,
    // so a test that wants more particles must turn it on again.
    const float rate = system_->params.emissionRate;
    system_->params.emissionRate = 0.0f;
    system_->accumulator = 1.0f;
    system_->Update(dt);
    system_->params.emissionRate = rate;
    system_->emitting = false;
    EXPECT_EQ(system_->liveCount, 1);
    // The new particle takes the first free slot, so slot 0 is the right one only when no other
    // particle is alive. The expectation above guards this.
    return system_->particles[0];
  }
  std::vector<engine::headless::RecordedCall> Calls(const std::string& kind) const {
    return engine_.recorder().callsOf(kind);
  }

  // Declared before system_, so it is destroyed after it: the engine is still there while the
  // particle system is torn down.
  testsupport::HeadlessEngine engine_;
  HGE* hge_ = nullptr;
  std::unique_ptr<CVZParticleImpl> system_;
};

TEST_F(ParticleSystemTest, StartsWithTheDefaultParameters) {
  const tagParticleParams& p = system_->params;
  // These two are the diagonal of the velocity matrix a tick applies; at 1 they carry vx and vy
  // over unchanged. Tests that never set them rely on this when their updates are long enough to
  // tick.
  EXPECT_EQ(p.tickM11, 1.0f);
  EXPECT_EQ(p.tickM22, 1.0f);
  EXPECT_EQ(p.blendMode, 2);
  EXPECT_EQ(p.bounce, 2.0f);
  EXPECT_EQ(p.startVy, -200.0f);
  EXPECT_EQ(p.spreadVy, 100.0f);
  EXPECT_EQ(p.lifeMin, 1.0f);
  EXPECT_EQ(p.lifeMax, 6.0f);
  EXPECT_EQ(p.sizeStartMax, 32.0f);
  EXPECT_EQ(p.sizeStartMin, 32.0f);
  EXPECT_EQ(p.emissionRate, 10.0f);
  EXPECT_EQ(p.startA, 0.0f);
  EXPECT_EQ(system_->keyCount, 1);
  EXPECT_EQ(system_->keys[0].duration, 0.1f);
  EXPECT_TRUE(system_->enabled);
  EXPECT_TRUE(system_->emitting);
  EXPECT_FALSE(system_->wallsFollowEmitter);
}

TEST_F(ParticleSystemTest, EmissionAccumulatesFractionsOfParticles) {
  struct Case {
    float rate, dt;
    std::vector<int> emitted;  // new particles per update
  };
  // At 2.5 a second the first update owes 2.5, makes 2 and keeps 0.5, so the next owes 3.0 and
  // makes 3. At 8 a second in steps of 1/32 s each update adds 0.25 and every fourth makes one.
  // All these fractions are exact in binary, so rounding cannot shift a particle into another
  // update.
  const Case cases[] = {
      {2.5f, 1.0f, {2, 3, 2, 3}},
      {8.0f, 1.0f / 32, {0, 0, 0, 1, 0, 0, 0, 1}},
      {0.0f, 1.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // A new system per case, so that neither a left-over fraction nor live particles reach the
    // next one. With a life of 100 s nothing dies here, and the growth of liveCount equals the
    // number emitted.
    system_ = std::make_unique<CVZParticleImpl>();
    system_->params = Still();
    system_->params.emissionRate = c.rate;
    std::vector<int> emitted;
    for (size_t i = 0; i < c.emitted.size(); ++i) {
      const int before = system_->liveCount;
      system_->Update(c.dt);
      emitted.push_back(system_->liveCount - before);
    }
    EXPECT_EQ(emitted, c.emitted);
  }
}

TEST_F(ParticleSystemTest, FullSystemDropsWhatItOwes) {
  system_->params = Still();
  system_->params.emissionRate = 1000.5f;
  system_->Update(1.0f);
  EXPECT_EQ(system_->liveCount, 1000);
  // All 1000 slots are filled and the half particle stays owed. The next update adds 1000.5 to it,
  // finds no room and forgets the whole debt instead of bursting later when slots come free.
  EXPECT_FLOAT_EQ(system_->accumulator, 0.5f);
  system_->Update(1.0f);  // owes 1001, no slot is free
  EXPECT_EQ(system_->liveCount, 1000);
  EXPECT_EQ(system_->accumulator, 0.0f);
  // An age of exactly 1 in every slot shows that the second update aged the old particles and
  // replaced none of them.
  EXPECT_TRUE(std::all_of(system_->particles.begin(), system_->particles.end(),
                          [](const tagParticle& p) { return p.alive && p.age == 1.0f; }));
}

TEST_F(ParticleSystemTest, ParticleDiesInTheUpdateItsAgeReachesItsLife) {
  system_->params = Still();
  system_->params.lifeMin = system_->params.lifeMax = 0.5f;
  tagParticle& p = EmitOne(0.25f);
  EXPECT_EQ(p.age, 0.0f);  // not aged in the update that made it
  system_->Update(0.25f);
  EXPECT_EQ(system_->liveCount, 1);
  // The age goes 0, 0.25, 0.5, and reaching the life is enough to die; it need not be exceeded.
  // The reference p stays usable because death only clears the flag in the slot.
  system_->Update(0.25f);
  EXPECT_EQ(system_->liveCount, 0);
  EXPECT_FALSE(p.alive);
}

TEST_F(ParticleSystemTest, VerticesAreTheLiveParticlesInSlotOrderAndNewOnesTakeTheFirstFreeSlot) {
  system_->params = Still();
  system_->params.emissionRate = 3.0f;
  system_->Update(1.0f);
  ASSERT_EQ(system_->liveCount, 3);
  // Gives the three particles x of 10, 20 and 30 so that the vertices show which slot each came
  // from.
  for (int i = 0; i < 3; ++i) system_->particles[i].x = 10.0f * (i + 1);
  system_->particles[1].life = 1.0f;  // dies in the next update
  // Without this the same update could refill the slot that is about to come free.
  system_->emitting = false;
  system_->Update(1.0f);
  ASSERT_EQ(system_->liveCount, 2);
  EXPECT_EQ(system_->vertices[0].x, 10.0f);
  // Slot 2 has moved up to vertex 1: vertices are packed without gaps, while particles keep their
  // slots. An index into one array is therefore not an index into the other once something has
  // died.
  EXPECT_EQ(system_->vertices[1].x, 30.0f);

  system_->emitting = true;
  system_->params.emissionRate = 1.0f;
  system_->accumulator = 0.0f;
  // Moving the emitter marks the newcomer with x = -5, since live particles do not move along.
  system_->MoveTo(-5.0f, 0.0f);
  system_->Update(1.0f);
  ASSERT_EQ(system_->liveCount, 3);
  EXPECT_TRUE(system_->particles[1].alive);
  EXPECT_EQ(system_->vertices[0].x, 10.0f);
  EXPECT_EQ(system_->vertices[1].x, -5.0f);  // the new one, in slot 1
  EXPECT_EQ(system_->vertices[2].x, 30.0f);
}

TEST_F(ParticleSystemTest, SpawnDrawsLifeVelocitySizePositionAndColourInThatOrder) {
  tagParticleParams& p = system_->params;
  p.lifeMin = 1.0f;
  p.lifeMax = 3.0f;
  p.startVx = 5.0f;
  p.startVy = -7.0f;
  p.spreadVx = 2.0f;
  p.spreadVy = 3.0f;
  p.sizeStartMin = 4.0f;
  p.sizeStartMax = 9.0f;
  p.sizeEnd = 1.0f;
  p.emitterHalfWidth = 10.0f;
  p.emitterHalfHeight = 20.0f;
  p.colorVariation = 120.0f;
  p.startR = 250.0f;
  p.startG = 5.0f;
  p.startB = 100.0f;
  p.startA = 200.0f;
  p.endR = 10.0f;
  p.endA = 50.0f;
  system_->MoveTo(100.0f, 200.0f);

  for (const int seed : {3, 11, 12345}) {
    SCOPED_TRACE(seed);
    // Frees slot 0 by hand for the next seed. The count and the flag have to change together,
    // because EmitOne expects one live particle and reads it from slot 0.
    system_->liveCount = 0;
    system_->particles[0].alive = false;
    system_->accumulator = 0.0f;
    hge_->Random_Seed(seed);
    const tagParticle& got = EmitOne();
    // EmitOne leaves emission off, and the next pass could not emit without this.
    system_->emitting = true;

    hge_->Random_Seed(seed);
    const float life = hge_->Random_Float(1.0f, 3.0f);
    const float vx = 5.0f + hge_->Random_Float(-2.0f, 2.0f);
    const float vy = -7.0f + hge_->Random_Float(-3.0f, 3.0f);
    const float size = hge_->Random_Float(4.0f, 9.0f);
    const float x = hge_->Random_Float(-10.0f, 10.0f) + 100.0f;
    const float y = hge_->Random_Float(-20.0f, 20.0f) + 200.0f;
    // 250 plus a variation of up to 120 can reach 370, and 5 minus 120 falls to -115, so the
    // limits at both ends come into play.
    const float r = std::clamp(250.0f + hge_->Random_Float(-120.0f, 120.0f), 0.0f, 255.0f);
    const float g = std::clamp(5.0f + hge_->Random_Float(-120.0f, 120.0f), 0.0f, 255.0f);
    const float b = std::clamp(100.0f + hge_->Random_Float(-120.0f, 120.0f), 0.0f, 255.0f);

    EXPECT_EQ(got.life, life);
    EXPECT_EQ(got.vx, vx);
    EXPECT_EQ(got.vy, vy);
    EXPECT_EQ(got.size, size);
    EXPECT_FLOAT_EQ(got.sizeRate, (1.0f - size) / life);
    EXPECT_EQ(got.x, x);
    EXPECT_EQ(got.y, y);
    EXPECT_EQ(got.r, r);
    EXPECT_EQ(got.g, g);
    EXPECT_EQ(got.b, b);
    EXPECT_EQ(got.a, 200.0f);  // alpha is neither varied nor clamped
    // The rates start from the varied and clamped colour, not from startR, so that the particle
    // arrives at the end colour exactly when its life is over.
    EXPECT_FLOAT_EQ(got.dr, (10.0f - r) / life);
    EXPECT_FLOAT_EQ(got.dg, -g / life);
    EXPECT_FLOAT_EQ(got.da, -150.0f / life);
    EXPECT_EQ(system_->vertices[0].x, x);
    EXPECT_EQ(system_->vertices[0].size, size);
    // The casts drop the fraction instead of rounding, and the order is alpha, red, green, blue
    // from the top byte down.
    EXPECT_EQ(system_->vertices[0].col, (200u << 24) | (static_cast<DWORD>(r) << 16) |
                                            (static_cast<DWORD>(g) << 8) | static_cast<DWORD>(b));
  }
}

TEST_F(ParticleSystemTest, EmitterAndSpreadShapes) {
  struct Expect {
    float vx, vy, x, y;
  };
  struct Case {
    const char* name;
    int spreadShape, emitterShape;
    float rotation;
    // Replays the draws after the life and before the position as the
    // system must make them.
    std::function<Expect(HGE*)> replay;
  };
  // Spread 3 x 4 around (1, 2); emitter half size 10 x 20 at (50, 60); one
  // segment list of two.
  const Case cases[] = {
      {"spread ellipse area, emitter ellipse area", 1, 1, 0.0f,
       [](HGE* h) {
         // Declarators separated by commas are evaluated from left to right, so the angle is drawn
         // before the radius. As arguments of one function call the two draws would have no fixed
         // order.
         const float a = h->Random_Float(0, kTwoPi), r = h->Random_Float(0, 1);
         h->Random_Float(8, 8);  // size
         const float b = h->Random_Float(0, kTwoPi), s = h->Random_Float(0, 1);
         return Expect{1 + std::sin(a) * 3 * r, 2 + std::cos(a) * 4 * r, std::sin(b) * 10 * s,
                       std::cos(b) * 20 * s};
       }},
      {"spread ellipse edge, emitter ellipse edge", 2, 2, 0.0f,
       [](HGE* h) {
         // On the edge there is no radius to draw, so each ellipse takes one random number instead
         // of two.
         const float a = h->Random_Float(0, kTwoPi);
         h->Random_Float(8, 8);
         const float b = h->Random_Float(0, kTwoPi);
         return Expect{1 + std::sin(a) * 3, 2 + std::cos(a) * 4, std::sin(b) * 10,
                       std::cos(b) * 20};
       }},
      {"no spread, emitter point", 9, 9, 0.0f,
       [](HGE* h) {
         // Shape 9 draws nothing and adds nothing: the velocity stays at (1, 2) although a spread
         // is set, and the particle is born at the emitter itself.
         h->Random_Float(8, 8);
         return Expect{1, 2, 0, 0};
       }},
      {"segments", 9, 3, 0.0f,
       [](HGE* h) {
         h->Random_Float(8, 8);
         const float t = h->Random_Float(0, 1);
         // The segment is picked with the C library's generator, not the engine's, which is why
         // the test seeds both.
         const int index = std::rand() % 2;
         const float x0 = index ? 30.0f : 0.0f, x1 = index ? 40.0f : 10.0f;
         // t weighs the first end: t = 1 gives x0 and t = 0 gives x1. The emitter's half size then
         // scatters the point about the segment.
         const float x = x0 * t + x1 * (1 - t) + h->Random_Float(-10, 10);
         const float y = -5 * t + 5 * (1 - t) + h->Random_Float(-20, 20);
         return Expect{1, 2, x, y};
       }},
      {"rectangle turned by the emitter rotation", 9, 0, 0.5f,
       [](HGE* h) {
         h->Random_Float(8, 8);
         // The rectangle is drawn unturned and then rotated about the emitter, before the
         // emitter's position is added.
         const float x = h->Random_Float(-10, 10), y = h->Random_Float(-20, 20);
         const float c = std::cos(0.5f), s = std::sin(0.5f);
         return Expect{1, 2, x * c - y * s, x * s + y * c};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_ = std::make_unique<CVZParticleImpl>();
    tagParticleParams& p = system_->params;
    p = Still();
    p.startVx = 1.0f;
    p.startVy = 2.0f;
    p.spreadVx = 3.0f;
    p.spreadVy = 4.0f;
    p.spreadShape = c.spreadShape;
    p.emitterShape = c.emitterShape;
    p.emitterHalfWidth = 10.0f;
    p.emitterHalfHeight = 20.0f;
    p.emitterRotation = c.rotation;
    system_->segments[0] = {0, -5, 10, 5, {}};
    system_->segments[1] = {30, -5, 40, 5, {}};
    system_->segmentCount = 2;
    system_->MoveTo(50.0f, 60.0f);

    hge_->Random_Seed(21);
    std::srand(4);
    const tagParticle& got = EmitOne();
    hge_->Random_Seed(21);
    std::srand(4);
    // Minimum and maximum life are equal, yet the system still draws, so the replay has to use up
    // that number too.
    hge_->Random_Float(100, 100);  // life
    const Expect e = c.replay(hge_);
    EXPECT_FLOAT_EQ(got.vx, e.vx);
    EXPECT_FLOAT_EQ(got.vy, e.vy);
    // A tolerance, because the system may add the same terms in another order and round
    // differently.
    EXPECT_NEAR(got.x, 50.0f + e.x, 1e-4);
    EXPECT_NEAR(got.y, 60.0f + e.y, 1e-4);
  }
}

TEST_F(ParticleSystemTest, SegmentShapeWithoutSegmentsEmitsAtTheEmitter) {
  system_->params = Still();
  system_->params.emitterShape = 3;
  system_->params.emitterHalfWidth = 10.0f;  // not used without a segment
  system_->MoveTo(7.0f, 9.0f);
  const tagParticle& p = EmitOne();
  EXPECT_EQ(p.x, 7.0f);
  EXPECT_EQ(p.y, 9.0f);
}

TEST_F(ParticleSystemTest, TickComesAfterMoreThanATenthOfASecondAndLosesTheExcess) {
  system_->params = Still();
  system_->params.tickM11 = 2.0f;  // vx' = 2 vx + 0 vy + 10
  system_->params.tickM13 = 10.0f;
  system_->params.tickM21 = 1.0f;  // vy' = vx + vy
  system_->params.startVx = 1.0f;
  tagParticle& p = EmitOne(0.06f);
  std::vector<float> vx, vy, x;
  for (int i = 0; i < 4; ++i) {
    system_->Update(0.06f);  // timer 0.12 (tick), 0.06, 0.12 (tick), 0.06
    vx.push_back(p.vx);
    vy.push_back(p.vy);
    x.push_back(p.x);
  }
  // Both rows of the matrix read the velocity from before the tick. The first tick turns (1, 0)
  // into (2 + 10, 1 + 0) = (12, 1), the second into (24 + 10, 12 + 1) = (34, 13); using the new vx
  // for vy would give 35.
  EXPECT_EQ(vx, (std::vector<float>{12, 12, 34, 34}));
  EXPECT_EQ(vy, (std::vector<float>{1, 1, 13, 13}));
  // The updates that tick already move with the new velocity: two steps at 12 and two at 34.
  EXPECT_FLOAT_EQ(x[3], 12 * 0.06f * 2 + 34 * 0.06f * 2);

  // A tick in the update that makes a particle passes it by.
  system_ = std::make_unique<CVZParticleImpl>();
  system_->params = Still();
  system_->params.tickM13 = 10.0f;
  // The 0.2 s are enough for a tick, which would have made vx 10 had it touched the newborn.
  EXPECT_EQ(EmitOne(0.2f).vx, 0.0f);
}

TEST_F(ParticleSystemTest, TickJittersVelocityThenSize) {
  system_->params = Still();
  system_->params.jitterVx = 1.0f;
  system_->params.jitterVy = 2.0f;
  system_->params.jitterSize = 3.0f;
  tagParticle& p = EmitOne(0.05f);
  // Seeded after the particle is born, so that the first numbers drawn are those of the jitter.
  // The 0.2 s update brings one tick, not two.
  hge_->Random_Seed(8);
  system_->Update(0.2f);
  hge_->Random_Seed(8);
  const float jx = hge_->Random_Float(-1, 1), jy = hge_->Random_Float(-2, 2);
  const float js = hge_->Random_Float(-3, 3);
  EXPECT_EQ(p.vx, jx);
  EXPECT_EQ(p.vy, jy);
  EXPECT_EQ(p.size, 8.0f + js);  // size rate 0
}

TEST_F(ParticleSystemTest, VelocityKeysSteerTowardTheCurrentKey) {
  system_->params = Still();
  system_->keys[0] = {0, 0, 5.0f, 999, 999};  // key 0 is never used
  system_->keys[1] = {0, 0, 1.0f, 100, 0};
  system_->keys[2] = {0, 0, 2.0f, 0, -50};
  system_->keyCount = 3;
  tagParticle& p = EmitOne(0.25f);

  system_->Update(0.25f);  // age 0.25: key 1, r = sqrt(0.25 / 1) = 0.5
  // The velocity is blended as old * (1 - r) + key * r, here 0 * 0.5 + 100 * 0.5 = 50, and the
  // move of 50 * 0.25 = 12.5 uses the result.
  EXPECT_FLOAT_EQ(p.vx, 50.0f);
  EXPECT_FLOAT_EQ(p.vy, 0.0f);
  EXPECT_FLOAT_EQ(p.x, 12.5f);

  // At age 1.0 key 1, which lasts 1 s, is still current: the end of a key belongs to it.
  for (int i = 0; i < 3; ++i) system_->Update(0.25f);  // to age 1.0, still key 1
  const float vx = p.vx, vy = p.vy;
  system_->Update(0.25f);  // age 1.25: key 2
  // r counts from the start of the key, not from birth: age 1.25 is 0.25 s into key 2, which lasts
  // 2 s.
  const float r = std::sqrt(0.25f / 2.0f);
  EXPECT_FLOAT_EQ(p.vx, vx * (1 - r));
  EXPECT_FLOAT_EQ(p.vy, vy * (1 - r) - 50 * r);

  for (int i = 0; i < 7; ++i) system_->Update(0.25f);  // to age 3.0, the end of key 2
  system_->Update(0.25f);                              // beyond every key: nothing steers
  const float lastVx = p.vx, lastVy = p.vy;
  system_->Update(0.25f);
  EXPECT_EQ(p.vx, lastVx);
  EXPECT_EQ(p.vy, lastVy);
}

TEST_F(ParticleSystemTest, KeyOfZeroDurationIsNeverTheCurrentKey) {
  system_->params = Still();
  system_->params.startVx = 4.0f;
  system_->keys[1] = {0, 0, 0.0f, 999, 999};
  system_->keys[2] = {0, 0, 1.0f, 100, 0};
  system_->keyCount = 3;
  tagParticle& p = EmitOne(0.25f);
  // Age 0 is the one age at which a key lasting 0 s could match, and its r would be the root of 0
  // / 0. Skipping it leaves r = 0 from key 2 and the velocity untouched.
  system_->Update(0.0f);  // age 0: key 2 steers with r = 0
  EXPECT_EQ(p.vx, 4.0f);
  system_->Update(0.25f);
  EXPECT_FLOAT_EQ(p.vx, 4.0f * 0.5f + 100 * 0.5f);
}

TEST_F(ParticleSystemTest, WallsStopAndReflectWithTheBounceFactor) {
  struct Case {
    float bounce;
    float vx, vy;  // after hitting the wall
  };
  // The results fit v - bounce * (v . n) * n. With n = (-1, 0) and vx = 100, a bounce of 2 gives
  // 100 - 200 = -100, a mirror reflection, and 1 gives 0, a slide along the wall. vy runs parallel
  // to the wall and is kept.
  for (const Case c : {Case{2.0f, -100.0f, 30.0f}, Case{1.0f, 0.0f, 30.0f}}) {
    SCOPED_TRACE(c.bounce);
    system_ = std::make_unique<CVZParticleImpl>();
    system_->params = Still();
    system_->params.startVx = 100.0f;
    system_->params.startVy = 30.0f;
    system_->params.bounce = c.bounce;
    system_->walls[0] = {0, 50, 10, 50, 0, -1};       // far below its path
    system_->walls[1] = {20, -9, 20, 9, 0, 0};        // never reached
    system_->walls[2] = {5, -10, 5, 10, -1, 0};       // the wall it runs into
    // The step from x = 4 to 6 crosses this wall as well, and a second reflection would turn vx
    // back to +100.
    system_->walls[3] = {5.5f, -10, 5.5f, 10, 1, 0};  // behind it: not tested once one is hit
    system_->wallCount = 4;
    tagParticle& p = EmitOne(0.02f);
    system_->Update(0.02f);
    system_->Update(0.02f);
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 1.2f);
    system_->Update(0.02f);  // would reach x = 6
    // The particle stays where it was before the step; it is not placed on the wall at x = 5.
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 1.2f);
    EXPECT_FLOAT_EQ(p.vx, c.vx);
    EXPECT_FLOAT_EQ(p.vy, c.vy);
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
  tagParticleParams& p = system_->params;
  p = Still();
  p.lifeMin = p.lifeMax = 2.0f;
  p.sizeStartMin = p.sizeStartMax = 32.0f;
  p.sizeEnd = 0.0f;
  p.startR = 0.0f;
  p.startG = 200.0f;
  p.startB = 10.0f;
  p.startA = 255.0f;
  p.endR = 255.0f;
  p.endG = 200.0f;
  p.endB = 10.0f;
  p.endA = 0.0f;
  const tagParticle& particle = EmitOne(0.5f);
  system_->Update(0.5f);
  system_->Update(0.5f);
  EXPECT_FLOAT_EQ(particle.a, 127.5f);
  EXPECT_FLOAT_EQ(particle.size, 16.0f);
  // At age 1 of 2 alpha and red are both 127.5, cut to 0x7F; green 200 is 0xC8 and blue 10 is
  // 0x0A.
  EXPECT_EQ(system_->vertices[0].col, 0x7F7FC80Au);
  EXPECT_EQ(system_->vertices[0].size, 16.0f);
}

TEST_F(ParticleSystemTest, TwinkleReplacesTheAlphaFade) {
  tagParticleParams& p = system_->params;
  p = Still();
  p.lifeMin = p.lifeMax = 2.0f;
  p.twinkleRate = 3.0f;
  p.startR = 40.0f;
  p.startA = 255.0f;
  p.endR = 240.0f;
  const tagParticle& particle = EmitOne(0.5f);
  system_->Update(0.5f);
  // The wave swings between 0 and 240 and takes no account of startA. At age 0.5 it gives about
  // 176.6.
  EXPECT_FLOAT_EQ(particle.a, 120.0f * (1.0f + std::sin(3.0f * 0.5f + 20.0f)));
  // A fade from 40 to 240 would have reached 90 after a quarter of the life.
  EXPECT_EQ(particle.r, 40.0f);  // colours hold while twinkling
}

TEST_F(ParticleSystemTest, VertexChannelsAreClampedBeforePacking) {
  tagParticleParams& p = system_->params;
  p = Still();
  p.startR = -20.0f;
  p.startG = 300.0f;
  // NaN fails every comparison, so a plain clamp can let it through, and converting it to an
  // integer is undefined in C++. The packed channel is expected to be 0.
  p.startB = std::nanf("");
  p.startA = 1000.0f;
  p.endR = -20.0f;
  p.endG = 300.0f;
  p.endA = 1000.0f;
  EmitOne();
  EXPECT_EQ(system_->vertices[0].col, 0xFF00FF00u);
}

TEST_F(ParticleSystemTest, MoveToMovesTheEmitterAndFollowingWallsByWholePixels) {
  system_->params = Still();
  system_->walls[0] = {0, 0, 10, 0, 0, 1};
  system_->wallCount = 1;
  const tagParticle& born = EmitOne();

  system_->MoveTo(10.7f, -0.5f);
  EXPECT_EQ(system_->emitterX, 10.7f);
  EXPECT_EQ(system_->emitterY, -0.5f);
  EXPECT_EQ(system_->keys[0].px, 10.7f);
  EXPECT_EQ(system_->keys[0].py, -0.5f);
  EXPECT_EQ(system_->walls[0].ax, 0.0f);  // walls stay unless they follow
  EXPECT_EQ(born.x, 0.0f);                // live particles stay

  system_->wallsFollowEmitter = true;
  // The fraction a wall drops is not made up later, so walls that follow can drift from the
  // emitter over many small moves. The earlier move, made while they did not follow, is not caught
  // up either.
  system_->MoveTo(21.4f, 2.0f);  // by (10.7, 2.5): walls by (10, 2)
  EXPECT_EQ(system_->walls[0].ax, 10.0f);
  EXPECT_EQ(system_->walls[0].bx, 20.0f);
  EXPECT_EQ(system_->walls[0].ay, 2.0f);
  EXPECT_EQ(system_->walls[0].ny, 1.0f);  // normals stay
  EXPECT_EQ(born.x, 0.0f);
}

TEST_F(ParticleSystemTest, DisabledSystemNeitherUpdatesNorDraws) {
  system_->params = Still();
  tagParticle& p = EmitOne();
  system_->texture = hge_->Texture_Create(4, 4);
  system_->enabled = false;
  // Everything else an update or a draw needs is in place, so enabled alone holds them back.
  system_->emitting = true;
  system_->accumulator = 0.25f;
  system_->tickTimer = 0.05f;
  system_->Update(0.5f);
  EXPECT_EQ(p.age, 0.0f);
  EXPECT_EQ(system_->liveCount, 1);
  EXPECT_EQ(system_->accumulator, 0.25f);
  EXPECT_EQ(system_->tickTimer, 0.05f);
  ASSERT_TRUE(hge_->Gfx_BeginScene());
  engine_.recorder().clear();
  system_->Render();
  hge_->Gfx_EndScene();
  EXPECT_TRUE(Calls("StartBatch").empty());
}

TEST_F(ParticleSystemTest, StoppedEmissionLetsTheLiveParticlesRunOut) {
  system_->params = Still();
  system_->params.lifeMin = 0.5f;
  system_->params.lifeMax = 1.5f;
  system_->params.emissionRate = 20.0f;
  system_->Update(0.25f);
  system_->Update(0.25f);
  // Two updates at 20 a second make 5 each. The shortest life is 0.5 s and the older five are only
  // 0.25 s old, so none has died yet.
  ASSERT_EQ(system_->liveCount, 10);
  system_->emitting = false;
  int previous = system_->liveCount;
  // Eight updates are 2 s, longer than the longest life of 1.5 s.
  for (int i = 0; i < 8; ++i) {
    system_->Update(0.25f);
    EXPECT_LE(system_->liveCount, previous);
    previous = system_->liveCount;
  }
  EXPECT_EQ(system_->liveCount, 0);
}

TEST_F(ParticleSystemTest, RenderDrawsTheLiveParticlesAsOnePointBatch) {
  system_->params = Still();
  system_->params.blendMode = 1;
  system_->params.emitterShape = 0;
  system_->params.emitterHalfWidth = 50.0f;
  system_->params.startA = 255.0f;
  system_->params.startG = 128.0f;
  system_->params.emissionRate = 3.0f;
  system_->MoveTo(400.0f, 300.0f);
  system_->Update(1.0f);
  const HTEXTURE texture = hge_->Texture_Create(8, 8);
  system_->texture = texture;

  ASSERT_TRUE(hge_->Gfx_BeginScene());
  engine_.recorder().clear();
  system_->Render();
  std::vector<std::string> kinds;
  for (const auto& call : engine_.recorder().calls()) kinds.push_back(call.kind + " " + call.text);
  const std::string tex = std::to_string(texture);
  // The batch is finished with a count of 0 because the three points have already gone out through
  // the point sprite call.
  EXPECT_EQ(kinds, (std::vector<std::string>{"StartBatch prim=1 tex=" + tex + " blend=1",
                                             "PointSprites n=3 tex=" + tex + " blend=1",
                                             "FinishBatch n=0"}));
  // The batch's slots hold the packed vertices.
  int capacity = 0;
  // This batch is opened only to get at the slots, which still hold what Render wrote, and is
  // finished with 0 so that it draws nothing.
  const hgeVertex* slots = hge_->Gfx_StartBatch(HGEPRIM_POINTS, texture, 1, &capacity);
  hge_->Gfx_FinishBatch(0);
  hge_->Gfx_EndScene();
  EXPECT_GE(capacity, 1000);
  for (int i = 0; i < 3; ++i) {
    hgePointVertex point;
    // Each point sits at the start of a full hgeVertex slot, so the index steps by hgeVertex.
    // Copying the bytes avoids reading one type through a pointer to another.
    std::memcpy(&point, &slots[i], sizeof point);
    EXPECT_EQ(point.x, system_->particles[i].x);
    EXPECT_EQ(point.y, 300.0f);
    EXPECT_EQ(point.size, 8.0f);
    EXPECT_EQ(point.col, 0xFF008000u);
  }
}

TEST_F(ParticleSystemTest, RenderNeedsPointSpritesParticlesAndATexture) {
  system_->params = Still();
  const HTEXTURE texture = hge_->Texture_Create(8, 8);
  struct Case {
    const char* name;
    bool pointSprites;
    bool emit;
    HTEXTURE texture;
    bool drawn;
  };
  // The first case draws; each of the others takes away one condition, so a failure names the
  // check that is missing.
  for (const Case c : {Case{"all there", true, true, texture, true},
                       Case{"point sprites off", false, true, texture, false},
                       Case{"no live particle", true, false, texture, false},
                       Case{"no texture", true, true, 0, false}}) {
    SCOPED_TRACE(c.name);
    system_ = std::make_unique<CVZParticleImpl>();
    system_->params = Still();
    if (c.emit) EmitOne();
    system_->texture = c.texture;
    ZQ::HGENS::g_PointSpritesEnabled = c.pointSprites;
    ASSERT_TRUE(hge_->Gfx_BeginScene());
    engine_.recorder().clear();
    system_->Render();
    hge_->Gfx_EndScene();
    EXPECT_EQ(Calls("PointSprites").size(), c.drawn ? 1u : 0u);
    // No batch may even be opened when nothing is drawn, so the conditions have to be tested
    // before StartBatch.
    EXPECT_EQ(Calls("StartBatch").size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(ParticleSystemTest, SameSeedRepeatsTheSameParticles) {
  const auto run = [&](int seed) {
    // Each run starts from a new system, since a left-over accumulator, tick timer or live
    // particle would change the draws even with the same seed.
    auto system = std::make_unique<CVZParticleImpl>();
    system->params.startA = 255.0f;
    system->params.colorVariation = 40.0f;
    system->params.startR = 128.0f;
    system->params.emitterShape = 1;
    system->params.emitterHalfWidth = 30.0f;
    system->params.emitterHalfHeight = 10.0f;
    system->params.jitterVx = 5.0f;
    system->params.emissionRate = 40.0f;
    hge_->Random_Seed(seed);
    std::vector<float> trace;
    for (int frame = 0; frame < 40; ++frame) {
      system->Update(0.05f);
      for (int i = 0; i < system->liveCount; ++i) {
        trace.insert(trace.end(),
                     {system->vertices[i].x, system->vertices[i].y, system->vertices[i].size,
                      static_cast<float>(system->vertices[i].col)});
      }
    }
    return trace;
  };
  const std::vector<float> first = run(99);
  // Two empty traces would compare equal, so this keeps the next line from passing without any
  // particle.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(run(99), first);
  EXPECT_NE(run(100), first);
}

}  // namespace
