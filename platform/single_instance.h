// One running game per user: a lock file named after the window title.
#pragma once

#include <string>

namespace platform {

class SingleInstanceLock {
 public:
  // "$XDG_RUNTIME_DIR/<title>.lock", else in the per-user folder. False when
  // another instance holds it (or the lock file cannot be made).
  bool acquire(const std::string& title);
  // Drops the lock, so a restarted program gets through.
  void release();
  bool held() const { return fd_ >= 0; }
  ~SingleInstanceLock() { release(); }

 private:
  int fd_ = -1;
};

}  // namespace platform
