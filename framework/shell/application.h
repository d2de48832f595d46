// The base of the game's application: it starts the framework's services,
// clamps the frame time and hands each frame to the game manager.
#pragma once

#include <memory>

#include "framework/core/object_model.h"

class HGE;

namespace ZQ {
class IGameManager;
}

namespace ZQ::HGENS {

class CApplication {
 public:
  // Keeps the engine without a reference of its own.
  explicit CApplication(HGE* hge);
  virtual ~CApplication();

  // Seeds the random generator, loads the resources, takes the game manager
  // and installs the window hook.
  virtual bool Init();
  // Shuts the game manager down, saves the settings and shuts the resource
  // system down.
  virtual void Shutdown();
  // Frame time in ms; false ends the loop.
  virtual bool Update(float ms);
  // Asked when the window is to close; true lets it close.
  virtual bool OnExit();
  // Called after Alt+Enter switched the window mode.
  virtual void OnWindowModeChanged();

  // Takes the application out of `app` (which becomes empty); a previous,
  // different application is deleted.
  static void SetInstance(std::unique_ptr<CApplication>& app);
  static CApplication* GetInstance();

  float GetTimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale; }

 protected:
  THolder<IGameManager> m_gameManager;
  HGE* m_hge;
  float m_timeScale = 1.0f;
};

}  // namespace ZQ::HGENS
