// The game application's tests: the headless engine, a data folder made
// current with the game's data files written by the data tool's writers, a
// per-user folder of its own, and screens that journal the commands they
// issue. The application is driven by its own operations: Init, one Update
// per frame, the close request and Shutdown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/start_settings.h"
#include "framework/services/game_manager.h"
#include "framework/services/screens/menu_screen.h"
#include "game/app/application.h"
#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "game/core/flow/cheat.h"
#include "game/core/flow/music_playlist.h"
#include "game/core/profiles.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/game/flow_records.h"
#include "tools/lib/game_data_files.h"

namespace apptest {

// A registry row to check: a screen name and whether a screen is of the
// class that name should make.
struct SScreenClassRow {
  const char* name;
  std::function<bool(ZQ::IScreen*)> is;
};
template <class TScreen>
SScreenClassRow ScreenClass(const char* name) {
  return {name, [](ZQ::IScreen* screen) { return dynamic_cast<TScreen*>(screen) != nullptr; }};
}

using ZQ::THolder;

// What the test screens did, in order: "<name> <command>" for every command
// issued, "<name> init <parameter>" and "<name> destroyed".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A menu screen without a layout: it shows and hides at once and finishes
// in the frames after its first command.
class TestScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static THolder<ZQ::IScreen> Create() { return THolder<ZQ::IScreen>(new TestScreen()); }

  void Init(const std::string& layout, THolder<ZQ::IScene> scene, const char* parameter) override {
    if (parameter && *parameter) Journal().push_back(GetName() + " init " + parameter);
    CMenuScreenAbstract::Init(layout, scene, parameter);
  }
  void OnCommand(const std::string& command) override {
    Journal().push_back(GetName() + " " + command);
  }
  void OnDestroyed() override {
    Journal().push_back(GetName() + " destroyed");
    CMenuScreenAbstract::OnDestroyed();
  }
};

using testsupport::NumItem;
using testsupport::Step;
using testsupport::StrItem;

constexpr uint32_t kDataVersion = 3;

// Game data with the defaults record and the given steps.
inline tools::GameDataFile GameDataWith(std::vector<CGameFlowStep> steps) {
  tools::GameDataFile file;
  file.steps = std::move(steps);
  file.profiles.dataVersion = kDataVersion;
  file.profiles.players.emplace_back();
  return file;
}

// The screen names the flow tests give test screens.
inline const std::set<std::string>& FlowScreenNames() {
  static const std::set<std::string> names = {
      "MainMenuScreen", "SortScreen",    "SellScreen",     "DecorScreen",        "PauseScreen",
      "HelpScreen",     "ConfirmScreen", "confirm_screen", "confirm_exit_screen"};
  return names;
}

class AppTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    savedTitle_ = ZQ::HGENS::g_Title;
    ZQ::HGENS::g_Title = "Trovella";
    ResetGame();
  }
  void TearDown() override {
    Stop();
    ResetGame();
    ZQ::HGENS::g_Title = savedTitle_;
    DataFolderTest::TearDown();
  }

  void ResetGame() {
    GetGameData() = CGameData();
    GetLevelData() = CLevelData();
    GetObjectLibrary() = CObjectLibrary();
    GetMusicPlaylist().Reset();
    GetCheat()->Reset();
    Journal().clear();
  }

  // Data files in the data folder ("Binary" or "Binary_2").
  void WriteGameData(const tools::GameDataFile& file, const std::string& folder = "Binary") {
    ASSERT_TRUE(data_.write(folder + "/gamedata.bin", tools::GameDataBytes(file)));
  }
  void WriteLevels(const tools::LevelDataFile& file, const std::string& folder = "Binary") {
    ASSERT_TRUE(data_.write(folder + "/levelsdata.bin", tools::LevelDataBytes(file)));
  }
  void WriteLibrary(const tools::ObjectLibraryFile& file, const std::string& folder = "Binary") {
    ASSERT_TRUE(data_.write(folder + "/libdata.bin", tools::ObjectLibraryBytes(file)));
  }
  // The per-user folder's files.
  std::string UserFile(const std::string& name) const {
    return engine_.folder().read("Trovella/" + name);
  }
  bool UserFileExists(const std::string& name) const {
    return std::filesystem::exists(engine_.folder().file("Trovella/" + name));
  }
  void WriteSetting(const std::string& bytes) const {
    ASSERT_TRUE(engine_.folder().write("Trovella/Setting", bytes));
  }

  // Makes the application and runs its Init; afterwards the names in
  // `testScreens` make test screens.
  bool Start(const std::set<std::string>& testScreens = FlowScreenNames()) {
    app = std::make_unique<CApplication>(engine_.hge());
    const bool started = app->Init();
    manager = ZQ::HGENS::GetGameManager();
    for (const std::string& name : testScreens) manager->RegisterScreen(name, &TestScreen::Create);
    return started;
  }
  void Stop() {
    if (app) app->Shutdown();
    app.reset();
    manager.Reset();
  }

  // Opens a screen outside the flow, as the first one.
  void Open(const std::string& name) {
    manager->CreateScreen(name, "", {}, nullptr);
    ASSERT_EQ(TopName(), name);
    manager->GetTopScreen()->Activate();
  }
  // Each row's name, created by the game manager, makes a screen of its class.
  void ExpectScreenClasses(const std::vector<SScreenClassRow>& rows) {
    for (const SScreenClassRow& row : rows) {
      manager->CreateScreen(row.name, "", {}, nullptr);
      ASSERT_EQ(TopName(), row.name);
      EXPECT_TRUE(row.is(manager->GetTopScreen().Get())) << row.name;
      manager->DestroyAllScreens();
    }
  }
  // The top screen issues `command` as a flow exit.
  void Command(const std::string& command) {
    const THolder<ZQ::IScreen> top = manager->GetTopScreen();
    ASSERT_TRUE(top) << "no screen for " << command;
    top->ExitWithCommand(command, ZQ::HGENS::KC_FLOW_EXIT);
  }
  // Frames of 20 ms; false once no screen was left.
  bool Frames(int count) {
    bool running = true;
    for (int i = 0; i < count; ++i) running = app->Update(20.0f);
    return running;
  }
  std::string TopName() {
    const THolder<ZQ::IScreen> top = manager->GetTopScreen();
    return top ? top->GetName() : "(none)";
  }
  // The log's "Create screen" and "Destroy screen" lines since the last
  // reading of the log.
  std::vector<std::string> ScreenLogLines() {
    std::vector<std::string> lines;
    for (const std::string& line : NewLogLines()) {
      if (line.starts_with("Create screen") || line.starts_with("Destroy screen")) {
        lines.push_back(line);
      }
    }
    return lines;
  }
  bool LogHas(const std::string& text) const { return LogText().find(text) != std::string::npos; }

  float& NumVar(int id) { return GetCurrentPlayer().GetNumVar(id); }
  std::string& StrVar(int id) { return GetCurrentPlayer().GetStrVar(id); }

  std::unique_ptr<CApplication> app;
  THolder<ZQ::IGameManager> manager;

 private:
  std::string savedTitle_;
};

}  // namespace apptest
