// The shell's file-scope state, shared by the start-up road and the frame
// function. Everything runs on the engine's one thread.
#pragma once

#include <bitset>
#include <memory>
#include <string>

#include "framework/services/keyset.h"
#include "platform/single_instance.h"

namespace ZQ::HGENS {

class CApplication;

struct SShellState {
  SShellState();
  ~SShellState();

  // argv[0], kept for a restart.
  std::string programPath;
  // The single-instance lock, and whether this process created it.
  platform::SingleInstanceLock instanceLock;
  bool createdInstanceLock = false;
  // Measured by CheckSystem, compared again on focus gain.
  int desktopColorDepth = 0;
  // The width the window was last fitted to (first the mode's width).
  int clientWidth = 0;
  std::u16string crashDumpName;

  // Client size over application size after a window fit.
  float fitScaleX = 1.0f;
  float fitScaleY = 1.0f;
  bool fitPending = false;
  int fitCountdown = -1;
  bool altEnterPending = false;

  // One bit per virtual-key code; tells a first key-down from a repeat.
  std::bitset<256> keyState;
  CVirtualKeyMap keyMap{};

  // The application singleton.
  std::unique_ptr<CApplication> application;
};

SShellState& Shell();
// Back to the state of a fresh process (the application is deleted).
void ResetShellState();

}  // namespace ZQ::HGENS
