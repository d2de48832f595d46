// Particle files from the data tool, read back by the particle system.
#include <memory>
#include <string>

#include "framework/core/render/particle_system.h"
#include "tests/tools/datatool_support.h"

namespace datatool {
namespace {

using ZQ::HGENS::CVZParticleImpl;

// Feeds text descriptions to the tool's particle command and checks what comes back. The first
// test loads the written file with CVZParticleImpl and compares its parameters, segments, walls
// and keys with the description. The second gives one faulty description per case and expects a
// refusal with a matching message and no output file. Both go through the fixture's Make, which
// writes the source file and names an output in the data folder that the engine then reads from.
TEST_F(DataTool, ParticleFileLoadsItsFieldsShapesAndRecords) {
  const ToolRun run = Make("particle",
                           "# a burst\n"
                           "emissionRate = 250\n"
                           "lifeMin = 0.25\n"
                           "lifeMax = 0.5\n"
                           "startR = 255\n"
                           "startA = 200\n"
                           "endA = 0\n"
                           "tickM12 = -0.5\n"
                           "blendMode = 3\n"
                           "emitterShape = segments\n"
                           "spreadShape = 7\n"
                           "segment = 1 2 3 4\n"
                           "segment = 5 6 7 8\n"
                           "wall = 0 100 800 100 0 -1\n"
                           "velocity = 0 0 0.5 10 -20\n"
                           "velocity = 1 1 1.5 -30 40\n"
                           "velocity = 2 2 2.5 0 0\n",
                           "Particle/burst.psi");
  ASSERT_EQ(run.status, 0) << run.output;

  const auto system = std::make_unique<CVZParticleImpl>();
  ASSERT_TRUE(system->Load("Particle\\burst.psi"));
  const ZQ::HGENS::tagParticleParams& p = system->params;
  // Exact comparison works because values such as 0.25 and 0.5 have exact float forms.
  EXPECT_EQ(p.emissionRate, 250.0f);
  EXPECT_EQ(p.lifeMin, 0.25f);
  EXPECT_EQ(p.lifeMax, 0.5f);
  EXPECT_EQ(p.startR, 255.0f);
  EXPECT_EQ(p.startA, 200.0f);
  EXPECT_EQ(p.tickM12, -0.5f);
  EXPECT_EQ(p.blendMode, 3);
  // The description gives this shape by name, "segments", which is stored as 3; spreadShape is
  // given directly as the number 7.
  EXPECT_EQ(p.emitterShape, 3);
  EXPECT_EQ(p.spreadShape, 7);
  // Fields the description leaves out keep the engine's defaults.
  const ZQ::HGENS::tagParticleParams defaults;
  EXPECT_EQ(p.startVy, defaults.startVy);
  EXPECT_EQ(p.sizeStartMax, defaults.sizeStartMax);
  EXPECT_EQ(p.bounce, defaults.bounce);

  // Each count is asserted before its records are indexed, so a short list ends the test instead
  // of reading unset entries.
  ASSERT_EQ(system->segmentCount, 2);
  EXPECT_EQ(system->segments[1].x0, 5.0f);
  EXPECT_EQ(system->segments[1].y1, 8.0f);
  ASSERT_EQ(system->wallCount, 1);
  EXPECT_EQ(system->walls[0].bx, 800.0f);
  EXPECT_EQ(system->walls[0].ny, -1.0f);
  ASSERT_EQ(system->keyCount, 3);
  // The second velocity line, "1 1 1.5 -30 40", supplies this key: the third number is the
  // duration and the fourth is vx.
  EXPECT_EQ(system->keys[1].duration, 1.5f);
  EXPECT_EQ(system->keys[1].vx, -30.0f);
  EXPECT_EQ(system->keys[2].px, 2.0f);
}

TEST_F(DataTool, ParticleFileRefusesUnknownFieldsBadNumbersAndTooManyRecords) {
  std::string fortyOneWalls;
  for (int i = 0; i < 41; ++i) fortyOneWalls += "wall = 0 0 1 1 0 1\n";
  struct Case {
    const char* name;
    std::string description;
    std::string message;
  };
  const Case cases[] = {
      {"UnknownField", "emissionRate = 5\nspeed = 3\n", "source.txt:2: unknown key \"speed\""},
      {"NotANumber", "lifeMin = soon\n", "source.txt:1: expected a number"},
      {"NotFinite", "lifeMax = inf\n", "source.txt:1: expected a number"},
      {"FractionalInt", "blendMode = 1.5\n", "source.txt:1: expected a whole number"},
      {"UnknownShape", "emitterShape = star\n",
       "source.txt:1: expected a whole number or a shape name"},
      {"RepeatedField", "lifeMin = 1\nlifeMin = 2\n",
       "source.txt:2: \"lifeMin\" given a second time"},
      {"ShortRecord", "segment = 1 2 3\n", "source.txt:1: expected \"<x0> <y0> <x1> <y1>\""},
      {"TooManyWalls", fortyOneWalls, "source.txt:41: more than 40 records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("particle", c.description, "Particle/out.psi"), c.message,
                  "Particle/out.psi");
  }
}

}  // namespace
}  // namespace datatool
