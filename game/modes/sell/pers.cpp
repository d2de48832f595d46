/*
 * Walks a character over the grid and keeps the grid's cells in step with it. A character can hold
 * two footprints, one around the cell it stands on and one around the reserved cell it is walking
 * to; they are written as occupied and restored when left. GoToCell finds a route of directions,
 * and Walk follows it, reserving the next cell before moving towards it. Poses follow the
 * direction, layers the screen height, and Update hands each frame to the current state.
 */
#include "game/modes/sell/pers.h"

#include <algorithm>
#include <cmath>

#include "framework/core/truncate.h"
#include "game/core/data/object_library.h"
#include "game/core/game_random.h"
#include "game/core/utilities.h"
#include "game/modes/sell/pers_states.h"

namespace {

using CCell = CPers::CCell;

constexpr char kIdleRecordSuffix[] = "_idle_1a";
constexpr char kIdlePoseSuffix[] = "_idle_1b";
constexpr char kShadowPath[] = "yard_sale.man_shadow";
constexpr char kWalkingPrefix[] = "_walking_";
constexpr char kPatPrefix[] = "_pat_1";
constexpr char kCalmSmile[] = "interface.smile_7";
constexpr char kWholePart[] = "all";
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 1;
// A character this close to its step target on both axes has arrived.
constexpr float kArrivalTolerance = 0.005f;
// A blocked character waits 200 to 800 ms.
constexpr int kBlockedWaitLeast = 200;
// Counts 0 to 600, so that the longest wait of 800 ms can come up too.
constexpr int kBlockedWaitSpread = 601;

// Two drawn poses serve the directions: this test picks pose a or b, and FacesRight decides on
// mirroring. DirRight is a mirrored, DirDown a plain, DirUp b mirrored, and any other direction b
// plain.
bool FacesDown(int direction) {
  return direction == CGrid::DirRight || direction == CGrid::DirDown;
}
bool FacesRight(int direction) { return direction == CGrid::DirRight || direction == CGrid::DirUp; }

// The candidate is taken only when it lies strictly closer to the target.
void StepAxis(float& value, float target, float delta, bool& moved) {
  // From 10 towards 12, a delta of 1.5 is taken (0.5 left instead of 2), while a delta of 5 is
  // refused, since 15 lies 3 away. A small overshoot that ends closer is taken as well.
  const float candidate = value + delta;
  if (std::fabs(target - candidate) < std::fabs(target - value)) {
    value = candidate;
    moved = true;
  }
}

}  // namespace

CPers::CPers(const std::string& name, int kind, const ZQ::THolder<ZQ::IScene>& scene,
             const CGridHolder& grid)
    : CSellStuff(name, kind, scene), m_grid(grid) {
  SelectLibraryRecord(kIdleRecordSuffix);
  CreateAnimationVariant(kIdlePoseSuffix);
  if (m_scene) m_shadow = m_scene->CreateAnimation(kShadowPath);
  if (m_libRecord) m_walkingSpeed = m_libRecord->walkingSpeed * kSpeedUnit;
  const ZQ::TPoint<int> footprint = GetFootprint();
  m_xExtent = footprint.x;
  m_yExtent = footprint.y;
}

CPers::~CPers() {
  if (m_shadow) m_shadow->Destroy();
  if (m_moodIcon) m_moodIcon->Destroy();
  // The cells must go back before the grid is released, because RestoreFootprint does nothing
  // without one.
  RestoreFootprint(m_cell);
  if (m_reservedCell != m_cell) RestoreFootprint(m_reservedCell);
  m_master.Reset();
  m_state.Reset();
  m_grid.Reset();
}

bool CPers::HitTest(const ZQ::TPoint<int>& point, bool refreshRect) {
  (void)refreshRect;
  return HitMask(point);
}

// Columns run down to the right and rows down to the left. With origin (400, 100) and cell size
// (32, 16), cell (3, 1) lies at (2 * 32 + 400, 4 * 16 + 100) = (464, 164).
ZQ::TPoint<float> CPers::CellToScreen(const CGrid& grid, const CCell& cell) {
  const ZQ::TPoint<float>& origin = grid.GetOrigin();
  const ZQ::TPoint<float>& size = grid.GetCellSize();
  return ZQ::TPoint<float>(static_cast<float>(cell.x - cell.y) * size.x + origin.x,
                           static_cast<float>(cell.x + cell.y) * size.y + origin.y);
}

// One cell height below the corner is the middle of the diamond: for a corner at (464, 164) and
// height 16, the feet stand at (464, 180).
ZQ::TPoint<float> CPers::FeetPoint(const CCell& cell) const {
  if (!m_grid) return ZQ::TPoint<float>();
  const ZQ::TPoint<float> corner = CellToScreen(*m_grid, cell);
  return ZQ::TPoint<float>(corner.x, corner.y + m_grid->GetCellSize().y);
}

