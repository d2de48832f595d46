// Message boxes: SDL's, or standard error with scripted answers when none
// can be shown.
#pragma once

#include <string>

namespace engine {

constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ICONINFORMATION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Gives IDOK or IDCANCEL. Works before the engine is initiated.
int MessageBox(const std::string& text, const std::string& caption, int style);

}  // namespace engine
