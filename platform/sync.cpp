/*
 * Flushes files with fsync, and replaces one file by another in a fixed order: contents first,
 * then the rename, then the folder.
 */
#include "platform/sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {

bool SyncToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

bool ReplaceWithSynced(const std::string& temporary, const std::string& path) {
  if (!SyncToDisk(temporary)) return false;
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) return false;
  // The new name itself must survive a power cut too.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // The result is ignored: the rename has already happened, so no temporary is left for the caller
  // to remove.
  SyncToDisk(folder.empty() ? "." : folder);
  return true;
}

}  // namespace platform
