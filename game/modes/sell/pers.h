// The walking characters of the sell yard: passers-by (kind 3), the
// customers of the orders (kind 4) and dogs that follow a master.
//
// A character stands on a cell of the field's 50 x 50 walk grid and covers
// a footprint of cells around it: x extent by y extent cells from its
// library record, with its origin at (cell.x - x extent / 2, cell.y - y
// extent / 2). It writes code 3 into the footprints of the cell it stands
// on and of the cell it is stepping into, and gives the cells their level
// codes back when it leaves them; a footprint that would reach outside the
// grid is neither written nor restored. It walks along the directions of a
// grid route cell by cell, waits and steps aside when another character's
// footprint blocks the next cell, and on the hidden road (code 4) it is
// neither drawn, animated nor clickable. What it does next is decided by
// its state object (pers_states.h).
//
// A character without a library record (neither its name nor name +
// "_idle_1a") has a 0 x 0 footprint and speed 0 and is never hit.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/services/controls/base_state.h"
#include "game/core/play/grid.h"
#include "game/modes/sell/sell_stuff.h"

// The ids of the character states; 0 is a character without a state.
enum EPersState : int {
  PersStateNone = 0,
  PersStateIdle = 1,
  PersStateYard = 2,
  PersStateExit = 3,
  PersStateDrag = 4,
  PersStateDrop = 5,
  PersStateRoad = 6,
  PersStateDog = 7,
};

class CPers : public CSellStuff {
 public:
  using CState = ZQ::CBaseState<CPers>;
  using CStateHolder = ZQ::THolder<CState>;

  static constexpr int kKindPasserBy = 3;
  static constexpr int kKindCustomer = 4;
  // Grid codes: a cell covered by a character, the hidden road, a yard place.
  static constexpr int32_t kCodeOccupied = CGrid::kBlocking;
  static constexpr int32_t kCodeRoad = CGrid::kKept;
  static constexpr int32_t kCodePlace = 6;
  // The animation is drawn this far above the feet point.
  static constexpr float kFeetOffset = 30.0f;
  // Screen pixels per second per unit of the record's walking speed.
  static constexpr float kSpeedUnit = 35.0f;

  // The character of the name: its library record (name + "_idle_1a" when
  // the library has one), its "_idle_1b" pose and its shadow, in the scene.
  CPers(const std::string& name, int kind, const ZQ::THolder<ZQ::IScene>& scene,
        const CGridHolder& grid);
  // The shadow and mood icon leave the scene; the footprints of the cell and
  // of the reserved cell get their level codes back.
  ~CPers() override;

  // The pixel mask alone.
  bool HitTest(const ZQ::TPoint<int>& point, bool refreshRect) override;
  // Arrives in a cell: hidden, frozen and unclickable on code 4, shown again
  // elsewhere; the old footprint restored, the new and the reserved ones
  // written.
  void SetCell(const CCell& cell) override;
  // The feet point: the animation 30 pixels above it on the layer of its y,
  // the shadow one layer below, the mood icon one above.
  void SetPosition(const ZQ::TPoint<float>& point) override;

  // Per frame (dt in ms): a finished mood icon is dropped, then the state's
  // Update; a character without a state enters the idle state.
  void Update(const float& dt);
  // The state's Enter; kept as the current state only when that succeeds.
  bool SetState(const CStateHolder& state);
  // Leaving, at the end of its route, on the hidden road.
  bool IsGone() const;

  // A route from the cell to the target (a character between two cells
  // snaps to its cell first). After a failure the route is empty.
  bool GoToCell(const CCell& target);
  // A route to a place near a random cell of the code where the footprint
  // covers no code 1; the places are tried in random order.
  bool GoToRandomPlace(int32_t code);
  // Stands on a random cell of the code where the footprint fits beside
  // the other characters.
  bool PlaceAtRandomCell(int32_t code);
  // Stands on a random place near the cell under the screen point that no
  // other character covers; false, keeping the cell, when there is none.
  bool GoToDropCell(const ZQ::TPoint<float>& point);
  // Stands on the cell without walking.
  void RefreshCell(const CCell& cell);
  // One frame along the route; false when no step is left.
  bool Walk(const float& dt);
  // A detour from the 5 x 5 block around the cell, cut at the cell's own row
  // or column on the side given (1 keeps x >= cell.x, 2 x <= cell.x, 3 y >=
  // cell.y, 4 y <= cell.y, 0 nothing), tried in random order; the first
  // route that exists and does not begin with the blocked direction
  // replaces the route. At most 24 route searches.
  bool StepAside(int side, int blockedDirection);
  // The direction of the current step: the route's entry at the index, else
  // the last direction taken.
  int GetNextCell() const;
  // The prefix + "a" pose (facing down the screen, directions 2 and 4) or
  // "b", mirrored for directions 2 and 3, at the speed factor.
  void PlayAnimation(const char* prefix, int loops);
  // The "_pat_1" pose and a mood icon over the head: a random smile for a
  // leaving character, "interface.smile_7" otherwise.
  void ShowMood();
  // Moves the animation only (dragging): the position, the shadow and the
  // cells stay.
  void MoveBy(const ZQ::TPoint<float>& delta);
  // Gives up the cell it was stepping into (its own footprint stays).
  void ReleaseReservation();

