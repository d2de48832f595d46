#include "game/core/actions/action_worker.h"

CActionBase::~CActionBase() { m_followUps.clear(); }

CActionHolder CActionBase::AddFollowUp(const CActionHolder& next) {
  if (next) m_followUps.push_back(next);
  return next;
}

CActionWorker::~CActionWorker() {
  m_running.clear();
  m_lastAdded.Reset();
}

CActionHolder CActionWorker::GetLastAction() {
  if (m_lastAdded && m_lastAdded->IsFinished()) m_lastAdded.Reset();
  return m_lastAdded;
}

CActionHolder CActionWorker::AddAction(const CActionHolder& action) {
  if (!action) return action;
  const CActionHolder last = GetLastAction();
  if (last) {
    last->AddFollowUp(action);
  } else {
    StartAction(action);
  }
  m_lastAdded = action;
  return action;
}

CActionHolder CActionWorker::StartAction(const CActionHolder& action) {
  if (!action) return action;
  action->Start();
  m_running.push_back(action);
  return action;
}

void CActionWorker::StartFollowUps(const std::vector<CActionHolder>& followUps) {
  // By index: a follow-up's Start may append to the list it came from.
  for (std::size_t i = 0; i < followUps.size(); ++i) {
    const CActionHolder next = followUps[i];
    StartAction(next);
  }
}

void CActionWorker::Update(const float& dt) {
  // By index: actions started during the pass are appended and reached by
  // it with the same dt. Only the current entry is ever removed.
  for (std::size_t i = 0; i < m_running.size();) {
    const CActionHolder action = m_running[i];
    if (action->IsFinished()) {
      action->OnFinish();
      StartFollowUps(action->GetFollowUps());
      m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    action->Update(dt);
    ++i;
  }
  GetLastAction();
}
