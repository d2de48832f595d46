// Forcing a written file (or a folder's entries) onto the disk before the
// settings file is replaced by it.
#pragma once

#include <string>

namespace ZQ::HGENS {

// False when the data could not be committed.
bool SyncToDisk(const std::string& path);

}  // namespace ZQ::HGENS
