#include "platform/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/folders.h"

namespace platform {
namespace {

// Everything the handler writes is prepared at install time in fixed buffers,
// because a signal handler may neither allocate nor format with stdio.
constexpr std::size_t kTextSize = 1024;
constexpr int kMaxFrames = 64;

constexpr int kMaxEnvironment = 1024;

struct CrashTexts {
  char path[kTextSize];
  char saved[kTextSize];         // "Saved dump file to '<path>'\n"
  char createFailed[kTextSize];  // "Failed to create dump file '<path>' (error "
  char saveFailed[kTextSize];    // "Failed to save dump file to '<path>' (error "
  char messenger[kTextSize];     // the program that shows the message
  char message[2 * kTextSize];   // "TROVELLA_CRASH_MESSAGE=<the message>", made at the crash
};

CrashTexts g_texts;
bool g_ready = false;
void* g_frames[kMaxFrames];
char* g_altStack = nullptr;
char* g_environment[kMaxEnvironment + 2];

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* signalName(int number) {
  switch (number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

// --- async-signal-safe helpers ---

bool writeAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t done = ::write(fd, text, length);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    text += done;
    length -= static_cast<std::size_t>(done);
  }
  return true;
}

bool writeText(int fd, const char* text) { return writeAll(fd, text, std::strlen(text)); }

bool writeDecimal(int fd, long value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* at = end;
  const bool negative = value < 0;
  unsigned long magnitude =
      negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--at = '-';
  return writeAll(fd, at, static_cast<std::size_t>(end - at));
}

bool writeHex(int fd, std::uintptr_t value) {
  char digits[2 + 2 * sizeof value];
  char* end = digits + sizeof digits;
  char* at = end;
  do {
    *--at = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  *--at = 'x';
  *--at = '0';
  return writeAll(fd, at, static_cast<std::size_t>(end - at));
}

bool writeReport(int fd, int number, const siginfo_t* info) {
  bool ok = writeText(fd, "Signal: ") && writeDecimal(fd, number) && writeText(fd, " (") &&
            writeText(fd, signalName(number)) && writeText(fd, ")\nCode: ") &&
            writeDecimal(fd, info != nullptr ? info->si_code : 0) && writeText(fd, "\nAddress: ") &&
            writeHex(fd, info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0) &&
            writeText(fd, "\nBacktrace:\n");
  if (!ok) return false;
  const int frames = ::backtrace(g_frames, kMaxFrames);
  ::backtrace_symbols_fd(g_frames, frames, fd);
  return true;
}

// --- the message, into a fixed buffer ---

void appendText(char* out, std::size_t size, const char* text) {
  std::size_t at = std::strlen(out);
  while (*text != '\0' && at + 1 < size) out[at++] = *text++;
  out[at] = '\0';
}

void appendDecimal(char* out, std::size_t size, int value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* at = end;
  *--at = '\0';
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--at = '-';
  appendText(out, size, at);
}

// The report's outcome: to standard error and, for the messenger, into the
// message buffer.
void report(const char* text) {
  writeText(STDERR_FILENO, text);
  appendText(g_texts.message, sizeof g_texts.message, text);
}

void reportFailure(const char* prefix, int error) {
  report(prefix);
  writeDecimal(STDERR_FILENO, error);
  appendDecimal(g_texts.message, sizeof g_texts.message, error);
  report(")\n");
}

// Starts the messenger with our environment and the message, and waits for
// it: the player reads the box before the process ends.
void showMessage() {
  int count = 0;
  for (char** entry = environ; entry != nullptr && *entry != nullptr && count < kMaxEnvironment;
       ++entry) {
    g_environment[count++] = *entry;
  }
  g_environment[count++] = g_texts.message;
  g_environment[count] = nullptr;
  char* argv[] = {g_texts.messenger, nullptr};
  // _Fork runs no fork handlers, which may take locks a crash left held.
  const pid_t child = ::_Fork();
  if (child == 0) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);  // the crash's signal is blocked here
    ::execve(g_texts.messenger, argv, g_environment);
    ::_exit(127);
  }
  if (child < 0) return;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void onFatalSignal(int number, siginfo_t* info, void*) {
  const int savedErrno = errno;
  if (g_ready) {
    ::mkdir("dump", 0755);
    const int fd = ::open(g_texts.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      reportFailure(g_texts.createFailed, errno);
    } else {
      const bool written = writeReport(fd, number, info);
      const int writeError = errno;
      const bool closed = ::close(fd) == 0;
      if (written && closed) {
        report(g_texts.saved);
      } else {
        reportFailure(g_texts.saveFailed, written ? errno : writeError);
      }
    }
    showMessage();
  }
  errno = savedErrno;
  // The disposition is the default again (SA_RESETHAND). A fault re-raises
  // itself when the instruction runs again, but a signal that was sent
  // (raise, kill) would not come back, so send it once more: it stays
  // blocked until this handler returns and then ends the process.
  if (info == nullptr || info->si_code <= 0) ::raise(number);
}

bool format(char* out, const char* before, const char* path, const char* after) {
  const std::size_t length = std::strlen(before) + std::strlen(path) + std::strlen(after);
  if (length >= kTextSize) return false;
  std::strcpy(out, before);
  std::strcat(out, path);
  std::strcat(out, after);
  return true;
}

}  // namespace

bool InstallCrashHandler(const std::string& dumpName, const std::string& messenger) {
  const std::string name = CleanFileName(dumpName);
  if (name.empty()) return false;
  const std::string path = "dump/" + name + ".dmp";
  g_ready = false;
  const std::string variable = std::string(kCrashMessageVariable) + "=";
  if (!format(g_texts.messenger, "", messenger.c_str(), "") ||
      !format(g_texts.message, "", variable.c_str(), "") ||
      !format(g_texts.path, "", path.c_str(), "") ||
      !format(g_texts.saved, "Saved dump file to '", path.c_str(), "'\n") ||
      !format(g_texts.createFailed, "Failed to create dump file '", path.c_str(), "' (error ") ||
      !format(g_texts.saveFailed, "Failed to save dump file to '", path.c_str(), "' (error ")) {
    return false;
  }
  // The first backtrace() loads the unwinder, which allocates; do it now.
  ::backtrace(g_frames, kMaxFrames);

  if (g_altStack == nullptr) {
    const std::size_t stackSize = 64 * 1024 + static_cast<std::size_t>(SIGSTKSZ);
    g_altStack = static_cast<char*>(std::malloc(stackSize));
    if (g_altStack == nullptr) return false;
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = stackSize;
    if (::sigaltstack(&stack, nullptr) != 0) return false;
  }

  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int number : kSignals) {
    if (::sigaction(number, &action, nullptr) != 0) return false;
  }
  g_ready = true;
  return true;
}

std::string CrashMessageOfParent() {
  const char* message = std::getenv(kCrashMessageVariable);
  return message != nullptr ? std::string(message) : std::string();
}

}  // namespace platform
