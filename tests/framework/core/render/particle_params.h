// Particle parameters for the render and layout tests, whose particles stay
// where, and as large as, they are born so that their pixels can be found.
#pragma once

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

}  // namespace particletest
