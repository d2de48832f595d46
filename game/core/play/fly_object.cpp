#include "game/core/play/fly_object.h"

namespace {

constexpr float kNoTime = 0.0f;

}  // namespace

CFlyObject::CFlyObject() { SetPlaying(true); }

CFlyObject::~CFlyObject() { m_arrivalEvent.Clear(); }

CFlyObjectHolder CFlyObject::Create() { return CFlyObjectHolder(new CFlyObject()); }

bool CFlyObject::Update(const float& dt) {
  if (m_startDelay > 0.0f) {
    // Places the animations at the start of the motion without advancing.
    CCurve::Update(kNoTime);
    if (m_startDelay > 0.0f) m_startDelay -= dt;
    return true;
  }
  return CCurve::Update(dt);
}

void CFlyObject::OnFinished() {
  const CFlyObjectHolder self(this);  // a delegate may drop the last holder
  CCurve::OnFinished();
  ZQ::InvokeHolderDelegates(m_arrivalEvent, self);
}

ZQ::IAnimationPtr CFlyObject::GetAnimation() const {
  if (m_animations.empty()) return {};
  return ZQ::IAnimationPtr(m_animations.front());
}

CFlyObjectWorker::~CFlyObjectWorker() {
  m_flying.clear();
  m_landedEvent.Clear();
}

void CFlyObjectWorker::AddFlyObject(const CFlyObjectHolder& fly) {
  if (fly) m_flying.push_back(fly);
}

void CFlyObjectWorker::Update(const float& dt) {
  // By index: flights added by an arrival during the pass are reached by it.
  for (std::size_t i = 0; i < m_flying.size();) {
    const CFlyObjectHolder fly = m_flying[i];
    if (!fly->IsPlaying()) {
      m_flying.erase(m_flying.begin() + static_cast<std::ptrdiff_t>(i));
      if (m_flying.empty()) ZQ::InvokeDelegates0(m_landedEvent);
      continue;
    }
    fly->Update(dt);
    ++i;
  }
}

bool CountDown(float& timer, const float& dt) {
  if (timer <= 0.0f) return true;
  timer -= dt;
  return timer > 0.0f;
}
