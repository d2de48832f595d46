// The states of the item carousel. Every state but Idle moves the page at
// 700 pixels per second in whole pixels and hands over to a new Idle state
// when its movement is over; without buttons Open and Close never end,
// which shows nothing.
#pragma once

#include "game/modes/decor/decor_selecter.h"

enum EDecorSelecterStateId : int {
  DSS_IDLE = 1,
  DSS_OPEN = 2,
  DSS_CLOSE = 3,
  DSS_MOVE_PREV = 4,
  DSS_MOVE_NEXT = 5,
};

// Whole pixels a state moves in dt milliseconds.
int DecorSelecterStep(const float& dt);

// While open, runs the item buttons and switches the arrows.
class CDecorSelecterIdleState : public CDecorSelecterState {
 public:
  CDecorSelecterIdleState() : CDecorSelecterState(DSS_IDLE) {}
  bool Update(const float& dt) override;
};

// The page is laid out, each item below the row (80 pixels for the first,
// 50 more for each next one), then rises with a "tick" as it lands; the
// opacity steps up by 0.4 every other update.
class CDecorSelecterOpenState : public CDecorSelecterState {
 public:
  // Below the row where the first item starts, and between the next ones.
  static constexpr float kStartDepth = 80.0f;
  static constexpr float kStartSpacing = 50.0f;
  static constexpr float kFadeStep = 0.4f;
  static constexpr float kFadeEvery = 0.5f;

  CDecorSelecterOpenState() : CDecorSelecterState(DSS_OPEN) {}
  bool Enter(CDecorSelecter* owner) override;
  bool Update(const float& dt) override;

 private:
  bool m_fadedIn = false;
  bool m_arrived = false;
  int m_last = 0;
  float m_fadeTimer = 0.0f;
};

// The page sinks 80 pixels below the row, then the carousel hides.
class CDecorSelecterCloseState : public CDecorSelecterState {
 public:
  static constexpr int kSinkDepth = 80;

  CDecorSelecterCloseState() : CDecorSelecterState(DSS_CLOSE) {}
  bool Enter(CDecorSelecter* owner) override;
  bool Update(const float& dt) override;

 private:
  bool m_done = false;
  int m_last = 0;
};

// The row slides by one pitch (5 pixels without buttons). A slide cut
// short by a new state is finished at once when it goes, so the row still
// ends one pitch further.
class CDecorSelecterSlideState : public CDecorSelecterState {
 public:
  ~CDecorSelecterSlideState() override;
  bool Update(const float& dt) override;

 protected:
  // direction -1: the row moves left, +1: right.
  CDecorSelecterSlideState(int id, int direction)
      : CDecorSelecterState(id), m_direction(direction) {}
  void StartSlide();

 private:
  int m_direction;
  int m_remaining = 0;
};

// Entered by the next arrow: the row moves left and the item coming in on
// the right is usable during the slide.
class CDecorSelecterMovePrevState : public CDecorSelecterSlideState {
 public:
  CDecorSelecterMovePrevState() : CDecorSelecterSlideState(DSS_MOVE_PREV, -1) {}
  bool Enter(CDecorSelecter* owner) override;
};

// Entered by the previous arrow: the row moves right, the item coming in on
// the left usable.
class CDecorSelecterMoveNextState : public CDecorSelecterSlideState {
 public:
  CDecorSelecterMoveNextState() : CDecorSelecterSlideState(DSS_MOVE_NEXT, 1) {}
  bool Enter(CDecorSelecter* owner) override;
};
