// The real program on the sample data in a real X11 window, on a virtual X
// server (Xvfb, installed by the setup script) without a window manager:
// the window opens, the scripted pointer and keys arrive through the window
// system, frames are swapped, and the flow runs as it does headless; started
// full screen, where no window manager grows the window, the whole picture
// is seen in the window that really is there. With a window manager on the
// server (evilwm: full screen is the window manager's to grant), Alt+Enter
// makes the window fill the screen and brings it back; a watcher asks the
// server for the window's size while the game runs.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/sample_run.h"
#include "tests/e2e/sample_setup.h"
#include "tools/lib/tool_picture.h"

namespace {

using e2e::SampleRun;

const char* const kXvfb = "/usr/bin/Xvfb";

const char* const kWindowManager = "/usr/bin/evilwm";
const char* const kWindowInfo = "/usr/bin/xwininfo";

// A program started with `argv`, its error output dropped; stopped when this
// ends.
class Child {
 public:
  Child() = default;
  Child(std::vector<std::string> argv, const std::vector<std::string>& extraEnv) {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** at = environ; *at; ++at) env.push_back(*at);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

// Asks the X server every few milliseconds for the size of the game's
// window and keeps each size that differs from the one before, until it is
// stopped.
class WindowSizeWatcher {
 public:
  explicit WindowSizeWatcher(const std::string& display)
      : command_(std::string(kWindowInfo) + " -display " + display + " -root -tree 2>/dev/null"),
        thread_([this] { Watch(); }) {}
  ~WindowSizeWatcher() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::vector<std::string> Sizes() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return sizes_;
  }

 private:
  void Watch() {
    while (!stop_) {
      const std::string size = GameWindowSize();
      if (!size.empty()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (sizes_.empty() || sizes_.back() != size) sizes_.push_back(size);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // "800x600" from the tree's line of the window titled "Trovella"; empty
  // while there is none.
  std::string GameWindowSize() const {
    FILE* pipe = popen(command_.c_str(), "r");
    if (!pipe) return {};
    std::string size;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
      const std::string text = line;
      if (text.find("\"Trovella\"") == std::string::npos) continue;
      const size_t end = text.find('+', text.find(")  "));
      const size_t start = text.rfind(' ', end);
      if (end != std::string::npos && start != std::string::npos) {
        size = text.substr(start + 1, end - start - 1);
      }
    }
    pclose(pipe);
    return size;
  }

  const std::string command_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> sizes_;
  std::thread thread_;
};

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

// Alt+Enter: both keys down, then up; the switch follows the release.
std::string AltEnter(int n) {
  return std::to_string(n) + " keydown 0x12\n" + std::to_string(n + 2) + " keydown 0x0D\n" +
         std::to_string(n + 4) + " keyup 0x0D\n" + std::to_string(n + 6) + " keyup 0x12\n";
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
  ASSERT_TRUE(run.Start(
      "100 focus lost\n", 100000000,
      {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11", e2e::NoLeakCheck(),
       "DISPLAY=" + screen.name(), "TROVELLA_CAPTURE=" + capture, "TROVELLA_CAPTURE_FRAMES=99"}));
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
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11",
                     e2e::NoLeakCheck(), "DISPLAY=" + display.name(), "TROVELLA_CAPTURE=" + capture,
                     "TROVELLA_CAPTURE_FRAMES=452"}),
            0);

  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
  // Frames were drawn and swapped in the window.
  EXPECT_TRUE(std::filesystem::exists(capture + "/frame452.png"));
  e2e::SettingParts parts;
  EXPECT_TRUE(e2e::ReadSetting(e2e::ReadAll(run.userFile("Setting")), parts));
  EXPECT_EQ(parts.values[3], 0) << "still windowed";
}

