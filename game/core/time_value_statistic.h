// The time counter of the result screens: its value is a number of seconds,
// shown as minutes and seconds through the counter's wide format (such as
// u"%02d:%02d", set by the screen).
#pragma once

#include "framework/services/screens/value_statistic.h"

class CTimeValueStatistic : public ZQ::CValueStatistic {
 public:
  void RefreshText() override;
};
