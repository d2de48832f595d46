/*
 * Drives a group of animations along a timed motion. Update advances the time, Evaluate asks the
 * strategies that are set for their values and marks what changed in m_transform, and Apply sends
 * the marked components to the animations. The end is reported through the finished event, one
 * update after the time has reached the duration.
 */
#include "framework/core/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace ZQ {

namespace {

// To a whole pixel: (v + 0.5) truncated toward zero.
float RoundPixel(float v) { return std::trunc(v + 0.5f); }

}  // namespace

CCurve::CCurve() = default;

CCurve::~CCurve() {
  m_finishedEvent.Clear();
  ClearStrategies();
  m_animations.clear();
}

void CCurve::AddAnimation(const THolder<IAnimation>& animation) {
  if (animation) m_animations.push_back(animation);
}

void CCurve::SetPositionStrategy(const THolder<CPointStrategy>& strategy) {
  m_positionStrategy = strategy;
}

void CCurve::SetOpacityStrategy(const THolder<CFloatStrategy>& strategy) {
  m_opacityStrategy = strategy;
}

void CCurve::SetAngleStrategy(const THolder<CFloatStrategy>& strategy) {
  m_angleStrategy = strategy;
}

void CCurve::SetScaleStrategy(const THolder<CPointStrategy>& strategy) {
  m_scaleStrategy = strategy;
}

void CCurve::ClearAnimations(bool destroy) {
  // The member list is emptied first, so a Destroy that calls back into the curve cannot disturb
  // the loop.
  std::vector<THolder<IAnimation>> animations;
  animations.swap(m_animations);
  if (destroy) {
    for (const auto& animation : animations) animation->Destroy();
  }
}

void CCurve::ClearStrategies() {
  m_positionStrategy.Reset();
  m_opacityStrategy.Reset();
  m_angleStrategy.Reset();
  m_scaleStrategy.Reset();
}

bool CCurve::Update(const float& dt) {
  if (!m_playing) return true;
  if (m_duration <= m_time) {
    // Cleared before the event so that a delegate can rewind and start the curve again without its
    // flag being overwritten.
    m_playing = false;
    OnFinished();
    return true;
  }
  // The time stops exactly at the duration, so the final values are applied: at 0.9 of 1.0 a step
  // of 0.2 gives 1.0, and the next update finishes. A duration of 0 finishes without evaluating.
  m_time = std::min(m_time + dt, m_duration);
  if (!m_animations.empty() && Evaluate(m_time)) Apply();
  return true;
}

void CCurve::OnFinished() {
  // A derived curve may be released by a delegate: keep it for the firing.
  InvokeHolderDelegates(m_finishedEvent, THolder<ICurve>(this));
}

bool CCurve::Evaluate(float t) {
  m_transform.dirty = 0;
  if (m_positionStrategy) {
    TPoint<float> out = m_transform.position;
    m_positionStrategy->Calc(out, t);
    // Comparing whole pixels keeps a move from 10.1 to 10.4 from counting as a change.
    const float x = RoundPixel(out.x);
    const float y = RoundPixel(out.y);
    if (x != m_transform.position.x) {
      m_transform.position.x = x;
      m_transform.dirty |= CTransform::DirtyPosition;
    }
    if (y != m_transform.position.y) {
      m_transform.position.y = y;
      m_transform.dirty |= CTransform::DirtyPosition;
    }
  }
  if (m_opacityStrategy) {
    float out = m_transform.opacity;
    m_opacityStrategy->Calc(out, t);
    if (out != m_transform.opacity) {
      m_transform.opacity = out;
      m_transform.dirty |= CTransform::DirtyOpacity;
    }
  }
  if (m_angleStrategy) {
    float out = m_transform.angle;
    m_angleStrategy->Calc(out, t);
    m_transform.SetAngle(out);
  }
  if (m_scaleStrategy) {
    TPoint<float> out = m_transform.scale;
    m_scaleStrategy->Calc(out, t);
    if (out.x != m_transform.scale.x) {
      m_transform.scale.x = out.x;
      m_transform.dirty |= CTransform::DirtyScale;
    }
    if (out.y != m_transform.scale.y) {
      m_transform.scale.y = out.y;
      m_transform.dirty |= CTransform::DirtyScale;
    }
  }
  return m_transform.dirty != 0;
}

void CCurve::Apply() {
  // Copies, because a setter may reach code that changes the list or the curve. An animation added
  // midway receives a position, opacity or scale when that value next changes, not at once.
  const auto animations = m_animations;
  const CTransform t = m_transform;
  for (const auto& animation : animations) {
    if (t.dirty & CTransform::DirtyPosition) animation->SetPosition(t.position);
    if (t.dirty & CTransform::DirtyOpacity) animation->SetOpacity(t.opacity);
    if (t.dirty & CTransform::DirtyAngle) animation->SetAngle(t.angle);
    if (t.dirty & CTransform::DirtyScale) {
      animation->SetScaleX(t.scale.x);
      animation->SetScaleY(t.scale.y);
    }
  }
}

}  // namespace ZQ
