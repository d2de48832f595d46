// The framework's particle system: one emitter with up to 1000 live
// particles, driven by a 160-byte parameter block and three short record
// lists read from a particle file ("Particle\\" + name + ".vzp" or
// "Particle\\" + number + ".PSI", one format). Particles are drawn as one
// batch of point sprites. Time is in seconds, colour channels in 0..255.
//
// Nothing is allocated after construction; owners embed the system and read
// and write its public state directly.
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/engine_ref.h"
#include "engine/hge.h"

namespace ZQ::HGENS {

// Particle systems draw only while it is set: the game manager clears it
// while the window is inactive and sets it again when the window is active.
extern bool g_PointSpritesEnabled;

// The file's header: 40 little-endian 4-byte fields, floats unless int. The
// member initialisers are the parameters of a system that loaded no file.
struct tagParticleParams {
  float tickM11 = 1.0f;  // on each tick vx' = m11 vx + m12 vy + m13
  float tickM12 = 0.0f;
  float tickM13 = 0.0f;
  float tickM21 = 0.0f;  // vy' = m21 vx + m22 vy + m23
  float tickM22 = 1.0f;
  float tickM23 = 0.0f;
  int32_t blendMode = BLEND_DEFAULT;  // engine blend of the points
  float bounce = 2.0f;                // wall bounce factor k
  float startVx = 0.0f;
  float startVy = -200.0f;
  float spreadVx = 0.0f;
  float spreadVy = 100.0f;
  float lifeMin = 1.0f;
  float lifeMax = 6.0f;
  float emitterHalfWidth = 0.0f;
  float emitterHalfHeight = 0.0f;
  float sizeStartMax = 32.0f;  // field 16: the largest start size
  float sizeStartMin = 32.0f;  // field 17: the smallest start size
  float sizeEnd = 0.0f;
  float colorVariation = 0.0f;  // start variation of red, green and blue
  float startR = 0.0f, startG = 0.0f, startB = 0.0f, startA = 0.0f;
  float endR = 0.0f, endG = 0.0f, endB = 0.0f, endA = 0.0f;
  float twinkleRate = 0.0f;  // 0: colours fade from start to end
  float jitterVx = 0.0f;     // tick jitters
  float jitterVy = 0.0f;
  float jitterSize = 0.0f;
  float emissionRate = 10.0f;  // particles per second
  int32_t unused33 = 0;
  float emitterRotation = 0.0f;  // radians
  // 0 rectangle, 1 ellipse area, 2 ellipse edge, 3 segments, other: the point.
  int32_t emitterShape = 0;
  int32_t segmentCount = 0;
  int32_t wallCount = 0;
  int32_t keyCount = 0;
  // 0 rectangle, 1 ellipse area, 2 ellipse edge, other: none.
  int32_t spreadShape = 0;
};
static_assert(sizeof(tagParticleParams) == 160);

// A line along which particles may be born (24 bytes in the file).
struct tagEmitSegment {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  uint8_t unused[8] = {};
};
static_assert(sizeof(tagEmitSegment) == 24);

// A wall from a to b with its normal (24 bytes); a unit normal reflects
// truly at k = 2.
struct tagParticleWall {
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
  float nx = 0.0f, ny = 0.0f;
};
static_assert(sizeof(tagParticleWall) == 24);

// A velocity target held for a duration (20 bytes). The point is not used
// by the simulation; key 0's follows the emitter.
struct tagVelocityKey {
  float px = 0.0f, py = 0.0f;
  float duration = 0.0f;
  float vx = 0.0f, vy = 0.0f;
};
static_assert(sizeof(tagVelocityKey) == 20);

struct tagParticle {
  float x = 0.0f, y = 0.0f;
  float size = 0.0f;
  float sizeRate = 0.0f;
  float vx = 0.0f, vy = 0.0f;
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  float dr = 0.0f, dg = 0.0f, db = 0.0f, da = 0.0f;
  float life = 0.0f;
  float age = 0.0f;
  bool alive = false;
};

class CVZParticleImpl {
 public:
  static constexpr int kMaxParticles = 1000;
  static constexpr int kMaxRecords = 40;
  static constexpr size_t kHeaderSize = sizeof(tagParticleParams);

  CVZParticleImpl();
  ~CVZParticleImpl();
  CVZParticleImpl(const CVZParticleImpl&) = delete;
  CVZParticleImpl& operator=(const CVZParticleImpl&) = delete;

  // Replaces the parameters and the three lists from the file. A missing
  // file, or one shorter than the header, gives false and changes nothing.
  // Each list keeps at most 40 records and only whole ones; the next list
  // starts after all the records the header announces. Live particles, the
  // emitter, the accumulator and the texture stay.
  bool Load(const char* fileName);
  // The same from a whole file held in memory.
  bool LoadFromMemory(const void* data, size_t size);
  // Emits, ages, moves and recolours the particles and packs their vertices.
  void Update(const float& dt);
  // Moves the emitter (and, when they follow it, the walls by whole pixels);
  // live particles stay where they were born.
  void MoveTo(const float& x, const float& y);
  // Draws the live particles as one point batch with the file's blend,
  // unless g_PointSpritesEnabled is cleared (the window is inactive).
  void Render();

  // Fields in the order of the particle file's description; the owning
  // effect objects read and write them.
  bool wallsFollowEmitter = false;
  bool enabled = true;
  bool emitting = true;
  tagParticleParams params;
  float emitterX = 0.0f, emitterY = 0.0f;
  std::array<tagVelocityKey, kMaxRecords> keys{};
  int keyCount = 1;
  std::array<tagParticleWall, kMaxRecords> walls{};
  int wallCount = 0;
  std::array<tagEmitSegment, kMaxRecords> segments{};
  int segmentCount = 0;
  std::array<hgePointVertex, kMaxParticles> vertices{};  // the live particles, packed
  int liveCount = 0;
  std::array<tagParticle, kMaxParticles> particles{};
  HTEXTURE texture = 0;  // nothing is drawn while 0
  float tickTimer = 0.0f;
  float accumulator = 0.0f;  // fractional particles owed

 private:
  void Spawn(tagParticle& p);
  void SpreadVelocity(tagParticle& p);
  void EmitPoint(float& x, float& y);
  void Tick(tagParticle& p);
  void Step(tagParticle& p, float dt);
  void WriteVertex(const tagParticle& p, hgePointVertex& v) const;

  CEngineRef m_hge;
};

}  // namespace ZQ::HGENS
