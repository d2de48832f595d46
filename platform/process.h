// The executable's folder and the command line as one text.
#pragma once

#include <string>

namespace platform {

// The folder of /proc/self/exe, with a trailing "/".
std::string ModuleDirectory();

// The arguments joined by single blanks, program name first; empty arguments
// and arguments containing white space are wrapped in double quotes.
std::string JoinCommandLine(int argc, const char* const* argv);

}  // namespace platform
