// What the start-up road refuses: an unsuitable desktop and a second
// instance; and the executable's folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZQ::HGENS {

// Measures the desktop colour depth (kept for the focus gain) and refuses
// anything but 16 or 32 bits with a message box. The installed-version test
// has no counterpart here and is skipped as when its value cannot be read.
bool CheckSystem();

// The installed-version rule: at least four bytes whose fourth (the major
// version) is 1 to 7 are refused.
bool IsInstalledVersionRefused(const uint8_t* value, size_t size);

// False when another instance runs (it then ends silently).
bool AcquireSingleInstance();
// Gives the lock back; later calls do nothing.
void ReleaseSingleInstance();

// The executable's folder, ending with a separator; empty on failure.
std::string GetModuleDirectory();

}  // namespace ZQ::HGENS
