// A fatal signal writes a short report (signal, code, address, backtrace)
// into "dump/<name>.dmp", says so on standard error, shows the same message
// to the player and lets the default action end the process.
//
// A process that has crashed can no longer draw a message box itself, so
// the handler starts a messenger (by default our own executable) with the
// message in kCrashMessageVariable and waits for it to end.
#pragma once

#include <string>

namespace platform {

constexpr const char* kCrashMessageVariable = "TROVELLA_CRASH_MESSAGE";

// Paths and texts are prepared here, so the handler itself only makes
// async-signal-safe calls.
bool InstallCrashHandler(const std::string& dumpName,
                         const std::string& messenger = "/proc/self/exe");

// The message of a crashed parent when this process is its messenger;
// empty otherwise.
std::string CrashMessageOfParent();

}  // namespace platform
