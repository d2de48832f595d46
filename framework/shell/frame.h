// The engine's callbacks: the frame function, the exit callback and the
// focus callbacks; the window fit and the window hook that stands in for the
// subclassed window procedure.
#pragma once

class HGE;

namespace ZQ::HGENS {

// One frame: mouse, Alt+Enter, window fit, input events, then the
// application's Update. True ends the engine loop.
bool FrameFunc();
// The application's OnExit; true lets the engine close the window.
bool ExitFunc();
// Pause or resume music and sounds and tell the screens; always false.
bool FocusLostFunc();
bool FocusGainFunc();

// Fits the window to the desktop (windowed mode only).
void FitWindow();

// Clears the 256-bit key-state table.
void ResizeKeyState();

// Typed characters and window moves reach the game manager through it.
void InstallWindowHook(HGE* hge);

}  // namespace ZQ::HGENS
