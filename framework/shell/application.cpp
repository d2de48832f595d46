/*
 * Ties the game's run to the game manager: Init fetches it, Update feeds it bounded, scaled steps,
 * and Shutdown closes it. Init has to come before Update, which returns false without a manager
 * and so ends the loop. Shell() owns the current application.
 */
#include "framework/shell/application.h"

#include <cstdlib>
#include <ctime>

#include "engine/config.h"
#include "engine/hge.h"
#include "framework/services/accessors.h"
#include "framework/services/game_manager.h"
#include "framework/services/resources/resource.h"
#include "framework/services/screens/framework_screens.h"
#include "framework/shell/frame.h"
#include "framework/shell/shell_state.h"

namespace ZQ::HGENS {

namespace {

constexpr float kMaxStepMs = 50.0f;

}  // namespace

CApplication::CApplication(HGE* hge) : m_hge(hge) {}

CApplication::~CApplication() {
  SShellState& shell = Shell();
  if (shell.createdInstanceLock) {
    if (m_hge) m_hge->System_Log("%s", "mutext rel");
    // Idempotent: a lock already given up before a restart stays closed.
    shell.instanceLock.release();
  }
  m_gameManager.Reset();
}

bool CApplication::Init() {
  // A fixed seed makes headless runs repeat frame for frame.
  const engine::Config& config = engine::config();
  std::srand(config.hasSeed ? config.seed : static_cast<unsigned>(std::time(nullptr)));

  // The resources are loaded before the game manager is fetched and the screens are registered
  // with it.
  GetResource()->Load();
  m_gameManager = GetGameManager();
  RegisterFrameworkScreens(*m_gameManager);

  if (m_hge && m_hge->System_GetStateHwnd(HGE_HWND) != nullptr) InstallWindowHook(m_hge);
  return true;
}

void CApplication::Shutdown() {
  if (m_gameManager) {
    m_gameManager->Shutdown();
    m_gameManager->SaveSettings();
  }
  GetResource()->Shutdown();
}

bool CApplication::Update(float ms) {
  if (ms > kMaxStepMs) {
    if (m_hge) m_hge->System_Log("if(fDeltaTimeTmp > 50) fDeltaTimeTmp == %f", ms);
    // The limit applies before the time scale: a frame of 120 ms at scale 2 becomes 50, then a
    // step of 100.
    ms = kMaxStepMs;
  }
  if (!m_gameManager) return false;
  const float step = ms * m_timeScale;
  return m_gameManager->Frame(step);
}

bool CApplication::OnExit() { return true; }

void CApplication::OnWindowModeChanged() {}

void CApplication::SetInstance(std::unique_ptr<CApplication>& app) {
  std::unique_ptr<CApplication>& current = Shell().application;
  // Both pointers own the same object here, so one must let go or it would be deleted twice.
  if (current.get() == app.get()) {
    app.release();
    return;
  }
  current = std::move(app);
}

CApplication* CApplication::GetInstance() { return Shell().application.get(); }

}  // namespace ZQ::HGENS
