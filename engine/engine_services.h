// What the platform layer and the tests reach of the running engine beyond
// the HGE interface: the window or its simulated stand-in, the simulated
// desktop, scripted answers, and test seams of the headless mode.
#pragma once

#include <string>

#include "engine/config.h"

struct SDL_Window;

namespace engine {

bool isHeadless();
// The SDL window, null when headless or before System_Initiate.
SDL_Window* sdlWindow();

// The cursor in client units (window pixels; see the full-screen mapping);
// false without a window.
bool cursorClientPos(float& x, float& y);
bool clientSize(int& width, int& height);
void setClientSize(int width, int height);
void restoreWindow();

// The desktop mode: SDL's, or the simulated one in headless runs (the input
// script can change it).
DesktopMode desktopMode();

// The next scripted message-box answer ("ok" or "cancel"); empty when the
// script has none left.
std::string nextMessageBoxAnswer();

// Adds a line to the headless recording (message boxes, debug output).
void recordCall(const std::string& kind, const std::string& text);

// The resources of the engine instance, for the HGE resource operations.
class Resources;
Resources& resources();

}  // namespace engine
