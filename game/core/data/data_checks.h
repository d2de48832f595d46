// Checks across the data files, run once they are all loaded. A fault found
// here refuses nothing: the game plays on, and the log says what the data
// lacks so that a person can mend it.
#pragma once

#include <cstddef>

#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"

// Logs each object a level places whose record the library lacks, once for
// each level and name (such an object plays on without a record: it counts
// for nothing and is hit by its rectangle alone). The number of lines logged.
std::size_t LogObjectsWithoutRecords(const CLevelData& levels, const CObjectLibrary& library);
