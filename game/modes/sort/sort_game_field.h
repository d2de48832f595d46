// The play field of the sort mode, the hidden-object game: a picture full of
// objects in which the player clicks the items of the level (kind 2) and the
// helpers (kind 1) that repair found items, against a clock that a whole
// chapter of levels shares. Found objects fly into the side panel's lists; a
// helper whose item is already found repairs it and raises its value. The
// level ends when the required items are found and the money has reached
// the value of the level's items (the found items then fly into a box), when
// the player leaves through the box button, or when the clock runs out (the
// chapter's results then decide between a win and a loss). Wrong clicks cost
// time, hints fly a coin to a random remaining object, and a tooltip
// describes the object under a resting mouse.
//
// The sort screen makes the field, hands it its scene, calls Init and then
// StartLevel, calls Update every frame while neither won nor lost is set
// and reads the won, lost and may-leave flags; the field answers through
// those flags and its three event lists only.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/base_game_field.h"
#include "game/modes/sort/sort_click_object.h"
#include "game/modes/sort/sort_panel.h"
#include "game/modes/sort/tooltip.h"

struct CLevelRecord;
struct CPlayerStageRecord;

namespace ZQ {
class CMouse;
}  // namespace ZQ

// The key of the chapter's first stage: the key up to its last '_', then
// "1" ("Stage3_12" gives "Stage3_1"); a key without '_' has its last
// character replaced by "1". The chapter's time lives in that stage.
std::string SortFirstStageKey(const std::string& stageKey);

class CSortGameField : public CBaseGameField {
 public:
  // Kinds besides the items and helpers of CSortClickObject: kind 5 reacts
  // to nothing, every other kind is scenery whose click is wrong.
  static constexpr int kInertKind = 5;

  static constexpr char kBlackHolePath[] = "interface.black_hole";
  static constexpr char kTooltipPath[] = "interface.tooltip_left_top";
  static constexpr char kBoxPath[] = "transition.sort_box";
  static constexpr char kRepairedSuffix[] = "_repaired";
  static constexpr char kShadowSuffix[] = "_sh";
  // Panel objects.
  static constexpr char kMoneyObject[] = "_item_money";
  static constexpr char kMaxMoneyObject[] = "_item_max_money";
  static constexpr char kTimeObject[] = "_item_time";
  static constexpr char kArrowThemeObject[] = "_arrow_theme";
  // The stage whose money display pulses for the game's first item.
  static constexpr char kFirstStageOfGame[] = "Stage1_1";

  static constexpr char kHelperFoundSound[] = "17 Helper Found";
  static constexpr char kHintSound[] = "18 Hint";
  static constexpr char kItemFoundSound[] = "19 Item Found";
  static constexpr char kLostSound[] = "21 Lost";
  static constexpr char kTimeLostSound[] = "28 Time Lost";
  static constexpr char kTimeTickSound[] = "29 Time Tick";
  static constexpr char kWinSound[] = "30 Win";
  static constexpr char kWrongClickSound[] = "31 Wrong click";
  static constexpr int kTimeTickRepeats = 100;
  static constexpr int kTimeTickFrom = 30;  // seconds left

  static constexpr float kReminderMs = 20000.0f;
  static constexpr float kWrongClickWindowMs = 3000.0f;
  static constexpr float kWrongClickLimit = 5.0f;
  static constexpr float kWrongClickPenalty = 30.0f;  // seconds
  // Where a hint's coin starts.
  static constexpr int kHintStartX = 80;
  static constexpr int kHintStartY = 115;
  // A generation gives up after attempt number kLastAttempt.
  static constexpr int kLastAttempt = 100;

  CSortGameField();
  ~CSortGameField() override;
  CSortGameField(const CSortGameField&) = delete;
  CSortGameField& operator=(const CSortGameField&) = delete;

  // Money, its text in the panel, and in the game's first stage the pulse
  // of the money display for the first item.
  void AddMoney(float amount) override;
  // The goal's text in the panel.
  void SetMaxMoney(float goal) override;
  void Update(const float& dt) override;
  // The clock step: seconds down by dt / 1000, then the clock text.
  void AdvanceTime(const float& dt) override;
  // Every object of the picture leaves the scene; the lists are emptied.
  void OnReset() override;
  // Once each: the results written, the tooltip hidden, the tick stopped,
  // "30 Win" or "21 Lost". The active flag is left alone.
  void Win() override;
  void Lose() override;
  // The stage's results into the current player's stage records, then the
  // settings file is saved.
  void WriteResults() override;
  // Time, money, won and the stage key cleared, then OnReset; the active
  // flag is left alone.
  void Reset() override;
  void OnHoverStart(const ZQ::TPoint<float>& mouse) override;
  void OnHoverEnd(const ZQ::TPoint<float>& mouse) override;

