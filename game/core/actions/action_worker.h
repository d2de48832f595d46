// Timed game actions and the worker that runs them.
//
// An action is a counted object with a finished flag and a list of
// follow-ups. The worker runs its actions once per frame and polls their
// flags: an action never calls back. When the worker sees a flag set it
// finishes the action off (OnFinish), starts its follow-ups and drops it.
// Owners either start actions side by side (StartAction) or chain them one
// after the other (AddAction).
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/object_model.h"

class CActionBase : public ZQ::CRefCount {
 public:
  ~CActionBase() override;
  CActionBase(const CActionBase&) = delete;
  CActionBase& operator=(const CActionBase&) = delete;

  // Called once when the action begins to run.
  virtual void Start() {}
  // Called once by the worker after it has seen the finished flag.
  virtual void OnFinish() {}
  // The per-frame step while the action is not finished; dt in ms.
  virtual void Update(const float& dt) { (void)dt; }

  // `next` starts when this action has been finished off; given back.
  ZQ::THolder<CActionBase> AddFollowUp(const ZQ::THolder<CActionBase>& next);

  bool IsFinished() const { return m_finished; }
  // Kept after they were started, until the action goes.
  const std::vector<ZQ::THolder<CActionBase>>& GetFollowUps() const { return m_followUps; }

 protected:
  CActionBase() = default;

  // Set by the action itself (in Update, Start or an arrival handler);
  // nothing clears it.
  bool m_finished = false;

 private:
  std::vector<ZQ::THolder<CActionBase>> m_followUps;
};

using CActionHolder = ZQ::THolder<CActionBase>;

// A base of every play field and of the screens that run actions.
class CActionWorker {
 public:
  CActionWorker() = default;
  virtual ~CActionWorker();
  CActionWorker(const CActionWorker&) = delete;
  CActionWorker& operator=(const CActionWorker&) = delete;

  // The action most recently given to AddAction, or empty once it has
  // finished: empty means nothing queued is pending.
  CActionHolder GetLastAction();
  // Sequenced: behind the last added action while that one is unfinished,
  // otherwise started at once. It becomes the last added action.
  CActionHolder AddAction(const CActionHolder& action);
  // Starts the action at once, beside everything running; it does not take
  // part in the AddAction chain.
  CActionHolder StartAction(const CActionHolder& action);
  // One frame of every running action, follow-ups started on the way
  // included.
  void Update(const float& dt);

  std::size_t GetRunningCount() const { return m_running.size(); }

 private:
  void StartFollowUps(const std::vector<CActionHolder>& followUps);

  CActionHolder m_lastAdded;
  std::vector<CActionHolder> m_running;
};
