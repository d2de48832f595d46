// Forcing a written file, or a folder's entries, onto the disk before a
// file that holds user data is replaced by it.
#pragma once

#include <string>

namespace platform {

// False when the data could not be committed.
bool SyncToDisk(const std::string& path);

}  // namespace platform
