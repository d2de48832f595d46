// The results of the stages of one sort chapter, read from the current
// player's stage records and the level data: whether a chapter whose time
// has run out is still won, and what the floor plan shows per stage. It
// keeps only the chapter and the stage count and reads the records anew on
// every call. Reading a stage creates its empty records when missing, as
// every lookup of the game's data does.
#pragma once

#include <string>

#include "framework/core/object_model.h"

class CSortStageStatistic : public ZQ::CRefCount {
 public:
  // A chapter has far fewer stages; a larger count (from the flow or a
  // profile) reads this many, so that the records it creates stay bounded.
  static constexpr int kMaxStages = 99;

  // The sums run over stages 1 to the count, both included.
  static ZQ::THolder<CSortStageStatistic> Create(int chapter, int stageCount);
  // The current player's chapter and chapter progress (numeric variables 7
  // and 19), each truncated to an int.
  static ZQ::THolder<CSortStageStatistic> CreateForCurrentPlayer();

  // "Stage" + chapter + "_" + stage, in decimal.
  std::string BuildStageKey(int stage) const;

  float GetMoney(int stage) const;
  // The total value of the stage's items; a stage is complete when its
  // money equals a goal that is not 0.
  float GetMoneyGoal(int stage) const;
  int GetFoundCount(int stage) const;
  int GetHelpersFound(int stage) const;
  int GetRequiredCount(int stage) const;
  int GetHelperCount(int stage) const;

  // Both from stage 1, whatever stage is asked about.
  float GetChapterTimeUsed() const;
  float GetChapterTimeBudget() const;

  // Stage by stage, in single precision for the money; the counts stay
  // inside the int range.
  float GetTotalMoney() const;
  float GetTotalMoneyGoal() const;
  int GetTotalFound() const;
  int GetTotalRequired() const;

  int GetChapter() const { return m_chapter; }
  int GetStageCount() const { return m_stageCount; }

 private:
  CSortStageStatistic(int chapter, int stageCount);

  template <class T>
  T Sum(T (CSortStageStatistic::*perStage)(int) const) const;

  int m_chapter;
  int m_stageCount;
};
