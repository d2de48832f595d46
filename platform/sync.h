// Forcing a written file, or a folder's entries, onto the disk before a
// file that holds user data is replaced by it.
#pragma once

#include <string>

namespace platform {

// False when the data could not be committed.
bool SyncToDisk(const std::string& path);

// Puts a written temporary file in the place of `path`: the temporary is
// synced and renamed over it, then the folder's entries are synced. False
// when it could not be synced or renamed; the caller removes it then.
bool ReplaceWithSynced(const std::string& temporary, const std::string& path);

}  // namespace platform
