/*
 * Looks up the objects of each level in the library and logs the names it lacks, changing neither
 * store.
 */
#include "game/core/data/data_checks.h"

#include <set>
#include <string>

#include "framework/core/log.h"

std::size_t LogObjectsWithoutRecords(const CLevelData& levels, const CObjectLibrary& library) {
  std::size_t logged = 0;
  for (const auto& [key, level] : levels.GetLevels()) {
    std::set<std::string> reported;
    for (const CLevelObjectRecord& object : level.objects) {
      // The lookup comes first, so only missing names enter the set; insert reports false for a
      // repeat within this level.
      if (library.Find(object.name) || !reported.insert(object.name).second) continue;
      ZQ::HGENS::Log("Level \"%s\" of %s places \"%s\": no library record in %s", key.c_str(),
                     kLevelDataFile, object.name.c_str(), kObjectLibraryFile);
      ++logged;
    }
  }
  return logged;
}
