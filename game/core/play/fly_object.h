// Objects that fly animations along a motion curve to a target, with a
// start delay and an arrival event, and the worker that advances them.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/animation/curve.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"

class CFlyObject;

using CFlyObjectHolder = ZQ::THolder<CFlyObject>;
// Arrival delegates each receive a holder of the fly object.
using CArrivalDelegate = ZQ::IDelegate1<void, CFlyObjectHolder>;
using CArrivalEvent = ZQ::TEvent1<CFlyObjectHolder>;

class CFlyObject : public ZQ::CCurve {
 public:
  // Playing from the start, without strategies, duration 0.
  static CFlyObjectHolder Create();
  ~CFlyObject() override;

  // While the start delay lasts the animations are held at the start of the
  // motion; the part of a frame beyond the delay is not carried over.
  bool Update(const float& dt) override;
  // The curve's own finished event, then the arrival event.
  void OnFinished() override;

  // The first animation flown; empty when there is none.
  ZQ::IAnimationPtr GetAnimation() const;
  CArrivalEvent& GetArrivalEvent() { return m_arrivalEvent; }
  // Milliseconds; set before the first update.
  void SetStartDelay(float delay) { m_startDelay = delay; }
  float GetStartDelay() const { return m_startDelay; }

 private:
  CFlyObject();

  float m_startDelay = 0.0f;
  CArrivalEvent m_arrivalEvent;
};

// A base of every play field and of the screens that fly things.
class CFlyObjectWorker {
 public:
  CFlyObjectWorker() = default;
  ~CFlyObjectWorker();
  CFlyObjectWorker(const CFlyObjectWorker&) = delete;
  CFlyObjectWorker& operator=(const CFlyObjectWorker&) = delete;

  void AddFlyObject(const CFlyObjectHolder& fly);
  // One pass: an object that no longer plays is removed (the landed event
  // fires when that empties the list), the others move. An object that
  // arrives in this pass is removed in the next one.
  void Update(const float& dt);

  ZQ::CEvent0& GetLandedEvent() { return m_landedEvent; }
  std::size_t GetFlyingCount() const { return m_flying.size(); }

 private:
  std::vector<CFlyObjectHolder> m_flying;
  ZQ::CEvent0 m_landedEvent;
};

// A one-shot timer step: a positive timer decreases by dt and the result
// says whether it is still positive; a timer already at or below 0 stays and
// gives true. So the result is false once, in the call in which it runs out.
bool CountDown(float& timer, const float& dt);
