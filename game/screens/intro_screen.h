// The screen that plays a video over the whole screen and leaves with "ok"
// when it has ended. The first one of a program run plays the publisher's
// splash video; every later one the game's intro movie, which any key cuts
// short while the screen runs as "NewspaperScreen" (a prompt saying so
// appears a second into it). Registered as "PublisherScreen" and
// "NewspaperScreen"; the flow decides what follows.
#pragma once

#include <string>

#include "framework/core/delegates.h"
#include "framework/services/screens/menu_screen.h"
#include "game/screens/video_player.h"

class CIntroScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kSplashVideo = "orvex_splash_video.ogg";
  static constexpr const char* kSplashSound = "orvex_splash_audio";
  static constexpr const char* kMovie = "trovella_2.ogv";
  static constexpr const char* kMovieSound = "intro_movie";
  // 0 or absent until the splash video has started in this run.
  static constexpr const char* kSplashShownProperty = "splashVideo";
  static constexpr const char* kVolumeProperty = "MusicVolume";
  // Keys cut the movie short only under this name.
  static constexpr const char* kSkipScreenName = "NewspaperScreen";
  static constexpr const char* kPromptAnimation = "comics.bt_any_key";
  static constexpr float kPromptDelay = 1000.0f;  // ms of the idle phase
  static constexpr int kVideoLayer = 1;

  static ZQ::THolder<ZQ::IScreen> Create();

  CIntroScreen() = default;
  ~CIntroScreen() override;

  // The framework's set-up, then the video starts at once.
  void Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  bool UpdateIdle(const float& dt) override;
  void OnDestroyed() override;

  // Any key or mouse button, from the key set's key-down event.
  void OnKeyDown(int key);

  const CFVideoPlayerHolder& GetPlayer() const { return m_player; }
  bool IsSkippable() const { return m_skippable; }

 private:
  ZQ::THolder<ZQ::IDelegate<void, int>> KeyDelegate();

  CFVideoPlayerHolder m_player;
  bool m_skippable = false;
  float m_promptDelay = 0.0f;
};
