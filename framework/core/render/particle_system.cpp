/*
 * Simulates and draws one emitter's particles from a fixed pool. Update walks the pool once: it
 * ages and moves survivors through Tick and Step, fills free slots through Spawn, and packs a
 * vertex for each particle that remains or is born. Render then copies the first liveCount
 * vertices, so it shows the state of the last Update. Particles stay in scattered slots while
 * vertices are contiguous, so their indexes need not match. liveCount must equal the number of
 * alive flags, because the walk uses it to stop early.
 */
#include "framework/core/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ZQ::HGENS {

bool g_PointSpritesEnabled = true;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kTickSeconds = 0.1f;

// A channel in 0..255 truncated toward zero; out of range or NaN cannot
// spill into its neighbours.
DWORD ChannelByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<DWORD>(value);
}

}  // namespace

CVZParticleImpl::CVZParticleImpl() { keys[0].duration = 0.1f; }

CVZParticleImpl::~CVZParticleImpl() = default;

void CVZParticleImpl::Update(const float& dt) {
  if (!enabled) return;

  int owed = 0;
  if (emitting) {
    // Whole particles are spawned and the fraction is carried over: at 10 per second and steps of
    // 0.016 s, the seventh step reaches 1.12, so one is born and 0.12 stays.
    accumulator += params.emissionRate * dt;
    if (accumulator >= 1.0f) {
      // Bounded by the free slots below; the rest is dropped.
      owed = static_cast<int>(std::min(accumulator, static_cast<float>(kMaxParticles)));
      accumulator -= std::trunc(accumulator);
    }
  }

  // At most one tick runs per call, however long dt is, and the timer restarts from zero without
  // carrying the excess.
  tickTimer += dt;
  const bool tick = tickTimer > kTickSeconds;
  if (tick) tickTimer = 0.0f;

  const int liveBefore = liveCount;
  int seen = 0;
  int count = liveCount;
  hgePointVertex* vertex = vertices.data();
  for (tagParticle& p : particles) {
    // Stops once the particles alive at the start have been met and no births are owed; a long
    // tail of free slots is not scanned.
    if (seen >= liveBefore && owed == 0) break;
    if (p.alive) {
      ++seen;
      p.age += dt;
      if (p.age >= p.life) {
        // The slot stays free for the rest of this pass; a birth can take it in the next Update at
        // the earliest.
        p.alive = false;
        --count;
        continue;
      }
      if (tick) Tick(p);
      Step(p, dt);
      WriteVertex(p, *vertex++);
    } else if (owed > 0) {
      --owed;
      ++count;
      // A newborn is drawn at its birth position first; Tick and Step reach it from the next
      // Update on.
      Spawn(p);
      WriteVertex(p, *vertex++);
    }
  }
  liveCount = count;
}

void CVZParticleImpl::WriteVertex(const tagParticle& p, hgePointVertex& v) const {
  v.x = p.x;
  v.y = p.y;
  v.z = 0.0f;
  v.size = p.size;
  v.col = (ChannelByte(p.a) << 24) + (ChannelByte(p.r) << 16) + (ChannelByte(p.g) << 8) +
          ChannelByte(p.b);
}

void CVZParticleImpl::Spawn(tagParticle& p) {
  p.alive = true;
  p.life = m_hge->Random_Float(params.lifeMin, params.lifeMax);

  p.vx = params.startVx;
  p.vy = params.startVy;
  SpreadVelocity(p);

  p.size = m_hge->Random_Float(params.sizeStartMin, params.sizeStartMax);
  // Rates are the remaining distance over the lifetime: size 32 shrinking to 0 in 4 s gives -8 per
  // second. The colour rates below are taken after the random variation, so varied colours still
  // meet at the common end colour.
  p.sizeRate = (params.sizeEnd - p.size) / p.life;

  float x = 0.0f, y = 0.0f;
  EmitPoint(x, y);
  p.x = x + emitterX;
  p.y = y + emitterY;

  p.r = params.startR;
  p.g = params.startG;
  p.b = params.startB;
  p.a = params.startA;
  if (params.colorVariation != 0.0f) {
    const float v = params.colorVariation;
    for (float* channel : {&p.r, &p.g, &p.b}) {
      *channel = std::clamp(*channel + m_hge->Random_Float(-v, v), 0.0f, 255.0f);
    }
  }

  p.dr = (params.endR - p.r) / p.life;
  p.dg = (params.endG - p.g) / p.life;
  p.db = (params.endB - p.b) / p.life;
  p.da = (params.endA - p.a) / p.life;
  p.age = 0.0f;
}