// From the main menu into the garage's sort stage and out again: Alt+Enter
// in the stage makes the window fill the 1024 x 768 screen, where two things
// are found by clicks at the window's points over them (the picture is
// scaled by 1.28); Alt+Enter brings the 800 x 600 window back, where the
// last one is found; the stage's congratulation leads to the main menu.
TEST(SampleWindow, IntoASortStageAndOutWithAltEnterToFullScreenAndBack) {
  for (const char* program : {kXvfb, kWindowManager, kWindowInfo}) {
    if (!std::filesystem::exists(program)) {
      GTEST_SKIP() << program << " is not installed (scripts/setup.sh)";
    }
  }
  SampleRun run;
  ASSERT_TRUE(run.ready()) << SampleRun::MissingMessage();
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  // The cursor font is the server's own: the window manager needs no other.
  const Child windowManager({kWindowManager, "-fn", "cursor"}, {"DISPLAY=" + display.name()});
  ASSERT_TRUE(windowManager.started());
  // The main menu's continue leads to the first chapter's floor plan, the
  // stage's congratulation back to the menu.
  CGameFlowStep plan =
      e2e::Step("back", "MainMenuScreen", "SortBluePrintScreen", "progress_map.main_1");
  plan.fade = true;
  CGameFlowStep menu =
      e2e::Step("ok", "SortCongratulationScreen", "MainMenuScreen", "main_menu.menu");
  menu.fade = true;
  ASSERT_TRUE(e2e::WriteGameDataWithSteps(run, {plan, menu}));
  const std::string settings = e2e::SettingsWithPlayer(run, u"Anna", [](CPlayerRecord& player) {
    player.GetNumVar(PNV_TUTORIALS) = 0.0f;
    player.GetNumVar(PNV_CHAPTER) = 1.0f;
    player.GetNumVar(PNV_LEVEL) = 1.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1.0f;
  });
  ASSERT_TRUE(!settings.empty() && run.WriteUserFile("Setting", settings));

  // Continue; the garage's button on the plan; in the stage, full screen,
  // the cup (316, 216) and the jug (536, 376) found through the scaled
  // picture, the window back, the book (676, 156) found; the congratulation
  // hurried and continued.
  const std::string input = std::string(e2e::kIntroInput) + e2e::Click(320, 400, 240) +
                            e2e::Click(420, 250, 280) + AltEnter(520) + e2e::Click(560, 404, 276) +
                            e2e::Click(600, 686, 481) + AltEnter(640) + e2e::Click(700, 676, 156) +
                            e2e::Click(960, 100, 100) + e2e::Click(1000, 400, 440) +
                            "1120 close\n" + e2e::Enter(1160);
  WindowSizeWatcher watcher(display.name());
  ASSERT_EQ(run.Run(input, 1300,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11",
                     e2e::NoLeakCheck(), "DISPLAY=" + display.name()}),
            0);
  watcher.Stop();

  EXPECT_EQ(watcher.Sizes(), (std::vector<std::string>{"800x600", "1024x768", "800x600"}));
  const std::vector<std::string> screens = run.ScreenLines();
  const std::vector<std::string> menus(screens.begin() + std::min<size_t>(6, screens.size()),
                                       screens.end());
  EXPECT_EQ(menus,
            (std::vector<std::string>{
                "Create screen \"MainMenuScreen\"", "Destroy screen \"MainMenuScreen\"",
                "Create screen \"SortBluePrintScreen\"", "Destroy screen \"SortBluePrintScreen\"",
                "Create screen \"SortScreen\"", "Destroy screen \"SortScreen\"",
                "Create screen \"SortCongratulationScreen\"",
                "Destroy screen \"SortCongratulationScreen\"", "Create screen \"MainMenuScreen\"",
                "Create screen \"confirm_exit_screen\"", "Destroy screen \"confirm_exit_screen\"",
                "Destroy screen \"MainMenuScreen\""}));
  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run.userFile("Setting")), parts));
  EXPECT_EQ(parts.values[3], 0) << "windowed again";
  CPlayerRecord* anna = parts.profiles.players.Find(u"Anna");
  ASSERT_NE(anna, nullptr);
  EXPECT_EQ(anna->GetStageRecord("Stage1_1").value3, 3) << "all three found";
}

}  // namespace
