// The game's application: the framework's application base plus the game's
// start-up, its close request and what follows a finished screen.
#pragma once

#include <string>

#include "framework/services/screens/screen.h"
#include "framework/shell/application.h"

class HGE;

class CApplication : public ZQ::HGENS::CApplication {
 public:
  // The program's icon resource.
  static constexpr int kIconResource = 101;

  explicit CApplication(HGE* hge);
  ~CApplication() override;

  bool Init() override;
  void Shutdown() override;
  bool Update(float ms) override;
  // The engine's exit question goes to the close request.
  bool OnExit() override;

  // Never lets the window close: the top screen is asked to quit instead.
  bool OnCloseRequest();
  // What follows a finished screen.
  void OnScreenFinished(ZQ::THolder<ZQ::IScreen> screen);
  // Ends every screen and shows `target`; with `fade`, the old screen's
  // scene fades out over it.
  void ShowScreen(const ZQ::THolder<ZQ::IScreen>& old, const std::string& target,
                  const std::string& layout, bool fade);

 private:
  bool m_subscribed = false;
};

// The factory the start-up road calls once the engine has been initiated.
ZQ::HGENS::CApplication* CreateApplication(HGE* hge);
