#include "engine/core/launcher.h"

#include <unistd.h>

#include <vector>

namespace engine::core {

bool launchSelf(const std::string& argv0) {
  // Everything the child needs is prepared before fork: between fork and
  // exec only async-signal-safe calls are allowed (the audio thread may hold
  // locks that the child would never see released).
  std::vector<char> name(argv0.begin(), argv0.end());
  name.push_back('\0');
  char* const argv[] = {name.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    execv("/proc/self/exe", argv);
    _exit(127);
  }
  return true;
}

}  // namespace engine::core
