// The play screen of the room-decoration mode ("DecorScreen"). It hosts the
// decoration field of the room in the player's string variable 20 and adds
// what the player touches beside the room: five item carousels, one per
// category, chosen by the category buttons; the piggy bank that blinks when
// the money is short; "menu", "done" and the goal buttons "goal" and
// "goal_ok"; the first visit's welcome page and goal card; and "next" once
// the player has declared the room done and the field is idle.
//
// The goal side (the two goal buttons, their switch with the flying coin,
// the goal and completion cards, which buttons are enabled) is in
// decor_goal_buttons.cpp. The screen hosts the goal-complete action: its
// scene, its fly-object worker and the switch of its buttons.
//
// Layout: drawable 0 ends where the room's play area begins; drawable 6
// hosts the category panel, whose drawable i hosts category button i (its
// caption "_text"); "_item_pig" the piggy bank; "selected_categories" the
// category marker ("_select_1" to "_select_5"); "_mask", "_progress" and
// "_star" the rating, hidden in the basement (chapter "10"); and the
// field's own objects. Missing objects leave their part out.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "game/core/actions/action_worker.h"
#include "game/core/play/fly_object.h"
#include "game/modes/decor/decor_game_field.h"
#include "game/modes/decor/decor_goal_host.h"
#include "game/modes/decor/decor_item.h"
#include "game/modes/decor/decor_menu_buttons.h"
#include "game/modes/decor/decor_selecter.h"
#include "game/screens/play_screen.h"

class CDecorScreen : public CScreenWithPause,
                     public CActionWorker,
                     public CFlyObjectWorker,
                     public IDecorGoalHost {
 public:
  static constexpr const char* kItemButton = "decorate.bt_blue";
  static constexpr const char* kArrow = "decorate.bt_arrow";
  // The basement's chapter: no rating and goal buttons never enabled.
  static constexpr const char* kLastChapter = "10";
  static constexpr int kPlayAreaObject = 0;
  static constexpr int kCategoryPanelObject = 6;
  // A category's icon fits this many pixels each way.
  static constexpr float kIconSize = 50.0f;
  static constexpr int kIconLayerAbove = 15;
  static constexpr const char* kWelcomeTutorial = "decor_welcome_1";
  static constexpr const char* kMoneyTutorial = "decor_welcome_6";
  static constexpr const char* kTutorialLayout = "Tutorial.tutorial_decor";
  static constexpr const char* kCompleteWarning = "Tutorial.tutorial_box";
  static constexpr const char* kCardLayout = "game_menu.windows_decor_goal_card";
  static constexpr const char* kBasementCard = "game_menu.windows_decor_goal_basement";
  static constexpr const char* kBuySound = "08 decor item buy";
  static constexpr const char* kNoMoneySound = "13 decore no money";
  static constexpr const char* kGoalSound = "06 decor done perf";
  // Where the coin of a met goal flies on to.
  static constexpr int kCoinEndX = 250;
  static constexpr int kCoinEndY = 50;

  static ZQ::THolder<ZQ::IScreen> Create();

  CDecorScreen() = default;
  // The field cleared first, then the screen's parts.
  ~CDecorScreen() override;

  // Back on top: the buttons enabled again.
  void OnActivated() override;
  // The buttons disabled.
  void OnClosed() override;
  // The field of the room, its catalogue and category buttons.
  void OnInitialized() override;
  // The results written; the floor plan is asked for its arrow.
  void OnDestroyed() override;
  // "_show1" the first time, "_show" after.
  void StartShow() override;
  bool UpdateIdle(const float& dt) override;
  void OnCommand(const std::string& command) override;
  // The carousels and "menu", "done", "goal", "goal_ok", then the base's.
  void CreateControls() override;

  // A carousel's item-chosen event: bought when affordable, else the
  // piggy bank blinks.
  void OnItemChosen(CDecorItemHolder item);
  // The category buttons' click: that category's carousel open, the others
  // closed. An index without a carousel does nothing.
  void SelectCategory(int index);
  void CloseAllCarousels();
  // The carousels' items (kinds other than 0 and 4, each in the carousel of
  // its library category) and a category button with caption and icon per
  // text group of the level.
  void FillCatalogue(const std::string& stageKey);
  // The chapter is recorded as entered at once; a room entered before
  // skips the intro.
  void CheckFirstVisit(const std::string& stageKey);
  void HideRating();

  // --- Goal buttons and cards (decor_goal_buttons.cpp) ---

  // The field's goal event, and the first idle frame.
  void OnGoalChanged(bool complete, bool animate);
  // The five-stars event: an animated change.
  void OnFiveStars(bool reached);
  // Hides `from` and shows `to`; animated, a goal-complete action flies the
  // coin and switches them when it arrives. Nothing without both buttons.
  static void SwitchGoalButtons(CDecorScreen* screen, const std::string& from,
                                const std::string& to, bool animate);
  // "done" and "menu", and the goal buttons outside the basement.
  void SetButtonsEnabled(bool enabled);
  // The goal or completion card (the basement's warning), with the goal's
  // texts handed over in game properties.
  void OpenGoalCard();

  // IDecorGoalHost
  ZQ::THolder<ZQ::IScene> GetGoalScene() override { return m_scene; }
  CFlyObjectWorker& GetGoalFlyObjects() override { return *this; }
  void SwitchGoalButtons(const std::string& from, const std::string& to, bool animate) override {
    SwitchGoalButtons(this, from, to, animate);
  }

  const CDecorGameFieldHolder& GetField() const { return m_field; }
  const std::vector<CDecorSelecterHolder>& GetCarousels() const { return m_carousels; }
  const CDecorMenuButtonsHolder& GetCategoryButtons() const { return m_categoryButtons; }
  const std::vector<ZQ::IAnimationPtr>& GetCategoryIcons() const { return m_categoryIcons; }
  const ZQ::IAnimationPtr& GetPiggyBank() const { return m_piggyBank; }
  bool IsFinishing() const { return m_finishing; }
  bool IsIntroPending() const { return m_introPending; }

 private:
  bool IsBasement() const;
  void OpenTutorialScreen();

  CDecorGameFieldHolder m_field;
  CDecorMenuButtonsHolder m_categoryButtons;
  std::vector<ZQ::IAnimationPtr> m_categoryIcons;
  ZQ::IAnimationPtr m_piggyBank;
  std::vector<CDecorSelecterHolder> m_carousels;
  bool m_finishing = false;
  bool m_introPending = true;
  bool m_started = false;
  // The room's key (string variable 20 when the screen was made).
  std::string m_stageKey;
};
