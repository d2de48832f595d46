// The way a fly object finishes an action: the action subscribes one of its
// member functions to the flight's arrival event, and that handler sets the
// action's finished flag. The delegate binds the action by plain pointer;
// the worker's lists keep the action alive while its flights fly.
//
//   void CMyAction::Start() {
//     const CFlyObjectHolder fly = CFlyObject::Create();
//     ...
//     ZQ::AddDelegate(fly->GetArrivalEvent(), MakeArrivalDelegate(this, &CMyAction::OnArrived));
//     m_field->AddFlyObject(fly);
//   }
//   void CMyAction::OnArrived(CFlyObjectHolder) { m_finished = true; }
#pragma once

#include "framework/core/delegates.h"
#include "game/core/play/fly_object.h"

template <class A, class C>
ZQ::THolder<CArrivalDelegate> MakeArrivalDelegate(A* action, void (C::*handler)(CFlyObjectHolder)) {
  return ZQ::CreateDelegate(action, handler);
}

template <class A, class C>
ZQ::THolder<CArrivalDelegate> MakeArrivalDelegate(const ZQ::THolder<A>& action,
                                                  void (C::*handler)(CFlyObjectHolder)) {
  return ZQ::CreateDelegate(action.Get(), handler);
}
