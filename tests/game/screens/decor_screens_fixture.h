// What the decoration screens' tests share over the screens' fixture (whose
// AllowSaves writes the profile part on each save): the current player, and
// the player as the settings file holds it, read with the game's reader.
#pragma once

#include <string>
#include <string_view>

#include "game/core/data/checked_reading.h"
#include "game/core/data/profile_store.h"
#include "tests/game/screens/screens_fixture.h"

namespace screenstest {

class DecorScreensTest : public ScreensTest {
 protected:
  // The framework's four values and the data version before the profiles.
  static constexpr size_t kSettingsHead = 20;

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
};

}  // namespace screenstest
