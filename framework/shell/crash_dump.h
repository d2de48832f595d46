// The crash report of a fatal error, written into "dump".
#pragma once

namespace ZQ::HGENS {

// Installs the handler under the shell's crash-dump name.
bool InstallCrashDumpHandler();

}  // namespace ZQ::HGENS
