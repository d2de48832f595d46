/*
 * Drives the shell's real entry point with a test application and keeps what that application saw
 * for the test to read afterwards. Constructing a ShellRun resets the shell's globals and
 * singletons and fills them from the options; Main then passes the arguments to ShellMain, which
 * reaches TestApplication through Factory. The application writes into the run's Observed by
 * reference, so the results outlast it. Globals and a static current-run pointer tie these
 * together, so runs must follow one another and not overlap.
 */
#include "tests/framework/shell/shell_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/accessors.h"
#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/screen_transform.h"
#include "framework/core/singleton.h"
#include "framework/core/start_settings.h"
#include "framework/services/accessors.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"
#include "framework/shell/shell.h"
#include "framework/shell/shell_state.h"

namespace shelltest {

TestScreen::Record TestScreen::record;
ShellRun* ShellRun::current_ = nullptr;

ZQ::THolder<ZQ::IScreen> TestScreen::Create() {
  ++record.created;
  return ZQ::THolder<ZQ::IScreen>(new TestScreen());
}

// The engine states and properties are copied before either early return, so a run whose Init
// fails still has them. The handlers wait for the base Init to succeed, because the code after it
// relies on m_gameManager being set.
bool TestApplication::Init() {
  m_seen.initRan = true;
  HGE* hge = m_hge;
  m_seen.screenWidthState = hge->System_GetStateInt(HGE_SCREENWIDTH);
  m_seen.screenHeightState = hge->System_GetStateInt(HGE_SCREENHEIGHT);
  m_seen.fpsState = hge->System_GetStateInt(HGE_FPS);
  const ZQ::THolder<ZQ::CGameProperties> props = ZQ::HGENS::GetGameProperties();
  m_seen.propsWidth = props->ScreenWidth;
  m_seen.propsHeight = props->ScreenHeight;
  m_seen.hadTestLevel = props->Has("TestLevelFromLevelEditor");
  m_seen.testLevel = props->GetString("TestLevelFromLevelEditor");
  m_timeScale = m_settings.timeScale;
  if (!m_settings.initResult) return false;
  if (!CApplication::Init()) return false;
  // The seed test compares this with the first number after std::srand, so nothing added above may
  // call std::rand().
  m_seen.firstRand = std::rand();

  const ZQ::THolder<ZQ::CKeyset> keys = ZQ::HGENS::GetKeyset();
  ZQ::AddDelegate(keys->KeyDownEvent, ZQ::CreateDelegate(this, &TestApplication::OnKeyDown));
  ZQ::AddDelegate(keys->KeyUpEvent, ZQ::CreateDelegate(this, &TestApplication::OnKeyUp));
  ZQ::AddDelegate(m_gameManager->GetWindowActiveEvent(),
                  ZQ::CreateDelegate(this, &TestApplication::OnWindowActive));
  ZQ::AddDelegate(m_gameManager->GetWindowInactiveEvent(),
                  ZQ::CreateDelegate(this, &TestApplication::OnWindowInactive));
  if (m_settings.loadSettings) {
    ZQ::AddDelegate(m_gameManager->GetDefaultSettingsEvent(),
                    ZQ::CreateDelegate(this, &TestApplication::OnDefaultSettings));
    m_gameManager->LoadSettings();
  }
  ZQ::AddDelegate(m_gameManager->GetCharInputEvent(),
                  ZQ::CreateDelegate(this, &TestApplication::OnChar));
  if (m_settings.playAudio) {
    ZQ::HGENS::GetMusic()->Play("theme", false, 0.0f);
    ZQ::HGENS::CGameSound::GetInstance()->Play("click", -1, 0.0f, 0.0f, 0.0f, -1);
  }
  if (m_settings.withScreen) {
    m_gameManager->RegisterScreen("test_screen", &TestScreen::Create);
    m_gameManager->CreateScreen("test_screen", "", ZQ::THolder<ZQ::IScene>(), "");
  }
  return true;
}

// Runs after a failed Init too, when the handlers were not added and m_gameManager may be null.
// Each removal builds a new delegate from the same object and method, so it depends on such
// delegates comparing equal.
void TestApplication::Shutdown() {
  m_seen.shutdownRan = true;
  const ZQ::THolder<ZQ::CKeyset> keys = ZQ::HGENS::GetKeyset();
  ZQ::RemoveDelegate(keys->KeyDownEvent, ZQ::CreateDelegate(this, &TestApplication::OnKeyDown));
  ZQ::RemoveDelegate(keys->KeyUpEvent, ZQ::CreateDelegate(this, &TestApplication::OnKeyUp));
  if (m_gameManager) {
    ZQ::RemoveDelegate(m_gameManager->GetWindowActiveEvent(),
                       ZQ::CreateDelegate(this, &TestApplication::OnWindowActive));
    ZQ::RemoveDelegate(m_gameManager->GetWindowInactiveEvent(),
                       ZQ::CreateDelegate(this, &TestApplication::OnWindowInactive));
    ZQ::RemoveDelegate(m_gameManager->GetDefaultSettingsEvent(),
                       ZQ::CreateDelegate(this, &TestApplication::OnDefaultSettings));
    ZQ::RemoveDelegate(m_gameManager->GetCharInputEvent(),
                       ZQ::CreateDelegate(this, &TestApplication::OnChar));
  }
  CApplication::Shutdown();
}

// Takes the snapshot first, so consumed keys still show in pressed for this frame, and stores it
// before the stop check, so the stopping frame is recorded as well. With stopAtFrame 3 the list
// holds frames 1, 2 and 3.
bool TestApplication::Update(float ms) {
  FrameSeen seen;
  seen.frame = engine::headless::Recorder::instance().frame();
  seen.ms = ms;
  const ZQ::THolder<ZQ::CMouse> mouse = ZQ::HGENS::GetMouse();
  seen.mouseX = mouse->x;
  seen.mouseY = mouse->y;
  seen.mouseFX = mouse->fx;
  seen.mouseFY = mouse->fy;
  seen.windowed = m_hge->System_GetStateBool(HGE_WINDOWED);
  seen.lockHeld = ZQ::HGENS::Shell().instanceLock.held();
  const ZQ::THolder<ZQ::CKeyset> keys = ZQ::HGENS::GetKeyset();
  for (int key = 0; key < ZQ::CKeyset::kKeyCount; ++key) {
    if (keys->IsPressed(key)) seen.pressed.push_back(key);
  }
  for (int key : m_settings.consumeKeys) keys->ReadAndClear(key);
  m_seen.frames.push_back(seen);

  if (m_settings.stopAtFrame != 0 && seen.frame >= m_settings.stopAtFrame) return false;
  // With a screen the game manager runs the frame; without one the run goes on.
  return m_settings.withScreen ? CApplication::Update(ms) : true;
}

void TestApplication::OnDefaultSettings() {
  ZQ::HGENS::GetGameProperties()->SetInt("FullScreen", 0);
}

void TestApplication::WindowEvent(const std::string& what) {
  // Channel handles are small increasing numbers that are never reused.
  int playing = 0;
  // Each playing channel adds 1, so two of them give "active 2"; a handle above 64 would not be
  // counted.
  for (HCHANNEL channel = 1; channel <= 64; ++channel) playing += m_hge->Channel_IsPlaying(channel);
  m_seen.windowEvents.push_back(what + " " + std::to_string(playing));
}

// The engine is built with initiate off, which leaves starting it to ShellMain. Its constructor
// finishes before the body runs, so the configuration set below is laid over what is already
// there.
ShellRun::ShellRun(const RunOptions& options, const AppSettings& app)
    : options_(options), settings_(app), engine_([&] {
        testsupport::HeadlessOptions engineOptions = options.engine;
        engineOptions.initiate = false;
        return engineOptions;
      }()) {
  current_ = this;
  TestScreen::record = TestScreen::Record();
  ZQ::HGENS::ResetShellState();
  // Released so that the next access starts afresh: otherwise pressed keys or a
  // TestLevelFromLevelEditor property could carry over from an earlier run.
  ZQ::ReleaseSingleton<ZQ::CKeyset>();
  ZQ::ReleaseSingleton<ZQ::CMouse>();
  ZQ::ReleaseSingleton<ZQ::CGameProperties>();
  ZQ::HGENS::g_ScreenTransform = ZQ::HGENS::SScreenTransform();
  ZQ::HGENS::g_Title = options.engine.title;
  ZQ::HGENS::g_Windowed = options.windowed;
  ZQ::HGENS::g_ResolutionMode = options.resolutionMode;
  ZQ::HGENS::g_FrameRate = options.frameRate;
  ZQ::HGENS::g_CreateApplication = options.createApplication ? &ShellRun::Factory : nullptr;

  engine::Config& config = engine::config();
  engine::parseDesktopMode(options.desktop, config.desktop);
  config.msgboxAnswers = options.msgbox;
  logPath_ = engine_.folder().file("log.txt");
  config.logFile = logPath_;
}

// Clears the factory and the current pointer so that nothing can reach this run once its members
// are gone.
ShellRun::~ShellRun() {
  ZQ::HGENS::ResetShellState();
  ZQ::HGENS::g_CreateApplication = nullptr;
  current_ = nullptr;
}

// The closing null is in argv but not in the count, so {"trovella", "level 3"} passes 2. The
// pointers borrow from args and hold for this call. With data files the current directory moves to
// their folder for the run and then back.
int ShellRun::Main(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  const std::filesystem::path before = std::filesystem::current_path();
  if (!options_.dataFiles.empty()) {
    for (const auto& [name, bytes] : options_.dataFiles) dataFolder_.write(name, bytes);
    std::filesystem::current_path(dataFolder_.path());
  }
  const int result = ZQ::HGENS::ShellMain(static_cast<int>(args.size()), argv.data());
  std::filesystem::current_path(before);
  return result;
}

// Only the engine is passed in, so the run is found through current_. The caller takes over the
// new application, and the run must outlive it because seen_ goes in by reference.
ZQ::HGENS::CApplication* ShellRun::Factory(HGE* hge) {
  ShellRun* run = current_;
  ++run->factoryCalls_;
  return new TestApplication(hge, run->settings_, run->seen_);
}

std::vector<std::string> ShellRun::recorded(const std::string& kind) const {
  std::vector<std::string> texts;
  for (const auto& call : recorder().callsOf(kind)) texts.push_back(call.text);
  return texts;
}

std::string ShellRun::log() const {
  std::ifstream in(logPath_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace shelltest
