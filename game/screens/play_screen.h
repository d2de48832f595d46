// The base of the screens a player plays on (the play screens of the modes,
// the floor plans, the kitchen table): a menu screen with a "pause" button
// and the Escape key that both ask the flow for "pause", and a pause picture
// that, when the window loses the focus in windowed mode, is drawn once over
// the screen's scene so the frozen window shows the game is paused.
#pragma once

#include "framework/core/animation/animation.h"
#include "framework/services/screens/menu_screen.h"

class CScreenWithPause : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  // The pause picture, made hidden at the screen centre.
  static constexpr const char* kPauseIcon = "interface.pause";
  // The overlay the flow opens for "pause"; while it is open, focus loss
  // draws nothing.
  static constexpr const char* kPauseScreen = "PauseScreen";
  static constexpr const char* kPauseCommand = "pause";
  // The in-place buttons: the command ends the update without hiding, so
  // the screen goes on in its idle phase once nothing covers it.
  static constexpr int kInPlaceFlags = ZQ::HGENS::KC_DEFER;

  CScreenWithPause() = default;
  ~CScreenWithPause() override;

  // The initialised event, the pause picture, the controls, then the
  // subscription to the window-inactive event. A screen with a field calls
  // it once the field exists, so the controls and the picture come last.
  void OnInitialized() override;
  // The subscription goes before the destroyed event fires.
  void OnDestroyed() override;

  // Target of the game manager's window-inactive event.
  virtual void OnWindowInactive();
  // "interface.pause" in the scene, hidden, at the screen centre; empty
  // when the resources lack it.
  virtual void CreatePauseIcon();
  // The "pause" item and Escape; overrides add their own items first.
  virtual void CreateControls();

  const ZQ::IAnimationPtr& GetPauseIcon() const { return m_pauseIcon; }

 protected:
  // The show phase of the play screens that open with a part of their own:
  // "_show", and the first time "_show1" in its place (then `firstShowDone`
  // is set). Without "_show1" the first show ends at once.
  void StartShowWithFirstPart(bool& firstShowDone);

 private:
  ZQ::IAnimationPtr m_pauseIcon;
};
