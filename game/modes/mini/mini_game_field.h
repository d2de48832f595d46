// The play field of the mini game. The scene is dark until a flashlight
// comes on after a start delay and follows the mouse. The player drags each
// item onto a target of its pairing number: a right drop collects it, a
// wrong one (or one on nothing) flies it back. A pot of 500 drains by 5
// every 1.5 s of play. The level is won in the frame in which the last item
// leaves the field, with the pot left as the bonus, and lost once the pot
// is empty.
//
// The mini screen makes the field without arguments, hands it its scene
// (SetScene) and layout animation (SetLevelAnimation, whose text objects
// "_text_money" and "_text_time" the field writes), starts the level with
// InitLevel and calls Update once per idle frame. Both flags can be set in
// one frame (the pot empties as the last item arrives): Lose, then Win.
// Update may open "TutorialScreen" over the scene. The field logs nothing.
#pragma once

#include <string>
#include <vector>

#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/base_game_field.h"
#include "game/modes/mini/flashlight.h"
#include "game/modes/mini/mini_item.h"
#include "game/modes/mini/mini_mouse_states.h"

class CMiniGameField : public CBaseGameField {
 public:
  static constexpr float kStartPot = 500.0f;
  static constexpr float kPotLoss = 5.0f;
  static constexpr float kPotLossSeconds = 1.5f;
  static constexpr float kLightDelayMs = 3000.0f;
  static constexpr char kLightPath[] = "Minigame.lightnig";
  static constexpr char kTutorialKey[] = "mini_welcome_1";
  static constexpr char kTutorialScreen[] = "TutorialScreen";
  static constexpr char kTutorialLayout[] = "Tutorial.tutorial_mini";
  static constexpr char kMoneyTextObject[] = "_text_money";
  static constexpr char kTimeTextObject[] = "_text_time";
  static constexpr char kTargetShowPart[] = "_showcaption";
  static constexpr char kTargetHitPart[] = "_shake";
  static constexpr char kPotLossSound[] = "Money lost_2";
  static constexpr char kRightDropSound[] = "1 Drop 1";
  static constexpr char kWrongDropSound[] = "8 Wrong drop";
  // Pending cheat numbers the field answers.
  static constexpr int kCheatWin = 1;
  static constexpr int kCheatLight = 2;

  CMiniGameField();
  ~CMiniGameField() override;
  CMiniGameField(const CMiniGameField&) = delete;
  CMiniGameField& operator=(const CMiniGameField&) = delete;

  // Reset, then the items and targets of the stage's level record; always
  // true. The scene and the layout animation are handed over before.
  bool InitLevel(const std::string& stageKey) override;
  // Flights and actions, the tutorial, the cheat number, the mouse (only
  // while it is on the screen), the pot, the won test and the light.
  void Update(const float& dt) override;
  // The level clock and the pot.
  void AdvanceTime(const float& dt) override;
  // Each at most once. Lose empties the pot first.
  void Win() override;
  void Lose() override;
  // The level time, the pot and the stage key into the current player's
  // record, the pot added to the money; then the settings are saved.
  void WriteResults() override;
  // Start values, a new idle mouse; the light is made by the first reset.
  void Reset() override;

  // Enters the state and keeps it only when that succeeds.
  bool SetMouseState(const CMiniMouseStateHolder& state);
  // The first item (lowest layer first) whose hit test takes the point.
  CMiniItemHolder FindItemAt(const ZQ::TPoint<int>& point) const;
  // The first target that overlaps the item; `target` is set only then.
  bool FindTargetFor(const CMiniItemHolder& item, CMiniItemHolder& target) const;
  // Collects the item over a target of its pairing number, else puts it
  // back. The pot stays as it is.
  void DropItem(const CMiniItemHolder& item);
  // The item's animation leaves the scene and the item the list; an item
  // no longer listed (collected twice) is left alone.
  void RemoveItem(const CMiniItemHolder& item);
  void UpdateMoneyText();
  // Written only when the text differs from the one this field wrote last.
  void UpdateTimeText();
  void CreateItems();
  bool IsTutorialPending(const std::string& key) const;
  // Once the light is on, queues the welcome message and opens the tutorial
  // screen, at most once per field and only for a player who has not seen it.
  void UpdateTutorial();

  float GetPot() const { return m_pot; }
  const std::vector<CMiniItemHolder>& GetItems() const { return m_items; }
  const std::vector<CMiniItemHolder>& GetTargets() const { return m_targets; }
  const CMiniMouseStateHolder& GetMouseState() const { return m_mouseState; }
  const ZQ::THolder<CFlashlight>& GetFlashlight() const { return m_flashlight; }

 private:
  bool IsMouseOnScreen() const;
  void ApplyCheat(int number);

  CMiniMouseStateHolder m_mouseState;
  float m_pot = kStartPot;
  std::vector<CMiniItemHolder> m_items;    // by layer, lowest first
  std::vector<CMiniItemHolder> m_targets;  // in record order
  float m_potClock = 0.0f;                 // seconds since the pot last lost money
  ZQ::THolder<CFlashlight> m_flashlight;
  std::u16string m_timeText;  // the last one written
  bool m_tutorialOpened = false;
};

using CMiniGameFieldHolder = ZQ::THolder<CMiniGameField>;
