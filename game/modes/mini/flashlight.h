// The light of the mini game: dark for a start delay, then it comes on at
// the mouse with a click of its switch and follows the mouse, held inside the
// screen. While it is dark it does not move. Without an animation there is
// no light at all: nothing shows, moves or sounds.
#pragma once

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"

class CFlashlight : public ZQ::CRefCount {
 public:
  // Played once when the start delay runs out.
  static constexpr char kSwitchSound[] = "1 lightof";

  // Puts the light on `layer`; it shows at once only for a delay of exactly
  // 0. The delay is in milliseconds.
  CFlashlight(const ZQ::IAnimationPtr& light, int layer, float delay);
  ~CFlashlight() override;

  // The delay, then the light to the mouse while it shows; dt in ms.
  void Update(float dt);
  // Light on when off and off when on, at once and without a sound: no
  // delay is left afterwards.
  void Switch();

  bool IsLit() const;
  const ZQ::IAnimationPtr& GetLight() const { return m_light; }
  float GetDelay() const { return m_delay; }

 private:
  ZQ::IAnimationPtr m_light;
  float m_delay;  // ms; 0 or less: none is running
};