  // Builds the level of the stage; with restore, the stage's recorded
  // progress comes back. Always true.
  virtual bool StartLevel(const std::string& stageKey, bool restore);
  // Once, before StartLevel: the black hole, the panel, the tooltip and the
  // field rectangle (right of the layout's first drawable, the panel).
  virtual void Init(ZQ::IAnimationPtr layout, ZQ::THolder<CSortPanel> panel);
  virtual void CreateLevelObjects(bool restore);
  // A click (or a restored find) on an object of the picture; `quiet`
  // plays no find sound.
  virtual void OnObjectFound(const CSortObjectHolder& object, bool quiet);
  virtual void UpdateTimeText(bool allowTick);

  // No unfinished last action and no box shown: hints, the box button, the
  // tooltip and the screen's exits wait for it.
  bool IsIdle();
  // Flies a hint coin to a random remaining item (else helper) and spends a
  // hint; nothing without a hint to spend.
  void UseHint();
  // The box when exactly the required items are found, otherwise (after the
  // exit tutorial) a win at once.
  void TryFinishLevel();
  void StopTimeTick();
  // A found object has reached the panel: it joins the found items or
  // helpers, and a repair starts when it pairs with one found before.
  void OnObjectCollected(const CSortObjectHolder& object);
  // The panel's lists redrawn from the found objects.
  void RefreshPanelLists();
  // The panel's money display plays its "show_zoom" part.
  void PulseMoneyDisplay();
  // For an item, the first found helper (oldest first) that repairs it; for
  // a helper, the first found item (newest first) it repairs.
  bool FindRepairingHelper(const CSortObjectHolder& object, CSortObjectHolder& partner) const;
  // Some found item names the helper, repaired or not.
  bool HasFoundTarget(const CSortObjectHolder& helper) const;
  // The item's helper while it is still in the picture; empty otherwise.
  CSortObjectHolder FindLinkedObject(const CSortObjectHolder& item) const;
  // The last object of the list hit at the point (on the field objects,
  // the topmost); empty when none.
  static CSortObjectHolder FindObjectAt(const CSortObjectList& list, int x, int y);
  // The object's shadow (its library name without "_repaired", then "_sh")
  // leaves the picture.
  void RemoveShadow(const CSortObjectHolder& object);
  // Every entry holding the object leaves the picture list.
  void RemoveFromField(const CSortObjectHolder& object);
  // Cheat 1: every item left in the picture is credited and found at once,
  // silently.
  void CollectAllCheat();
  void OnWrongClick();
  void ApplyTimePenalty();
  void CheckLevelEnd();
  void UpdateBoxTransition();
  // Stable, by each animation's layer.
  static void SortObjectsByLayer(CSortObjectList& list);

  // The level's selection and stage records (sort_stage_records.cpp).
  // Picks the items in play once per stage and player.
  void GenerateLevel();
  // Only the selected items stay in the picture, with their helpers and
  // shadows.
  void RemoveUnselectedItems();
  // The level time: what the chapter has left.
  void LoadChapterTime();
  void SaveChapterTime();
  // The found objects of the last play go back into the panel.
  void RestoreFoundObjects();
  // Over the kind-2 objects of the list: the greater of price and value
  // after repair, the money a level can bring.
  static float SumItemValues(const CSortObjectList& list);

  // The tutorial steps of a playing frame (sort_tutorial.cpp).
  void UpdateTutorial();

  // The first animation hosted by the named drawable of `animation`; empty
  // when any link is missing.
  static ZQ::IAnimationPtr HostedAnimation(const ZQ::IAnimationPtr& animation,
                                           const std::string& object);

  ZQ::CEvent0& GetWrongClickEvent() { return m_wrongClickEvent; }
  ZQ::CEvent0& GetObjectCollectedEvent() { return m_objectCollectedEvent; }
  ZQ::CEvent0& GetReminderEvent() { return m_reminderEvent; }

