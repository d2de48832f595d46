// Particle parameters for the render and layout tests, whose particles stay
// where, and as large as, they are born so that their pixels can be found.
#pragma once

#include <utility>
#include <vector>

#include "engine/hge.h"
#include "framework/core/render/particle_system.h"

namespace particletest {

// No velocity and no spread, a fixed size and a fixed life.
inline ZQ::HGENS::tagParticleParams StillParams(float life, float size, float rate) {
  ZQ::HGENS::tagParticleParams p;
  p.startVy = 0.0f;
  p.spreadVy = 0.0f;
  p.lifeMin = p.lifeMax = life;
  p.sizeStartMin = p.sizeStartMax = p.sizeEnd = size;
  p.emissionRate = rate;
  return p;
}

// Still opaque points of size 4 in (255, 0, 200) living 10 s, born in the
// rectangle of those half sizes about the emitter, `rate` a second.
inline ZQ::HGENS::tagParticleParams MagentaPoints(float halfWidth, float halfHeight, float rate) {
  ZQ::HGENS::tagParticleParams p = StillParams(10.0f, 4.0f, rate);
  p.emitterHalfWidth = halfWidth;
  p.emitterHalfHeight = halfHeight;
  p.startR = p.endR = 255.0f;
  p.startB = p.endB = 200.0f;
  p.startA = p.endA = 255.0f;
  return p;
}

// Where the engine's random numbers after seeding with `seed` put the first
// `count` MagentaPoints of an emitter at (x, y), drawing them in the order
// the particle system does: life, velocity spread, size, then the point.
inline std::vector<std::pair<float, float>> MagentaCentres(HGE* hge, unsigned seed, int count,
                                                           float x, float y, float halfWidth,
                                                           float halfHeight) {
  hge->Random_Seed(seed);
  std::vector<std::pair<float, float>> centres;
  for (int i = 0; i < count; ++i) {
    hge->Random_Float(10, 10);
    hge->Random_Float(0, 0);
    hge->Random_Float(0, 0);
    hge->Random_Float(4, 4);
    const float px = x + hge->Random_Float(-halfWidth, halfWidth);
    const float py = y + hge->Random_Float(-halfHeight, halfHeight);
    centres.emplace_back(px, py);
  }
  return centres;
}

}  // namespace particletest
