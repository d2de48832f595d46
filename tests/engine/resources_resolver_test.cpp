#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_dir.h"

namespace {

// Game names are resolved against the current folder, so each test runs in a
// fresh one.
class ResolverTest : public testsupport::TempFolderTest {};

TEST_F(ResolverTest, MapsGameNamesToFilesOnDisk) {
  ASSERT_TRUE(dir_.write("Particle/Fire.vzp", "p"));
  ASSERT_TRUE(dir_.write("Sound/12", "s"));
  ASSERT_TRUE(dir_.write("Animation/Menu/Main.bs", "m"));

  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"Particle/Fire.vzp", "Particle/Fire.vzp"},
      {"Particle\\Fire.vzp", "Particle/Fire.vzp"},
      {"PARTICLE\\fire.VZP", "Particle/Fire.vzp"},
      {"sound\\12", "Sound/12"},
      {"animation\\MENU\\main.bs", "Animation/Menu/Main.bs"},
      {"./Sound//12", "Sound/12"},
      {"Sound\\13", ""},
      {"Missing\\12", ""},
      // A file is no folder to look into.
      {"Sound\\12\\x", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::resolvePath(c.name), c.expected) << c.name;
  }
}

TEST_F(ResolverTest, RefusesNamesThatLeaveTheDataFolder) {
  ASSERT_TRUE(dir_.write("data/a.txt", "a"));
  ASSERT_EQ(chdir("data"), 0);
  // All of these exist on disk, but none lies below the data folder's name space.
  for (const std::string& name :
       std::vector<std::string>{"../data/a.txt", "..\\data\\a.txt", "x/../a.txt",
                                dir_.file("data/a.txt"), std::string("\\etc\\hostname")}) {
    EXPECT_EQ(engine::resolvePath(name), "") << name;
    EXPECT_EQ(engine::resolveWritePath(name), "") << name;
  }
  EXPECT_EQ(engine::resolvePath("A.TXT"), "a.txt");
}

TEST_F(ResolverTest, PrefersTheExactNameAmongCaseVariants) {
  ASSERT_TRUE(dir_.write("Data/file", "upper folder"));
  ASSERT_TRUE(dir_.write("data/FILE", "lower folder"));
  EXPECT_EQ(engine::resolvePath("data/FILE"), "data/FILE");
  EXPECT_EQ(engine::resolvePath("Data/file"), "Data/file");
  // No exact folder: the first variant in sorted order, every time.
  EXPECT_EQ(engine::resolvePath("DATA/file"), "Data/file");
  EXPECT_EQ(engine::resolvePath("DATA/file"), "Data/file");
}

// The folder listings are cached; a file made or renamed after a lookup must
// still be found under its new name.
TEST_F(ResolverTest, FollowsChangesAfterAFolderWasListed) {
  ASSERT_TRUE(dir_.write("Sound/1", "one"));
  ASSERT_EQ(engine::resolvePath("SOUND/1"), "Sound/1");
  EXPECT_EQ(engine::resolvePath("SOUND/2"), "");

  ASSERT_TRUE(dir_.write("Sound/2", "two"));
  EXPECT_EQ(engine::resolvePath("SOUND/2"), "Sound/2");

  ASSERT_EQ(std::rename(dir_.file("Sound/1").c_str(), dir_.file("Sound/One").c_str()), 0);
  EXPECT_EQ(engine::resolvePath("sound/1"), "");
  EXPECT_EQ(engine::resolvePath("sound/ONE"), "Sound/One");

  ASSERT_EQ(std::rename(dir_.file("Sound").c_str(), dir_.file("Audio").c_str()), 0);
  EXPECT_EQ(engine::resolvePath("SOUND/2"), "");
  EXPECT_EQ(engine::resolvePath("AUDIO/2"), "Audio/2");
}

// Listings are remembered per folder, not per name: after the current folder
// changes, "Sound" is another folder.
TEST_F(ResolverTest, AnotherCurrentFolderHasItsOwnListings) {
  ASSERT_TRUE(dir_.write("a/Sound/One", "1"));
  ASSERT_TRUE(dir_.write("b/Sound/Two", "2"));
  ASSERT_EQ(chdir("a"), 0);
  EXPECT_EQ(engine::resolvePath("SOUND/one"), "Sound/One");
  EXPECT_EQ(engine::resolvePath("SOUND/two"), "");
  ASSERT_EQ(chdir("../b"), 0);
  EXPECT_EQ(engine::resolvePath("SOUND/one"), "");
  EXPECT_EQ(engine::resolvePath("SOUND/two"), "Sound/Two");
}

TEST_F(ResolverTest, WritePathsMatchFoldersAndKeepTheFileName) {
  ASSERT_TRUE(dir_.write("Animation/effects.as", "source"));
  ASSERT_TRUE(dir_.write("Animation/EFFECTS.BS", "old"));

  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"animation\\effects.bs", "Animation/effects.bs"},
      {"Animation/new.bs", "Animation/new.bs"},
      {"setting", "setting"},
      // Folders that do not exist yet are kept as given, below the last match.
      {"ANIMATION\\Cache\\Sub\\x.bin", "Animation/Cache/Sub/x.bin"},
      {"New\\Animation\\x", "New/Animation/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::resolveWritePath(c.name), c.expected) << c.name;
  }
}

TEST_F(ResolverTest, UserPathsMayLieOutsideTheDataFolder) {
  ASSERT_TRUE(dir_.write("outside/Script.as", "source"));
  ASSERT_TRUE(dir_.write("data/Animation/effects.as", "source"));
  ASSERT_EQ(chdir("data"), 0);
  const std::string absolute = dir_.file("outside/Script.as");

  EXPECT_EQ(engine::resolveUserPath(absolute), absolute);
  EXPECT_EQ(engine::resolveUserPath(dir_.file("outside/script.as")), "");  // used as given
  EXPECT_EQ(engine::resolveUserPath("..\\outside\\Script.as"), "../outside/Script.as");
  EXPECT_EQ(engine::resolveUserPath("ANIMATION\\Effects.as"), "Animation/effects.as");
  EXPECT_EQ(engine::resolveUserPath("missing.as"), "");

  EXPECT_EQ(engine::resolveUserWritePath(dir_.file("outside/out.bs")), dir_.file("outside/out.bs"));
  EXPECT_EQ(engine::resolveUserWritePath("..\\out.bs"), "../out.bs");
  EXPECT_EQ(engine::resolveUserWritePath("animation\\effects.bs"), "Animation/effects.bs");
}

}  // namespace