  // Newest first.
  const CSortObjectList& GetFoundItems() const { return m_foundItems; }
  // Oldest first.
  CSortObjectList& GetFoundHelpers() { return m_foundHelpers; }
  const CSortObjectList& GetFoundHelpers() const { return m_foundHelpers; }
  // In ascending layer.
  const CSortObjectList& GetFieldObjects() const { return m_fieldObjects; }
  const ZQ::THolder<CSortToolTip>& GetToolTip() const { return m_toolTip; }
  const ZQ::CRect& GetFieldRect() const { return m_fieldRect; }
  const ZQ::IAnimationPtr& GetBox() const { return m_box; }
  const ZQ::IAnimationPtr& GetBlackHole() const { return m_blackHole; }
  const ZQ::THolder<CSortPanel>& GetPanel() const { return m_panel; }
  // The panel's animation; empty without a panel.
  ZQ::IAnimationPtr GetPanelAnimation() const;
  int GetRequiredCount() const { return m_requiredCount; }
  // What the panel's lists get as their slot count.
  int GetSlotCount() const { return m_slotCount; }
  float GetWrongClickCount() const { return m_wrongClickCount; }
  float GetWrongClickTimer() const { return m_wrongClickTimer; }
  const ZQ::TPoint<int>& GetComplexItemPoint() const { return m_complexItemPoint; }
  bool HasComplexItemSignal() const { return m_complexItemSignal; }
  // Raised by the collect action for an item a helper can raise in value.
  void RaiseComplexItemSignal(const ZQ::TPoint<int>& point) {
    m_complexItemPoint = point;
    m_complexItemSignal = true;
  }
  bool HasEarlyHelperSignal() const { return m_earlyHelperSignal; }
  bool IsPlaying() const { return m_playing; }
  // Set again by the repair action when the repair is done.
  void SetPlaying(bool playing) { m_playing = playing; }
  // The overlay of a repair: shown ("_show") when one is decided, and once
  // it is over made to play its "_hide".
  void ShowBlackHole(bool show);
  bool IsBoxShown() const { return m_boxShown; }
  bool IsTimeTickPlaying() const { return m_timeTickPlaying; }
  bool MayLeave() const { return m_mayLeave; }
  const std::u16string& GetClockText() const { return m_clockText; }
  int GetFoundOrderCounter() const { return m_foundOrderCounter; }
  int GetHintsUsed() const { return m_hintsUsed; }
  float GetReminderTimer() const { return m_reminderTimer; }
  // The chapter time budget of the chapter's first stage, in seconds.
  float GetChapterTimeBudget() const;

 private:
  // The mouse lies in the field rectangle, bounds included.
  bool IsInField(const ZQ::CMouse& mouse) const;
  // The count the level record asks for, limited to its items.
  int SlotCountOf(const CLevelRecord& level) const;
  CPlayerStageRecord& StageRecord() const;
  // The item that an entry of the found-object list names, taken out of the
  // picture into the panel as it was found.
  void RestoreEntry(bool repaired, const std::string& name);

  ZQ::CEvent0 m_wrongClickEvent;
  ZQ::CEvent0 m_objectCollectedEvent;
  ZQ::CEvent0 m_reminderEvent;
  CSortObjectList m_foundItems;    // newest first
  CSortObjectList m_foundHelpers;  // oldest first
  CSortObjectList m_fieldObjects;  // in ascending layer
  ZQ::THolder<CSortToolTip> m_toolTip;
  ZQ::CRect m_fieldRect;  // bounds included
  ZQ::IAnimationPtr m_box;
  ZQ::IAnimationPtr m_blackHole;
  ZQ::THolder<CSortPanel> m_panel;
  int m_requiredCount = 0;
  int m_slotCount = 0;
  float m_wrongClickWindow = 0.0f;   // ms
  float m_wrongClickLimit = 0.0f;    // clicks
  float m_wrongClickPenalty = 0.0f;  // seconds
  float m_wrongClickTimer = 0.0f;    // ms
  float m_wrongClickCount = 0.0f;
  ZQ::TPoint<int> m_complexItemPoint;
  bool m_playing = true;
  bool m_complexItemSignal = false;
  bool m_earlyHelperSignal = false;
  bool m_boxRequested = false;
  // From the box's request until its hide has played; also without the
  // box's animation, whose parts then count as ended at once.
  bool m_boxShown = false;
  bool m_boxOpened = false;
  bool m_boxClosing = false;
  bool m_hideToolTipRequest = false;
  bool m_timeTickPlaying = false;
  bool m_mayLeave = false;
  std::u16string m_clockText;
  int m_foundOrderCounter = 0;
  int m_hintsUsed = 0;
  float m_reminderTimer = 0.0f;  // ms
};

using CSortGameFieldHolder = ZQ::THolder<CSortGameField>;
