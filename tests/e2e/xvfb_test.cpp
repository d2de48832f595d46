// The real program on the sample data in a real X11 window, on a virtual X
// server (Xvfb, installed by the setup script): the window opens, the
// scripted pointer and keys arrive through the window system, frames are
// swapped, and the flow runs as it does headless. With a window manager on
// the server (evilwm: full screen is the window manager's to grant), Alt+Enter
// makes the window fill the screen and brings it back; a watcher asks the
// server for the window's size while the game runs.
#include <gtest/gtest.h>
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

// The X11 client libraries leave allocations at exit that the leak checker
// cannot attribute (their frames have no unwind data); leaks of our own are
// caught by the headless and offscreen runs of the same flows.
std::string NoLeakCheck() {
  const char* lsan = std::getenv("LSAN_OPTIONS");
  return std::string("LSAN_OPTIONS=") + (lsan ? std::string(lsan) + ":" : "") + "detect_leaks=0";
}

// Alt+Enter: both keys down, then up; the switch follows the release.
std::string AltEnter(int n) {
  return std::to_string(n) + " keydown 0x12\n" + std::to_string(n + 2) + " keydown 0x0D\n" +
         std::to_string(n + 4) + " keyup 0x0D\n" + std::to_string(n + 6) + " keyup 0x12\n";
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
                     NoLeakCheck(), "DISPLAY=" + display.name(), "TROVELLA_CAPTURE=" + capture,
                     "TROVELLA_CAPTURE_FRAMES=452"}),
            0);

  EXPECT_EQ(run.ScreenLines(), e2e::FlowScreenLines());
  // Frames were drawn and swapped in the window.
  EXPECT_TRUE(std::filesystem::exists(capture + "/frame452.png"));
  e2e::SettingParts parts;
  EXPECT_TRUE(e2e::ReadSetting(e2e::ReadAll(run.userFile("Setting")), parts));
  EXPECT_EQ(parts.values[3], 0) << "still windowed";
}

// In the main menu Alt+Enter makes the window fill the 1024 x 768 screen; a
// click there, at the window's point over the options button, opens the
// options (the picture is scaled by 1.28 in full screen); Alt+Enter brings
// the 800 x 600 window back, where the options' exit leads to the menu.
TEST(SampleWindow, AltEnterFillsTheScreenAndBringsTheWindowBack) {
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
  const std::string settings = e2e::SettingsWithPlayer(run, u"Anna");
  ASSERT_TRUE(!settings.empty() && run.WriteUserFile("Setting", settings));

  const std::string input = std::string(e2e::kIntroInput) + AltEnter(330) +
                            e2e::Click(400, 512, 435) + AltEnter(470) + e2e::Click(540, 220, 420) +
                            "620 close\n" + e2e::Enter(660);
  WindowSizeWatcher watcher(display.name());
  ASSERT_EQ(run.Run(input, 800,
                    {"TROVELLA_HEADLESS=", "TROVELLA_AUDIO=null", "SDL_VIDEODRIVER=x11",
                     NoLeakCheck(), "DISPLAY=" + display.name()}),
            0);
  watcher.Stop();

  EXPECT_EQ(watcher.Sizes(), (std::vector<std::string>{"800x600", "1024x768", "800x600"}));
  const std::vector<std::string> screens = run.ScreenLines();
  const std::vector<std::string> menus(screens.begin() + std::min<size_t>(6, screens.size()),
                                       screens.end());
  EXPECT_EQ(menus,
            (std::vector<std::string>{
                "Create screen \"MainMenuScreen\"", "Destroy screen \"MainMenuScreen\"",
                "Create screen \"OptionsScreen\"", "Destroy screen \"OptionsScreen\"",
                "Create screen \"MainMenuScreen\"", "Create screen \"confirm_exit_screen\"",
                "Destroy screen \"confirm_exit_screen\"", "Destroy screen \"MainMenuScreen\""}));
  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run.userFile("Setting")), parts));
  EXPECT_EQ(parts.values[3], 0) << "windowed again";
}

}  // namespace
