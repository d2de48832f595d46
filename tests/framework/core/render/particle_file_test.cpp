// Loading particle files written by the particle-file writer: whole files,
// files shorter than the header, lists over the record limit, negative
// counts and lists cut off by the end of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/core/render/particle_system.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/particle_writer.h"

namespace {

using ZQ::HGENS::CVZParticleImpl;
using ZQ::HGENS::tagEmitSegment;
using ZQ::HGENS::tagParticleParams;
using ZQ::HGENS::tagParticleWall;
using ZQ::HGENS::tagVelocityKey;

// These builders derive the fields from one number, so a single field tells which record landed in
// a slot: Segment(2) has x0 = 2 and y1 = 5, and Wall(3) has by = -4.
tagEmitSegment Segment(float i) { return {i, i + 1, i + 2, i + 3, {}}; }
tagParticleWall Wall(float i) { return {i, -i, i + 1, -i - 1, 0.0f, 1.0f}; }
tagVelocityKey Key(float i) { return {i, i, 0.5f + i, 10 * i, -10 * i}; }

// Comparing bytes covers the whole header, so a field added to the struct is checked without a
// change here.
bool SameBytes(const tagParticleParams& a, const tagParticleParams& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class ParticleFileTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be tested
    // before going on.
    if (HasFatalFailure()) return;
    system_ = std::make_unique<CVZParticleImpl>();
  }

  static std::string Bytes(const tools::ParticleFile& file) {
    std::string bytes;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(tools::ParticleFileBytes(file, bytes));
    return bytes;
  }
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(data_.write("Particle/" + name, bytes));
  }

  std::unique_ptr<CVZParticleImpl> system_;
};

TEST_F(ParticleFileTest, LoadsTheHeaderAndTheThreeLists) {
  tools::ParticleFile file;
  file.params.blendMode = 1;
  file.params.emissionRate = 33.0f;
  file.params.endA = 7.5f;
  file.params.emitterShape = 3;
  file.params.spreadShape = 2;
  file.segments = {Segment(1), Segment(2)};
  file.walls = {Wall(1), Wall(2), Wall(3)};
  file.keys = {Key(0), Key(1)};
  Write("sparkles.vzp", Bytes(file));

  ASSERT_TRUE(system_->Load("Particle\\sparkles.vzp"));
  // The writer fills the header's counts from the lists and leaves file.params as it was, so the
  // expected header needs the three counts before its bytes are compared.
  tagParticleParams expected = file.params;
  expected.segmentCount = 2;
  expected.wallCount = 3;
  expected.keyCount = 2;
  EXPECT_TRUE(SameBytes(system_->params, expected));
  ASSERT_EQ(system_->segmentCount, 2);
  ASSERT_EQ(system_->wallCount, 3);
  ASSERT_EQ(system_->keyCount, 2);
  EXPECT_EQ(system_->segments[1].x0, 2.0f);
  EXPECT_EQ(system_->segments[1].y1, 5.0f);
  EXPECT_EQ(system_->walls[2].ax, 3.0f);
  EXPECT_EQ(system_->walls[2].by, -4.0f);
  EXPECT_EQ(system_->walls[2].ny, 1.0f);
  EXPECT_EQ(system_->keys[1].duration, 1.5f);
  EXPECT_EQ(system_->keys[1].vy, -10.0f);
}

