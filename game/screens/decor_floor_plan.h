// The decoration floor plan ("DecorBluePrintScreen"): the house with its
// ten rooms, one per chapter, each locked, newly opened or entered and
// with its stars, and the player's money in the piggy bank. A room's button
// leaves with that room's command; the basement (room 10) first opens the
// choice of its three variants over the plan and then leaves with
// "room_basement". "next" refills the hints and leaves, "menu" asks for the
// in-game menu; the flow decides what follows each.
//
// 1500 ms into the idle phase the current chapter's room unlocks with its
// "open" part, once per player and chapter, and the settings are saved on
// every visit up to chapter 10. Only once that unlock has played do the
// tutorials, the room highlights and the basement's second issue run.
//
// The rooms, stars, highlights, unlock and money are in
// decor_floor_plan_rooms.cpp.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "game/screens/play_screen.h"

class CDecorBluePrintScreen : public CScreenWithPause {
 public:
  static constexpr int kRoomCount = 10;
  // The basement: its button opens the choice of its variants.
  static constexpr int kBasementRoom = 10;
  static constexpr float kUnlockDelayMs = 1500.0f;
  // Chapters from the basement on show the plan of the house's end.
  static constexpr float kEndChapter = 10.0f;
  static constexpr const char* kEndLayout = "progress_map.main_decor_end";
  static constexpr const char* kChoiceScreen = "ChooseLastDecorRoomScreen";
  static constexpr const char* kChoiceLayout = "progress_map.basement_3way";
  static constexpr const char* kBasementCheck = "room_basement_check";
  static constexpr const char* kBasement = "room_basement";
  // The hint count "next" refills.
  static constexpr float kHintRefill = 5.0f;
  static constexpr const char* kArrowProperty = "ShowArrowInDecor";
  static constexpr const char* kUnlockSound = "15 floorplan unlock";
  static constexpr const char* kOpenSound = "14 floorplan open";

  // The command of room n's button, n from 1.
  static const char* const kRoomCommands[kRoomCount];

  static ZQ::THolder<ZQ::IScreen> Create();

  CDecorBluePrintScreen() = default;
  ~CDecorBluePrintScreen() override;

  // From chapter 10 on the end plan replaces the layout the flow names.
  void Init(const std::string& layout, ZQ::THolder<ZQ::IScene> scene,
            const char* parameter) override;
  // The "decor_end_22" page past the last chapter.
  void OnActivated() override;
  // Nothing: no closed event, the confirmed flag kept.
  void OnClosed() override;
  void OnInitialized() override;
  void OnDestroyed() override;
  bool UpdateIdle(const float& dt) override;
  void OnCommand(const std::string& command) override;
  // The room highlights (index n for room n; 0 unused), then the pause
  // picture.
  void CreatePauseIcon() override;
  // "next", "menu", the ten rooms, then the base's.
  void CreateControls() override;
  // The plan's tutorial pages, with tutorials on.
  void UpdateTutorial();

  // --- Rooms, stars and money (decor_floor_plan_rooms.cpp) ---

  // Stars, button and look of every room.
  void UpdateRooms();
  // "lock", "unlock" (entered) or "open_new".
  void SetRoomLook(int room, bool locked, bool entered);
  // "rating_" + the room's stars (0 when none are recorded).
  void ShowRoomStars(int room);
  // Up to chapter 10: the chapter's room unlocked with "open" and its sound
  // once, and the settings saved.
  void UnlockCurrentRoom();
  // Cheat 1: every room in turn.
  void UnlockAllRooms();
  void UpdateRoomHighlights();
  // "$" and the money, rounded, in both texts of the piggy bank.
  void UpdateMoneyText();

  const std::vector<ZQ::IAnimationPtr>& GetRoomHighlights() const { return m_roomHighlights; }
  const ZQ::IAnimationPtr& GetTutorialArrow() const { return m_tutorialArrow; }
  const ZQ::IAnimationPtr& GetBackMove() const { return m_backMove; }
  const ZQ::IAnimationPtr& GetUnlockAnimation() const { return m_unlockAnimation; }
  bool IsUnlockDone() const { return m_unlockDone; }

 private:
  // The room's picture hosting its look and its stars.
  ZQ::THolder<ZQ::IDrawable> RoomPicture(int room) const;
  void OpenTutorialScreen();

  float m_unlockDelay = kUnlockDelayMs;
  bool m_unlockDone = false;
  std::vector<ZQ::IAnimationPtr> m_roomHighlights;
  bool m_basementChoiceOpened = false;
  ZQ::IAnimationPtr m_unlockAnimation;
  ZQ::IAnimationPtr m_tutorialArrow;
  ZQ::IAnimationPtr m_backMove;
};

// A tutorial page of the floor plan, made for one key, shown once and
// released.
class CDecorBluePrintTutorialHelper : public ZQ::CRefCount {
 public:
  CDecorBluePrintTutorialHelper(CDecorBluePrintScreen* screen, std::string key)
      : m_screen(screen), m_key(std::move(key)) {}

  virtual void Show() = 0;

  const std::string& GetKey() const { return m_key; }

 protected:
  CDecorBluePrintScreen* m_screen;  // not counted: the screen makes the helper
  std::string m_key;
};

// Queues its key as a text-only message.
class CFirstDecorBluePrintTutorialHelper : public CDecorBluePrintTutorialHelper {
 public:
  using CDecorBluePrintTutorialHelper::CDecorBluePrintTutorialHelper;

  void Show() override;
};
