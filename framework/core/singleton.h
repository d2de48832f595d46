// Framework services are singletons created on first use and kept in a
// global holder until the program ends (or until their owner drops it).
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {

// The global holder of T's singleton. Function-local, so it is released at
// exit after every singleton that was created later.
template <class T>
THolder<T>& SingletonHolder() {
  static THolder<T> holder;
  return holder;
}

// The one instance of T, created by the first call (and by the first call
// after ReleaseSingleton).
template <class T>
T* SingletonInstance() {
  THolder<T>& holder = SingletonHolder<T>();
  if (!holder) holder = new T();
  return holder.Get();
}

// Empties the global holder; holders kept by clients keep the old object.
template <class T>
void ReleaseSingleton() {
  SingletonHolder<T>().Reset();
}

}  // namespace ZQ
