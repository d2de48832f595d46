/*
 * Finds the folder of the running executable, renders an argument list as one line, and runs a
 * command in a child process. For the child, the input text is first written whole into a memory
 * file that becomes its standard input, so no pipe has to be fed while it runs. The call then
 * blocks until the child ends and reports its exit status or signal.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <vector>

namespace platform {

std::string ModuleDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink(kThisProgram, buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink adds no terminator and cuts a long path silently, so a length equal to the buffer
    // size is ambiguous; only a shorter one proves the path whole. The buffer doubles from 256 up
    // to 65536 bytes, and a path that fills even that gives an empty result.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<std::size_t>(length));
      const std::size_t slash = path.rfind('/');
      // Keeps the slash: "/opt/game/app" gives "/opt/game/".
      return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    // Possibly cut short: try again with more room.
    if (buffer.size() >= 65536) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

std::string JoinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i] != nullptr ? argv[i] : "";
    if (i > 0) line += ' ';
    const bool quote =
        argument.empty() || argument.find_first_of(" \t\n\v\f\r") != std::string::npos;
    if (quote) {
      line += '"';
      line += argument;
      line += '"';
    } else {
      line += argument;
    }
  }
  return line;
}

namespace {

// A file in memory holding `input`, read from its start; -1 on failure.
int InputFile(const std::string& input) {
  const int file = ::memfd_create("trovella-input", MFD_CLOEXEC);
  if (file < 0) return -1;
  std::size_t written = 0;
  while (written < input.size()) {
    const ssize_t count = ::write(file, input.data() + written, input.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ::close(file);
      return -1;
    }
    written += static_cast<std::size_t>(count);
  }
  // The child's descriptor shares this file offset, so without the rewind it would start reading
  // at the end and see no input.
  if (::lseek(file, 0, SEEK_SET) != 0) {
    ::close(file);
    return -1;
  }
  return file;
}

}  // namespace

ChildOutcome RunProgram(const std::vector<std::string>& command, const std::string& setting,
                        const std::string& input) {
  ChildOutcome outcome;
  if (command.empty()) return outcome;
  const int inputFile = InputFile(input);
  if (inputFile < 0) return outcome;

  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  // For "LANG=C" the prefix is "LANG=", equals sign included, so an inherited "LANGUAGE=de" stays.
  // A setting without "=" gives npos + 1, which wraps to 0: the prefix is empty and every
  // inherited entry is kept.
  const std::string prefix = setting.substr(0, setting.find('=') + 1);
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (prefix.empty() || std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) {
      environment.push_back(*entry);
    }
  }
  environment.push_back(const_cast<char*>(setting.c_str()));
  environment.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawnattr_init(&attributes);
  // The copy on standard input loses the close-on-exec flag.
  ::posix_spawn_file_actions_adddup2(&actions, inputFile, STDIN_FILENO);
  // A failure ends the child plainly, whatever this process ignores or blocks.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE, SIGTERM}) {
    sigaddset(&defaults, signal);
  }
  sigset_t none;
  sigemptyset(&none);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int started = ::posix_spawn(&child, arguments[0], &actions, &attributes,
                                    arguments.data(), environment.data());
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(inputFile);
  // posix_spawn returns the error number itself. The untouched outcome, not exited with status 0,
  // can be told from a death by signal, whose number is above 0.
  if (started != 0) return outcome;

  int status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return outcome;
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.status = WTERMSIG(status);
  }
  return outcome;
}

}  // namespace platform
