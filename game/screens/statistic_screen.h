// The base of the result screens after a sort level and a sale: a column of
// numbers in the layout's statistics panel that count up one row after
// another, each in about one and a half seconds with a ticking animation.
// When a row arrives the panel plays the part named after it, its text gets
// a burst of particles and "statfix" sounds. A left click anywhere makes all
// counting a hundred times faster. The rows count in the byte order of their
// names, which are also the names of their text objects in the panel; the
// result screens name them for that order.
#pragma once

#include <map>
#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/object_model.h"
#include "framework/services/screens/menu_screen.h"
#include "framework/services/screens/value_statistic.h"

class CBaseStatistic : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr float kCountTime = 1.5f;  // seconds a new row counts
  static constexpr float kSpeedUpDivisor = 100.0f;
  // Clicks divide the count time down to this; a row of up to two million
  // units then still arrives in one 20 ms frame, and the steps stay in the
  // int range.
  static constexpr float kShortestCountTime = 0.001f;
  static constexpr const char* kBurstFile = "Particle\\statistics.vzp";
  static constexpr float kBurstSeconds = 0.3f;
  static constexpr const char* kCountingAnimation = "game_menu.stat_sound";
  static constexpr const char* kArrivalSound = "statfix";

  using CRows = std::map<std::string, ZQ::THolder<ZQ::CValueStatistic>>;

  // Menu idle, a click's speed-up, then one step of the rows; false when
  // the menu screen's idle update ends the screen (the rows stand still).
  bool UpdateIdle(const float& dt) override;

  // The statistics panel: the first animation hosted by the layout's first
  // object; empty when the layout has none. Shared by every result screen.
  virtual ZQ::IAnimationPtr GetStatisticPanel();
  // Adds the screen's rows and plays "_show" on the panel.
  virtual void FillStatistics() = 0;

  // One row counting from `start` to `target`, shown through `format`; it
  // replaces an earlier row of that name. The counter stays hidden until
  // its turn.
  void AddStatistic(int start, const ZQ::THolder<ZQ::CValueStatistic>& counter,
                    const std::string& name, int target, const std::u16string& format);
  // One frame: the first row not yet at its target starts or moves; at most
  // one row changes per frame.
  void UpdateStatistics(const float& dt);
  // Every row, waiting, counting or arrived, counts a hundred times faster.
  void SpeedUpStatistics();

  const CRows& GetRows() const { return m_rows; }

 protected:
  // Of the messages a good result shows, "<prefix>0" to "<prefix>2".
  static constexpr int kMessageCount = 3;

  // "_show" on the panel, as every FillStatistics ends.
  void ShowPanel();
  // The text into the panel's text object of that name, when both exist.
  void SetPanelText(const std::string& object, const std::u16string& text);
  // The text-table entry of one of the messages "<prefix>0" to "<prefix>2",
  // picked by the game's random source; empty when the table lacks it.
  static std::u16string PickMessage(const std::string& prefix);

 private:
  // The row's part on the panel, the burst under its text and the sound.
  void OnRowArrived(const std::string& name);

  CRows m_rows;
};
