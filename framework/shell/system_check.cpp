/*
 * Decides whether the program may start and manages the single-instance lock, recording the
 * desktop depth and the lock's ownership in Shell() for the frame code and the application's
 * destructor.
 */
#include "framework/shell/system_check.h"

#include "engine/message_box.h"
#include "engine/window.h"
#include "framework/core/start_settings.h"
#include "framework/shell/shell_state.h"
#include "platform/process.h"

namespace ZQ::HGENS {

namespace {

// System-modal, exclamation icon, OK.
constexpr int kRefusalStyle = 0x1030;

}  // namespace

bool CheckSystem() {
  const int depth = engine::DesktopColorDepth();
  // Stored even when the depth is refused.
  Shell().desktopColorDepth = depth;
  if (depth != 16 && depth != 32) {
    engine::MessageBox("Please change color depth to 16 or 32 bit", g_Title, kRefusalStyle);
    return false;
  }
  return true;
}

bool IsInstalledVersionRefused(const uint8_t* value, size_t size) {
  // The size test must precede the read of the fourth byte; there 1 and 7 are refused, 0 and 8 are
  // not.
  return value != nullptr && size >= 4 && value[3] >= 1 && value[3] <= 7;
}

bool AcquireSingleInstance() {
  SShellState& shell = Shell();
  if (!shell.instanceLock.acquire(g_Title)) return false;
  shell.createdInstanceLock = true;
  return true;
}

void ReleaseSingleInstance() { Shell().instanceLock.release(); }

std::string GetModuleDirectory() { return platform::ModuleDirectory(); }

}  // namespace ZQ::HGENS
