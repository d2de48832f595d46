// A particle file: the 160-byte header and the segment, wall and velocity
// key lists; the loaded emitter then runs a second of frames while it moves.
#include <memory>

#include "framework/core/render/particle_system.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  const auto particles = std::make_unique<ZQ::HGENS::CVZParticleImpl>();
  if (!particles->LoadFromMemory(data, size)) return 0;
  for (int frame = 0; frame < 20; ++frame) {
    particles->MoveTo(400.0f + static_cast<float>(frame), 300.0f);
    particles->Update(0.05f);
  }
  return 0;
}
