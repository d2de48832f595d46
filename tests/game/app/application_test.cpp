// The game's least application on the start-up road: the stand-in screen
// runs every frame with the clamped step, and closing the window ends it.
#include "game/app/application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/config.h"
#include "engine/hge.h"
#include "framework/core/singleton.h"
#include "framework/core/start_settings.h"
#include "framework/services/game_manager.h"
#include "framework/shell/shell.h"
#include "framework/shell/shell_state.h"
#include "game/app/standin_screen.h"
#include "tests/support/engine/headless_engine.h"

namespace {

// The stand-in screen as the game manager runs it, seen from outside.
struct StandInSeen {
  int updates = 0;
  float ms = 0.0f;
  std::string exitCommand;
  bool gone = true;
};

// Looks at the stand-in from the game manager's finished event.
class Watcher {
 public:
  void OnFinished(ZQ::THolder<ZQ::IScreen> screen) {
    auto* standIn = dynamic_cast<CStandInScreen*>(screen.Get());
    if (!standIn) return;
    seen.updates = standIn->GetUpdateCount();
    seen.ms = standIn->GetUpdatedMs();
    seen.exitCommand = standIn->GetExitCommand();
  }
  StandInSeen seen;
};

Watcher* g_watcher = nullptr;
int g_iconState = 0;

// The game's application, watched through the game manager's events.
class WatchedApplication : public CApplication {
 public:
  using CApplication::CApplication;
  bool Init() override {
    g_iconState =
        static_cast<int>(reinterpret_cast<uintptr_t>(m_hge->System_GetStateString(HGE_ICON)));
    if (!CApplication::Init()) return false;
    ZQ::AddDelegate(m_gameManager->GetScreenFinishedEvent(),
                    ZQ::CreateDelegate(g_watcher, &Watcher::OnFinished));
    return true;
  }
  void Shutdown() override {
    if (m_gameManager) {
      ZQ::RemoveDelegate(m_gameManager->GetScreenFinishedEvent(),
                         ZQ::CreateDelegate(g_watcher, &Watcher::OnFinished));
    }
    CApplication::Shutdown();
  }
};

ZQ::HGENS::CApplication* CreateWatched(HGE* hge) { return new WatchedApplication(hge); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int RunGame(testsupport::HeadlessEngine& engine, ZQ::HGENS::CreateApplicationFunc factory) {
  ZQ::HGENS::ResetShellState();
  ZQ::HGENS::g_Title = "TrovellaTest";
  ZQ::HGENS::g_CreateApplication = factory;
  const char* argv[] = {"/opt/trovella/trovella", nullptr};
  const int result = ZQ::HGENS::ShellMain(1, argv);
  ZQ::HGENS::g_CreateApplication = nullptr;
  return result;
}

TEST(GameApplication, CloseAsksTheScreenToQuitAndTheLoopEnds) {
  testsupport::HeadlessEngine engine(
      {.stepMs = 70.0, .frames = 100, .script = "4 close\n", .initiate = false});
  const std::string log = engine.folder().file("log.txt");
  engine::config().logFile = log;
  Watcher watcher;
  g_watcher = &watcher;
  EXPECT_EQ(RunGame(engine, &CreateWatched), 0);
  g_watcher = nullptr;

  EXPECT_EQ(g_iconState, CApplication::kIconResource);
  // Updated in frames 1 to 4 with 70 ms clamped to 50; the close request
  // came in before frame 4, whose update finishes the screen.
  EXPECT_EQ(watcher.seen.updates, 4);
  EXPECT_FLOAT_EQ(watcher.seen.ms, 4 * 50.0f);
  EXPECT_EQ(watcher.seen.exitCommand, "force_quit");
  EXPECT_LT(engine.recorder().frame(), 100);
  const std::string text = ReadFile(log);
  EXPECT_NE(text.find("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 70.000000"), std::string::npos);
  EXPECT_NE(text.find("Destroy screen \"standin_screen\""), std::string::npos);
}

TEST(GameApplication, FactoryGivesTheGameApplication) {
  testsupport::HeadlessEngine engine({.frames = 1, .initiate = false});
  ZQ::HGENS::ResetShellState();
  ZQ::HGENS::CApplication* app = CreateApplication(engine.hge());
  ASSERT_NE(dynamic_cast<CApplication*>(app), nullptr);
  EXPECT_FLOAT_EQ(app->GetTimeScale(), 1.0f);
  delete app;
}

}  // namespace
