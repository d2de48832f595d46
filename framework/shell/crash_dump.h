// The crash report of a fatal error, written into "dump", and the message
// that tells the player, shown by a process of our own that the crashed one
// starts for it.
#pragma once

#include <string>

namespace ZQ::HGENS {

// Installs the handler under the shell's crash-dump name.
bool InstallCrashDumpHandler();

// Shows a crashed instance's message in a box captioned with the crash-dump
// name (headless: recorded, and the recording written).
void ShowCrashMessage(const std::string& message);

}  // namespace ZQ::HGENS