  void SetMaster(const ZQ::THolder<CPers>& master) { m_master = master; }
  const ZQ::THolder<CPers>& GetMaster() const { return m_master; }

  // The top corner of the cell's diamond on screen; + (0, cell height) is
  // the centre, where a standing character's feet are.
  static ZQ::TPoint<float> CellToScreen(const CGrid& grid, const CCell& cell);

  int GetStateId() const { return m_state ? m_state->GetId() : PersStateNone; }
  const CStateHolder& GetState() const { return m_state; }
  bool IsLeaving() const { return m_leaving; }
  void SetLeaving(bool leaving) { m_leaving = leaving; }
  float GetSpeedFactor() const { return m_speedFactor; }
  void SetSpeedFactor(float factor) { m_speedFactor = factor; }
  // Screen pixels per second at speed factor 1.
  float GetWalkingSpeed() const { return m_walkingSpeed; }
  int GetXExtent() const { return m_xExtent; }
  int GetYExtent() const { return m_yExtent; }
  const CGridHolder& GetGrid() const { return m_grid; }
  const CGrid::CDirectionList& GetPath() const { return m_path; }
  int GetPathIndex() const { return m_pathIndex; }
  // No step left: a route without steps is over at once.
  bool IsPathFinished() const {
    return m_path.empty() || m_pathIndex >= static_cast<int>(m_path.size());
  }
  const CCell& GetDestination() const { return m_destination; }
  const CCell& GetReservedCell() const { return m_reservedCell; }
  const ZQ::TPoint<float>& GetStepTarget() const { return m_stepTarget; }
  int GetLastDirection() const { return m_lastDirection; }
  float GetBlockedWait() const { return m_blockedWait; }
  const ZQ::IAnimationPtr& GetShadow() const { return m_shadow; }
  const ZQ::IAnimationPtr& GetMoodIcon() const { return m_moodIcon; }
  // Route searches made so far.
  int GetPathSearchCount() const { return m_pathSearches; }

 private:
  // The feet point of a cell.
  ZQ::TPoint<float> FeetPoint(const CCell& cell) const;
  // The footprint centred on the cell, when it lies inside the grid.
  bool FootprintOrigin(const CCell& cell, CCell& origin) const;
  void WriteFootprint(const CCell& cell);
  void RestoreFootprint(const CCell& cell);
  bool FindPath(const CCell& target, CGrid::CDirectionList& out);
  // Arrived in the reserved cell: the next step begins, unless the route is
  // over or the next cell is blocked.
  void TakeNextStep(const float& dt);
  void StepTowardsTarget(const float& dt);
  void WaitBlocked(const float& dt);
  // A pose started on the hidden road stays hidden.
  void ApplyHidden();

  float m_walkingSpeed = 0.0f;
  CGrid::CDirectionList m_path;
  CCell m_destination;
  ZQ::TPoint<float> m_stepTarget;
  CCell m_reservedCell;
  int m_pathIndex = -1;
  CStateHolder m_state;
  CGridHolder m_grid;
  bool m_leaving = false;
  int m_lastDirection = CGrid::DirNone;
  ZQ::IAnimationPtr m_shadow;
  ZQ::IAnimationPtr m_moodIcon;
  float m_blockedWait = 0.0f;  // ms
  ZQ::THolder<CPers> m_master;
  float m_speedFactor = 1.0f;
  int m_xExtent = 0;
  int m_yExtent = 0;
  int m_pathSearches = 0;
};

using CPersHolder = ZQ::THolder<CPers>;
