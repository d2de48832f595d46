/*
 * Keeps the screen factories by name and a list of live screens whose last entry is the one
 * updated and drawn. CreateScreen runs a factory and appends the initialised screen; Frame
 * advances the audio, updates the top screen through m_frameHook and renders it inside the effect
 * layer. Handlers and screens may change the list during these calls, so methods hold local
 * references and look the list up again afterwards. Shutdown lets go of the audio, then the
 * screens, then the global singleton.
 */
#include "framework/services/game_manager.h"

#include <algorithm>
#include <vector>

#include "framework/core/log.h"
#include "framework/core/engine_ref.h"
#include "engine/hge.h"
#include "framework/core/render/particle_system.h"
#include "framework/core/singleton.h"
#include "framework/services/audio/game_sound.h"
#include "framework/services/audio/music.h"
#include "framework/services/resources/data_stream.h"
#include "framework/services/screens/screen.h"

namespace ZQ::HGENS {

namespace {

// `format` has to contain exactly one %s, which the name fills.
void LogScreen(const char* format, const std::string& name) { Log(format, name.c_str()); }

}  // namespace

// The hook points to a virtual method, so Frame reaches an override in a derived class too.
CGameManager::CGameManager()
    : m_frameHook(&CGameManager::UpdateTopScreen),
      m_music(CMusic::GetInstance()),
      m_sound(CGameSound::GetInstance()) {}

// The registry goes last, so the factories outlast the list's hold on the screens they made.
CGameManager::~CGameManager() {
  m_sound.Reset();
  m_music.Reset();
  m_screens.clear();
  m_registry.clear();
}

THolder<IGameManager> GetGameManager() {
  return THolder<IGameManager>(SingletonInstance<CGameManager>());
}

void CGameManager::RegisterScreen(const std::string& name, const CScreenFactory& factory) {
  // An empty factory is accepted here; CreateScreen then treats the name as unknown.
  m_registry[name] = factory;
}

void CGameManager::CreateScreen(const std::string& name, const std::string& layout,
                                const THolder<IScene>& scene, const char* parameter) {
  const auto found = m_registry.find(name);
  if (found == m_registry.end() || !found->second) {
    LogScreen("Can't find screen \"%s\"", name);
    return;
  }
  LogScreen("Create screen \"%s\"", name);
  // A copy: the factory may register screens and so move the entry.
  const CScreenFactory factory = found->second;
  const THolder<IScreen> screen = factory();
  if (!screen) {
    LogScreen("Can't create screen \"%s\"", name);
    return;
  }
  // Named before the created event, so its handlers can already tell by name which screen they
  // got; Init runs only after them.
  screen->SetName(name);
  FireScreenCreated(screen);
  screen->Init(layout, scene, parameter);
  // Added only after Init: until then GetTopScreen still gives the previous screen, and a screen
  // created from within Init ends up below this one.
  m_screens.push_back(screen);
}

void CGameManager::CreateScreenInScene(const std::string& name, const std::string& layout,
                                       const THolder<IScene>& scene, const char* parameter) {
  CreateScreen(name, layout, scene, parameter);
  // CreateScreen returns nothing, so the name of the top screen decides whether sharing and
  // activation go ahead.
  const THolder<IScreen> top = GetTopScreen();
  if (top && top->GetName() == name) {
    top->SetSceneShared(true);
    top->Activate();
  }
}

void CGameManager::DestroyAllScreens() {
  // The walk runs over a copy: a screen's destruction may create or destroy
  // screens. Only the screens walked are removed afterwards.
  const std::vector<THolder<IScreen>> walked(m_screens.begin(), m_screens.end());
  for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
    LogScreen("Destroy screen \"%s\"", (*it)->GetName());
    (*it)->Destroy();
  }
  // Until here GetScreen still finds the screens already destroyed in this walk. The copy's
  // holders keep them alive past the removal, so no screen destructor runs while the list is being
  // edited.
  m_screens.remove_if([&](const THolder<IScreen>& s) {
    return std::find(walked.begin(), walked.end(), s) != walked.end();
  });
}

void CGameManager::DestroyScreen(const std::string& name) {
  const auto found = std::find_if(m_screens.begin(), m_screens.end(),
                                  [&](THolder<IScreen>& s) { return s->GetName() == name; });
  if (found == m_screens.end()) {
    LogScreen("Can't find screen \"%s\"", name);
    return;
  }
  // This holder keeps the screen alive through Destroy, even if the list drops it meanwhile.
  const THolder<IScreen> screen = *found;
  LogScreen("Destroy screen \"%s\"", name);
  screen->Destroy();
  // Searched again by identity, because Destroy may have changed the list and left `found`
  // invalid.
  const auto still = std::find(m_screens.begin(), m_screens.end(), screen);
  if (still != m_screens.end()) m_screens.erase(still);
}

