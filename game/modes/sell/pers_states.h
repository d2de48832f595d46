// The seven states that drive a sell character, one at a time: lingering
// (idle), walking to a place in the yard, leaving through the road, held by
// the mouse, put down, loitering on the road and following a master.
//
// A state is created with new and handed to CPers::SetState, which keeps it
// while it is the character's current state. A state switches its
// character by handing it the next state; the switch releases the state
// itself, so it touches nothing of itself afterwards. Update's result
// carries no meaning here: the character ignores it.
#pragma once

#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/modes/sell/pers.h"

// Lingers in place: "_idle_1" once, then up to three more times, each after
// it has ended and a new 300 to 2000 ms have passed; then the yard, or the
// road for a leaving character.
class CPersIdleState : public CPers::CState {
 public:
  CPersIdleState() : CPers::CState(PersStateIdle) {}
  bool Enter(CPers* owner) override;
  bool Update(const float& dt) override;

  float GetTimer() const { return m_timer; }
  int GetRepeats() const { return m_repeats; }

 private:
  float m_timer = 0.0f;  // ms
  int m_repeats = 0;
};

// Walks to a random place near a good (code 6); then idles, or leaves.
class CPersYardState : public CPers::CState {
 public:
  CPersYardState() : CPers::CState(PersStateYard) {}
  bool Enter(CPers* owner) override;
  bool Update(const float& dt) override;
};

// Walks to the road at 1.4 times its speed, to a random road place or
// (made by a dog) to a given cell first; once on the road it is gone.
// With no route at all it idles, and comes back here after that.
class CPersExitState : public CPers::CState {
 public:
  static constexpr float kSpeedFactor = 1.4f;

  // To a random road place.
  CPersExitState() : CPers::CState(PersStateExit) {}
  // To the cell, else to a random road place.
  explicit CPersExitState(const CPers::CCell& target)
      : CPers::CState(PersStateExit), m_randomRoad(false), m_target(target) {}
  bool Enter(CPers* owner) override;
  bool Update(const float& dt) override;

  bool IsRandomRoad() const { return m_randomRoad; }
  const CPers::CCell& GetTarget() const { return m_target; }

 private:
  // A route to the target or a road place.
  bool SetOff();

  bool m_randomRoad = true;
  CPers::CCell m_target;
};

// Held by the mouse: drawn above the yard, its shadow hidden, the cell it
// was stepping into given up, "26 npc_take". Left when the drag ends.
class CPersDragState : public CPers::CState {
 public:
  static constexpr int kDragLayer = 1999;

  CPersDragState() : CPers::CState(PersStateDrag) {}
  bool Enter(CPers* owner) override;
};

// Put down where the mouse let go, with its reaction: satisfied (a mood
// icon and "03 buyer_satisf", nothing for a dog handed to a master) or not
// ("_negation_1" and "04 buyer_unsatisf 1"), and "25 npc_drop". A dog
// follows its master again; others go back to the yard, or leave, once
// their reaction has played.
class CPersDropState : public CPers::CState {
 public:
  CPersDropState(bool satisfied, const CPersHolder& master)
      : CPers::CState(PersStateDrop), m_satisfied(satisfied), m_master(master) {}
  bool Enter(CPers* owner) override;
  bool Update(const float& dt) override;

  bool IsSatisfied() const { return m_satisfied; }
  const CPersHolder& GetMaster() const { return m_master; }

 private:
  bool m_satisfied;
  CPersHolder m_master;
};

// A passer-by on the road: every 3 to 10 s it crosses to the other half of
// the road cells.
class CPersRoadState : public CPers::CState {
 public:
  CPersRoadState() : CPers::CState(PersStateRoad) {}
  bool Enter(CPers* owner) override;
  bool Update(const float& dt) override;
  // A route to a road cell in the half of the road cells (listed by y, then
  // x) that the walker is not in. One road cell is the target from both
  // halves; without any, nothing is picked.
  void PickRoadCell();

  float GetTimer() const { return m_timer; }

 private:
  float m_timer = 0.0f;  // ms
};

// Follows its master at the master's speed, pausing 200 ms at a time (at
// most 2000 ms in all) when next to it; leaves through the master's cell
// once the master is gone. Refused without a master, or with itself.
class CPersDogState : public CPers::CState {
 public:
  static constexpr float kPause = 200.0f;
  static constexpr float kMostPausing = 2000.0f;

  explicit CPersDogState(const CPersHolder& master)
      : CPers::CState(PersStateDog), m_master(master) {}
  bool Enter(CPers* owner) override;
  bool Update(const float& dt) override;

  const CPersHolder& GetMaster() const { return m_master; }
  float GetPause() const { return m_pause; }
  float GetPauseTotal() const { return m_pauseTotal; }

 private:
  CPersHolder m_master;
  float m_pause = 0.0f;       // ms
  float m_pauseTotal = 0.0f;  // ms
};