void CVZParticleImpl::SpreadVelocity(tagParticle& p) {
  const float sx = params.spreadVx, sy = params.spreadVy;
  switch (params.spreadShape) {
    case 0:
      p.vx += m_hge->Random_Float(-sx, sx);
      p.vy += m_hge->Random_Float(-sy, sy);
      break;
    case 1: {
      const float angle = m_hge->Random_Float(0.0f, kTwoPi);
      // A uniform radius makes results denser near the centre than an even spread over the area
      // would be.
      const float radius = m_hge->Random_Float(0.0f, 1.0f);
      p.vx += std::sin(angle) * sx * radius;
      p.vy += std::cos(angle) * sy * radius;
      break;
    }
    case 2: {
      const float angle = m_hge->Random_Float(0.0f, kTwoPi);
      p.vx += std::sin(angle) * sx;
      p.vy += std::cos(angle) * sy;
      break;
    }
    default: break;
  }
}

// Gives an offset from the emitter, not a scene position; x and y must come in as 0, since some
// shapes leave them untouched.
void CVZParticleImpl::EmitPoint(float& x, float& y) {
  const float w = params.emitterHalfWidth, h = params.emitterHalfHeight;
  switch (params.emitterShape) {
    case 0:
      if (w != 0.0f) x = m_hge->Random_Float(-w, w);
      if (h != 0.0f) y = m_hge->Random_Float(-h, h);
      break;
    case 1: {
      const float angle = m_hge->Random_Float(0.0f, kTwoPi);
      const float radius = m_hge->Random_Float(0.0f, 1.0f);
      x = std::sin(angle) * w * radius;
      y = std::cos(angle) * h * radius;
      break;
    }
    case 2: {
      const float angle = m_hge->Random_Float(0.0f, kTwoPi);
      x = std::sin(angle) * w;
      y = std::cos(angle) * h;
      break;
    }
    case 3: {
      if (segmentCount <= 0) break;
      const float t = m_hge->Random_Float(0.0f, 1.0f);
      const tagEmitSegment& s = segments[std::rand() % segmentCount];
      x = s.x0 * t + s.x1 * (1.0f - t);
      y = s.y0 * t + s.y1 * (1.0f - t);
      if (w != 0.0f) x += m_hge->Random_Float(-w, w);
      if (h != 0.0f) y += m_hge->Random_Float(-h, h);
      break;
    }
    default: break;
  }
  // Turns the finished offset about the emitter, so segments and their scatter rotate too. Spawn
  // adds the emitter position afterwards.
  if (params.emitterRotation != 0.0f) {
    const float c = std::cos(params.emitterRotation), s = std::sin(params.emitterRotation);
    const float rx = x * c - y * s;
    const float ry = x * s + y * c;
    x = rx;
    y = ry;
  }
}

void CVZParticleImpl::Tick(tagParticle& p) {
  // Both rows need the old velocity, so results wait in locals. With m22 0.9 and m23 20, a vy of
  // 100 becomes 110 when the other terms are 0.
  float vx = params.tickM11 * p.vx + params.tickM12 * p.vy + params.tickM13;
  float vy = params.tickM21 * p.vx + params.tickM22 * p.vy + params.tickM23;
  if (params.jitterVx != 0.0f) vx += m_hge->Random_Float(-params.jitterVx, params.jitterVx);
  if (params.jitterVy != 0.0f) vy += m_hge->Random_Float(-params.jitterVy, params.jitterVy);
  if (params.jitterSize != 0.0f)
    p.size += m_hge->Random_Float(-params.jitterSize, params.jitterSize);
  p.vx = vx;
  p.vy = vy;
}