// --- footprints ---

bool CPers::FootprintOrigin(const CCell& cell, CCell& origin) const {
  if (!m_grid) return false;
  // The cell is the middle of its footprint: around column 10, an extent of 3 covers 9 to 11 and
  // an extent of 2 covers 9 and 10.
  origin = CCell(cell.x - m_xExtent / 2, cell.y - m_yExtent / 2);
  // The bound of CGrid::CanPlace: the last cell may lie on row or column 49.
  const auto inside = [](int start, int extent) {
    return start >= 0 && start < CGrid::kSize && extent <= CGrid::kSize - start;
  };
  // A footprint that sticks out of the grid is refused whole, so the callers neither write nor
  // restore a part of it.
  return inside(origin.x, m_xExtent) && inside(origin.y, m_yExtent);
}

void CPers::WriteFootprint(const CCell& cell) {
  CCell origin;
  if (FootprintOrigin(cell, origin)) m_grid->FillRect(origin, m_xExtent, m_yExtent, kCodeOccupied);
}

// This also undoes cells shared with another footprint, so whoever calls it has to write the
// footprints that remain afterwards.
void CPers::RestoreFootprint(const CCell& cell) {
  CCell origin;
  if (FootprintOrigin(cell, origin)) m_grid->LoadCells(origin, m_xExtent, m_yExtent);
}

void CPers::ReleaseReservation() {
  if (m_reservedCell == m_cell) return;
  RestoreFootprint(m_reservedCell);
  // The two footprints may overlap.
  WriteFootprint(m_cell);
}

// --- standing ---

void CPers::SetCell(const CCell& cell) {
  // A road cell hides the character and disables its animation; any other cell, or no grid, shows
  // it.
  const bool visible = !m_grid || m_grid->GetCell(cell) != kCodeRoad;
  if (visible != m_enabled) {
    m_enabled = visible;
    if (m_animation) {
      m_animation->SetVisible(visible);
      m_animation->SetEnabled(visible);
    }
  }
  if (cell != m_cell) {
    // The old footprint goes first because the others may share cells with it: with an extent of
    // 3, a move from column 10 to 11 shares columns 10 and 11, which a later restore would punch
    // out again.
    RestoreFootprint(m_cell);
    WriteFootprint(cell);
    WriteFootprint(m_reservedCell);
  }
  m_cell = cell;
}

void CPers::SetPosition(const ZQ::TPoint<float>& point) {
  // The layer grows with the height on the screen, so characters further down are drawn in front.
  // At y 180.6 the character gets layer 180, its shadow 179 and its mood icon 181.
  const int layer = ZQ::TruncateToInt(point.y);
  if (m_animation) {
    m_animation->SetPosition(point);
    // Has to follow SetPosition, which sets y to the feet point without the offset.
    m_animation->SetY(point.y - kFeetOffset);
    m_animation->SetLayer(layer);
  }
  if (m_shadow) {
    m_shadow->SetPosition(point);
    m_shadow->SetLayer(layer - 1);
  }
  if (m_moodIcon) {
    m_moodIcon->SetPosition(point);
    m_moodIcon->SetLayer(layer + 1);
  }
}

// Jumps to the cell without walking: cell, reservation, position and step target all agree
// afterwards.
void CPers::RefreshCell(const CCell& cell) {
  if (m_reservedCell != cell) RestoreFootprint(m_reservedCell);
  WriteFootprint(m_cell);
  WriteFootprint(cell);
  // Set before SetCell, which writes the reserved footprint last and would otherwise mark the old
  // reservation again.
  m_reservedCell = cell;
  SetCell(cell);
  m_position = m_stepTarget = FeetPoint(cell);
  SetPosition(m_position);
}

// Each cell of the code is tried as the middle of the footprint, in random order, so false means
// that none of them has room.
bool CPers::PlaceAtRandomCell(int32_t code) {
  if (!m_grid) return false;
  CGrid::CCellList cells = m_grid->CollectCells(code);
  RandomShuffle(cells.begin(), cells.end());
  for (const CCell& cell : cells) {
    const CCell origin(cell.x - m_xExtent / 2, cell.y - m_yExtent / 2);
    if (m_grid->CanPlace(origin, m_xExtent, m_yExtent, kCodeOccupied)) {
      RefreshCell(cell);
      return true;
    }
  }
  return false;
}

// The character is set down at once, not walked, on a random one of the places found near the
// point. When there is none, it stays where it is.
bool CPers::GoToDropCell(const ZQ::TPoint<float>& point) {
  if (!m_grid) return false;
  CCell under;
  m_grid->ScreenToCell(point, under);
  CGrid::CCellList places;
  m_grid->FindPlaceNear(under, m_xExtent, m_yExtent, kCodeOccupied, places);
  if (places.empty()) return false;
  RefreshCell(places[static_cast<size_t>(RandomBelow(static_cast<int>(places.size())))]);
  return true;
}

