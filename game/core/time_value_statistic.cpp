/*
 * Splits the counter's seconds into minutes and a rest and shows them on the text sprite, so 125
 * with u"%02d:%02d" reads 02:05; without a sprite it does nothing.
 */
#include "game/core/time_value_statistic.h"

#include "framework/core/format.h"

namespace {

// The counter's text buffer holds 128 units with the terminator.
constexpr std::size_t kTextLimit = 127;
constexpr int kSecondsPerMinute = 60;

}  // namespace

void CTimeValueStatistic::RefreshText() {
  if (!m_textSprite) return;
  std::u16string text = ZQ::HGENS::FormatString(m_format, m_current / kSecondsPerMinute,
                                                m_current % kSecondsPerMinute);
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  m_textSprite->SetTextW(text.c_str());
}