void CVZParticleImpl::Step(tagParticle& p, float dt) {
  // The wall response measures the impact with the velocity from before the key pull.
  const float ex = p.vx, ey = p.vy;

  if (keyCount > 1) {
    float t = p.age;
    // Finds the key whose time span holds the age, counting from key 1. With durations 1 and 2,
    // age 1.5 leaves 0.5 after key 1 and -1.5 after key 2, so key 2 pulls. Past the last key
    // nothing pulls, and the zero test keeps the division below valid.
    for (int k = 1; k < keyCount; ++k) {
      const tagVelocityKey& key = keys[k];
      t -= key.duration;
      if (key.duration == 0.0f || t > 0.0f) continue;
      const float r = std::sqrt(dt / key.duration);
      p.vx = p.vx * (1.0f - r) + key.vx * r;
      p.vy = p.vy * (1.0f - r) + key.vy * r;
      break;
    }
  }

  const float x1 = p.x + p.vx * dt, y1 = p.y + p.vy * dt;
  const float dx = x1 - p.x, dy = y1 - p.y;
  bool blocked = false;
  for (int i = 0; i < wallCount; ++i) {
    const tagParticleWall& w = walls[i];
    // Intersects this step's path with the wall: u is the fraction along the path, along the
    // fraction along the wall, and both must lie in 0..1. A zero d means parallel lines or no
    // movement.
    const float d = (w.by - w.ay) * dx - (w.bx - w.ax) * dy;
    if (d == 0.0f) continue;
    const float u = ((w.bx - w.ax) * (p.y - w.ay) - (w.by - w.ay) * (p.x - w.ax)) / d;
    const float along = ((p.y - w.ay) * dx - (p.x - w.ax) * dy) / d;
    if (!(u >= 0.0f && u <= 1.0f && along >= 0.0f && along <= 1.0f)) continue;
    // With normal (0, -1), bounce 2 and velocity (50, 100), into is -100 and the velocity becomes
    // (50, -100). The first wall hit in list order ends the search, and the particle keeps its
    // position for this step.
    const float into = w.nx * ex + w.ny * ey;
    p.vx -= params.bounce * w.nx * into;
    p.vy -= params.bounce * w.ny * into;
    blocked = true;
    break;
  }
  if (!blocked) {
    p.x = x1;
    p.y = y1;
  }

  if (params.twinkleRate != 0.0f) {
    // Alpha swings between 0 and 240 while red, green and blue hold their start values; the
    // lifetime shifts the phase so that particles do not blink together.
    p.a = 120.0f * (1.0f + std::sin(params.twinkleRate * p.age + 10.0f * p.life));
  } else {
    p.r += p.dr * dt;
    p.g += p.dg * dt;
    p.b += p.db * dt;
    p.a += p.da * dt;
  }
  p.size += p.sizeRate * dt;
}

void CVZParticleImpl::MoveTo(const float& x, const float& y) {
  // Only the whole part shifts the walls: moving x from 10 to 12.7 shifts them by 2, while the
  // emitter goes to 12.7 exactly.
  const float dx = std::trunc(x - emitterX);
  const float dy = std::trunc(y - emitterY);
  if (wallsFollowEmitter && (dx != 0.0f || dy != 0.0f) && wallCount > 0) {
    for (int i = 0; i < wallCount; ++i) {
      walls[i].ax += dx;
      walls[i].ay += dy;
      walls[i].bx += dx;
      walls[i].by += dy;
    }
  }
  emitterX = x;
  emitterY = y;
  keys[0].px = x;
  keys[0].py = y;
}

void CVZParticleImpl::Render() {
  if (!g_PointSpritesEnabled || !enabled || liveCount <= 0 || texture == 0) return;
  int capacity = 0;
  hgeVertex* batch = m_hge->Gfx_StartBatch(HGEPRIM_POINTS, texture, params.blendMode, &capacity);
  if (batch) {
    // The engine's buffer may be smaller than the live count; particles beyond its capacity are
    // left out of this draw.
    const int count = std::min(liveCount, std::max(capacity, 0));
    std::memcpy(static_cast<void*>(batch), vertices.data(), sizeof(hgePointVertex) * count);
    m_hge->Gfx_RenderPointSprites(count);
  }
  m_hge->Gfx_FinishBatch(0);
}

}  // namespace ZQ::HGENS
