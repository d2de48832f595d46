// A fatal signal writes a short report (signal, code, address, backtrace)
// into "dump/<name>.dmp", says so on standard error and lets the default
// action end the process.
#pragma once

#include <string>

namespace platform {

// Paths and texts are prepared here, so the handler itself only makes
// async-signal-safe calls.
bool InstallCrashHandler(const std::string& dumpName);

}  // namespace platform
