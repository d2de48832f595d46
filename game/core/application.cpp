/*
 * Connects the game to the framework's application: Init brings the base up, subscribes to the
 * manager's screen-finished event and puts a first screen on top, and Shutdown unsubscribes before
 * the base goes down. A close request destroys nothing itself. It gives the top screen exit
 * commands, and OnScreenFinished later reads the screen's command to decide what is destroyed.
 */
#include "game/core/application.h"

#include <cstdint>
#include <new>

#include "engine/hge.h"
#include "framework/services/game_manager.h"
#include "game/core/standin_screen.h"

namespace {

constexpr int kQuitFlags = 0x32;

ZQ::THolder<ZQ::CScreenDelegate> FinishedDelegate(CApplication* app) {
  return ZQ::CreateDelegate(app, &CApplication::OnScreenFinished);
}

}  // namespace

CApplication::CApplication(HGE* hge) : ZQ::HGENS::CApplication(hge) {
  // The state takes a resource number in place of a name; it is never read.
  if (m_hge) {
    m_hge->System_SetStateString(
        HGE_ICON, reinterpret_cast<const char*>(static_cast<uintptr_t>(kIconResource)));
  }
}

CApplication::~CApplication() = default;

bool CApplication::Init() {
  if (!ZQ::HGENS::CApplication::Init()) return false;
  ZQ::AddDelegate(m_gameManager->GetScreenFinishedEvent(), FinishedDelegate(this));
  m_subscribed = true;
  m_gameManager->LoadSettings();
  // Until the game's own screens exist, one stand-in screen keeps the loop running.
  m_gameManager->RegisterScreen(CStandInScreen::kName, &CStandInScreen::Create);
  m_gameManager->CreateScreen(CStandInScreen::kName, "", ZQ::THolder<ZQ::IScene>(), "");
  if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) top->Activate();
  return true;
}

void CApplication::Shutdown() {
  // The flag makes a second call, or one after a failed Init, skip the removal.
  if (m_subscribed && m_gameManager) {
    ZQ::RemoveDelegate(m_gameManager->GetScreenFinishedEvent(), FinishedDelegate(this));
    m_subscribed = false;
  }
  ZQ::HGENS::CApplication::Shutdown();
}

bool CApplication::Update(float ms) { return ZQ::HGENS::CApplication::Update(ms); }

bool CApplication::OnExit() { return OnCloseRequest(); }

bool CApplication::OnCloseRequest() {
  if (!m_gameManager) return false;
  const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen();
  if (top && top->GetName() != "confirm_exit_screen") {
    top->ExitWithCommand("quit", kQuitFlags);
    // No flow step is current before the game's flow exists.
    top->ExitWithCommand("force_quit", kQuitFlags);
  }
  return false;
}

void CApplication::OnScreenFinished(ZQ::THolder<ZQ::IScreen> screen) {
  if (!screen || !m_gameManager) return;
  // The by-value holder keeps the screen, and so this reference, alive while the manager destroys
  // screens.
  const std::string& command = screen->GetExitCommand();
  if (command == "back") {
    if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) {
      m_gameManager->DestroyScreen(top->GetName());
    }
  } else if (command == "force_quit") {
    m_gameManager->DestroyAllScreens();
  }
}

ZQ::HGENS::CApplication* CreateApplication(HGE* hge) {
  // A failed allocation gives null instead of an exception, so the caller has to check.
  return new (std::nothrow) CApplication(hge);
}
