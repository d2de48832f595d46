/*
 * Registers the platform's crash handler with the shell state's dump name, converted to UTF-8.
 */
#include "framework/core/crash_dump.h"

#include "framework/core/shell_state.h"
#include "framework/core/utf.h"
#include "platform/crash_handler.h"

namespace ZQ::HGENS {

bool InstallCrashDumpHandler() {
  return platform::InstallCrashHandler(Utf16ToUtf8(Shell().crashDumpName));
}

}  // namespace ZQ::HGENS
