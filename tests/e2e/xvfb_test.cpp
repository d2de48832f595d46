// The real program on the sample data in a real X11 window, on a virtual X
// server (Xvfb, installed by the setup script): the window opens, the
// scripted pointer and keys arrive through the window system, frames are
// swapped, and the flow runs as it does headless.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/sample_run.h"

namespace {

using e2e::SampleRun;

const char* const kXvfb = "/usr/bin/Xvfb";

// An X server of its own on a free display, stopped when this ends.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string displayFd = std::to_string(fds[1]);
    std::string program = kXvfb;
    std::string flag = "-displayfd", screen = "-screen", zero = "0", mode = "1024x768x24",
                noTcp = "-nolisten", tcp = "tcp";
    char* argv[] = {program.data(), flag.data(),  displayFd.data(), screen.data(), zero.data(),
                    mode.data(),    noTcp.data(), tcp.data(),       nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, kXvfb, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid_ = 0;
      close(fds[0]);
      return;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

TEST(SampleWindow, FlowRunsInAnX11Window) {
  if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh)";
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

  // Windowed: the window is the game's 800 x 600.
  const std::string windowed("\0\0\0\x32\0\0\0\x32\0\0\0\0\0\0\0\0", 16);
  ASSERT_TRUE(run.WriteUserFile("Setting", windowed));
  const std::string capture = run.Folder("capture");
  // The X11 client libraries leave allocations at exit that the leak
  // checker cannot attribute (their frames have no unwind data); leaks of our
  // own are caught by the headless and offscreen runs of the same flow.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::string leaks =
      std::string("LSAN_OPTIONS=") + (lsan ? std::string(lsan) + ":" : "") + "detect_leaks=0";
  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11", leaks,
                     "DISPLAY=" + display.name(), "TROVELLA_CAPTURE=" + capture,
                     "TROVELLA_CAPTURE_FRAMES=452"}),
            0);

  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
  // Frames were drawn and swapped in the window.
  EXPECT_TRUE(std::filesystem::exists(capture + "/frame452.png"));
  e2e::SettingParts parts;
  EXPECT_TRUE(e2e::ReadSetting(e2e::ReadAll(run.userFile("Setting")), parts));
  EXPECT_EQ(parts.values[3], 0) << "still windowed";
}

}  // namespace
