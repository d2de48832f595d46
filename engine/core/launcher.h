// Starting this program again: fork, then execv of our own executable with
// the caller's path as argv[0]. Never through a shell.
#pragma once

#include <string>

namespace engine::core {

// False when fork fails. The child ends with status 127 when execv fails.
bool launchSelf(const std::string& argv0);

}  // namespace engine::core
