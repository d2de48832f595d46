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

}  // namespace platform
