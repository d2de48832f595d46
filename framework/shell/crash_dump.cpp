#include "framework/shell/crash_dump.h"

#include "framework/core/utf.h"
#include "framework/shell/shell_state.h"
#include "platform/crash_handler.h"

namespace ZQ::HGENS {

bool InstallCrashDumpHandler() {
  return platform::InstallCrashHandler(Utf16ToUtf8(Shell().crashDumpName));
}

}  // namespace ZQ::HGENS
