#include "game/app/application.h"

#include <cstdint>
#include <new>

#include "engine/hge.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/custom_cursor.h"
#include "framework/core/smooth_show.h"
#include "framework/services/audio/music.h"
#include "framework/services/game_manager.h"
#include "framework/services/screens/screen_abstract.h"
#include "game/app/standin_menu_screen.h"
#include "game/app/standin_screen.h"

namespace {

constexpr int kQuitFlags = ZQ::HGENS::KC_FLOW_EXIT;

// The stand-in flow on the sample data: the two splash pictures' times, the
// cross-fade into the menu, the new-player layout and the menu's music.
constexpr const char* kPublisherScreen = "PublisherScreen";
constexpr const char* kSplashTimes = "3000,500";
constexpr float kFadeMs = 1000.0f;
constexpr const char* kNewPlayerScreen = "new_player_screen";
constexpr const char* kNewPlayerLayout = "main_menu.new_player";
constexpr const char* kMusic = "music_menu";
constexpr const char* kCursor = "cursor.custom";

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
  // Until the game's own screens exist, stand-in screens keep the loop running.
  m_gameManager->RegisterScreen(CStandInScreen::kName, &CStandInScreen::Create);
  m_gameManager->RegisterScreen(CStandInMenuScreen::kName, &CStandInMenuScreen::Create);
  // The framework's own publisher, confirmation and new-player screens serve
  // the flow on the sample data.
  if (ZQ::HGENS::FindAnimationDataByPath(CStandInMenuScreen::kLayout)) {
    ZQ::HGENS::CCustomCursor::GetInstance()->SetCursor(kCursor);
    ZQ::HGENS::CMusic::GetInstance()->Play(kMusic, false, 0.0f);
    m_gameManager->CreateScreen(kPublisherScreen, "", ZQ::THolder<ZQ::IScene>(), kSplashTimes);
  } else {
    // Without the sample's layouts a moving test pattern shows the engine draws.
    m_gameManager->CreateScreen(CStandInScreen::kName, "", ZQ::THolder<ZQ::IScene>(), "");
  }
  if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) top->Activate();
  return true;
}

void CApplication::Shutdown() {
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
  const std::string& command = screen->GetExitCommand();
  if (command == "back") {
    if (const ZQ::THolder<ZQ::IScreen> top = m_gameManager->GetTopScreen()) {
      m_gameManager->DestroyScreen(top->GetName());
    }
  } else if (command == "force_quit") {
    m_gameManager->DestroyAllScreens();
  } else if (command == "starting" && screen->GetName() == kPublisherScreen) {
    ShowScreen(screen, CStandInMenuScreen::kName, CStandInMenuScreen::kLayout, true);
  } else if (command == CStandInMenuScreen::kNewPlayerCommand &&
             screen->GetName() == CStandInMenuScreen::kName) {
    // Over the menu, which comes back when this one ends with "back".
    m_gameManager->CreateScreen(kNewPlayerScreen, kNewPlayerLayout, ZQ::THolder<ZQ::IScene>(),
                                nullptr);
  }
}

void CApplication::ShowScreen(const ZQ::THolder<ZQ::IScreen>& old, const std::string& target,
                              const std::string& layout, bool fade) {
  if (fade && old) {
    const ZQ::THolder<ZQ::HGENS::CSmoothShow> show(new ZQ::HGENS::CSmoothShow());
    show->Start(kFadeMs, old->GetScene());
    m_gameManager->SetShowEffect(ZQ::THolder<ZQ::HGENS::IGfxEffect>(show.Get()));
  }
  m_gameManager->DestroyAllScreens();
  m_gameManager->CreateScreen(target, layout, ZQ::THolder<ZQ::IScene>(), nullptr);
}

ZQ::HGENS::CApplication* CreateApplication(HGE* hge) {
  return new (std::nothrow) CApplication(hge);
}
