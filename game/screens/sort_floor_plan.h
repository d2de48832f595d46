// The sort floor plan ("SortBluePrintScreen"): the house of the current
// chapter, on which the player picks the area to search next. Each area of
// the chapter gets a badge over its room button once the plan has been idle
// for 50 ms (done, items found, or helpers found); a done area, or one whose
// items are all found once the chapter's clock has run out, can no longer be
// chosen. Choosing an area plays its transition and leaves with its command.
// "room_15" goes on ("next") once every required item of the chapter's
// stages so far is found; with money still to be found, the three-way
// question "ConfirmExitSortScreen" opens over the plan as well. The plan
// also shows the ten decoration rooms' stars and the player's money, and
// the two floor-plan tutorials.
#pragma once

#include <string>
#include <utility>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "game/modes/sort/sort_stage_statistic.h"
#include "game/screens/play_screen.h"

// One area of the house.
struct SFloorPlanArea {
  const char* room;        // the room button
  const char* photo;       // the photo button beside it
  const char* request;     // the room button's command
  const char* transition;  // the transition's path without the chapter text
  const char* exit;        // the command that leaves for the area
};

// Attic, garage, basement, secret, in this order.
extern const SFloorPlanArea g_FloorPlanAreas[4];

class CSortBluePrintScreen;

// A floor-plan tutorial step, made for one key, shown once and released.
class CSortFloorPlanTutorialHelper : public ZQ::CRefCount {
 public:
  CSortFloorPlanTutorialHelper(CSortBluePrintScreen* screen, std::string key)
      : m_screen(screen), m_key(std::move(key)) {}

  virtual void Show() = 0;

  const std::string& GetKey() const { return m_key; }

 protected:
  CSortBluePrintScreen* m_screen;  // not counted: the screen makes the step
  std::string m_key;
};

// Queues its key as a text page without an arrow.
class CFirstSortFloorPlanTutorialHelper : public CSortFloorPlanTutorialHelper {
 public:
  using CSortFloorPlanTutorialHelper::CSortFloorPlanTutorialHelper;
  void Show() override;
};

class CSortBluePrintScreen : public CScreenWithPause {
 public:
  static constexpr const char* kScreenName = "SortBluePrintScreen";
  static constexpr const char* kLayoutPrefix = "progress_map.main_";
  static constexpr const char* kNextButton = "room_15";
  static constexpr const char* kConfirmScreen = "ConfirmExitSortScreen";
  // Time is left: the chapter can still be replayed for the money missing.
  static constexpr const char* kConfirmLayout = "game_menu._confirm_sort";
  static constexpr const char* kConfirmReplayLayout = "game_menu._confirm_replay_sort";
  static constexpr const char* kAmbientProperty = "AmbientSound";
  static constexpr const char* kPlanTutorial = "sort_plan";
  static constexpr const char* kSellTutorial = "sell_intro";
  static constexpr const char* kOpenSound = "14 floorplan open";
  static constexpr const char* kEnterSound = "3 Entering";
  static constexpr const char* kHoverSound = "16 floorplan_photo";
  // The area badges appear this long into the first idle phase.
  static constexpr float kBadgeDelayMs = 50.0f;
  static constexpr float kBadgesShown = -1.0f;
  // A badge stands this far right of and below its room button's centre.
  static constexpr int kBadgeOffset = 30;
  static constexpr int kStarRooms = 10;

  static ZQ::THolder<ZQ::IScreen> Create();
  // The chapter a pending cheat number chooses: 0 means 10, 1 to 10 that
  // chapter; 0 (none) for anything else.
  static int CheatChapter(int number);

  CSortBluePrintScreen() = default;
  ~CSortBluePrintScreen() override;

  // The layout is the chapter's ("progress_map.main_" + chapter), whatever
  // the flow names; then the chapter's statistic, "room_15", the sound,
  // the ambient loop stopped and the decoration rooms' stars.
  void Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  // The base's part, the piggy bank's money, the plan's entry animation.
  void OnInitialized() override;
  // Fires nothing, clears nothing.
  void OnClosed() override {}
  void CreateControls() override;
  void OnCommand(const std::string& command) override;
  // The cheat chapter, the transitions, the tutorials, the hover sound and,
  // once, the area badges.
  bool UpdateIdle(const float& dt) override;

  void UpdateTransitions();
  void UpdateTutorial();
  void ShowRoomStars();
  // sort_floor_plan_areas.cpp: the badges and the hover sound.
  void ShowAreaRooms();
  void ShowAreaRoom(const std::string& room, int stage);
  void UpdateRoomHover();

  const ZQ::THolder<CSortStageStatistic>& GetStatistic() const { return m_statistic; }
  const ZQ::IAnimationPtr& GetTransition() const { return m_transition; }
  const ZQ::IAnimationPtr& GetStars() const { return m_stars; }
  const std::string& GetHoveredRoom() const { return m_hoveredRoom; }
  const std::string& GetChapterText() const { return m_chapterText; }
  bool IsTransitionRequested(int area) const { return m_transitionRequested[area]; }

 private:
  // A whole second or more of the chapter's time budget is left.
  bool HasChapterTimeLeft() const;
  // The room button, its photo and its play marker go.
  void HideArea(const std::string& room);
  void CreateBadge(const char* path, const std::u16string& text, float x, float y);

  ZQ::THolder<CSortStageStatistic> m_statistic;
  float m_badgeTimer = 0.0f;
  bool m_transitionRequested[4] = {};
  // The area whose transition has begun (without its animation too).
  bool m_transitionStarted = false;
  ZQ::IAnimationPtr m_transition;
  ZQ::IAnimationPtr m_stars;
  std::string m_hoveredRoom;
  std::string m_chapterText;
};
