// Framework services are singletons created on first use and kept in a
// global holder until the program ends.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {

// The one instance of T, created by the first call. It lives in a
// function-local holder, so it is released at exit after every singleton
// created later than it.
template <class T>
T* SingletonInstance() {
  static THolder<T> holder(new T());
  return holder.Get();
}

}  // namespace ZQ
