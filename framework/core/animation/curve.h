// A motion curve: moves animation objects over a fixed duration with
// exchangeable strategies for position, opacity, angle and scale.
#pragma once

#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/param_types.h"
#include "framework/core/animation/transform.h"
#include "framework/core/delegates.h"

namespace ZQ {

class ICurve;

using CPointStrategy = DoBaseStrategy<TPoint<float>>;
using CFloatStrategy = DoBaseStrategy<float>;
// Fired with the curve when its motion has ended.
using CCurveEvent = TEvent1<THolder<ICurve>>;

class ICurve : public CRefCount {
 public:
  // An empty holder is ignored.
  virtual void AddAnimation(const THolder<IAnimation>& animation) = 0;
  virtual void SetPositionStrategy(const THolder<CPointStrategy>& strategy) = 0;
  virtual void SetOpacityStrategy(const THolder<CFloatStrategy>& strategy) = 0;
  virtual void SetAngleStrategy(const THolder<CFloatStrategy>& strategy) = 0;
  virtual void SetScaleStrategy(const THolder<CPointStrategy>& strategy) = 0;
  // With destroy, each animation is destroyed before the list is emptied.
  virtual void ClearAnimations(bool destroy) = 0;
  virtual void ClearStrategies() = 0;
  virtual bool IsPlaying() const = 0;
  virtual const float& GetDuration() const = 0;
  virtual const float& GetTime() const = 0;
  virtual void Rewind() = 0;
  virtual void SetDuration(const float& duration) = 0;
  virtual void SetPlaying(bool playing) = 0;
  virtual bool Update(const float& dt) = 0;
  virtual void OnFinished() = 0;
  virtual CCurveEvent& GetFinishedEvent() = 0;
};

class CCurve : public ICurve {
 public:
  CCurve();
  ~CCurve() override;

  void AddAnimation(const THolder<IAnimation>& animation) override;
  void SetPositionStrategy(const THolder<CPointStrategy>& strategy) override;
  void SetOpacityStrategy(const THolder<CFloatStrategy>& strategy) override;
  void SetAngleStrategy(const THolder<CFloatStrategy>& strategy) override;
  void SetScaleStrategy(const THolder<CPointStrategy>& strategy) override;
  void ClearAnimations(bool destroy) override;
  void ClearStrategies() override;
  bool IsPlaying() const override { return m_playing; }
  const float& GetDuration() const override { return m_duration; }
  const float& GetTime() const override { return m_time; }
  void Rewind() override { m_time = 0.0f; }
  void SetDuration(const float& duration) override { m_duration = duration; }
  void SetPlaying(bool playing) override { m_playing = playing; }
  bool Update(const float& dt) override;
  void OnFinished() override;
  CCurveEvent& GetFinishedEvent() override { return m_finishedEvent; }

  // The strategies' values at t into the curve's transform; true when any
  // component changed.
  bool Evaluate(float t);
  // The changed components to every animation, in order.
  void Apply();

  const std::vector<THolder<IAnimation>>& GetAnimations() const { return m_animations; }
  const CTransform& GetCurveTransform() const { return m_transform; }

 protected:
  std::vector<THolder<IAnimation>> m_animations;
  THolder<CPointStrategy> m_positionStrategy;
  THolder<CPointStrategy> m_scaleStrategy;
  THolder<CFloatStrategy> m_opacityStrategy;
  THolder<CFloatStrategy> m_angleStrategy;
  bool m_playing = false;
  float m_duration = 0.0f;
  float m_time = 0.0f;
  CTransform m_transform;
  CCurveEvent m_finishedEvent;
};

}  // namespace ZQ