TEST_F(ParticleFileTest, LoadKeepsParticlesEmitterAccumulatorAndTexture) {
  system_->params.startA = 255.0f;
  system_->params.emissionRate = 3.0f;
  system_->MoveTo(40.0f, 50.0f);
  system_->Update(1.0f);
  // The update above gave three particles, 3 per second for one second. The accumulator and
  // texture now get values of their own, so that a load resetting them would be noticed.
  system_->accumulator = 0.75f;
  system_->texture = 17;
  const float firstX = system_->particles[0].x;

  tools::ParticleFile file;
  file.params.emissionRate = 1.0f;
  Write("7.PSI", Bytes(file));
  ASSERT_TRUE(system_->Load("Particle\\7.PSI"));
  EXPECT_EQ(system_->params.emissionRate, 1.0f);
  EXPECT_EQ(system_->liveCount, 3);
  EXPECT_EQ(system_->particles[0].x, firstX);
  EXPECT_EQ(system_->emitterX, 40.0f);
  EXPECT_EQ(system_->accumulator, 0.75f);
  EXPECT_EQ(system_->texture, 17u);
  EXPECT_EQ(system_->keyCount, 0);  // the file has no key
  // Slots the file does not fill keep their values: key 0 is still the
  // emitter's point with its start duration.
  EXPECT_EQ(system_->keys[0].px, 40.0f);
  EXPECT_EQ(system_->keys[0].py, 50.0f);
  EXPECT_EQ(system_->keys[0].duration, 0.1f);
}

TEST_F(ParticleFileTest, SlotsAFileDoesNotAnnounceKeepTheirValues) {
  system_->MoveTo(50.0f, 60.0f);
  // Slot 1 lies beyond the single wall in the file. It still holds 7 afterwards although wallCount
  // is 1, so readers of the lists must go by the count and not by what a slot contains.
  system_->walls[1] = Wall(7);
  tools::ParticleFile file;
  file.walls = {Wall(1)};
  Write("one_wall.vzp", Bytes(file));
  ASSERT_TRUE(system_->Load("Particle\\one_wall.vzp"));
  EXPECT_EQ(system_->wallCount, 1);
  EXPECT_EQ(system_->walls[0].ax, 1.0f);
  EXPECT_EQ(system_->walls[1].ax, 7.0f);
  EXPECT_EQ(system_->keys[0].px, 50.0f);
  EXPECT_EQ(system_->keys[0].py, 60.0f);
  EXPECT_EQ(system_->keys[0].duration, 0.1f);
}

