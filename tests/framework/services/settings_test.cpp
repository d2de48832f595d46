// The settings file through the game manager: defaults, the save and load
// round trip with the game's data after the four values, the window mode,
// the data folder, and every way the file is kept from being lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/hge.h"
#include "framework/core/game_properties.h"
#include "framework/core/start_settings.h"
#include "framework/core/utf.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/binary_encoding.h"
#include "framework/services/resources/data_stream.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/event_handler.h"

namespace {

using ZQ::THolder;
using ZQ::HGENS::CGameManager;
namespace fs = std::filesystem;
using testsupport::Handler;

// Spells out file contents byte by byte, narrowing each int to a char. Values with embedded zeros
// survive because the string is built by appending, not from a C string.
std::string B(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

class SettingsFile : public ::testing::Test {
 protected:
  // The title decides the name of the data folder, so it is set before a manager is made. It is a
  // global, hence the saved copy that TearDown puts back.
  void SetUp() override {
    savedTitle_ = ZQ::HGENS::g_Title;
    ZQ::HGENS::g_Title = "Trovella";
    gm = new CGameManager();
  }
  // Releases the manager while the engine, a member of the fixture, still exists. Members are
  // destroyed only after TearDown.
  void TearDown() override {
    gm.Reset();
    ZQ::HGENS::g_Title = savedTitle_;
  }

  // The properties are one shared instance, so they outlive a manager. A test that makes a new
  // manager has to overwrite them first if it wants to see what loading sets.
  ZQ::CGameProperties& Props() { return *ZQ::CGameProperties::GetInstance(); }
  HGE* Hge() { return engine.hge(); }
  std::string Folder() { return engine.folder().file("Trovella"); }
  std::string SettingPath() { return Folder() + "/Setting"; }
  // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
  // comparison.
  std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  // The folder is created first because a test may write before any manager has made it.
  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void SetVolumes(int sound, int music, int cursor) {
    Props().SetInt("SoundVolume", sound);
    Props().SetInt("MusicVolume", music);
    Props().SetInt("CustomCursor", cursor);
  }

  testsupport::HeadlessEngine engine;
  THolder<CGameManager> gm;

 private:
  std::string savedTitle_;
};

// The volumes and the window mode are preset to values that differ from the defaults, so the
// checks see what LoadSettings changed. The defaults are set first, then the event is raised, and
// the window mode is applied last; that order is what lets a handler choose a window by setting
// FullScreen to 0.
TEST_F(SettingsFile, FirstStartGivesDefaultsAndFullScreenUnlessTheHandlerSaysOtherwise) {
  for (const bool handlerWantsWindow : {false, true}) {
    SCOPED_TRACE(handlerWantsWindow);
    gm = new CGameManager();
    SetVolumes(1, 2, 1);
    Hge()->System_SetStateBool(HGE_WINDOWED, true);
    int defaults = 0;
    int loads = 0;
    Handler<> onDefaults{[&] {
      ++defaults;
      EXPECT_EQ(Props().GetInt("SoundVolume"), 50) << "set before the event";
      if (handlerWantsWindow) Props().SetInt("FullScreen", 0);
    }};
    Handler<THolder<ZQ::IDataInputStream>> onLoad{[&](THolder<ZQ::IDataInputStream>) { ++loads; }};
    ZQ::AddDelegate(gm->GetDefaultSettingsEvent(), onDefaults.Delegate());
    // Attached to prove that the load event stays silent when there is no file to read from.
    ZQ::AddDelegate(gm->GetLoadEvent(), onLoad.Delegate());

    gm->LoadSettings();
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Props().GetString("SoundVolume"), u"50");
    EXPECT_EQ(Props().GetString("MusicVolume"), u"50");
    EXPECT_EQ(Props().GetString("CustomCursor"), u"0");
    EXPECT_EQ(Hge()->System_GetStateBool(HGE_WINDOWED), handlerWantsWindow);
    EXPECT_FALSE(fs::exists(SettingPath())) << "loading writes nothing";
  }
}

// The file holds four big-endian 32-bit values, in the order sound, music, cursor and full screen,
// followed by whatever the save handlers write. Loading reads the four back and hands the rest of
// the stream to the load handlers, which must read in the order they wrote.
TEST_F(SettingsFile, RoundTripCarriesTheGameDataAfterTheFourValues) {
  // Besides setting values, this allows saving; a manager that has done neither this nor
  // LoadSettings refuses to save.
  gm->DefaultSettings();
  SetVolumes(75, 20, 1);
  Props().SetInt("FullScreen", 1);  // the engine's state counts, not the property
  Hge()->System_SetStateBool(HGE_WINDOWED, true);
  Handler<THolder<ZQ::IDataOutputStream>> onSave{[&](THolder<ZQ::IDataOutputStream> out) {
    ZQ::WriteWString(u"Ann", *out);
    ZQ::WriteInt32BE(*out, 7);
  }};
  ZQ::AddDelegate(gm->GetSaveEvent(), onSave.Delegate());
  gm->SaveSettings();
  // 0x4B is 75, then come 20 and 1, and the 0 is the full-screen value taken from the windowed
  // engine. The game's part is a length byte of 3, six bytes of text with the low byte first, and
  // a four-byte 7: 11 bytes, the same number the load handler finds remaining.
  EXPECT_EQ(Read(SettingPath()), B({0, 0, 0, 0x4B, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 0}) +
                                     B({3, 0, 'A', 0, 'n', 0, 'n', 0, 0, 0, 7}));
  EXPECT_FALSE(fs::exists(SettingPath() + ".tmp"));

  // A restart: a new manager in full screen with other values.
  gm = new CGameManager();
  // Changes the shared properties and the window mode, so the values checked after loading can
  // only come from the file.
  SetVolumes(0, 0, 0);
  Hge()->System_SetStateBool(HGE_WINDOWED, false);
  std::u16string name;
  int number = 0;
  unsigned remainingAtStart = 0;
  Handler<THolder<ZQ::IDataInputStream>> onLoad{[&](THolder<ZQ::IDataInputStream> in) {
    remainingAtStart = in->GetRemaining();
    if (remainingAtStart == 0) return;  // saved without the game's data
    ZQ::ReadWString(name, *in);
    number = ZQ::ReadInt32BE(*in);
  }};
  ZQ::AddDelegate(gm->GetLoadEvent(), onLoad.Delegate());
  gm->LoadSettings();
  EXPECT_EQ(remainingAtStart, 11u);
  EXPECT_EQ(name, u"Ann");
  EXPECT_EQ(number, 7);
  EXPECT_EQ(Props().GetInt("SoundVolume"), 75);
  EXPECT_EQ(Props().GetInt("MusicVolume"), 20);
  EXPECT_EQ(Props().GetInt("CustomCursor"), 1);
  EXPECT_EQ(Props().GetInt("FullScreen"), 0);
  EXPECT_TRUE(Hge()->System_GetStateBool(HGE_WINDOWED)) << "saved windowed, starts windowed";
  EXPECT_FALSE(fs::exists(SettingPath() + ".bad"));

  // Saved in full screen, it starts in full screen.
  gm->SaveSettings();
  // This manager has no save handler, so the file now ends after 16 bytes. The load handler sees
  // nothing remaining and returns early.
  Hge()->System_SetStateBool(HGE_WINDOWED, false);
  gm->SaveSettings();
  // Bytes 12 to 15 are the fourth value, now 1 for full screen.
  EXPECT_EQ(Read(SettingPath()).substr(12, 4), B({0, 0, 0, 1}));
  Hge()->System_SetStateBool(HGE_WINDOWED, true);
  gm->LoadSettings();
  EXPECT_FALSE(Hge()->System_GetStateBool(HGE_WINDOWED));
  EXPECT_FALSE(fs::exists(SettingPath() + ".bad")) << "ending after the four values is no damage";
}

// The colon is dropped from the title, which leads to the same folder as the plain name. With
// neither environment variable set there is no base folder, and the path must come back empty, not
// as a file directly under the root.
TEST_F(SettingsFile, DataFolderIsNamedAfterTheCleanedTitleAndNeverTheRoot) {
  ZQ::HGENS::g_Title = "Tro:vella";
  EXPECT_EQ(ZQ::Utf16ToUtf8(gm->GetDataFilePath(u"Setting")), SettingPath());
  EXPECT_TRUE(fs::is_directory(Folder())) << "created on the way";

  const char* home = std::getenv("HOME");
  // Copied at once, because the pointer from getenv need not stay valid after the environment
  // changes. Later the pointer is used only to tell whether HOME was set at all.
  const std::string savedHome = home ? home : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(gm->GetDataFilePath(u"Setting"), u"");
  // Without a path, loading falls back to the defaults and saving fails with a log entry.
  gm->LoadSettings();
  EXPECT_EQ(Props().GetInt("SoundVolume"), 50);
  gm->SaveSettings();
  if (home) setenv("HOME", savedHome.c_str(), 1);
  // Points the data folder back at the test's own directory, so later steps stay inside it.
  setenv("XDG_DATA_HOME", engine.folder().path().c_str(), 1);
  EXPECT_FALSE(fs::exists("/Setting"));
  EXPECT_NE(engine.logText().find("Cant't Save Setting"), std::string::npos);
}

// Saving before loading would replace the game's data with nothing, so the manager refuses. After
// a load the save goes through: the values 9, 9, 0 and 0 come from the file, not from the volumes
// set here, and the profile bytes disappear because no save handler writes them.
TEST_F(SettingsFile, SaveBeforeLoadingInThisRunIsRefused) {
  Write(SettingPath(), B({0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0}) + "profiles");
  SetVolumes(1, 1, 1);
  gm->SaveSettings();
  EXPECT_EQ(Read(SettingPath()).substr(16), "profiles") << "left as it was";
  EXPECT_NE(engine.logText().find("Cant't Save Setting"), std::string::npos);

  gm->LoadSettings();
  gm->SaveSettings();
  EXPECT_EQ(Read(SettingPath()), B({0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Five bytes cannot hold the four values, so the defaults apply. The file is moved, not copied,
// and since the name ending in .bad is taken, the next one with .1 is used. With the damaged file
// out of the way, saving is allowed again.
TEST_F(SettingsFile, ShortFileCountsAsMissingAndIsKeptAsideUnderAnUnusedName) {
  Write(SettingPath() + ".bad", "older");
  Write(SettingPath(), "short");
  gm->LoadSettings();
  EXPECT_EQ(Props().GetInt("SoundVolume"), 50);
  EXPECT_FALSE(fs::exists(SettingPath()));
  EXPECT_EQ(Read(SettingPath() + ".bad"), "older") << "an older kept file is never overwritten";
  EXPECT_EQ(Read(SettingPath() + ".bad.1"), "short");
  EXPECT_NE(engine.logText().find("Setting.bad.1"), std::string::npos);

  gm->SaveSettings();
  EXPECT_EQ(Read(SettingPath()).size(), 16u);
}

TEST_F(SettingsFile, DamageFoundByTheLoadHandlersKeepsTheFileAside) {
  const std::string framework = B({0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1});
  // The handler tests what remains: a file that ends after its 16 bytes is
  // not damaged. A wide string promising more than the file holds is.
  const struct {
    // The first byte is a length in characters. 0x7F promises 127 of them but just one follows,
    // while 0x01 with one character is complete.
    std::string rest;
    bool damaged;
  } cases[] = {{"", false}, {B({0x7F, 0, 'A'}), true}, {B({0x01, 0, 'A'}), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rest.size());
    // Clears any file kept aside by the previous case, which would otherwise make the check for
    // .bad true by mistake.
    fs::remove_all(Folder());
    gm = new CGameManager();
    Write(SettingPath(), framework + c.rest);
    Handler<THolder<ZQ::IDataInputStream>> onLoad{[&](THolder<ZQ::IDataInputStream> in) {
      if (in->GetRemaining() == 0) return;
      std::u16string profile;
      // The handler reports nothing itself; LoadSettings has to notice the failed read. By then
      // the four values have already been taken over, which is why the volume is still 30.
      ZQ::ReadWString(profile, *in);
    }};
    ZQ::AddDelegate(gm->GetLoadEvent(), onLoad.Delegate());
    gm->LoadSettings();
    EXPECT_EQ(Props().GetInt("SoundVolume"), 30) << "the four values still count";
    EXPECT_EQ(fs::exists(SettingPath() + ".bad"), c.damaged);
    EXPECT_EQ(fs::exists(SettingPath()), !c.damaged);
    if (c.damaged) {
      EXPECT_EQ(Read(SettingPath() + ".bad"), framework + c.rest);
    }
  }
}

// Unlike a short file, something that exists but cannot be opened is not moved aside. Its contents
// are unknown, so the manager keeps the defaults for this run and refuses to save over it.
TEST_F(SettingsFile, SettingThatCannotBeOpenedIsNotReplaced) {
  fs::create_directories(SettingPath());  // exists, but is no file we can read
  gm->LoadSettings();
  EXPECT_EQ(Props().GetInt("SoundVolume"), 50);
  gm->SaveSettings();
  EXPECT_TRUE(fs::is_directory(SettingPath()));
  EXPECT_NE(engine.logText().find("Cant't Save Setting"), std::string::npos);
}

// The new contents go to a temporary file that replaces the real one only when complete. Blocking
// that temporary name therefore makes the save fail before the old file is touched.
TEST_F(SettingsFile, FailedWriteLeavesTheOldFile) {
  gm->DefaultSettings();
  SetVolumes(10, 10, 0);
  gm->SaveSettings();
  const std::string old = Read(SettingPath());
  ASSERT_EQ(old.size(), 16u);
  fs::create_directories(SettingPath() + ".tmp");  // the temporary file cannot be made
  SetVolumes(99, 99, 1);
  gm->SaveSettings();
  EXPECT_EQ(Read(SettingPath()), old);
  EXPECT_NE(engine.logText().find("Cant't Save Setting"), std::string::npos);
}

TEST_F(SettingsFile, CrashBetweenWritingAndRenamingLeavesTheOldFileReadable) {
  gm->DefaultSettings();
  SetVolumes(10, 20, 0);
  gm->SaveSettings();
  const std::string old = Read(SettingPath());

  // The game's handler is writing the profiles when the process dies.
  Handler<THolder<ZQ::IDataOutputStream>> dies{[&](THolder<ZQ::IDataOutputStream> out) {
    ZQ::WriteWString(u"half a profile", *out);
    // Ends the process without running destructors, so nothing can finish or tidy up the
    // half-written file.
    std::_Exit(3);
  }};
  ZQ::AddDelegate(gm->GetSaveEvent(), dies.Delegate());
  SetVolumes(90, 90, 1);
  // A plain fork: the child must write into this test's own folder. It runs
  // no engine code that needs the audio thread.
  GTEST_FLAG_SET(death_test_style, "fast");
  // The save runs in the child process, so the parent sees only the exit code and what the child
  // left on disk.
  EXPECT_EXIT(gm->SaveSettings(), ::testing::ExitedWithCode(3), "");
  // The handler is still attached in the parent, where another save through this manager would end
  // the test program itself.
  ZQ::RemoveDelegate(gm->GetSaveEvent(), dies.Delegate());

  EXPECT_EQ(Read(SettingPath()), old);
  gm = new CGameManager();
  gm->LoadSettings();
  EXPECT_EQ(Props().GetInt("MusicVolume"), 20);
  EXPECT_FALSE(fs::exists(SettingPath() + ".bad"));
  gm->SaveSettings();  // the stale temporary file is no obstacle
  // The second save writes the values just loaded, 10, 20 and 0, together with the restored window
  // mode, so the bytes match the old file exactly.
  EXPECT_EQ(Read(SettingPath()), old);
  EXPECT_FALSE(fs::exists(SettingPath() + ".tmp"));
}

// Shutdown gives up the singleton, but the holder keeps the old manager alive and able to save.
// The next GetGameManager call therefore makes a different object, and both exist at once.
TEST_F(SettingsFile, OldHolderStillSavesAfterShutdownWhileANewManagerIsBuilt) {
  // Drops the fixture's own manager, so the test deals only with the singleton.
  gm.Reset();
  THolder<ZQ::IGameManager> old = ZQ::HGENS::GetGameManager();
  EXPECT_EQ(ZQ::HGENS::GetGameManager().Get(), old.Get()) << "one singleton";
  old->DefaultSettings();
  SetVolumes(33, 44, 0);
  old->Shutdown();
  const THolder<ZQ::IGameManager> fresh = ZQ::HGENS::GetGameManager();
  EXPECT_NE(fresh.Get(), old.Get());
  old->SaveSettings();
  EXPECT_EQ(Read(SettingPath()).substr(0, 8), B({0, 0, 0, 33, 0, 0, 0, 44}));
  // Shuts the new singleton down too, so the next test does not inherit it.
  fresh->Shutdown();
}

}  // namespace
