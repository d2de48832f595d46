// The game manager: screen factories by name, the active screens (the last
// one is the top screen), the per-frame dispatch and drawing, the program's
// nine event lists and the settings file.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/services/show_effect.h"

namespace ZQ {

class IScene;
class IScreen;
class IDataInputStream;
class IDataOutputStream;

namespace HGENS {
class CGameSound;
class CMusic;
}  // namespace HGENS

// Gives a new screen in a holder.
using CScreenFactory = std::function<THolder<IScreen>()>;

using CGameScreenEvent = TEvent1<THolder<IScreen>>;
using CSaveEvent = TEvent1<THolder<IDataOutputStream>>;
using CLoadEvent = TEvent1<THolder<IDataInputStream>>;
using CCharInputEvent = TEvent1<char16_t>;

class IGameManager : public CRefCount {
 public:
  // An existing factory of that name is replaced.
  virtual void RegisterScreen(const std::string& name, const CScreenFactory& factory) = 0;
  // Creates, names and initialises the screen and makes it the top screen.
  // `scene` may be empty; `parameter` may be null.
  virtual void CreateScreen(const std::string& name, const std::string& layout,
                            const THolder<IScene>& scene, const char* parameter) = 0;
  // The same, then the new screen shares the scene and is activated.
  virtual void CreateScreenInScene(const std::string& name, const std::string& layout,
                                   const THolder<IScene>& scene, const char* parameter) = 0;
  // From the top screen down to the first.
  virtual void DestroyAllScreens() = 0;
  // The first active screen of that name.
  virtual void DestroyScreen(const std::string& name) = 0;
  virtual void SetShowEffect(const THolder<HGENS::IGfxEffect>& effect) = 0;
  virtual void ResetShowEffect() = 0;
  virtual CCharInputEvent& GetCharInputEvent() = 0;
  virtual CEvent0& GetWindowInactiveEvent() = 0;
  virtual void FireWindowInactive() = 0;
  virtual void FireCharInput(char16_t unit) = 0;
  virtual CEvent0& GetWindowActiveEvent() = 0;
  virtual void FireWindowActive() = 0;
  virtual CGameScreenEvent& GetScreenCreatedEvent() = 0;
  virtual CGameScreenEvent& GetScreenFinishedEvent() = 0;
  virtual CGameScreenEvent& GetScreenCommandEvent() = 0;
  virtual CSaveEvent& GetSaveEvent() = 0;
  virtual CLoadEvent& GetLoadEvent() = 0;
  virtual CEvent0& GetDefaultSettingsEvent() = 0;
  // Music, sounds, the top screen, then drawing; false when no screen is
  // left or the frame hook gave false (nothing is drawn then).
  virtual bool Frame(const float& dt) = 0;
  virtual THolder<IScreen> GetScreen(const std::string& name) = 0;
  virtual THolder<IScreen> GetTopScreen() = 0;
  // Refused until the settings were loaded or defaulted in this run.
  virtual void SaveSettings() = 0;
  // A load handler tests what remains before it reads. One that discards
  // what it read (a version mismatch, say) marks the stream damaged: the
  // file is then kept aside before any save replaces it.
  virtual void LoadSettings() = 0;
  virtual void DefaultSettings() = 0;
  // Releases music and sounds, destroys every screen and lets the next
  // GetGameManager build a new manager.
  virtual void Shutdown() = 0;
  virtual void Quit() = 0;
  virtual bool IsQuitting() = 0;
  virtual void FireScreenCommand(THolder<IScreen> screen) = 0;
  // The full path of a file in the per-user data folder (created on the
  // way); empty when there is no such folder.
  virtual std::u16string GetDataFilePath(const std::u16string& name) = 0;
  virtual void FireScreenCreated(THolder<IScreen> screen) = 0;
  virtual void FireScreenFinished(THolder<IScreen> screen) = 0;
  virtual void FireSave(THolder<IDataOutputStream> stream) = 0;
  virtual void FireLoad(THolder<IDataInputStream> stream) = 0;
  virtual void FireDefaultSettings() = 0;
  // Updates the top screen; when it finished, the next top screen is
  // activated and updated in the same frame. False when none is left.
  virtual bool UpdateTopScreen(const float& dt) = 0;
};

namespace HGENS {

class CGameManager : public IGameManager {
 public:
  CGameManager();
  ~CGameManager() override;

