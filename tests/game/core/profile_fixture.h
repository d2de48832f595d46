// The profile tests' set-up: the headless engine with its own per-user
// folder, the game manager's singleton with the game's profile handlers on
// its save and load events (as the application hooks them), and a fresh
// game data store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/core/start_settings.h"
#include "framework/services/game_manager.h"
#include "game/core/data/game_data.h"
#include "game/core/profiles.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/framework/event_handler.h"

namespace profiletest {

using ZQ::THolder;

class ProfileTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    savedTitle_ = ZQ::HGENS::g_Title;
    ZQ::HGENS::g_Title = "Trovella";
    GetGameData() = CGameData();
    manager = ZQ::HGENS::GetGameManager();
    onSave.fn = [this](THolder<ZQ::IDataOutputStream> out) {
      ++saves;
      WriteProfilePart(*out);
    };
    onLoad.fn = [this](THolder<ZQ::IDataInputStream> in) { loaded = ReadProfilePart(*in); };
    ZQ::AddDelegate(manager->GetSaveEvent(), onSave.Delegate());
    ZQ::AddDelegate(manager->GetLoadEvent(), onLoad.Delegate());
  }
  void TearDown() override {
    if (manager) {
      ZQ::RemoveDelegate(manager->GetSaveEvent(), onSave.Delegate());
      ZQ::RemoveDelegate(manager->GetLoadEvent(), onLoad.Delegate());
      manager->Shutdown();
      manager.Reset();
    }
    GetGameData() = CGameData();
    ZQ::HGENS::g_Title = savedTitle_;
    DataFolderTest::TearDown();
  }

  CProfileStore& Store() { return GetGameData().GetProfileStore(); }
  // A file of the per-user folder ("Setting", "Setting.bad").
  std::string UserFile(const std::string& name) const {
    return engine_.folder().read("Trovella/" + name);
  }
  bool UserFileExists(const std::string& name) const {
    return std::filesystem::exists(engine_.folder().file("Trovella/" + name));
  }
  bool WriteSetting(const std::string& bytes) const {
    return engine_.folder().write("Trovella/Setting", bytes);
  }
  // The store the settings file holds now, read with the game's reader.
  bool StoreInFile(CProfileStore& store) const {
    const std::string bytes = UserFile("Setting");
    if (bytes.size() < 20) return false;
    CMemoryInputStream in(std::string_view(bytes).substr(20));
    CDataReader reader(in);
    return store.Read(reader) && in.GetRemaining() == 0;
  }

  THolder<ZQ::IGameManager> manager;
  testsupport::Handler<THolder<ZQ::IDataOutputStream>> onSave;
  testsupport::Handler<THolder<ZQ::IDataInputStream>> onLoad;
  int saves = 0;
  std::optional<EProfilePartResult> loaded;  // none: the load event did not fire

 private:
  std::string savedTitle_;
};

}  // namespace profiletest