// --- routes ---

bool CPers::FindPath(const CCell& target, CGrid::CDirectionList& out) {
  ++m_pathSearches;
  if (!m_grid) {
    out.clear();
    return false;
  }
  return m_grid->FindPath(m_cell, target, m_xExtent, m_yExtent, out);
}

bool CPers::GoToCell(const CCell& target) {
  // An index of -1 means that the route has not begun.
  m_pathIndex = -1;
  if (m_reservedCell != m_cell) RestoreFootprint(m_reservedCell);
  m_reservedCell = m_cell;
  WriteFootprint(m_cell);
  // The search starts from m_cell, so a character between two cells is set back there, even if no
  // route is found. With position and step target equal, the next Walk takes the first step at
  // once.
  m_position = m_stepTarget = FeetPoint(m_cell);
  SetPosition(m_position);
  if (!FindPath(target, m_path)) {
    // The grid leaves a failed search's partial route behind.
    m_path.clear();
    return false;
  }
  m_destination = target;
  return true;
}

bool CPers::GoToRandomPlace(int32_t code) {
  if (!m_grid) return false;
  CCell picked;
  if (!m_grid->GetRandomCell(code, picked)) return false;
  CGrid::CCellList places;
  m_grid->FindPlaceNear(picked, m_xExtent, m_yExtent, CGrid::kBlocked, places);
  RandomShuffle(places.begin(), places.end());
  // The first place with a route wins. Each failed try clears the route, so after trying them all
  // in vain none is left.
  for (const CCell& place : places) {
    if (GoToCell(place)) return true;
  }
  return false;
}

bool CPers::StepAside(int side, int blockedDirection) {
  if (!m_grid) return false;
  if (m_grid->CountFreeNeighbours(m_cell, m_xExtent, m_yExtent) == 0) return false;
  CGrid::CCellList candidates = m_grid->CollectAllowedCells(m_grid->SetRectEdge(m_cell, side));
  RandomShuffle(candidates.begin(), candidates.end());
  // Searched into a list of its own, so the present route survives when no candidate will do.
  CGrid::CDirectionList detour;
  for (const CCell& candidate : candidates) {
    if (candidate == m_cell) continue;
    if (!FindPath(candidate, detour) || detour.empty()) continue;
    // A detour that starts in the blocked direction would run into the same obstacle.
    if (detour.front() == blockedDirection) continue;
    // Only the route is replaced; m_destination still names the cell first asked for.
    m_path.swap(detour);
    m_pathIndex = -1;
    return true;
  }
  return false;
}

// Returns a direction, not a cell: that of the current step, or the last one walked when the route
// has not begun or is over.
int CPers::GetNextCell() const {
  if (m_pathIndex >= 0 && m_pathIndex < static_cast<int>(m_path.size())) {
    return m_path[static_cast<size_t>(m_pathIndex)];
  }
  return m_lastDirection;
}

// --- walking ---

bool CPers::Walk(const float& dt) {
  if (IsPathFinished()) return false;
  if (std::fabs(m_position.x - m_stepTarget.x) <= kArrivalTolerance &&
      std::fabs(m_position.y - m_stepTarget.y) <= kArrivalTolerance) {
    TakeNextStep(dt);
  }
  StepTowardsTarget(dt);
  return true;
}

// Ends one step and begins the next. For a route of two directions m_pathIndex runs -1, 0, 1, 2,
// where 2 marks the end; that last arrival just makes the reserved cell the current one.
void CPers::TakeNextStep(const float& dt) {
  const int size = static_cast<int>(m_path.size());
  if (m_pathIndex >= 0 && m_pathIndex < size) {
    m_lastDirection = m_path[static_cast<size_t>(m_pathIndex)];
  }
  SetCell(m_reservedCell);
  const int next = m_pathIndex + 1;
  if (next >= size) {
    m_pathIndex = next;
    return;
  }
  const int direction = m_path[static_cast<size_t>(next)];
  const CCell nextCell = CGrid::Step(m_reservedCell, direction);
  if (m_grid && m_grid->HasBlockingCell(nextCell, m_reservedCell, m_xExtent, m_yExtent)) {
    // The index stays and the character remains at its step target, so the next Walk tests the
    // cell again and goes on as soon as it is free, even before the wait is over.
    WaitBlocked(dt);
    return;
  }
  m_pathIndex = next;
  // The reserved cell is the cell now: its footprint stays written.
  ReleaseReservation();
  WriteFootprint(nextCell);
  m_reservedCell = nextCell;
  m_stepTarget = FeetPoint(nextCell);
  // The walking loop is started anew only for a first step, a turn or a wait cut short; otherwise
  // it runs on across cells without a jump. The index is already advanced, so the pose gets the
  // new direction.
  if (next == 0 || m_lastDirection != direction || m_blockedWait > 0.0f) {
    PlayAnimation(kWalkingPrefix, kLoopForever);
  }
  m_blockedWait = 0.0f;
}

