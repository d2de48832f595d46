// The particle-file writer's bytes against the file layout: 40 little-endian
// header fields at their offsets, then the records of the three lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tools/writers/particle_writer.h"

namespace {

uint32_t FieldAt(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
  return value;
}
float FloatAt(const std::string& bytes, size_t offset) {
  const uint32_t raw = FieldAt(bytes, offset);
  float value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

TEST(ParticleWriter, HeaderFieldsSitAtTheirOffsets) {
  tools::ParticleFile file;
  std::string bytes;
  ASSERT_TRUE(tools::ParticleFileBytes(file, bytes));
  ASSERT_EQ(bytes.size(), 160u);
  // The defaults of a system that loaded no file.
  EXPECT_EQ(FloatAt(bytes, 0), 1.0f);      // m11
  EXPECT_EQ(FloatAt(bytes, 16), 1.0f);     // m22
  EXPECT_EQ(FieldAt(bytes, 24), 2u);       // blend, an int
  EXPECT_EQ(FloatAt(bytes, 28), 2.0f);     // bounce
  EXPECT_EQ(FloatAt(bytes, 36), -200.0f);  // start velocity y
  EXPECT_EQ(FloatAt(bytes, 44), 100.0f);   // spread y
  EXPECT_EQ(FloatAt(bytes, 52), 6.0f);     // longest life
  EXPECT_EQ(FloatAt(bytes, 64), 32.0f);    // largest start size
  EXPECT_EQ(FloatAt(bytes, 128), 10.0f);   // emission rate

  file.params.startA = 255.0f;
  file.params.endB = 3.0f;
  file.params.twinkleRate = 0.5f;
  file.params.emitterRotation = 1.25f;
  file.params.emitterShape = 3;
  file.params.spreadShape = 1;
  ASSERT_TRUE(tools::ParticleFileBytes(file, bytes));
  EXPECT_EQ(FloatAt(bytes, 92), 255.0f);
  EXPECT_EQ(FloatAt(bytes, 104), 3.0f);
  EXPECT_EQ(FloatAt(bytes, 112), 0.5f);
  EXPECT_EQ(FloatAt(bytes, 136), 1.25f);
  EXPECT_EQ(FieldAt(bytes, 140), 3u);
  EXPECT_EQ(FieldAt(bytes, 156), 1u);
}

TEST(ParticleWriter, ListsFollowTheHeaderWithTheirCounts) {
  tools::ParticleFile file;
  file.segments = {{1, 2, 3, 4, {}}};
  file.walls = {{5, 6, 7, 8, 0, 1}, {9, 10, 11, 12, 1, 0}};
  file.keys = {{13, 14, 0.5f, 15, 16}};
  std::string bytes;
  ASSERT_TRUE(tools::ParticleFileBytes(file, bytes));
  ASSERT_EQ(bytes.size(), 160u + 24 + 48 + 20);
  EXPECT_EQ(FieldAt(bytes, 144), 1u);
  EXPECT_EQ(FieldAt(bytes, 148), 2u);
  EXPECT_EQ(FieldAt(bytes, 152), 1u);
  EXPECT_EQ(FloatAt(bytes, 160), 1.0f);            // segment x0
  EXPECT_EQ(FloatAt(bytes, 160 + 12), 4.0f);       // segment y1
  EXPECT_EQ(FloatAt(bytes, 184 + 24), 9.0f);       // second wall ax
  EXPECT_EQ(FloatAt(bytes, 184 + 24 + 16), 1.0f);  // its nx
  EXPECT_EQ(FloatAt(bytes, 232 + 8), 0.5f);        // key duration
  EXPECT_EQ(FloatAt(bytes, 232 + 16), 16.0f);      // key target vy

  // Counts as they stand, for files that announce what they do not hold.
  file.countsFromLists = false;
  file.params.segmentCount = -1;
  file.params.wallCount = 50;
  file.params.keyCount = 0;
  ASSERT_TRUE(tools::ParticleFileBytes(file, bytes));
  EXPECT_EQ(FieldAt(bytes, 144), 0xFFFFFFFFu);
  EXPECT_EQ(FieldAt(bytes, 148), 50u);
  EXPECT_EQ(FieldAt(bytes, 152), 0u);
  EXPECT_EQ(bytes.size(), 160u + 24 + 48 + 20);
}

}  // namespace