  void RegisterScreen(const std::string& name, const CScreenFactory& factory) override;
  void CreateScreen(const std::string& name, const std::string& layout,
                    const THolder<IScene>& scene, const char* parameter) override;
  void CreateScreenInScene(const std::string& name, const std::string& layout,
                           const THolder<IScene>& scene, const char* parameter) override;
  void DestroyAllScreens() override;
  void DestroyScreen(const std::string& name) override;
  void SetShowEffect(const THolder<IGfxEffect>& effect) override;
  void ResetShowEffect() override;
  CCharInputEvent& GetCharInputEvent() override { return m_charInput; }
  CEvent0& GetWindowInactiveEvent() override { return m_windowInactive; }
  void FireWindowInactive() override;
  void FireCharInput(char16_t unit) override;
  CEvent0& GetWindowActiveEvent() override { return m_windowActive; }
  void FireWindowActive() override;
  CGameScreenEvent& GetScreenCreatedEvent() override { return m_screenCreated; }
  CGameScreenEvent& GetScreenFinishedEvent() override { return m_screenFinished; }
  CGameScreenEvent& GetScreenCommandEvent() override { return m_screenCommand; }
  CSaveEvent& GetSaveEvent() override { return m_save; }
  CLoadEvent& GetLoadEvent() override { return m_load; }
  CEvent0& GetDefaultSettingsEvent() override { return m_defaultSettings; }
  bool Frame(const float& dt) override;
  THolder<IScreen> GetScreen(const std::string& name) override;
  THolder<IScreen> GetTopScreen() override;
  void SaveSettings() override;
  void LoadSettings() override;
  void DefaultSettings() override;
  void Shutdown() override;
  void Quit() override { m_quit = true; }
  bool IsQuitting() override { return m_quit; }
  void FireScreenCommand(THolder<IScreen> screen) override;
  std::u16string GetDataFilePath(const std::u16string& name) override;
  void FireScreenCreated(THolder<IScreen> screen) override;
  void FireScreenFinished(THolder<IScreen> screen) override;
  void FireSave(THolder<IDataOutputStream> stream) override;
  void FireLoad(THolder<IDataInputStream> stream) override;
  void FireDefaultSettings() override;
  bool UpdateTopScreen(const float& dt) override;

  // The screen-effect layer (read by tests and the effects).
  const CScreenEffectLayer& GetEffectLayer() const { return m_effects; }

 private:
  // Moves a damaged or unreadable settings file out of the way; false when
  // that failed (the file must then not be replaced).
  bool KeepSettingsAside(const std::string& path);
  void ApplyWindowMode();

  CGameScreenEvent m_screenCreated;
  CGameScreenEvent m_screenFinished;
  CGameScreenEvent m_screenCommand;
  CSaveEvent m_save;
  CLoadEvent m_load;
  CEvent0 m_defaultSettings;
  CCharInputEvent m_charInput;
  CEvent0 m_windowActive;
  CEvent0 m_windowInactive;

  std::unordered_map<std::string, CScreenFactory> m_registry;
  std::list<THolder<IScreen>> m_screens;  // in creation order; the last is on top
  CScreenEffectLayer m_effects;
  bool (CGameManager::*m_frameHook)(const float& dt);
  bool m_quit = false;
  THolder<CMusic> m_music;
  THolder<CGameSound> m_sound;

  // Saving is allowed once the settings were loaded or defaulted in this
  // run, and never over a settings file that could not be read or kept aside.
  bool m_settingsReady = false;
  bool m_keepSettingsFile = false;
};

// The singleton, created on first use (and anew after Shutdown).
THolder<IGameManager> GetGameManager();

}  // namespace HGENS
}  // namespace ZQ
