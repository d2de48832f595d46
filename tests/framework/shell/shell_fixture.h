// Runs the start-up road on the headless engine with a test application,
// from clean singletons and shell state, and records what each frame saw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/config.h"
#include "engine/headless/recorder.h"
#include "engine/hge.h"
#include "framework/services/screens/screen.h"
#include "framework/shell/application.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/framework/null_screen.h"

namespace shelltest {

// A screen that runs until it is asked to exit and sums the frame time it
// is given.
class TestScreen : public testsupport::NullScreen {
 public:
  // What the screens of a run saw; it outlives them.
  struct Record {
    int created = 0;
    bool destroyed = false;
    std::vector<float> steps;
  };
  static Record record;

  static ZQ::THolder<ZQ::IScreen> Create();

  void ExitWithCommand(const std::string& command, int) override {
    exitCommand = command;
    finished = true;
  }
  const std::string& GetExitCommand() override { return exitCommand; }
  const std::string& GetName() override { return name; }
  void SetName(const std::string& n) override { name = n; }
  bool Update(const float& dt) override {
    record.steps.push_back(dt);
    return !finished;
  }
  void Destroy() override { record.destroyed = true; }

  std::string name, exitCommand;
  bool finished = false;
};

// What the frame function had done when the application's Update ran.
struct FrameSeen {
  long frame = 0;
  float ms = 0.0f;
  int mouseX = 0, mouseY = 0;
  float mouseFX = 0.0f, mouseFY = 0.0f;
  bool windowed = false;
  bool lockHeld = false;
  std::vector<int> pressed;  // game keys with their flag set
};

// How a test application behaves.
struct AppSettings {
  bool initResult = true;
  bool withScreen = false;       // creates a TestScreen that the game manager runs
  bool loadSettings = false;     // loads (or defaults) the settings, staying windowed
  bool playAudio = false;        // starts the music "theme" and the looping sound "click"
  long stopAtFrame = 0;          // Update gives false in this frame (0: never)
  std::vector<int> consumeKeys;  // read and cleared after each frame's snapshot
  float timeScale = 1.0f;
};

// What a test application saw; it outlives the application.
struct Observed {
  bool initRan = false, shutdownRan = false, destroyed = false;
  int modeChanges = 0;
  std::vector<FrameSeen> frames;
  std::vector<int> keyDowns, keyUps;
  // "inactive" or "active" with the number of channels playing then.
  std::vector<std::string> windowEvents;
  std::u16string typed;
  int screenWidthState = 0, screenHeightState = 0, fpsState = 0;
  int propsWidth = 0, propsHeight = 0;
  int firstRand = 0;  // std::rand() right after the base Init
  bool hadTestLevel = false;
  std::u16string testLevel;
};

class TestApplication : public ZQ::HGENS::CApplication {
 public:
  TestApplication(HGE* hge, const AppSettings& settings, Observed& seen)
      : CApplication(hge), m_settings(settings), m_seen(seen) {}
  ~TestApplication() override { m_seen.destroyed = true; }

  bool Init() override;
  void Shutdown() override;
  bool Update(float ms) override;
  void OnWindowModeChanged() override { ++m_seen.modeChanges; }

  void OnKeyDown(int key) { m_seen.keyDowns.push_back(key); }
  void OnKeyUp(int key) { m_seen.keyUps.push_back(key); }
  void OnWindowActive() { WindowEvent("active"); }
  void OnWindowInactive() { WindowEvent("inactive"); }
  void OnDefaultSettings();
  void OnChar(char16_t unit) { m_seen.typed += unit; }

 private:
  void WindowEvent(const std::string& what);

  AppSettings m_settings;
  Observed& m_seen;
};

struct RunOptions {
  testsupport::HeadlessOptions engine;
  std::string desktop = "1920x1080x32";
  std::vector<std::string> msgbox;
  bool windowed = true;
  int resolutionMode = 1;
  int frameRate = -1;
  bool createApplication = true;
  // Files written below a temporary data folder, which is the current
  // directory during the run.
  std::vector<std::pair<std::string, std::string>> dataFiles;
};

// Runs ZQ::HGENS::ShellMain on a fresh headless engine.
class ShellRun {
 public:
  explicit ShellRun(const RunOptions& options = {}, const AppSettings& app = {});
  ~ShellRun();
  ShellRun(const ShellRun&) = delete;
  ShellRun& operator=(const ShellRun&) = delete;

  int Main(const std::vector<std::string>& args = {"/opt/trovella/trovella"});

  const Observed& seen() const { return seen_; }
  int factoryCalls() const { return factoryCalls_; }
  engine::headless::Recorder& recorder() const { return engine_.recorder(); }
  const testsupport::HeadlessEngine& headless() const { return engine_; }
  // The texts of the recorded calls of one kind.
  std::vector<std::string> recorded(const std::string& kind) const;
  std::string log() const;

 private:
  static ZQ::HGENS::CApplication* Factory(HGE* hge);
  static ShellRun* current_;

  RunOptions options_;
  AppSettings settings_;
  testsupport::HeadlessEngine engine_;
  Observed seen_;
  int factoryCalls_ = 0;
  std::string logPath_;
  testsupport::TempDir dataFolder_;
};

}  // namespace shelltest
