// Small game data files for tests, built as the data tool's file
// descriptions with every field set to a value of its own, and the stores a
// reader must make of them.
#pragma once

#include <string>

#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "tools/lib/game_data_files.h"

namespace testsupport {

// Every field of every record kind set, one record each (an expression of
// two levels, a player with one stage record).
tools::GameDataFile FullGameData();
tools::LevelDataFile FullLevelData();
tools::ObjectLibraryFile FullLibrary();
tools::ProfileStoreFile FullProfiles();
CPlayerRecord FullPlayer(const std::u16string& name);

// The stores a reader makes of a file: records keyed by their own names,
// a later record of a name replacing the earlier one.
CGameData StoreOf(const tools::GameDataFile& file);
CLevelData StoreOf(const tools::LevelDataFile& file);
CObjectLibrary StoreOf(const tools::ObjectLibraryFile& file);
CProfileStore StoreOf(const tools::ProfileStoreFile& file);

// Loads bytes held in memory.
template <class Store>
bool LoadBytes(Store& store, const std::string& bytes) {
  CMemoryInputStream in(bytes);
  return store.Load(in);
}

}  // namespace testsupport
