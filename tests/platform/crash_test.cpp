#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/crash_handler.h"
#include "tests/support/temp_dir.h"

namespace {

const char kDump[] = "dump/Mar 30 2009.dmp";

struct Crash {
  bool died = false;  // of a signal, rather than exiting
  int signal = 0;
  std::string report;
  std::string stderrText;
};

// Stands in for the program that shows the message: it writes what it was
// given after "shown: " on standard error.
const std::string& Messenger() {
  static const testsupport::TempDir folder;
  static const std::string path = [] {
    const std::string script = folder.file("messenger.sh");
    folder.write("messenger.sh",
                 "#!/bin/sh\nprintf 'shown: %s' \"$TROVELLA_CRASH_MESSAGE\" >&2\n");
    chmod(script.c_str(), 0755);
    return script;
  }();
  return path;
}

// Runs `crash` in a child process that works in `dir`, with the handler
// installed and standard error going to a pipe (a file there would fall under
// the file-size limit one case sets).
Crash runCrashing(const testsupport::TempDir& dir, void (*prepare)(), void (*crash)()) {
  Crash result;
  const std::string messenger = Messenger();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (chdir(dir.path().c_str()) != 0) _exit(90);
    if (dup2(pipeFds[1], STDERR_FILENO) < 0) _exit(91);
    if (!platform::InstallCrashHandler("Mar 30 2009", messenger)) _exit(92);
    if (prepare) prepare();
    crash();
    _exit(93);  // the handler let the program go on
  }
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    result.stderrText.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return result;
  result.died = WIFSIGNALED(status);
  result.signal = result.died ? WTERMSIG(status) : WEXITSTATUS(status);
  result.report = dir.read(kDump);
  return result;
}

void* g_page = nullptr;

void mapProtectedPage() {
  g_page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (g_page == MAP_FAILED) _exit(94);
}

std::string hex(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx",
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(address)));
  return text;
}

TEST(CrashHandler, AFatalSignalLeavesAReportAndEndsTheProcess) {
  struct Case {
    const char* what;
    int signal;
    const char* name;
    void (*prepare)();
    void (*crash)();
  };
  const Case cases[] = {
      {"raised SEGV", SIGSEGV, "SIGSEGV", nullptr, [] { raise(SIGSEGV); }},
      {"touching a protected page", SIGSEGV, "SIGSEGV", mapProtectedPage,
       [] { *static_cast<volatile char*>(g_page) = 1; }},
      {"abort", SIGABRT, "SIGABRT", nullptr, [] { std::abort(); }},
      {"raised BUS", SIGBUS, "SIGBUS", nullptr, [] { raise(SIGBUS); }},
      {"raised FPE", SIGFPE, "SIGFPE", nullptr, [] { raise(SIGFPE); }},
      {"raised ILL", SIGILL, "SIGILL", nullptr, [] { raise(SIGILL); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testsupport::TempDir dir;
    const Crash crash = runCrashing(dir, c.prepare, c.crash);
    EXPECT_TRUE(crash.died);
    EXPECT_EQ(crash.signal, c.signal);
    EXPECT_EQ(crash.report.rfind("Signal: " + std::to_string(c.signal) + " (" + c.name + ")\n", 0),
              0u)
        << crash.report;
    EXPECT_NE(crash.report.find("\nCode: "), std::string::npos);
    EXPECT_NE(crash.report.find("\nBacktrace:\n"), std::string::npos);
    // The backtrace has at least one frame line after the heading.
    EXPECT_GT(crash.report.size(), crash.report.find("\nBacktrace:\n") + 12);
    // Said on standard error, then shown by the messenger, which the
    // handler waits for.
    const std::string saved = std::string("Saved dump file to '") + kDump + "'\n";
    EXPECT_EQ(crash.stderrText, saved + "shown: " + saved);
  }
}

TEST(CrashHandler, AFaultReportsItsAddress) {
  const testsupport::TempDir dir;
  const Crash crash =
      runCrashing(dir, mapProtectedPage, [] { *static_cast<volatile char*>(g_page) = 1; });
  // The child's page was mapped after the fork, at an address this process
  // can predict by mapping the same way.
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  EXPECT_NE(crash.report.find("\nAddress: " + hex(page) + "\n"), std::string::npos) << crash.report;
  munmap(page, 4096);
  // SEGV_ACCERR: the page exists but may not be touched.
  EXPECT_NE(crash.report.find("\nCode: " + std::to_string(SEGV_ACCERR) + "\n"), std::string::npos);
}

TEST(CrashHandler, ReportsWhenTheDumpCannotBeWritten) {
  {
    SCOPED_TRACE("no dump folder possible");
    const testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("dump", "a file in the way"));
    const Crash crash = runCrashing(dir, nullptr, [] { raise(SIGSEGV); });
    EXPECT_TRUE(crash.died);
    EXPECT_EQ(crash.signal, SIGSEGV);
    const std::string failed = std::string("Failed to create dump file '") + kDump + "' (error " +
                               std::to_string(ENOTDIR) + ")\n";
    EXPECT_EQ(crash.stderrText, failed + "shown: " + failed);
  }
  {
    SCOPED_TRACE("no room to write");
    const testsupport::TempDir dir;
    const Crash crash = runCrashing(
        dir,
        [] {
          // Writes beyond a zero file-size limit fail with EFBIG once SIGXFSZ
          // is ignored; standard error is already open and unaffected.
          signal(SIGXFSZ, SIG_IGN);
          const rlimit none{0, 0};
          setrlimit(RLIMIT_FSIZE, &none);
        },
        [] { raise(SIGSEGV); });
    EXPECT_TRUE(crash.died);
    EXPECT_EQ(crash.signal, SIGSEGV);
    const std::string failed = std::string("Failed to save dump file to '") + kDump + "' (error " +
                               std::to_string(EFBIG) + ")\n";
    EXPECT_EQ(crash.stderrText, failed + "shown: " + failed);
  }
}

}  // namespace
