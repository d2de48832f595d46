// The play field of the yard-sale mode. A yard with tables and goods lies
// over a 50 x 50 walk grid; customers, each with an order card, and
// passers-by walk in from a road along the yard. The player picks a customer
// up and drops it on the thing its card wants now (or drops a wanted
// passer-by, such as a dog, on its customer): every good handed over this way
// is sold. The level ends once every card has been dealt and none is left on
// the panel: won when anything was earned, lost otherwise.
//
// The sell screen drives it in this order: the constructor (with the current
// player set: it sums the chapter's sort earnings), SetScene, OnScreenReady,
// CreatePanel with the screen's layout, InitLevel with the stage key, a
// subscription to the reminder event; then Update every frame of its idle
// phase and UseHint on the player's request. Update may open the tutorial
// screen over the field's scene; the screen does not update the field while
// that screen is on top. After Win or Lose, Update does nothing.
//
// The level's goods are what the player found in the chapter's sort stages:
// a good of the level is put out only when a stage record of the chapter
// links it. Set-up is in sell_game_field.cpp, the running level in
// sell_game_field_play.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_state.h"
#include "game/core/play/base_game_field.h"
#include "game/core/play/grid.h"
#include "game/modes/sell/pers.h"
#include "game/modes/sell/sell_card.h"
#include "game/modes/sell/sell_panel.h"
#include "game/modes/sell/sell_stuff.h"
#include "game/modes/sell/sell_tutorials.h"

struct CLevelObjectRecord;
struct CLevelRecord;
struct CLevelTextEntry;
struct CPlayerStageRecord;
struct CStageLinkEntry;

// Where an order entry's wanted object is looked for (its match kind).
enum ESellMatchKind : int32_t {
  MatchTable = 0,
  MatchNowhere = 1,
  MatchGood = 2,
  MatchPasserBy = 3,
  MatchCustomer = 4,
};

class CSellGameField : public CBaseGameField {
 public:
  using CMouseState = ZQ::CBaseState<CSellGameField>;
  using CMouseStateHolder = ZQ::THolder<CMouseState>;
  using CPersList = std::vector<CPersHolder>;
  using CStuffList = std::vector<CSellStuffHolder>;
  using CItemList = std::vector<CSellItemHolder>;
  using CCardList = std::vector<CSellCardHolder>;
  using CHelperList = std::vector<CTutorialHelperHolder>;

  // The game properties the field writes: the cards lost at the end, and
  // the ambient loop it plays (emptied when that stops).
  static constexpr char kShoppersLostProperty[] = "ShoppersLost";
  static constexpr char kAmbientSoundProperty[] = "AmbientSound";

  // Milliseconds.
  static constexpr float kStartDelay = 3550.0f;
  static constexpr float kHintPause = 1800.0f;
  static constexpr float kTutorialGap = 5000.0f;
  static constexpr float kReminderInterval = 20000.0f;
  // A hint points at a card with more than this left.
  static constexpr float kHintLeastTimeLeft = 1300.0f;
  // Customers in the yard before the road stops sending more, and how many
  // customers and passers-by come in per frame.
  static constexpr int kYardCustomers = 7;
  static constexpr int kCustomersPerFill = 3;
  static constexpr int kPassersByPerFill = 1;
  // A chapter has far fewer stages; a larger progress reads this many.
  static constexpr int kMostChapterStages = 99;
  // The share of the chapter's sort earnings, and of the shoppers, below
  // which a won level is poor.
  static constexpr float kPoorShare = 0.3f;

  CSellGameField();
  ~CSellGameField() override;
  CSellGameField(const CSellGameField&) = delete;
  CSellGameField& operator=(const CSellGameField&) = delete;

  // --- the sell screen's calls ---
  virtual void OnScreenReady() {}
  // The panel of the screen's layout; a former panel is replaced.
  void CreatePanel(const ZQ::IAnimationPtr& layout);
  // Builds the level of the stage key; always true.
  bool InitLevel(const std::string& stageKey) override;
  // The per-frame run (dt in ms); see sell_game_field_play.cpp.
  void Update(const float& dt) override;
  // Points at what a random card with time left wants, and holds the yard
  // for 1800 ms; spends a hint. Nothing happens, and nothing is spent, while
  // the start delay, a hint or the drag-and-drop lesson runs, without a hint
  // left or without such a card.
  void UseHint();
  // Earned less than 30 % of the chapter's sort earnings and served fewer
  // than 30 % of the shoppers.
  bool IsPoorResult() const;
  // Fired once 20000 ms have passed without a delivery, and again every
  // 20000 ms after.
  ZQ::CEvent0& GetReminderEvent() { return m_reminder; }

