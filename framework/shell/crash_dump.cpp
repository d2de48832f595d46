/*
 * Uses the shell's crash-dump name, converted to UTF-8, for both the crash handler and the message
 * box, so the name must be set before either function is called.
 */
#include "framework/shell/crash_dump.h"

#include "engine/engine_services.h"
#include "engine/message_box.h"
#include "framework/core/utf.h"
#include "framework/shell/shell_state.h"
#include "platform/crash_handler.h"

namespace ZQ::HGENS {

bool InstallCrashDumpHandler() {
  return platform::InstallCrashHandler(Utf16ToUtf8(Shell().crashDumpName));
}

void ShowCrashMessage(const std::string& message) {
  // The report's line end means nothing in a box.
  std::string text = message;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  engine::MessageBox(text, Utf16ToUtf8(Shell().crashDumpName), engine::MB_OK);
  // Comes after the box so that the recording can include it.
  engine::writeRecording();
}

}  // namespace ZQ::HGENS
