// The real program on the sample data in a real X11 window, on a virtual X
// server (Xvfb, installed by the setup script) without a window manager:
// the window opens, the scripted pointer and keys arrive through the window
// system, frames are swapped, and the flow runs as it does headless; started
// full screen, where no window manager grows the window, the whole picture
// is seen in the window that really is there.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/sample_run.h"
#include "tools/lib/tool_picture.h"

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

// The X11 client libraries leave allocations at exit that the leak checker
// cannot attribute (their frames have no unwind data); leaks of our own are
// caught by the headless and offscreen runs of the same flow.
std::string NoLeakCheck() {
  const char* lsan = std::getenv("LSAN_OPTIONS");
  return std::string("LSAN_OPTIONS=") + (lsan ? std::string(lsan) + ":" : "") + "detect_leaks=0";
}

// The one top-level window on the screen (there is no window manager to
// frame it): its place and size.
bool TopLevelWindow(Display* display, XWindowAttributes& found) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return false;
  }
  bool seen = false;
  for (unsigned i = 0; i < count && !seen; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      found = attributes;
      seen = true;
    }
  }
  if (children) XFree(children);
  return seen;
}

bool WaitFor(const std::string& path) {
  for (int i = 0; i < 600; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST(SampleWindow, FullScreenWithoutAWindowManagerShowsTheWholePicture) {
  if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh)";
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  VirtualDisplay screen;
  ASSERT_FALSE(screen.name().empty()) << "Xvfb did not start";
  Display* display = XOpenDisplay(screen.name().c_str());
  ASSERT_NE(display, nullptr);
  // The pointer rests where the window's (300, 200) will be (the window is
  // centred on the 1024 x 768 screen) and never moves.
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 112 + 300, 84 + 200);
  XSync(display, False);

  // No settings file: the first start is full screen. The focus goes at
  // frame 100, so frame 99 stays in the window while the test looks.
  const std::string capture = run.Folder("capture");
  ASSERT_TRUE(run.Start("100 focus lost\n", 100000000,
                        {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11",
                         NoLeakCheck(), "DISPLAY=" + screen.name(), "TROVELLA_CAPTURE=" + capture,
                         "TROVELLA_CAPTURE_FRAMES=99"}));
  const std::string frame = capture + "/frame99.png";
  ASSERT_TRUE(WaitFor(frame)) << run.Console();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  XWindowAttributes window;
  ASSERT_TRUE(TopLevelWindow(display, window));
  // Nothing grew the window.
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 600);
  XImage* shown = XGetImage(display, DefaultRootWindow(display), window.x, window.y,
                            static_cast<unsigned>(window.width),
                            static_cast<unsigned>(window.height), AllPlanes, ZPixmap);
  run.Stop(SIGKILL);
  ASSERT_NE(shown, nullptr);

  tools::Picture picture;
  std::string error;
  ASSERT_TRUE(tools::ReadPicture(frame, picture, error)) << error;
  ASSERT_EQ(picture.width, 800);
  size_t differing = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const uint32_t want = picture.argb[static_cast<size_t>(y) * 800 + x] & 0xFFFFFFu;
      if ((XGetPixel(shown, x, y) & 0xFFFFFFu) != want) ++differing;
    }
  }
  XDestroyImage(shown);
  XCloseDisplay(display);
  EXPECT_EQ(differing, 0u) << "the window does not show the frame as drawn";

  // The game's cursor (a white edge, black inside) is at the pointer from
  // the first frame, not at the top-left corner.
  EXPECT_EQ(picture.argb[210 * 800 + 300] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(picture.argb[210 * 800 + 301] & 0xFFFFFFu, 0x000000u);
  EXPECT_NE(picture.argb[10 * 800 + 0] & 0xFFFFFFu, 0xFFFFFFu);
}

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
  ASSERT_EQ(run.Run(e2e::kFlowInput, e2e::kFlowFrames,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11", NoLeakCheck(),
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
