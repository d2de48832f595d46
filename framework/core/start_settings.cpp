/*
 * Start-up defaults: windowed, 800 x 600, vertical sync, no application factory yet.
 */
#include "framework/core/start_settings.h"

namespace ZQ::HGENS {

std::string g_Title = "Trovella";
bool g_Windowed = true;
int g_ResolutionMode = 1;
int g_FrameRate = -1;
CreateApplicationFunc g_CreateApplication = nullptr;

}  // namespace ZQ::HGENS
