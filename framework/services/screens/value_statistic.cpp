/*
 * Counts a whole number towards its target frame by frame and shows it as text. Each setter of the
 * start, target or count time has the strategy work out its step again; Update then moves the
 * value while active, stops it at the target, runs the animation and rewrites the text.
 */
#include "framework/services/screens/value_statistic.h"

#include <climits>
#include <cmath>

#include "framework/core/animation/object_animation.h"
#include "framework/core/format.h"
#include "framework/core/truncate.h"

namespace ZQ {

namespace {

// The text object's texts are at most this long.
constexpr std::size_t kTextLimit = 127;

}  // namespace

void CLinerUpdateStrategy::SetUp(int start, int target, const float& countTime) {
  // In single precision: 10 / 0.1f is 100 there but 99.99... in double. The
  // difference itself is taken in 64 bits, where it cannot overflow.
  const float difference =
      static_cast<float>(static_cast<long long>(target) - static_cast<long long>(start));
  if (countTime > 0.0f) {
    m_step = TruncateToInt(difference / countTime);
  } else if (difference != 0.0f) {
    // No time to count in: as fast as a whole step allows.
    m_step = difference > 0.0f ? INT_MAX : -INT_MAX;
  } else {
    m_step = 0;
  }
  // A step of 0 would give no direction: 0 to 5 in 10 seconds truncates to 0 and becomes 1.
  if (m_step == 0) m_step = target > start ? 1 : -1;
}

int CLinerUpdateStrategy::Step(int& value, const float& frameMs) {
  // Worked in doubles: a large step or frame must not overflow an int.
  const double product = std::trunc(static_cast<double>(m_step) * static_cast<double>(frameMs));
  // Units per second times milliseconds, hence the 1000: a step of 100 over a 50 ms frame gives 5.
  int delta = TruncateToInt(std::trunc(product / 1000.0));
  // A step of 30 over 16 ms gives 0.48, so the value moves by 1; slow counts therefore finish
  // ahead of their count time.
  if (delta == 0) delta = m_step > 0 ? 1 : -1;
  value = TruncateToInt(static_cast<double>(value) + delta);
  return delta;
}

CValueStatistic::CValueStatistic() : m_strategy(new CLinerUpdateStrategy()) {}

CValueStatistic::~CValueStatistic() { DestroyBody(); }

// Without a strategy Update and the setters' step calculation do nothing, and a second call, as
// from the destructor, finds only empty members.
void CValueStatistic::DestroyBody() {
  m_format.clear();
  m_textSprite.Reset();
  m_animation.Reset();
  m_strategy.Reset();
}

void CValueStatistic::SetUpStrategy() {
  // The pace is measured from the start value, even when the current value has already moved on.
  if (m_strategy) m_strategy->SetUp(m_start, m_target, m_countTime);
}

void CValueStatistic::SetStart(int value) {
  m_start = m_current = value;
  SetUpStrategy();
}

void CValueStatistic::SetTarget(int value) {
  m_target = value;
  SetUpStrategy();
}

void CValueStatistic::SetCountTime(float seconds) {
  m_countTime = seconds;
  SetUpStrategy();
}

void CValueStatistic::ShowTextSprite(bool visible) {
  if (!m_textSprite) return;
  const TSmartIPtr<IDrawable, IID_IDrawable> drawable(static_cast<IBase*>(m_textSprite.Get()));
  if (drawable) drawable->SetVisible(visible);
}

void CValueStatistic::SetTextSprite(const THolder<IBase>& object) {
  m_textSprite = object;
  ShowTextSprite(m_active);
}

void CValueStatistic::SetActive(bool active) {
  if (m_textSprite) {
    ShowTextSprite(active);
    if (active) RefreshText();
  }
  m_active = active;
}

void CValueStatistic::RefreshText() {
  if (!m_textSprite) return;
  std::u16string text = HGENS::FormatString(m_format, m_current);
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  m_textSprite->SetTextW(text.c_str());
}

void CValueStatistic::Update(const float& frameMs) {
  if (!m_active || m_current == m_target || !m_strategy) return;
  const int old = m_current;
  m_strategy->Step(m_current, frameMs);
  // The last move may overshoot: counting from 0 to 100, 98 plus 5 is brought back to 100.
  if (m_target > m_start && m_current > m_target) m_current = m_target;
  if (m_target < m_start && m_current < m_target) m_current = m_target;
  if (m_current == old) return;

  if (m_animation) {
    // Reached once per count, since later updates return early while the value equals the target.
    if (m_current == m_target) {
      m_animation->Stop();
      m_animation->StopSounds();
    } else if (m_animation->IsStopped()) {
      m_animation->Play("all", 1, false);
    }
  }
  RefreshText();
}

}  // namespace ZQ
