// Window services the shell used from the desktop system: cursor position,
// window fit, desktop colour depth and debugger output.
#pragma once

#include <string>

namespace engine {

// The cursor in client units; false without a window.
bool GetCursorClientPos(float& x, float& y);

// The client area, and setting it (the window is restored first).
bool GetClientSize(int& width, int& height);
void SetClientSize(int width, int height);

// Desktop size and colour depth; 24 bits counts as 32, 15 as 16.
int DesktopWidth();
int DesktopHeight();
int DesktopColorDepth();

// Debugger output: standard error, and the headless recording.
void DebugOutput(const std::string& text);

}  // namespace engine
