// One state of a state machine over an owner type. The owner keeps a new
// state only when the state's Enter succeeds; a state's Update that has
// switched its owner to another state returns false and must not touch
// itself afterwards (its last reference may be gone).
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {

template <class Owner>
class CBaseState : public CRefCount {
 public:
  explicit CBaseState(int id) : m_id(id) {}
  ~CBaseState() override = default;

  virtual bool Enter(Owner* owner) {
    m_owner = owner;
    return true;
  }
  // dt in milliseconds.
  virtual bool Update(const float& dt) {
    (void)dt;
    return true;
  }

  int GetId() const { return m_id; }
  Owner* GetOwner() const { return m_owner; }

 protected:
  int m_id;
  Owner* m_owner = nullptr;  // the owner holds the state, not the reverse
};

// The switch every owner makes: enter the new state and keep it only when
// that succeeds. `current` is the owner's holder of its current state.
template <class Owner, class State>
bool SwitchState(Owner* owner, THolder<State>& current, const THolder<State>& next) {
  if (!next) return false;
  const THolder<State> keep = next;  // dropped at return when refused
  if (!keep->Enter(owner)) return false;
  current = keep;
  return true;
}

}  // namespace ZQ