  // --- the base's hooks ---
  void AdvanceTime(const float& dt) override;
  // Empties the goods, tables, cards, customers and passers-by.
  void OnReset() override;
  // "ShoppersLost", the results saved, the field paused, the ambient loop
  // stopped; Lose also gives back the hints spent in the level.
  void Win() override;
  void Lose() override;
  // The stage record gets the earnings, sales, time and shoppers lost and
  // loses its links; string variable 9 the stage key; the settings are
  // saved.
  void WriteResults() override;
  // The base's reset, then a fresh level: counters, timers, the idle mouse
  // and the ambient loop.
  void Reset() override;
  // Freezes (false) or resumes the characters; tables and goods go on.
  void SetActive(bool active) override;

  // --- the mouse states' calls ---
  // The state's Enter; kept as the mouse state only when that succeeds.
  bool SetMouseState(const CMouseStateHolder& state);
  // The character under the point, customers before passers-by on equal
  // layers; tables and goods are never picked.
  CPersHolder PickStuffAt(const ZQ::TPoint<int>& point);
  // A customer is dropped: when it overlaps what its active card wants now,
  // that is delivered (a good is sold); it is set down either way.
  void HandOver(const CPersHolder& customer);
  // Any other character is dropped: a passer-by an active card wants,
  // dropped on that card's customer, is handed to it.
  void DropShopper(const CPersHolder& character);

  // --- the tutorial steps' calls ---
  // Pauses the characters when the field is active.
  void Pause();
  // The tutorial screen over the field's scene with the sell layout.
  void OpenTutorialScreen();

  // --- parts of the level, reached by the helpers and the tests ---
  // The first link of the record that names the object: both names are
  // compared from the second character after their first '.' (from the
  // second character without a dot; empty past the end). Null when none.
  static const CStageLinkEntry* GetStageLink(const CPlayerStageRecord& record,
                                             const std::string& objectName);
  // The object the entry wants, by its match kind; empty when it is not on
  // the field (or the kind looks nowhere).
  CSellStuffHolder FindOrderTarget(const CLevelTextEntry& entry) const;
  bool IsOrderAvailable(const std::vector<CLevelTextEntry>& entries) const;
  // For an active card, what it wants now; empty otherwise.
  CSellStuffHolder GetWantedTarget(const CSellCardHolder& card) const;
  // Some sampled point (every 5 pixels over the character's picture) hits
  // both the character and the target.
  static bool IsOverTarget(CPers& character, CSellStuff& target);
  CPersHolder FindCustomer(const std::string& name) const;
  CPersHolder FindPasserBy(const std::string& name) const;
  // A character without a state is placed on an entry (else a road, else a
  // free) cell and walks into the yard; an idle one or one on the road
  // walks in; any other is left alone.
  void SendToYard(const CPersHolder& character);
  // The same towards the road: placed on a road (else entry, else free)
  // cell, or an idle or yard walker is sent there.
  void SendToRoad(const CPersHolder& character);
  // Brings road customers (3 a frame) and a passer-by into the yard while
  // fewer than 7 customers are there.
  void FillYard();
  // Idle, in the yard, held, dropped or following.
  static int CountYardShoppers(const CPersList& list);
  // The developer's numbers: 1 delivers the first active card's wanted
  // object, 2 adds a hint, 3 shows every character's mood.
  void CheatSellNext(int16_t number);
  // The card column's events.
  void OnCardShown(CSellCardHolder card);
  void OnCardLost(CSellCardHolder card);

