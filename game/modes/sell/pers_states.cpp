/*
 * Drives the yard's walking characters: Enter starts a pose, sound or route, and Update spends the
 * frame's milliseconds and hands over to a successor once the activity is over. An undisturbed
 * character alternates between idle and yard until its leaving flag is set, then heads for the
 * road. Dropping leads to a master or back into that cycle, while the road state hands over to
 * nobody. Failed route searches mostly go unchecked in Enter, because the following Walk returns
 * false and Update deals with it.
 */
#include "game/modes/sell/pers_states.h"

#include <cstdlib>

#include "game/core/game_random.h"
#include "game/core/play/base_game_field.h"
#include "game/modes/sell/sell_animation.h"

namespace {

using CCell = CPers::CCell;

constexpr char kIdlePrefix[] = "_idle_1";
constexpr char kNegationPrefix[] = "_negation_1";
constexpr char kTakeSound[] = "26 npc_take";
constexpr char kDropSound[] = "25 npc_drop";
constexpr char kSatisfiedSound[] = "03 buyer_satisf";
constexpr char kUnsatisfiedSound[] = "04 buyer_unsatisf 1";
constexpr int kPlayOnce = 1;
constexpr int kIdleRepeatsSpread = 4;  // 0 to 3 repeats
constexpr int kIdleLeast = 300;        // 300 to 2000 ms
constexpr int kIdleSpread = 1701;
constexpr int kRoadLeast = 3000;  // 3000 to 10000 ms
constexpr int kRoadSpread = 7001;
// A road walker that did not end on the road picks again in the next frame.
constexpr float kPickAgain = 1.0f;

float IdleTime() { return static_cast<float>(RandomBelow(kIdleSpread) + kIdleLeast); }
float RoadTime() { return static_cast<float>(RandomBelow(kRoadSpread) + kRoadLeast); }

// Where a character goes once it has nothing else to do in the yard.
CPers::CStateHolder NextInYard(const CPers& owner) {
  if (owner.IsLeaving()) return CPers::CStateHolder(new CPersExitState());
  return CPers::CStateHolder(new CPersYardState());
}

bool OnRoad(const CPers& owner) {
  return owner.GetGrid() && owner.GetGrid()->GetCell(owner.GetCell()) == CPers::kCodeRoad;
}

}  // namespace

// --- CPersIdleState ---

bool CPersIdleState::Enter(CPers* owner) {
  CPers::CState::Enter(owner);
  m_repeats = RandomBelow(kIdleRepeatsSpread);
  m_timer = IdleTime();
  owner->PlayAnimation(kIdlePrefix, kPlayOnce);
  return true;
}

// A positive timer means waiting; zero or less means a repeat is playing. With m_repeats at 2
// there are three waits and three plays, counting the one Enter started, before the next state is
// chosen.
bool CPersIdleState::Update(const float& dt) {
  if (m_timer > 0.0f) {
    m_timer -= dt;
    if (m_timer > 0.0f) return true;
    if (m_repeats > 0) {
      --m_repeats;
      m_owner->PlayAnimation(kIdlePrefix, kPlayOnce);
      return true;
    }
    m_owner->SetState(NextInYard(*m_owner));
    return false;
  }
  // A repeat is playing: a new timer once it has ended.
  if (HasStopped(m_owner->GetAnimation())) m_timer = IdleTime();
  return true;
}

// --- CPersYardState ---

bool CPersYardState::Enter(CPers* owner) {
  CPers::CState::Enter(owner);
  // A failure shows in Update: the walk is over at once.
  owner->GoToRandomPlace(CPers::kCodePlace);
  return true;
}

bool CPersYardState::Update(const float& dt) {
  if (m_owner->Walk(dt)) return true;
  // An idle spell separates two yard walks; NextInYard would start another walk at once.
  if (m_owner->IsLeaving()) {
    m_owner->SetState(CPers::CStateHolder(new CPersExitState()));
  } else {
    m_owner->SetState(CPers::CStateHolder(new CPersIdleState()));
  }
  return false;
}

// --- CPersExitState ---

bool CPersExitState::SetOff() {
  if (!m_randomRoad && m_owner->GoToCell(m_target)) return true;
  return m_owner->GoToRandomPlace(CPers::kCodeRoad);
}

bool CPersExitState::Enter(CPers* owner) {
  CPers::CState::Enter(owner);
  SetOff();
  owner->SetSpeedFactor(kSpeedFactor);
  return true;
}

bool CPersExitState::Update(const float& dt) {
  if (m_owner->Walk(dt)) return true;
  // On the road the character is gone; the field removes it.
  if (OnRoad(*m_owner)) return true;
  // Reached when the route ended off the road or was never found. Idling is a pause between
  // attempts, since a leaving character returns here through NextInYard.
  if (SetOff()) return true;
  m_owner->SetState(CPers::CStateHolder(new CPersIdleState()));
  return false;
}

// --- CPersDragState ---

bool CPersDragState::Enter(CPers* owner) {
  CPers::CState::Enter(owner);
  if (const ZQ::IAnimationPtr& animation = owner->GetAnimation()) animation->SetLayer(kDragLayer);
  if (const ZQ::IAnimationPtr& shadow = owner->GetShadow()) {
    shadow->SetVisible(false);
    shadow->SetEnabled(false);
  }
  // Without this the cell ahead would stay marked as occupied while the character is held.
  owner->ReleaseReservation();
  CBaseGameField::PlaySound(kTakeSound, kPlayOnce);
  return true;
}

