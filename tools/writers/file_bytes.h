// Writing generated data files.
#pragma once

#include <string>

namespace tools {

// Writes the bytes to the path, creating missing folders. False on failure.
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace tools
