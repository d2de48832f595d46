#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"

namespace platform {
namespace {

// Without a runtime folder the lock lives in the per-user data folder, which
// does not depend on the data folder a start was given.
std::string lockFolder(const std::string& title) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  return UserDataFolder(title);
}

}  // namespace

bool SingleInstanceLock::acquire(const std::string& title) {
  if (held()) return true;
  const std::string name = CleanFileName(title);
  if (name.empty()) return false;
  const std::string folder = lockFolder(title);
  if (folder.empty()) return false;
  const std::string path = folder + "/" + name + ".lock";

  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // EWOULDBLOCK: another instance holds it.
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SingleInstanceLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
