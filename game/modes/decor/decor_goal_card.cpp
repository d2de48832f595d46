/*
 * Scores a decoration room by how many of its goal's tasks are met. The card makes one task per
 * named list, and ResetTasks runs them in order over a shared list of candidates, where an
 * accepted piece's holder is emptied so that later tasks pass it by. GetPercent reads the flags
 * left by the last recount. Card and tasks point into the level data, which must outlive them.
 */
#include "game/modes/decor/decor_goal_card.h"

#include "game/core/data/level_data.h"
#include "game/core/profiles.h"

namespace {

// From this chapter on every room counts as complete.
constexpr float kAllCompleteChapter = 10.0f;
constexpr float kFull = 100.0f;

}  // namespace

// --- Tasks ---

ZQ::THolder<CDecorGoalTask> CDecorGoalTask::Create(const std::vector<std::string>& names) {
  return ZQ::THolder<CDecorGoalTask>(new CDecorGoalTask(names));
}

void CDecorGoalTask::StripSuffix(std::string& text, const std::string& suffix) {
  // Only the first occurrence is looked at: "a_F_F" keeps both, since the first "_F" does not end
  // the text.
  const std::size_t at = text.find(suffix);
  if (at != std::string::npos && at + suffix.size() == text.size()) text.erase(at);
}

std::string CDecorGoalTask::GetBaseName(const std::string& name) {
  std::string base = name;
  // "_F" must go first: "sofa_back_F" becomes "sofa_back", then "sofa". The other way round would
  // stop at "sofa_back".
  StripSuffix(base, "_F");
  StripSuffix(base, "_back");
  return base;
}

std::string CDecorGoalTask::StripModule(const std::string& name) {
  return AnimationNameOfPath(name);
}

bool CDecorGoalTask::Check(CDecorItemHolder& piece) const {
  if (!piece || !piece->GetAnimation()) return false;
  const char* shown = piece->GetAnimation()->GetName();
  if (!shown) return false;
  const std::string base = GetBaseName(shown);
  for (const std::string& accepted : *m_names) {
    // Only the shown name loses its view suffixes, so a list must give the base name: "decor.sofa"
    // accepts "sofa_back", but "decor.sofa_back" accepts nothing.
    if (StripModule(accepted) != base) continue;
    piece.Reset();
    return true;
  }
  return false;
}

void CDecorGoalTask::Recount(CDecorItemList& candidates) {
  // Cleared on every recount, so a task is lost again when its piece has gone.
  m_done = false;
  for (CDecorItemHolder& candidate : candidates) {
    if (!candidate || candidate->GetMode() != CDecorItem::ModePlaced) continue;
    if (Check(candidate)) {
      m_done = true;
      return;
    }
  }
}

// --- The card ---

ZQ::THolder<CDecorGoalCard> CDecorGoalCard::Create(const CLevelStringGroup& goal) {
  return ZQ::THolder<CDecorGoalCard>(new CDecorGoalCard(goal));
}

CDecorGoalCard::CDecorGoalCard(const CLevelStringGroup& goal) : m_goal(&goal) {
  for (const CNamedStringList& list : goal.lists) {
    m_tasks.push_back(CDecorGoalTask::Create(list.strings));
  }
}

std::string CDecorGoalCard::GetText() const { return m_goal->text; }

float CDecorGoalCard::GetPercent() const {
  if (GetCurrentPlayer().GetNumVar(PNV_CHAPTER) >= kAllCompleteChapter) return kFull;
  if (m_done) return kFull;
  // A goal without tasks rates like a room without a card.
  if (m_tasks.empty()) return 0.0f;
  int done = 0;
  for (const CDecorGoalTaskHolder& task : m_tasks) done += task->IsDone() ? 1 : 0;
  // Three of four tasks give 75, which the field's formula turns into three stars. The empty case
  // has returned above, so the divisor is never zero.
  return kFull * static_cast<float>(done) / static_cast<float>(m_tasks.size());
}

bool CDecorGoalCard::Check(CDecorItemHolder piece) const {
  // A task empties the holder only when it accepts the piece.
  for (const CDecorGoalTaskHolder& task : m_tasks) {
    // The holder is this method's own copy, so emptying it leaves the caller's untouched.
    if (task->Check(piece)) return true;
  }
  return false;
}

CDecorItemList CDecorGoalCard::ResetTasks(CDecorGoalTaskList::const_iterator first,
                                          CDecorGoalTaskList::const_iterator last,
                                          CDecorItemList candidates) const {
  // The order decides: a piece that suits two tasks counts for the earlier one, even if the later
  // then finds none.
  for (auto task = first; task != last; ++task) (*task)->Recount(candidates);
  return candidates;
}