void CGameManager::SetShowEffect(const THolder<IGfxEffect>& effect) { m_effects.SetEffect(effect); }

void CGameManager::ResetShowEffect() {
  m_effects.SetEffect(THolder<IGfxEffect>(new CNoneEffect()));
}

void CGameManager::FireWindowInactive() {
  // The flag changes before the handlers run, so they already see point sprites switched off.
  g_PointSpritesEnabled = false;
  InvokeDelegates0(m_windowInactive);
}

void CGameManager::FireCharInput(char16_t unit) { InvokeValueDelegates(m_charInput, unit); }

void CGameManager::FireWindowActive() {
  g_PointSpritesEnabled = true;
  m_effects.OnWindowActive();
  InvokeDelegates0(m_windowActive);
}

bool CGameManager::Frame(const float& dt) {
  // Kept for the frame: a handler may shut the manager down.
  const THolder<IGameManager> self(this);
  // Audio advances before the empty-list test, so it is updated even in a frame without screens.
  // Both holders are empty after Shutdown, hence the tests.
  if (m_music) m_music->Update(dt);
  if (m_sound) m_sound->Update(dt);
  if (m_screens.empty()) return false;
  if (!(this->*m_frameHook)(dt)) return false;

  m_effects.Update(dt);
  // Fetched after the hook, which may have replaced the top screen or emptied the list.
  const THolder<IScreen> top = GetTopScreen();
  m_effects.BeginFrame();
  if (top) top->Render();
  m_effects.EndFrame();
  m_effects.RenderCursor();
  CEngineRef()->Gfx_EndScene();
  return true;
}

// The local holder lets Close run on the finished screen even when a finished handler has
// destroyed it.
bool CGameManager::UpdateTopScreen(const float& dt) {
  const THolder<IScreen> screen = GetTopScreen();
  if (!screen) return false;
  if (screen->Update(dt)) return true;

  // Finished: the application's handler decides what follows.
  FireScreenFinished(screen);
  screen->Close();
  // If the finished screen is still last in the list, it is itself the next one and is activated
  // again.
  const THolder<IScreen> next = GetTopScreen();
  if (!next) return false;
  next->Activate();
  // The result is not used, so at most one screen is taken through the finished steps per frame.
  next->Update(dt);
  return true;
}

// Names need not be unique: the search starts at the oldest screen, so the first one created wins.
// No match gives an empty holder.
THolder<IScreen> CGameManager::GetScreen(const std::string& name) {
  for (const THolder<IScreen>& screen : m_screens) {
    if (screen->GetName() == name) return screen;
  }
  return THolder<IScreen>();
}

THolder<IScreen> CGameManager::GetTopScreen() {
  return m_screens.empty() ? THolder<IScreen>() : m_screens.back();
}

void CGameManager::Shutdown() {
  // The caller's holder keeps this manager alive past the release below.
  m_music.Reset();
  m_sound.Reset();
  // The services' own global references go too, so their destructors stop
  // every channel now rather than at process exit.
  CMusic::ReleaseInstance();
  CGameSound::ReleaseInstance();
  // The singleton is still registered here, so a screen that calls GetGameManager while being
  // destroyed reaches this manager instead of building a new one.
  DestroyAllScreens();
  // The comparison keeps a late Shutdown on an old manager from releasing a newer one.
  if (SingletonHolder<CGameManager>().Get() == this) ReleaseSingleton<CGameManager>();
}

void CGameManager::FireScreenCommand(THolder<IScreen> screen) {
  InvokeScreenDelegates(m_screenCommand, screen);
}

void CGameManager::FireScreenCreated(THolder<IScreen> screen) {
  InvokeScreenDelegates(m_screenCreated, screen);
}

void CGameManager::FireScreenFinished(THolder<IScreen> screen) {
  InvokeScreenDelegates(m_screenFinished, screen);
}

void CGameManager::FireSave(THolder<IDataOutputStream> stream) {
  InvokeHolderDelegates(m_save, stream);
}

void CGameManager::FireLoad(THolder<IDataInputStream> stream) {
  InvokeHolderDelegates(m_load, stream);
}

void CGameManager::FireDefaultSettings() { InvokeDelegates0(m_defaultSettings); }

}  // namespace ZQ::HGENS
