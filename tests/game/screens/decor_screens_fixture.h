// What the decoration screens' tests share over the screens' fixture: the
// game manager with the profile writer on its save event (saves counted,
// the settings file readable with the game's reader), the stubs of the
// overlays they open and a player in a chapter.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/start_settings.h"
#include "game/core/data/checked_reading.h"
#include "game/core/data/profile_store.h"
#include "game/core/flow/cheat.h"
#include "tests/game/screens/screens_fixture.h"

namespace screenstest {

class DecorScreensTest : public ScreensTest {
 protected:
  // The framework's four values and the data version before the profiles.
  static constexpr size_t kSettingsHead = 20;

  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    savedTitle_ = HGENS::g_Title;
    HGENS::g_Title = "Trovella";
    GetCheat()->Reset();
  }
  void TearDown() override {
    if (manager) RemoveDelegate(manager->GetSaveEvent(), onSave_.Delegate());
    ScreensTest::TearDown();
    GetCheat()->Reset();
    HGENS::g_Title = savedTitle_;
  }

  // The profiles go with every save from here on; before the first screen.
  void UseSaves() {
    onSave_.fn = [this](THolder<IDataOutputStream> out) {
      ++saves;
      WriteProfilePart(*out);
    };
    AddDelegate(Manager().GetSaveEvent(), onSave_.Delegate());
    manager->LoadSettings();  // no file yet: saves are allowed from here on
  }
  static CPlayerRecord& Player() { return GetCurrentPlayer(); }
  // The current player as the settings file holds it; an empty record when
  // there is no file or it does not read.
  CPlayerRecord PlayerInFile() const {
    const std::string bytes = engine.folder().read("Trovella/Setting");
    if (bytes.size() < kSettingsHead) return {};
    CMemoryInputStream in(std::string_view(bytes).substr(kSettingsHead));
    CDataReader reader(in);
    CProfileStore store;
    if (!store.Read(reader)) return {};
    return store.players[u""];
  }

  int saves = 0;

 private:
  testsupport::Handler<THolder<IDataOutputStream>> onSave_;
  std::string savedTitle_;
};

}  // namespace screenstest
