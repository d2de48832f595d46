// Writes particle files: the 160-byte parameter header (40 little-endian
// 4-byte fields), then the segment, wall and velocity-key records.
#pragma once

#include <string>
#include <vector>

#include "framework/core/render/particle_system.h"

namespace tools {

struct ParticleFile {
  ZQ::HGENS::tagParticleParams params;  // starts at the engine's defaults
  std::vector<ZQ::HGENS::tagEmitSegment> segments;
  std::vector<ZQ::HGENS::tagParticleWall> walls;
  std::vector<ZQ::HGENS::tagVelocityKey> keys;
  // True: the header's three counts are the lists' sizes. False: the counts
  // in `params` are written as they stand (for files that announce more or
  // fewer records than they hold).
  bool countsFromLists = true;
};

// The file's bytes; false (and `out` empty) when a list is longer than a
// 32-bit count can announce.
bool ParticleFileBytes(const ParticleFile& file, std::string& out);
// Writes the file, creating its folders.
bool SaveParticleFile(const std::string& path, const ParticleFile& file);

}  // namespace tools
