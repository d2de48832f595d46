/*
 * Moves the carousel's page by reading and writing button heights, the row's x and the opacity
 * through the owner. Enter prepares the starting position, Update advances it by whole pixels for
 * the frame's time, and the Update that completes a movement switches to Idle. That switch
 * replaces the state whose code is still running, so the caller must hold it meanwhile, as
 * CDecorSelecter::UpdateState does.
 */
#include "game/modes/decor/decor_selecter_states.h"

#include <algorithm>
#include <cmath>

#include "framework/services/audio/game_sound.h"

namespace {

constexpr float kPixelsPerSecond = 700.0f;
constexpr float kMsPerSecond = 1000.0f;
// Played as each item lands in the row.
constexpr char kLandSound[] = "tick";
// The slide of a carousel without buttons.
constexpr int kEmptySlide = 5;

// The last index of the page.
int LastOfPage(const CDecorSelecter& owner) {
  // Three buttons give min(0 + 7, 3) - 1 = 2. Without buttons the result is -1, so loops over the
  // page do nothing.
  return std::min(owner.GetFirst() + CDecorSelecter::kPageSize, owner.GetButtonCount()) - 1;
}

// Replaces the running state; the caller returns at once.
bool BackToIdle(CDecorSelecter& owner) {
  owner.SetState(CDecorSelecterStateHolder(new CDecorSelecterIdleState()));
  return false;
}

}  // namespace

int DecorSelecterStep(const float& dt) {
  // 16 ms give floor(11.2) = 11 pixels. The fraction is dropped, not carried over, so a frame of 1
  // ms moves nothing.
  return static_cast<int>(std::floor(dt * kPixelsPerSecond / kMsPerSecond));
}

// --- Idle ---

bool CDecorSelecterIdleState::Update(const float& dt) {
  if (!m_owner->IsOpen()) return true;
  m_owner->UpdateButtons(dt);
  m_owner->EnableArrows();
  return true;
}

// --- Open ---

bool CDecorSelecterOpenState::Enter(CDecorSelecter* owner) {
  CDecorSelecterState::Enter(owner);
  m_fadedIn = false;
  m_arrived = false;
  m_last = LastOfPage(*owner);
  owner->LayoutPage();
  const int first = owner->GetFirst();
  for (int i = first; i <= m_last; ++i) {
    const float below = kStartDepth + kStartSpacing * static_cast<float>(i - first);
    // The seventh item starts 80 + 6 * 50 = 380 pixels down, so the items land in turn and the
    // last one ends the rise.
    owner->PlaceItem(i, static_cast<int>(static_cast<float>(owner->GetButtonY(i)) + below));
  }
  owner->SetItemsOpacity(owner->GetOpacity());
  owner->SetItemsVisible(true);
  owner->EnableVisibleItems();
  return true;
}

bool CDecorSelecterOpenState::Update(const float& dt) {
  CDecorSelecter& owner = *m_owner;
  if (owner.GetButtonCount() == 0) return true;
  // The timer counts milliseconds against half of one, so the fade steps
  // every other update.
  if (m_fadeTimer >= kFadeEvery) {
    m_fadeTimer = 0.0f;
    // From 0 the opacity goes 0.4, 0.8, 1.0. The owner keeps it, so a later Open waits only for
    // the landing.
    owner.SetOpacity(std::min(owner.GetOpacity() + kFadeStep, 1.0f));
    owner.SetItemsOpacity(owner.GetOpacity());
  } else {
    m_fadeTimer += dt;
  }
  if (owner.GetOpacity() >= 1.0f) m_fadedIn = true;

  const int step = DecorSelecterStep(dt);
  const int row = owner.GetRowOrigin().y;
  for (int i = owner.GetFirst(); i <= m_last; ++i) {
    const int y = owner.GetButtonY(i);
    if (row >= y - step) {
      // A landed item passes the test above on each later update too; comparing with the row keeps
      // its sound to one.
      if (y != row) ZQ::HGENS::CGameSound::GetInstance()->Play(kLandSound, 1, 0.0f, 0.0f, 0.0f, -1);
      owner.PlaceItem(i, row);
      if (i == m_last) m_arrived = true;
    } else {
      owner.PlaceItem(i, y - step);
    }
  }
  if (m_fadedIn && m_arrived) return BackToIdle(owner);
  return true;
}

// --- Close ---

bool CDecorSelecterCloseState::Enter(CDecorSelecter* owner) {
  CDecorSelecterState::Enter(owner);
  m_done = false;
  m_last = LastOfPage(*owner);
  owner->LayoutPage();
  return true;
}

bool CDecorSelecterCloseState::Update(const float& dt) {
  CDecorSelecter& owner = *m_owner;
  if (owner.GetButtonCount() == 0) return true;
  const int step = DecorSelecterStep(dt);
  const int bottom = owner.GetRowOrigin().y + kSinkDepth;
  for (int i = owner.GetFirst(); i <= m_last; ++i) {
    const int y = owner.GetButtonY(i);
    if (y + step >= bottom) {
      owner.PlaceItem(i, bottom);
      // The page starts level and sinks by equal steps, so the last item's arrival stands for all.
      if (i == m_last) m_done = true;
    } else {
      owner.PlaceItem(i, y + step);
    }
  }
  if (!m_done) return true;
  owner.SetItemsVisible(false);
  return BackToIdle(owner);
}

// --- Slides ---

CDecorSelecterSlideState::~CDecorSelecterSlideState() {
  // m_first counts a whole step, so the row must too: a next slide cut after 22 of 65 pixels moves
  // the row 43 more to the left. A finished slide has 0 remaining.
  if (m_owner && m_remaining > 0) m_owner->ShiftRow(m_direction * m_remaining);
}

void CDecorSelecterSlideState::StartSlide() {
  m_remaining = m_owner->GetButtonCount() > 0 ? m_owner->GetPitch() : kEmptySlide;
}

bool CDecorSelecterSlideState::Update(const float& dt) {
  CDecorSelecter& owner = *m_owner;
  if (owner.GetButtonCount() == 0) return true;
  // Cut to what remains, so the slide ends on the exact pitch: 65 pixels take five steps of 11 and
  // one of 10.
  const int moved = std::min(DecorSelecterStep(dt), m_remaining);
  owner.ShiftRow(m_direction * moved);
  m_remaining -= moved;
  owner.LayoutPage();
  if (m_remaining > 0) return true;
  owner.EnableVisibleItems();
  return BackToIdle(owner);
}

bool CDecorSelecterMovePrevState::Enter(CDecorSelecter* owner) {
  CDecorSelecterState::Enter(owner);
  StartSlide();
  const int first = owner->GetFirst();
  if (first + CDecorSelecter::kPageSize < owner->GetButtonCount()) {
    // GetFirst still gives the old page here, so the range covers eight buttons: the seven in view
    // and the incoming one.
    owner->SetItemsEnabled(first, true, first + CDecorSelecter::kPageSize);
  }
  return true;
}

bool CDecorSelecterMoveNextState::Enter(CDecorSelecter* owner) {
  CDecorSelecterState::Enter(owner);
  StartSlide();
  const int first = owner->GetFirst();
  if (first > 0) owner->SetItemsEnabled(first - 1, true, first);
  return true;
}
