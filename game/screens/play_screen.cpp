/*
 * Adds a pause command and a focus-loss picture to a menu screen. OnInitialized builds the hidden
 * picture and the controls before it subscribes, so an event that arrives finds both ready, and
 * OnDestroyed takes the subscription back. OnWindowInactive draws one frame itself: it shows the
 * picture, renders the scene and hides the picture again.
 */
#include "game/screens/play_screen.h"

#include "engine/hge.h"
#include "framework/core/accessors.h"
#include "framework/core/animation/scene.h"
#include "framework/core/engine_ref.h"
#include "framework/core/game_properties.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"

namespace {

// Subscribing and unsubscribing both build their delegate here, so the two calls name the same
// screen and method.
ZQ::THolder<ZQ::IDelegate0<void>> InactiveDelegate(CScreenWithPause* screen) {
  return ZQ::CreateDelegate(screen, &CScreenWithPause::OnWindowInactive);
}

}  // namespace

CScreenWithPause::~CScreenWithPause() { m_pauseIcon.Reset(); }

void CScreenWithPause::OnInitialized() {
  ZQ::InvokeScreenDelegates(m_initializedEvent, ZQ::CScreenHolder(this));
  CreatePauseIcon();
  CreateControls();
  ZQ::AddDelegate(ZQ::HGENS::GetGameManager()->GetWindowInactiveEvent(), InactiveDelegate(this));
}

void CScreenWithPause::OnDestroyed() {
  ZQ::RemoveDelegate(ZQ::HGENS::GetGameManager()->GetWindowInactiveEvent(), InactiveDelegate(this));
  ZQ::InvokeScreenDelegates(m_destroyedEvent, ZQ::CScreenHolder(this));
}

void CScreenWithPause::CreatePauseIcon() {
  // Without a scene or the resource the icon stays empty, which is why OnWindowInactive tests it
  // before each use.
  if (!m_scene) return;
  m_pauseIcon = m_scene->CreateAnimation(kPauseIcon);
  if (!m_pauseIcon) return;
  const ZQ::THolder<ZQ::CGameProperties> properties = ZQ::HGENS::GetGameProperties();
  m_pauseIcon->SetPositionXY(static_cast<float>(properties->ScreenWidth) * 0.5f,
                             static_cast<float>(properties->ScreenHeight) * 0.5f);
  m_pauseIcon->SetVisible(false);
}

void CScreenWithPause::CreateControls() {
  AddMenuItem(kPauseCommand, kPauseCommand, false, kInPlaceFlags);
  AddKeyCommand(GK_ESCAPE, kPauseCommand, 0, ZQ::HGENS::KC_FLOW_EXIT);
}

void CScreenWithPause::StartShowWithFirstPart(bool& firstShowDone) {
  CMenuScreenAbstract::StartShow();
  if (m_layout && !firstShowDone) m_layout->Play("_show1", 1, false);
  // Set even when there is no layout, so a show without one still counts as the first.
  firstShowDone = true;
}

void CScreenWithPause::OnWindowInactive() {
  const ZQ::CEngineRef hge;
  if (!hge || !hge->System_GetStateBool(HGE_WINDOWED)) return;
  if (ZQ::HGENS::GetGameManager()->GetScreen(kPauseScreen)) return;
  if (!m_scene) return;
  // Held for the frame: drawing must not outlive the screen's scene.
  const ZQ::THolder<ZQ::IScene> scene = m_scene;
  if (m_pauseIcon) m_pauseIcon->SetVisible(true);
  // A zero step places the picture without advancing anything.
  scene->Update(0.0f);
  if (hge->Gfx_BeginScene(0)) {
    scene->Render();
    hge->Gfx_EndScene();
  }
  // Hidden again at once, so the scene's next ordinary frame comes without it.
  if (m_pauseIcon) m_pauseIcon->SetVisible(false);
}
