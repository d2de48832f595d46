// The sort mode's play screen ("SortScreen"): it builds the sort field and
// its side panel in its own scene, turns the room's light on 150 ms into its
// idle phase, then runs the field every idle frame. Its buttons ask the
// field for a hint, for the box ("next": the level ends once the field is
// idle) and for the in-game menu; the field's wrong clicks, finds and
// reminders animate the hint button. It leaves with "next" once the level is
// won and its win sequence is over, or with "fail_score" when it is lost;
// the field writes its results when the screen goes.
//
// Also here: the reset of a chapter's sort results, which the sort floor
// plan shares.
#pragma once

#include <string>

#include "game/modes/sort/sort_game_field.h"
#include "game/modes/sort/sort_panel.h"
#include "game/screens/play_screen.h"

class CSortScreen : public CScreenWithPause {
 public:
  static constexpr const char* kScreenName = "SortScreen";
  // Written 1 as the screen asks for the in-game menu, which then offers no
  // way to the floor plan.
  static constexpr const char* kDisableFloorPlanProperty = "DisableFloorPlan";
  static constexpr const char* kLightObject = "_light";
  static constexpr const char* kLightSound = "2 lighton";
  static constexpr const char* kThemeObject = "_item_theme";
  // The drawable of the theme button's visual that shows the chapter.
  static constexpr int kThemePictureIndex = 3;
  static constexpr float kLightDelayMs = 150.0f;

  static ZQ::THolder<ZQ::IScreen> Create();

  CSortScreen() = default;
  ~CSortScreen() override;

  // The field and panel on this scene and layout, the level started, the
  // field's events bound; then the base's part and the hint button.
  void OnInitialized() override;
  // The field writes its results, then the base's part.
  void OnDestroyed() override;
  // "menu", "hint", "next" (the box), "theme", then the base's "pause".
  void CreateControls() override;
  void OnCommand(const std::string& command) override;
  // "_show", and "_show1" in its place the first time.
  void StartShow() override;
  bool UpdateIdle(const float& dt) override;
  // "next" and "menu" keep their state over an overlay and are disabled
  // meanwhile; the sort tutorial calls this when it opens its page.
  void OnClosed() override;
  void OnActivated() override;

  // "next", "menu" and "pause", those that exist.
  void DisableButtons();
  void TurnLightOn();

  void OnWrongClick();
  void OnObjectCollected();
  void OnReminder();

  const CSortGameFieldHolder& GetField() const { return m_field; }
  const ZQ::THolder<CSortPanel>& GetPanel() const { return m_panel; }
  bool IsLightOn() const { return m_lightOn; }
  bool IsBoxRequested() const { return m_boxRequested; }

 private:
  // The chapter's picture on the theme button, when the button has one.
  void ShowChapterTheme();
  void PlayHintPart(const char* part);
  void SetEnabled(const char* control, bool enabled);
  // A missing control keeps the saved state.
  void SaveEnabled(const char* control, bool& saved);

  CSortGameFieldHolder m_field;
  ZQ::THolder<CSortPanel> m_panel;
  bool m_lightOn = false;
  bool m_menuEnabled = true;
  bool m_nextEnabled = true;
  bool m_boxRequested = false;
  bool m_firstShowDone = false;
  float m_lightDelay = kLightDelayMs;
};

// A fresh start of the current chapter: for each of its stages played so
// far (numeric variable 19, at most CSortStageStatistic::kMaxStages), the
// stage record loses its items found, money, chapter time, found objects
// and items in play, and the hints are 5 again; then the settings are
// saved. Helpers found and the money goal stay.
void ResetSortChapterResults();
