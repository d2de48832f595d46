// A handler of any event form, as a delegate over a std::function, for
// tests that watch what the framework's events publish.
//
//   testsupport::Handler<THolder<IScreen>> finished;
//   finished.fn = [&](THolder<IScreen> s) { names.push_back(s->GetName()); };
//   AddDelegate(manager->GetScreenFinishedEvent(), finished.Delegate());
#pragma once

#include <functional>

#include "framework/core/delegates.h"

namespace testsupport {

template <class... A>
struct Handler {
  std::function<void(A...)> fn;
  void Call(A... args) { fn(args...); }
  auto Delegate() { return ZQ::CreateDelegate(this, &Handler::Call); }
};

}  // namespace testsupport
