// Start-up settings read by the shell.
#pragma once

#include <string>

class HGE;

namespace ZQ::HGENS {

class CApplication;

// Gives a new application for the engine, or null.
using CreateApplicationFunc = CApplication* (*)(HGE* hge);

// The product's name: window title, lock name, message-box caption and
// per-user folder name.
extern std::string g_Title;
extern bool g_Windowed;
// 0: 640 x 480, 1: 800 x 600, 2: 1024 x 768; any other value sets no size.
extern int g_ResolutionMode;
// Frame-rate limit: > 0 frames per second, 0 unlimited, < 0 vertical sync.
extern int g_FrameRate;
// The game's factory; the program's entry sets it before the shell runs.
extern CreateApplicationFunc g_CreateApplication;

}  // namespace ZQ::HGENS
