// The goal of a decoration room: a text key and a list of tasks, each met
// by any one of the pieces it names ("module.name"; only the name counts).
// The card turns the met tasks into a percentage, from which the field
// derives the star rating.
//
// A piece counts by the base name of its animation: the views name,
// name + "_back", name + "_back_F" and name + "_F" all count as name. One
// piece serves at most one task, earlier tasks choosing first.
#pragma once

#include <string>
#include <vector>

#include "framework/core/object_model.h"
#include "game/modes/decor/decor_item.h"

struct CLevelStringGroup;

using CDecorItemList = std::vector<CDecorItemHolder>;

class CDecorGoalTask : public ZQ::CRefCount {
 public:
  // The names stay the level data's.
  static ZQ::THolder<CDecorGoalTask> Create(const std::vector<std::string>& names);

  // Whether the piece is one the task accepts; an accepted piece's holder is
  // emptied, so it cannot serve another task.
  bool Check(CDecorItemHolder& piece) const;
  // Done when a placed piece of the list is accepted (its holder emptied).
  void Recount(CDecorItemList& candidates);
  bool IsDone() const { return m_done; }

  // Name without a first "_F", then without a first "_back", each removed
  // only where it ends the name.
  static std::string GetBaseName(const std::string& name);
  // Removes the suffix when its first occurrence ends the text.
  static void StripSuffix(std::string& text, const std::string& suffix);
  // Everything after the first "."; the whole name without one.
  static std::string StripModule(const std::string& name);

 private:
  explicit CDecorGoalTask(const std::vector<std::string>& names) : m_names(&names) {}

  bool m_done = false;
  const std::vector<std::string>* m_names;
};

using CDecorGoalTaskHolder = ZQ::THolder<CDecorGoalTask>;
using CDecorGoalTaskList = std::vector<CDecorGoalTaskHolder>;

class CDecorGoalCard : public ZQ::CRefCount {
 public:
  // One task per named list of the group; the group stays the level data's.
  static ZQ::THolder<CDecorGoalCard> Create(const CLevelStringGroup& goal);

  // The goal's text key.
  std::string GetText() const;
  // 0 to 100: 100 from chapter 10 on and once the card is done; 0 for a
  // card without tasks.
  float GetPercent() const;
  // Whether the piece counts for any task; no task changes.
  bool Check(CDecorItemHolder piece) const;
  // Recounts the tasks of the range in order on one shared list and gives
  // the list back (the pieces that served a task emptied).
  CDecorItemList ResetTasks(CDecorGoalTaskList::const_iterator first,
                            CDecorGoalTaskList::const_iterator last,
                            CDecorItemList candidates) const;

  const CDecorGoalTaskList& GetTasks() const { return m_tasks; }
  // Written by the field when it saves the room's rating.
  float GetSavedPercent() const { return m_savedPercent; }
  void SetSavedPercent(float percent) { m_savedPercent = percent; }
  bool IsDone() const { return m_done; }
  void SetDone(bool done) { m_done = done; }

 private:
  explicit CDecorGoalCard(const CLevelStringGroup& goal);

  CDecorGoalTaskList m_tasks;
  const CLevelStringGroup* m_goal;
  float m_savedPercent = 0.0f;
  bool m_done = false;
};

using CDecorGoalCardHolder = ZQ::THolder<CDecorGoalCard>;
