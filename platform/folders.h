// The per-user data folder and folder creation.
#pragma once

#include <string>

namespace platform {

// "$XDG_DATA_HOME/<title>", else "$HOME/.local/share/<title>", created 0700
// when missing. Empty when neither variable is set or the folder cannot be
// made; never a path at the file-system root.
std::string UserDataFolder(const std::string& title);

// mkdir 0755; an existing folder counts as success.
bool CreateFolder(const std::string& path);

// The title as a file name: backslash, "/", ":", "*", "?", double quote, "<",
// ">" and "|" removed. Empty when nothing usable is left (also for "." and
// "..", which name no folder of their own).
std::string CleanFileName(const std::string& title);

}  // namespace platform
