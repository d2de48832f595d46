/*
 * Drives a screen through its show, idle and hide phases. Init picks the scene, builds the layout
 * animation and then calls OnInitialized; Update calls the current phase handler through m_phase
 * and then advances the scene. A handler that returns false ends the screen. A missing layout is
 * allowed: show and hide then finish at their first update. Destroy does the teardown, and the
 * destructor merely drops what remains.
 */
#include "framework/services/screens/screen_abstract.h"

#include "framework/core/log.h"
#include "engine/hge.h"
#include "framework/core/accessors.h"
#include "framework/core/animation/animation.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/core/game_properties.h"
#include "framework/services/accessors.h"
#include "framework/services/game_manager.h"
#include "framework/services/keyset.h"

namespace ZQ::HGENS {

// `format` receives two strings, so it needs two %s, in the order first, second.
void LogScreenLine(const char* format, const std::string& first, const std::string& second) {
  Log(format, first.c_str(), second.c_str());
}

CScreenAbstract::CScreenAbstract() : m_phase(&CScreenAbstract::UpdateShow) {}

CScreenAbstract::~CScreenAbstract() {
  // Reverse order of the fields; the layout and the scene are released, not
  // destroyed (that is Destroy's work).
  m_controls.clear();
  m_keyCommands.clear();
  m_scene.Reset();
  m_layout.Reset();
}

void CScreenAbstract::Init(const std::string& layout, THolder<IScene> scene,
                           const char* /*parameter*/) {
  m_scene = scene ? scene : THolder<IScene>(new CScene());

  if (const THolder<IAnimationData> data = FindAnimationDataByPath(layout)) {
    m_layout = data->CreateAnimation();
    if (m_layout) {
      m_layout->SetScene(m_scene);
      m_layout->SetObjectsScene(m_scene);
      const THolder<CGameProperties> properties = GetGameProperties();
      // The layout's position is the screen centre: 1024x768 gives 512, 384.
      m_layout->SetX(static_cast<float>(properties->ScreenWidth) * 0.5f);
      m_layout->SetY(static_cast<float>(properties->ScreenHeight) * 0.5f);
      m_layout->Refresh();
      m_layout->SetObjectVisible("_demo", properties->Demo);
    }
  }
  // Comes last, so that overrides creating controls find the scene and any layout in place.
  OnInitialized();
}

void CScreenAbstract::Render() {
  if (m_scene) m_scene->Render();
}

bool CScreenAbstract::Update(const float& dt) {
  // Kept for the frame: a phase may lead to this screen's destruction.
  const THolder<IScreen> self(this);
  // The handlers are virtual, so a pointer to CScreenAbstract::UpdateIdle still calls a derived
  // override such as the menu's. A finished screen skips the scene update.
  if (m_phase && !(this->*m_phase)(dt)) return false;
  if (m_scene) m_scene->Update(dt);
  return true;
}

void CScreenAbstract::Activate() {
  OnActivated();
  if (m_showAgain) {
    StartShow();
    // A key left over from before must not be pressed when the new show phase ends.
    m_deferredKey = -1;
  }
}

void CScreenAbstract::Destroy() {
  const THolder<IScreen> self(this);
  // The handlers run first, while the controls, layout and scene are still held.
  OnDestroyed();
  DestroyControls();
  if (m_sceneShared) {
    // Only the layout's own objects leave the other screen's scene.
    if (m_layout) m_layout->Destroy();
  } else {
    if (m_layout) m_layout->Discard();
    if (m_scene) m_scene->Clear();
  }
  m_scene.Reset();
  m_layout.Reset();
}

void CScreenAbstract::RaiseAuxEvent2() {
  GetGameManager()->ResetShowEffect();
  OnAuxEvent2();
}

void CScreenAbstract::OnActivated() {
  InvokeScreenDelegates(m_activatedEvent, CScreenHolder(this));
}
void CScreenAbstract::OnClosed() { InvokeScreenDelegates(m_closedEvent, CScreenHolder(this)); }
void CScreenAbstract::OnInitialized() {
  InvokeScreenDelegates(m_initializedEvent, CScreenHolder(this));
}
void CScreenAbstract::OnDestroyed() {
  InvokeScreenDelegates(m_destroyedEvent, CScreenHolder(this));
}
void CScreenAbstract::OnAuxEvent1() { InvokeScreenDelegates(m_auxEvent1, CScreenHolder(this)); }
void CScreenAbstract::OnAuxEvent2() { InvokeScreenDelegates(m_auxEvent2, CScreenHolder(this)); }

void CScreenAbstract::StartShow() {
  // A repeated run must not start with the previous answer.
  m_exitCommand.clear();
  m_pendingCommand.clear();
  m_phase = &CScreenAbstract::UpdateShow;
  if (m_layout) m_layout->Play("_show", 1, false);
}

bool CScreenAbstract::UpdateShow(const float& /*dt*/) {
  if (m_layout && !m_layout->IsStopped()) {
    // A show-phase command ends the screen at once, without its hide phase.
    return !CheckKeyCommands(KC_SHOW);
  }
  StartIdle();
  return true;
}

void CScreenAbstract::StartIdle() {
  m_phase = &CScreenAbstract::UpdateIdle;
  if (m_layout) m_layout->Play("_idle", 0, false);
  // Marks the remembered key as pressed for the idle key check, once; -1 means none, and key 0
  // counts.
  if (m_deferredKey >= 0) {
    GetKeyset()->SetPressed(m_deferredKey, true);
    m_deferredKey = -1;
  }
  UpdateControlHitRects();
}

bool CScreenAbstract::UpdateIdle(const float& dt) {
  UpdateControls(dt);
  // A confirmed key command skips the check and brings its own show-again setting; otherwise the
  // screen idles until a key command fires.
  if (!m_keyConfirmed && !CheckKeyCommands(KC_IDLE)) return true;
  if (m_keyConfirmed) m_showAgain = m_confirmedShowAgain;
  if (m_hideFlag) {
    StartHide();
    return true;
  }
  return false;
}

void CScreenAbstract::StartHide() {
  m_phase = &CScreenAbstract::UpdateHide;
  if (m_layout) m_layout->Play("_hide", 1, false);
}

bool CScreenAbstract::UpdateHide(const float& /*dt*/) {
  if (m_layout && !m_layout->IsStopped()) return !CheckKeyCommands(KC_HIDE);
  // Reached only when the animation has stopped or there is no layout; a key command during the
  // hide animation returns above, without this copy.
  m_exitCommand = m_pendingCommand;
  return false;
}

}  // namespace ZQ::HGENS
