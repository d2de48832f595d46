// The engine's resource operations on the headless engine: the pack first,
// then the data folder through the resolver.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

TEST(EngineResources, LoadsFromThePackThenTheDataFolder) {
  const testsupport::TempDir data;
  ASSERT_TRUE(data.write("Particle/Fire.vzp", "disk fire"));
  ASSERT_TRUE(data.write("Sound/12", "disk sound"));
  ASSERT_TRUE(data.write("Texts/Empty.txt", ""));
  ASSERT_TRUE(testsupport::WriteZip(
      data.file("resource.dat"),
      {{"Particle/Fire.vzp", "pack fire", true}, {"Cursor/Arrow.png", "pack cursor", false}}));
  testsupport::CurrentFolder cwd;
  ASSERT_TRUE(cwd.enter(data.path()));
  {
    testsupport::HeadlessEngine run;
    ASSERT_TRUE(run.ok());
    HGE* hge = run.hge();
    EXPECT_FALSE(hge->Resource_AttachPack(data.file("missing.dat").c_str()));
    ASSERT_TRUE(hge->Resource_AttachPack(data.file("resource.dat").c_str()));

    struct Case {
      const char* name;
      const char* expected;  // null: missing
    };
    const Case cases[] = {
        {"Particle\\Fire.vzp", "pack fire"},  // the pack hides the disk copy
        {"particle\\FIRE.VZP", "pack fire"},  // wrong case in the pack
        {"CURSOR\\arrow.png", "pack cursor"},
        {"SOUND\\12", "disk sound"},  // wrong case and backslash on disk
        {"texts\\empty.TXT", ""},     // empty, yet there
        {"Sound\\13", nullptr},
        {"..\\outside", nullptr},
    };
    for (const Case& c : cases) {
      DWORD size = 99;
      void* bytes = hge->Resource_Load(c.name, &size);
      if (c.expected == nullptr) {
        EXPECT_EQ(bytes, nullptr) << c.name;
        continue;
      }
      ASSERT_NE(bytes, nullptr) << c.name;
      EXPECT_EQ(std::string(static_cast<const char*>(bytes), size), c.expected) << c.name;
      hge->Resource_Free(bytes);
    }
    void* unsized = hge->Resource_Load("Sound\\12");
    EXPECT_NE(unsized, nullptr);
    hge->Resource_Free(unsized);
    hge->Resource_Free(nullptr);
  }
  EXPECT_TRUE(cwd.leave());
}

}  // namespace
