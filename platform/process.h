// The executable's folder, the command line as one text, and a program run
// afresh in a child process.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder of /proc/self/exe, with a trailing "/".
std::string ModuleDirectory();

// The arguments joined by single blanks, program name first; empty arguments
// and arguments containing white space are wrapped in double quotes.
std::string JoinCommandLine(int argc, const char* const* argv);

// This program, as a path another process can start.
inline constexpr const char* kThisProgram = "/proc/self/exe";

// How a child process ended.
struct ChildOutcome {
  bool exited = false;  // false: it died of a signal, or could not be started
  int status = 0;       // the exit status, or the signal
};

// Starts `command` (the program's path first, then its arguments) as a new
// process, never a copy of this one: a copy of a process with other threads
// may wait forever on a lock one of them held. Its environment is this
// process's with `setting` ("NAME=value") added or replacing that name; its
// standard input holds `input`; fatal signals have their default action and
// none is blocked. Waits for its end.
ChildOutcome RunProgram(const std::vector<std::string>& command, const std::string& setting,
                        const std::string& input);

}  // namespace platform
