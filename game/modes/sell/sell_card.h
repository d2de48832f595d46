// The order cards of the sell panel and their column.
//
// A card shows the item its customer wants now and how many are still
// wanted, and runs down in seven phases of T / 7 seconds each after its
// fly-in (T is the order's time): once the seventh ends the card is lost,
// once its last item is delivered it is complete. The column shows at most
// four cards top to bottom, deals the queued ones into freed slots in
// order and lets the cards below a freed slot glide up.
//
// The card animation provides the parts "fly", "0" to "7", "rotate",
// "complete" and "not_complete", the texts "_text" and "_text2", an object
// "_card" hosting the count (one part per number) and an object "progress"
// hosting the bar (its part "all"). Any of them may be missing: what would
// use it does nothing, and a missing animation counts as stopped.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"

struct CLevelTextEntry;
struct CLevelTextGroup;

// The card states.
enum ESellCardState : int {
  CardQueued = 0,   // hidden, waiting for a slot
  CardActive = 1,   // counting down
  CardTurning = 2,  // "rotate" plays; the countdown halts
  CardLost = 3,
  CardComplete = 4,
};

class CSellCard : public ZQ::CRefCount {
 public:
  // The last countdown phase; 0 is the fly-in.
  static constexpr int kPhases = 7;
  // Gliding speed to a new slot, screen pixels per second.
  static constexpr float kGlideSpeed = 320.0f;

  // A queued card of the order (kept by plain pointer: the level data owns
  // it), its animation made in the scene from the path, hidden and frozen
  // at the start of "fly".
  static ZQ::THolder<CSellCard> Create(const std::string& animationPath,
                                       const ZQ::THolder<ZQ::IScene>& scene,
                                       const CLevelTextGroup& order);
  ~CSellCard() override;
  CSellCard(const CSellCard&) = delete;
  CSellCard& operator=(const CSellCard&) = delete;

  // The fly-in, the phases, the turn and the glide to the target (dt in ms).
  void Update(const float& dt);
  // The wanted item was delivered (active cards only): the card turns to
  // the next item, or completes; true when the order is now complete.
  bool NextItem();
  // The entry wanted now; an empty entry once none is left.
  const CLevelTextEntry& GetWantedItem() const;
  // "complete", or "not_complete" with "05 Card Lost".
  void Finish(bool complete);
  // The count object shows the number.
  void ShowItemCount(int count);
  // The bar shows the share of the order time used.
  void UpdateProgress();
  static bool PositionDiffers(const ZQ::TPoint<float>& a, const ZQ::TPoint<float>& b);

  // The milliseconds still left of the order time; 0 for an order time that
  // is not positive and finite.
  float GetRemainingTime() const;

  // The column's part: dealt into a slot at the point (active, shown, its
  // fly-in starts), sent to glide to a new slot, hidden when it leaves.
  void Deal(const ZQ::TPoint<float>& slotPoint);
  void SetTarget(const ZQ::TPoint<float>& target) { m_target = target; }
  void Hide();

  int GetState() const { return m_state; }
  const CLevelTextGroup& GetOrder() const { return *m_order; }
  const ZQ::IAnimationPtr& GetAnimation() const { return m_animation; }
  int GetPhase() const { return m_phase; }
  float GetPhaseTimer() const { return m_phaseTimer; }
  int GetWantedIndex() const { return m_wantedIndex; }
  const ZQ::TPoint<float>& GetTarget() const { return m_target; }

 private:
  explicit CSellCard(const CLevelTextGroup& order) : m_order(&order) {}

  // The order time in ms, or 0 when it is not positive and finite.
  float OrderTime() const;
  int EntryCount() const;
  void Play(const char* part);
  // The next phase, or the card is lost after the last.
  void Advance();
  void Glide(const float& dt);

  ZQ::IAnimationPtr m_animation;
  float m_phaseTimer = 0.0f;  // ms left in the phase
  const CLevelTextGroup* m_order;
  int m_state = CardQueued;
  int m_phase = 0;
  ZQ::TPoint<float> m_target;
  int m_wantedIndex = 0;
};

using CSellCardHolder = ZQ::THolder<CSellCard>;
using CSellCardEvent = ZQ::TEvent1<CSellCardHolder>;

class CSellCardsList : public ZQ::CRefCount {
 public:
  static constexpr int kSlots = 4;

  // Deals from the field's cards in their order; the vector must outlive
  // the column.
  explicit CSellCardsList(const std::vector<CSellCardHolder>& source) : m_source(&source) {}

  // Every shown card's Update; lost cards whose animation has ended fire
  // the card-lost event; lost and complete ones leave once it has ended,
  // the lowest slot first.
  void Update(const float& dt);
  // Fills the free slots from the queue, each with the card-added event and
  // "24 New Card".
  void AddCard();
  // The card leaves its slot; the cards below move up one slot and glide
  // there; the queue fills the free slot.
  void RemoveAt(int slot);

  // The shown card of the customer's order, in any state.
  CSellCardHolder FindCardOfShopper(const std::string& name) const;
  // The first active card wanting the passer-by (match kind 3) of the key.
  CSellCardHolder FindCardWanting(const std::string& key) const;
  // A random active card with more than `minimum` ms left (any active card
  // for a minimum of 0).
  CSellCardHolder PickHintCard(float minimum) const;
  // An active card's animation is still playing.
  bool HasShowingCard() const;
  CSellCardHolder FirstActiveCard() const;
  static void FireCardEvent(CSellCardEvent& event, const CSellCardHolder& card);

  // The centre of a slot in the place: the place is cut into four rows.
  ZQ::TPoint<float> SlotPoint(int slot) const;

  // The panel's "_item_place", set by the field.
  const ZQ::CRect& GetPlace() const { return m_place; }
  void SetPlace(const ZQ::CRect& place) { m_place = place; }
  int GetShownCount() const { return m_shown; }
  int GetNextIndex() const { return m_next; }
  // Empty past the shown cards.
  CSellCardHolder GetSlot(int slot) const;
  CSellCardEvent& GetCardLostEvent() { return m_cardLost; }
  CSellCardEvent& GetCardAddedEvent() { return m_cardAdded; }

 private:
  int m_shown = 0;
  int m_next = 0;
  std::array<CSellCardHolder, kSlots> m_slots;
  const std::vector<CSellCardHolder>* m_source;
  CSellCardEvent m_cardLost;
  CSellCardEvent m_cardAdded;
  ZQ::CRect m_place;
};

using CSellCardsListHolder = ZQ::THolder<CSellCardsList>;