TEST_F(ParticleFileTest, MissingOrShorterThanTheHeaderChangesNothing) {
  // Both values are set by hand so that a failed load which reset the system, or wrote part of it,
  // would show.
  system_->params.emissionRate = 42.0f;
  system_->keys[0].duration = 0.3f;
  const tagParticleParams before = system_->params;

  tools::ParticleFile file;
  file.walls = {Wall(1)};
  const std::string whole = Bytes(file);
  // One byte short of the 160-byte header.
  Write("short.vzp", whole.substr(0, 159));
  Write("empty.vzp", "");

  for (const char* name : {"Particle\\missing.vzp", "Particle\\short.vzp", "Particle\\empty.vzp"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(system_->Load(name));
    EXPECT_TRUE(SameBytes(system_->params, before));
    EXPECT_EQ(system_->keyCount, 1);
    EXPECT_EQ(system_->keys[0].duration, 0.3f);
    EXPECT_EQ(system_->wallCount, 0);
  }
  EXPECT_FALSE(system_->Load(nullptr));
}

TEST_F(ParticleFileTest, ListsKeepAtMostFortyRecordsAndTheNextListStartsAfterAllOfThem) {
  tools::ParticleFile file;
  // Five segments more than the 40 slots. The loader must still step over those 5 x 24 = 120 bytes
  // to find the walls; if it did not, walls[0].ax would be 40, from Segment(40), and not 100.
  for (int i = 0; i < 45; ++i) file.segments.push_back(Segment(static_cast<float>(i)));
  for (int i = 0; i < 41; ++i) file.walls.push_back(Wall(100.0f + i));
  file.keys = {Key(5), Key(6)};
  Write("many.vzp", Bytes(file));

  ASSERT_TRUE(system_->Load("Particle\\many.vzp"));
  EXPECT_EQ(system_->params.segmentCount, 45);  // the header as written
  EXPECT_EQ(system_->segmentCount, 40);
  EXPECT_EQ(system_->segments[39].x0, 39.0f);
  EXPECT_EQ(system_->wallCount, 40);
  EXPECT_EQ(system_->walls[0].ax, 100.0f);
  EXPECT_EQ(system_->walls[39].ax, 139.0f);
  ASSERT_EQ(system_->keyCount, 2);
  EXPECT_EQ(system_->keys[0].px, 5.0f);
  EXPECT_EQ(system_->keys[1].px, 6.0f);
}

TEST_F(ParticleFileTest, NegativeCountsReadNoRecords) {
  tools::ParticleFile file;
  // Makes the writer put the counts below into the header instead of the lengths of the lists.
  file.countsFromLists = false;
  file.params.segmentCount = -3;
  file.params.wallCount = 1;
  // Written as a subtraction because 2147483648 does not fit in an int.
  file.params.keyCount = -2147483647 - 1;
  file.walls = {Wall(9)};
  Write("negative.vzp", Bytes(file));

  ASSERT_TRUE(system_->Load("Particle\\negative.vzp"));
  EXPECT_EQ(system_->segmentCount, 0);
  ASSERT_EQ(system_->wallCount, 1);
  // The count of -3 must also weigh nothing in the offset of the next list. Taken as it stands, it
  // would put the walls 72 bytes before the end of the header.
  EXPECT_EQ(system_->walls[0].ax, 9.0f);  // right after the header
  EXPECT_EQ(system_->keyCount, 0);
}

TEST_F(ParticleFileTest, ListCutOffByTheEndOfTheFileKeepsItsWholeRecords) {
  tools::ParticleFile file;
  file.segments = {Segment(1)};
  file.walls = {Wall(1), Wall(2), Wall(3)};
  file.keys = {Key(1), Key(2)};
  const std::string whole = Bytes(file);
  // The header takes 160 bytes, a segment or wall 24 and a key 20, which makes 296 in total.
  ASSERT_EQ(whole.size(), 160u + 24 + 3 * 24 + 2 * 20);

  struct Case {
    const char* name;
    size_t length;
    int segments, walls, keys;
  };
  // List offsets follow the announced counts, not the records found. In the first case the file
  // ends at byte 231, one byte short of the second wall, and the keys would start at 160 + 24 + 72
  // = 256, so none is read. In the second the file ends at 275, one byte short of the first key.
  const Case cases[] = {
      {"inside the second wall", 160 + 24 + 24 + 23, 1, 1, 0},
      {"after the walls, inside the first key", 160 + 24 + 72 + 19, 1, 3, 0},
      {"inside the last key", whole.size() - 1, 1, 3, 1},
      {"header only", 160, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The length in the name gives each case a file of its own.
    const std::string name = std::string("cut") + std::to_string(c.length) + ".vzp";
    Write(name, whole.substr(0, c.length));
    ASSERT_TRUE(system_->Load(("Particle\\" + name).c_str()));
    EXPECT_EQ(system_->segmentCount, c.segments);
    EXPECT_EQ(system_->wallCount, c.walls);
    EXPECT_EQ(system_->keyCount, c.keys);
    if (c.walls > 0) {
      EXPECT_EQ(system_->walls[0].ax, 1.0f);
    }
  }

  // Announced records that the file does not hold at all, with counts far
  // beyond what an offset could reach.
  file.countsFromLists = false;
  file.params.segmentCount = 2147483647;
  file.params.wallCount = 2147483647;
  file.params.keyCount = 2147483647;
  Write("huge.vzp", Bytes(file));
  system_ = std::make_unique<CVZParticleImpl>();
  ASSERT_TRUE(system_->Load("Particle\\huge.vzp"));
  // Behind the header lie 24 + 72 + 40 = 136 bytes, room for five records of 24 with 16 bytes left
  // over. The announced number of segments then puts the walls and keys far past the end, which
  // must not wrap round to a valid offset.
  EXPECT_EQ(system_->segmentCount, 5);  // every whole 24-byte record there is
  EXPECT_EQ(system_->wallCount, 0);
  EXPECT_EQ(system_->keyCount, 0);
}

}  // namespace
