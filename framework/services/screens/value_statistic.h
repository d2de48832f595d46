// A number that counts from a start value to a target over a given time,
// written into a text object through a wide format, with an animation that
// plays while it counts. The counting rule is a strategy object.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/sprite.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IUpdateValueStrategy : public CRefCount {
 public:
  // Prepares the step for counting from `start` to `target` in `countTime`
  // seconds.
  virtual void SetUp(int start, int target, const float& countTime) = 0;
  // Moves `value` by one frame of `frameMs`; gives the change.
  virtual int Step(int& value, const float& frameMs) = 0;
};

// A whole-number step per second, at least one unit per update.
class CLinerUpdateStrategy : public IUpdateValueStrategy {
 public:
  // A count time of 0 or less takes the largest step of the direction, so
  // that any ordinary distance is covered in the next update.
  void SetUp(int start, int target, const float& countTime) override;
  int Step(int& value, const float& frameMs) override;

  int GetStep() const { return m_step; }

 private:
  int m_step = 0;  // units per second
};

using CTextSpritePtr = TSmartIPtr<ITextSprite, IID_ITextSprite>;

class CValueStatistic : public CRefCount {
 public:
  CValueStatistic();
  ~CValueStatistic() override;

  // Writes the current value into the text object; the time counter of the
  // result screens formats its own way.
  virtual void RefreshText();

  // start := current := value.
  void SetStart(int value);
  void SetTarget(int value);
  void SetCountTime(float seconds);
  void SetFormat(const std::u16string& format) { m_format = format; }
  // Any object answering ITextSprite; its drawable shows only while active.
  void SetTextSprite(const THolder<IBase>& object);
  void SetAnimation(const IAnimationPtr& animation) { m_animation = animation; }
  void SetActive(bool active);
  void Update(const float& frameMs);
  // Releases the format, the text object, the animation and the strategy.
  void DestroyBody();

  // Read and set directly by the result screens, which then let the
  // strategy compute the step.
  THolder<IUpdateValueStrategy> m_strategy;
  IAnimationPtr m_animation;
  CTextSpritePtr m_textSprite;
  int m_target = 10;
  int m_start = 0;
  int m_current = 0;
  float m_countTime = 10.0f;  // seconds
  bool m_active = false;
  std::u16string m_format = u"%d";

 private:
  void SetUpStrategy();
  void ShowTextSprite(bool visible);
};

}  // namespace ZQ