  const CSellPanelHolder& GetPanel() const { return m_panel; }
  const CItemList& GetItems() const { return m_items; }
  const CGridHolder& GetGrid() const { return m_grid; }
  const CCardList& GetCards() const { return m_cards; }
  const CSellCardsListHolder& GetCardsList() const { return m_cardsList; }
  const CStuffList& GetTables() const { return m_tables; }
  const CPersList& GetCustomers() const { return m_customers; }
  const CPersList& GetPassersBy() const { return m_passersBy; }
  const CMouseStateHolder& GetMouseState() const { return m_mouseState; }
  float GetEarnings() const { return m_earnings; }
  int GetSales() const { return m_sales; }
  int GetShoppersLost() const { return m_shoppersLost; }
  float GetSpeedFactor() const { return m_speedFactor; }
  float GetStartDelay() const { return m_startDelay; }
  float GetHintPause() const { return m_hintPause; }
  float GetTutorialGap() const { return m_tutorialGap; }
  float GetNoSaleTimer() const { return m_noSaleTimer; }
  float GetTimeSinceHandOver() const { return m_timeSinceHandOver; }
  const CHelperList& GetTutorialHelpers() const { return m_tutorialHelpers; }
  const CDndTutorialHolder& GetDndTutorial() const { return m_dndTutorial; }
  float GetChapterSortEarnings() const { return m_chapterSortEarnings; }
  // The level record of the stage key; null before InitLevel.
  const CLevelRecord* GetLevel() const { return m_level; }

 private:
  // --- set-up ---
  void CreateLevelAnimation(const CLevelRecord& level);
  void CreateTables();
  void CreateItem(const CLevelObjectRecord& object);
  void PlaceTable(const CSellStuffHolder& table, const ZQ::TPoint<float>& point, int xExtent,
                  int yExtent);
  void PlaceItem(const CSellStuffHolder& item, const ZQ::TPoint<float>& point, int xExtent,
                 int yExtent);
  // Both placements; they differ in the grid code.
  void Place(const CSellStuffHolder& object, const ZQ::TPoint<float>& point, int xExtent,
             int yExtent, int32_t code);
  void CreateShoppers();
  void CreateOrders();
  // The cards in their dealing order: shuffled, or on "Stage1_2" the first
  // kept back to fifth or sixth place.
  void ShuffleCards();
  void CreateScriptedCharacters();
  // The stage's rule for a passer-by: false when the rule does not name it.
  bool AttachCompanion(const CPersHolder& passerBy, const std::string& ownerName,
                       const std::string& companionName, bool dog);
  void CreateTutorials();
  void UpdateSoldText();
  // "Stage" + the chapter + "_" + the stage.
  static std::string ChapterStageKey(int stage);
  // The current player's chapter progress, at most kMostChapterStages.
  static int ChapterStages();
  // The object library has a record of a character of that name (or of its
  // "_idle_1a" pose); logs the level and the name when it has not.
  bool HasCharacterRecord(const std::string& name) const;
  // Logs the level and the name.
  void LogMissingRecord(const std::string& name) const;

  // --- play ---
  void CreateCardsList();
  // The tutorial steps of the frame; true when the tutorial screen has just
  // been opened.
  bool UpdateTutorials(const float& dt);
  void UpdateShoppers(const float& dt, CPersList& list);
  void UpdateMouse(const float& dt);
  // Every card was dealt and none is shown.
  bool AllCardsDone() const;
  static CPersHolder PickShopperAt(const CPersList& list, const ZQ::TPoint<int>& point);
  // The wanted object has been handed over to the customer.
  void Deliver(const CPersHolder& customer, const CLevelTextEntry& wanted,
               const CSellStuffHolder& target);
  void Sell(const CSellItemHolder& good);
  void UpdateMoneyTexts();
  void StopAmbient();
  // The footprint of a table or good back to the level's codes.
  void RestoreFootprint(const CSellStuff& object);

  ZQ::CEvent0 m_reminder;
  CSellPanelHolder m_panel;
  CItemList m_items;
  CGridHolder m_grid;
  CCardList m_cards;
  CSellCardsListHolder m_cardsList;
  CStuffList m_tables;
  CPersList m_customers;
  CPersList m_passersBy;
  CMouseStateHolder m_mouseState;
  float m_earnings = 0.0f;
  int m_sales = 0;
  int m_shoppersLost = 0;
  float m_speedFactor = 1.0f;  // nothing changes it
  float m_startDelay = 0.0f;
  float m_hintPause = 0.0f;
  float m_tutorialGap = 0.0f;
  float m_noSaleTimer = 0.0f;
  float m_timeSinceHandOver = 0.0f;
  CHelperList m_tutorialHelpers;
  CDndTutorialHolder m_dndTutorial;
  float m_chapterSortEarnings = 0.0f;
  const CLevelRecord* m_level = nullptr;  // the level data's
};

using CSellGameFieldHolder = ZQ::THolder<CSellGameField>;
