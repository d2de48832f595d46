// The executable's folder, the command line as one text, and work tried in a
// child process first.
#pragma once

#include <functional>
#include <string>

namespace platform {

// The folder of /proc/self/exe, with a trailing "/".
std::string ModuleDirectory();

// The arguments joined by single blanks, program name first; empty arguments
// and arguments containing white space are wrapped in double quotes.
std::string JoinCommandLine(int argc, const char* const* argv);

// How work run in a child process ended.
struct ChildOutcome {
  bool exited = false;  // false: it died of a signal, or could not be started
  int status = 0;       // the exit status, or the signal
};

// Runs `work` in a copy of this process and gives how it ended: its result
// as the exit status, or the signal that killed it. For work a library might
// abort on: the child's end tells whether this process can do it safely.
// The child leaves through _exit, so nothing of this process is flushed or
// destroyed twice, and dies of a fatal signal without any handler's report.
ChildOutcome RunInChild(const std::function<int()>& work);

}  // namespace platform
