// The two screens that change the current player's options: the window
// mode, the music, sound and ambient volumes and the tutorials.
//
// - COptionsScreen, "OptionsScreen", reached from the main menu, leads on
//   to help and credits;
// - CInGameMenuScreen, "InGameMenuScreen", opened over a play screen,
//   leaves the running level, after a question in the sale and the mini
//   game.
//
// Both share COptionScreenBase: the five controls, their handlers, the test
// sound and the check box that follows the window mode however it changes.
// Every change takes effect at once and goes into the player's record; the
// settings file is written at the game's saving points, not here.
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CPlayerRecord;

class COptionScreenBase : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  // Played at a slider's new value after every step.
  static constexpr const char* kVolumeSample = "VolumeSample";
  static constexpr float kVolumeSampleDelayMs = 100.0f;
  static constexpr int kMinVolume = 0;
  static constexpr int kMaxVolume = 100;

  // Takes the current player's record, which the handlers write into.
  COptionScreenBase();

  // The window mode first, then the menu's idle update.
  bool UpdateIdle(const float& dt) override;

  // "full_screen", "tutorial", the three sliders, then the test sound on
  // each slider.
  virtual void BindControlHandlers();

  // Delegate targets.
  void OnFullScreenChanged(ZQ::CControlHolder box);
  void OnTutorialChanged(ZQ::CControlHolder box);
  void OnMusicVolumeChanged(ZQ::CControlHolder slider);
  void OnSoundVolumeChanged(ZQ::CControlHolder slider);
  void OnAmbientVolumeChanged(ZQ::CControlHolder slider);
  void PlayVolumeSample(ZQ::CControlHolder slider);

  // The check box shows full screen exactly when the engine is not
  // windowed: a mode changed elsewhere (Alt+Enter) is taken over, into the
  // player's variable too.
  void SyncFullScreenBox();

  const ZQ::CControlHolder& GetFullScreenBox() const { return m_fullScreenBox; }
  const ZQ::CControlHolder& GetMusicSlider() const { return m_musicSlider; }
  const ZQ::CControlHolder& GetSoundSlider() const { return m_soundSlider; }
  const ZQ::CControlHolder& GetAmbientSlider() const { return m_ambientSlider; }
  const ZQ::CControlHolder& GetTutorialBox() const { return m_tutorialBox; }

 protected:
  // The check box "full_screen", the sliders "music", "sound" and
  // "ambient" (0 to 100) and the check box "tutorial", from the player's
  // variables 1 to 5.
  void BuildOptionControls();

  CPlayerRecord& m_player;

 private:
  ZQ::CControlHolder m_fullScreenBox;
  ZQ::CControlHolder m_musicSlider;
  ZQ::CControlHolder m_soundSlider;
  ZQ::CControlHolder m_ambientSlider;
  ZQ::CControlHolder m_tutorialBox;
};

class COptionsScreen : public COptionScreenBase {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  // The initialised event, the controls, then their handlers.
  void OnInitialized() override;
  // "exit" gives "back", "help" "help" and "credits" "credits" (no key
  // does anything), then the option controls.
  void BuildControls();
};

class CInGameMenuScreen : public COptionScreenBase {
 public:
  static constexpr const char* kSellScreen = "SellScreen";
  // The "quit" button's command: it asks first, or leaves with "menu".
  static constexpr const char* kLeaveCommand = "_menu";

  static ZQ::THolder<ZQ::IScreen> Create();

  // Remembers the play screen under it: the top screen at this moment.
  CInGameMenuScreen();

  // The initialised event, the controls ("quit" hidden while
  // "DisableFloorPlan" is set, which is then cleared), then their handlers.
  void OnInitialized() override;
  // "exit" gives "back", "quit" leaves the level, then the option controls.
  void BuildControls();
  // After a "yes": "LeaveSell" over the sale, else "SkipMiniGame", then
  // "back".
  bool UpdateIdle(const float& dt) override;
  void OnCommand(const std::string& command) override;

  // The questions before leaving the mini game and the sale.
  void AskMoneyLost();
  void AskSaleExit();
  // Delegate target.
  void OnConfirmClosed(ZQ::THolder<ZQ::IScreen> confirmation);

  const std::string& GetOpenerName() const { return m_openerName; }
  bool IsLeaveConfirmed() const { return m_leaveConfirmed; }

 private:
  void Ask(const char* questionKey);

  std::string m_openerName;
  bool m_leaveConfirmed = false;
};