// --- CPersDropState ---

bool CPersDropState::Enter(CPers* owner) {
  CPers::CState::Enter(owner);
  if (const ZQ::IAnimationPtr& shadow = owner->GetShadow()) {
    shadow->SetVisible(true);
    shadow->SetEnabled(true);
  }
  // The animation is drawn above the feet.
  ZQ::TPoint<float> feet;
  // Dragging moves the animation alone, so the drop point comes from it and not from the
  // character's own position. An animation at y 200 puts the feet at y 230.
  if (const ZQ::IAnimationPtr& animation = owner->GetAnimation()) feet = animation->GetPosition();
  feet.y += CPers::kFeetOffset;
  owner->GoToDropCell(feet);
  if (m_satisfied) {
    if (!m_master) {
      owner->ShowMood();
      CBaseGameField::PlaySound(kSatisfiedSound, kPlayOnce);
    }
  } else {
    owner->PlayAnimation(kNegationPrefix, kPlayOnce);
    CBaseGameField::PlaySound(kUnsatisfiedSound, kPlayOnce);
  }
  CBaseGameField::PlaySound(kDropSound, kPlayOnce);
  return true;
}

bool CPersDropState::Update(const float& dt) {
  (void)dt;
  // A newly given master wins over the remembered one. Neither path waits for the pose, so an
  // unsatisfied dog returns to its old master without finishing its negation.
  if (m_satisfied && m_master) {
    m_owner->SetState(CPers::CStateHolder(new CPersDogState(m_master)));
    return false;
  }
  if (const CPersHolder& own = m_owner->GetMaster()) {
    m_owner->SetState(CPers::CStateHolder(new CPersDogState(own)));
    return false;
  }
  if (!HasStopped(m_owner->GetAnimation())) return true;
  m_owner->SetState(NextInYard(*m_owner));
  return false;
}

// --- CPersRoadState ---

bool CPersRoadState::Enter(CPers* owner) {
  CPers::CState::Enter(owner);
  m_timer = RoadTime();
  return true;
}

// One cycle is a wait, a single pick when the timer runs out, and a walk. If the pick finds no
// route, the next Walk fails and a new wait starts, which off the road lasts 1 ms.
bool CPersRoadState::Update(const float& dt) {
  if (m_timer > 0.0f) {
    m_timer -= dt;
    if (m_timer <= 0.0f) PickRoadCell();
    return true;
  }
  if (m_owner->Walk(dt)) return true;
  m_timer = OnRoad(*m_owner) ? RoadTime() : kPickAgain;
  return true;
}

void CPersRoadState::PickRoadCell() {
  const CGridHolder& grid = m_owner->GetGrid();
  if (!grid) return;
  const CGrid::CCellList road = grid->CollectCells(CPers::kCodeRoad);
  const int n = static_cast<int>(road.size());
  if (n == 0) return;
  int target = 0;
  if (n > 1) {
    // Five cells give middle 2: a walker whose y is at most that of cell 2 draws from 3 and 4,
    // another from 0 to 2. With two or more cells both draws have a candidate.
    const int middle = (n - 1) / 2;
    if (m_owner->GetCell().y <= road[static_cast<size_t>(middle)].y) {
      target = middle + 1 + RandomBelow(n - middle - 1);
    } else {
      target = RandomBelow(middle + 1);
    }
  }
  m_owner->GoToCell(road[static_cast<size_t>(target)]);
}

// --- CPersDogState ---

bool CPersDogState::Enter(CPers* owner) {
  // Refused without a master (a character cannot follow itself).
  if (!m_master || m_master.Get() == owner) return false;
  CPers::CState::Enter(owner);
  owner->SetMaster(m_master);
  owner->GoToCell(m_master->GetCell());
  return true;
}

bool CPersDogState::Update(const float& dt) {
  CPers& dog = *m_owner;
  const CPers& master = *m_master;
  dog.SetSpeedFactor(master.GetSpeedFactor());
  if (m_pause > 0.0f) {
    m_pauseTotal += dt;
    m_pause -= dt;
    if (m_pause <= 0.0f) dog.GoToCell(master.GetCell());
    return true;
  }
  const CCell& at = dog.GetCell();
  const CCell& by = master.GetCell();
  // Diagonal neighbours count as near. Pausing returns before the check for a gone master, so
  // without the cap a dog beside its departed master would wait for ever. At 20 ms a frame, ten
  // pauses use up the 2000 ms; the total is cleared only when a route ends.
  if (std::abs(at.x - by.x) <= 1 && std::abs(at.y - by.y) <= 1 && m_pauseTotal < kMostPausing) {
    m_pause = kPause;
    if (const ZQ::IAnimationPtr& animation = dog.GetAnimation()) animation->StopLooping();
    return true;
  }
  if (dog.Walk(dt)) return true;
  m_pauseTotal = 0.0f;
  if (master.IsGone()) {
    // The dog leaves where its master left.
    dog.SetState(CPers::CStateHolder(new CPersExitState(master.GetCell())));
    return false;
  }
  // With no route to the master, a short detour keeps the dog moving, and the search repeats when
  // it ends.
  if (!dog.GoToCell(master.GetCell())) dog.StepAside(CGrid::DirNone, CGrid::DirNone);
  return true;
}