void CPers::StepTowardsTarget(const float& dt) {
  if (m_pathIndex < 0 || m_pathIndex >= static_cast<int>(m_path.size()) || !m_grid) return;
  // The time is in milliseconds: a speed of 60 at factor 1 gives 0.96 for a frame of 16 ms, which
  // the direction's step then scales on each axis.
  const float step = m_speedFactor * m_walkingSpeed * dt / 1000.0f;
  const ZQ::TPoint<float> d = m_grid->GetDirectionStep(m_path[static_cast<size_t>(m_pathIndex)]);
  bool moved = false;
  StepAxis(m_position.x, m_stepTarget.x, d.x * step, moved);
  StepAxis(m_position.y, m_stepTarget.y, d.y * step, moved);
  // When neither axis can get closer, the character is put exactly on the target, so the next
  // arrival test passes.
  if (!moved) m_position = m_stepTarget;
  SetPosition(m_position);
}

// The first blocked frame draws a wait, and later ones count it down: 210 ms at 100 ms a frame go
// to 110, 10 and -90, and the third tries a sidestep. If the way is still blocked after that, a
// new wait is drawn.
void CPers::WaitBlocked(const float& dt) {
  if (m_blockedWait > 0.0f) {
    m_blockedWait -= dt;
    if (m_blockedWait <= 0.0f) {
      const int direction = GetNextCell();
      StepAside(CGrid::OppositeDirection(direction), direction);
    }
    return;
  }
  m_blockedWait = static_cast<float>(RandomBelow(kBlockedWaitSpread) + kBlockedWaitLeast);
  if (m_animation) m_animation->StopLooping();
}

// --- looks ---

void CPers::PlayAnimation(const char* prefix, int loops) {
  const int direction = GetNextCell();
  const std::string pose = std::string(prefix ? prefix : "") + (FacesDown(direction) ? "a" : "b");
  // Scale, speed and loop are set after this call, since they belong to the animation it leaves in
  // place.
  CreateAnimationVariant(pose.c_str());
  if (!m_animation) return;
  m_animation->SetScaleX(FacesRight(direction) ? -1.0f : 1.0f);
  m_animation->SetSpeed(m_speedFactor);
  m_animation->Play(kWholePart, loops, false);
  ApplyHidden();
}

void CPers::ApplyHidden() {
  // A new pose starts visible. It runs, unlike the pose frozen on entering
  // the road, so that a state waiting for its end goes on.
  if (m_enabled || !m_animation) return;
  m_animation->SetVisible(false);
}

void CPers::ShowMood() {
  PlayAnimation(kPatPrefix, kPlayOnce);
  const std::string icon = m_leaving ? PickRandomSmile() : std::string(kCalmSmile);
  if (m_moodIcon) m_moodIcon.Reset();
  if (!m_scene || icon.empty()) return;
  m_moodIcon = m_scene->CreateAnimation(icon);
  if (!m_moodIcon) return;
  // Placed here by hand, because a standing character may get no SetPosition that would bring the
  // icon along.
  m_moodIcon->SetPosition(m_position);
  m_moodIcon->SetLayer(ZQ::TruncateToInt(m_position.y) + 1);
  m_moodIcon->Play(kWholePart, kPlayOnce, true);
}

// Shifts the drawing alone; cells, shadow and m_position stay until RefreshCell or GoToCell sets
// the position from a cell again.
void CPers::MoveBy(const ZQ::TPoint<float>& delta) {
  if (!m_animation) return;
  const ZQ::TPoint<float>& at = m_animation->GetPosition();
  m_animation->SetPosition(ZQ::TPoint<float>(at.x + delta.x, at.y + delta.y));
}

// --- states ---

void CPers::Update(const float& dt) {
  // The mood icon plays once and is let go in the first frame that finds it stopped.
  if (m_moodIcon && m_moodIcon->IsStopped()) m_moodIcon.Reset();
  if (m_state) {
    // A state that switches releases itself; it lives until its Update ends.
    const CStateHolder current = m_state;
    current->Update(dt);
    return;
  }
  // A character without a state begins idle, and that state gets its first Update in the next
  // frame.
  SetState(CStateHolder(new CPersIdleState()));
}

bool CPers::SetState(const CStateHolder& state) { return ZQ::SwitchState(this, m_state, state); }

// Standing on the road is not enough, as a character may be hidden there in another state: it must
// also be leaving and have walked its route to the end.
bool CPers::IsGone() const {
  return GetStateId() == PersStateExit && IsPathFinished() && m_grid &&
         m_grid->GetCell(m_cell) == kCodeRoad;
}
