// Delegates and event lists.
//
// A subscriber wraps one of its member functions and itself into a
// reference-counted delegate and appends it to an event list; the owner of
// the list fires it with the event's arguments. The bound object is a plain
// pointer: a subscriber removes its delegates before it goes away.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <utility>

#include "framework/core/object_model.h"

namespace ZQ {

// The delegate interface for any number of arguments; IDelegate0 to
// IDelegate3 name its forms.
template <class R, class... A>
class IDelegate : public CRefCount {
 public:
  // Calls the bound member function on the bound object.
  virtual R Invoke(A... args) = 0;
  // True when `other` is bound to the same object and the same member
  // function (of the same class).
  virtual bool IsEqual(THolder<IDelegate> other) const = 0;
  virtual const void* GetObject() const = 0;
  // Address and size of the stored member-function pointer.
  virtual const void* GetMethod() const = 0;
  virtual std::size_t GetMethodSize() const = 0;
};

template <class R>
using IDelegate0 = IDelegate<R>;
template <class R, class A1>
using IDelegate1 = IDelegate<R, A1>;
template <class R, class A1, class A2>
using IDelegate2 = IDelegate<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using IDelegate3 = IDelegate<R, A1, A2, A3>;

// The one implementation: an object and one of its member functions.
template <class C, class R, class... A>
class CMethodDelegate final : public IDelegate<R, A...> {
 public:
  using Method = R (C::*)(A...);

  CMethodDelegate(C* object, Method method) : m_object(object), m_method(method) {}

  R Invoke(A... args) override { return (m_object->*m_method)(std::forward<A>(args)...); }

  bool IsEqual(THolder<IDelegate<R, A...>> other) const override {
    const auto* same = dynamic_cast<const CMethodDelegate*>(other.Get());
    return same && same->m_object == m_object && same->m_method == m_method;
  }
  const void* GetObject() const override { return m_object; }
  const void* GetMethod() const override { return &m_method; }
  std::size_t GetMethodSize() const override { return sizeof(m_method); }

 private:
  C* m_object;
  Method m_method;
};

template <class C, class R>
using CMethodDelegate0 = CMethodDelegate<C, R>;
template <class C, class R, class A1>
using CMethodDelegate1 = CMethodDelegate<C, R, A1>;
template <class C, class R, class A1, class A2>
using CMethodDelegate2 = CMethodDelegate<C, R, A1, A2>;
template <class C, class R, class A1, class A2, class A3>
using CMethodDelegate3 = CMethodDelegate<C, R, A1, A2, A3>;

// A new delegate of (object, member function) in a holder. The object may be
// of a class derived from the one declaring the member function.
template <class O, class C, class R, class... A>
THolder<IDelegate<R, A...>> CreateDelegate(O* object, R (C::*method)(A...)) {
  return THolder<IDelegate<R, A...>>(new CMethodDelegate<C, R, A...>(object, method));
}

// An event list: delegates in subscription order.
//
// Firing stays safe when a delegate adds or removes entries, fires the list
// again, or destroys the list's owner: removed entries are only marked while
// the list fires (they are not called later in that firing) and erased when
// the outermost firing ends; a list destroyed during its own firing stops the
// walk after the current call.
template <class D>
class TEventList {
 public:
  using Delegate = D;

  TEventList() : m_state(std::make_shared<State>()) {}
  TEventList(const TEventList&) = delete;
  TEventList& operator=(const TEventList&) = delete;
  ~TEventList() {
    m_state->dead = true;
    if (m_state->firing == 0) m_state->entries.clear();
  }

  // Appends at the end; a null delegate is ignored.
  void Add(const THolder<D>& delegate) {
    if (delegate) m_state->entries.push_back(Entry{delegate, false});
  }

  // Removes the first entry equal to `delegate`; false when none matches.
  bool Remove(const THolder<D>& delegate) {
    if (!delegate) return false;
    auto& entries = m_state->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->removed || !delegate->IsEqual(it->delegate)) continue;
      if (m_state->firing > 0) {
        it->removed = true;
      } else {
        entries.erase(it);
      }
      return true;
    }
    return false;
  }

  void Clear() {
    if (m_state->firing > 0) {
      for (auto& entry : m_state->entries) entry.removed = true;
    } else {
      m_state->entries.clear();
    }
  }

  // The number of live entries.
  std::size_t Size() const {
    std::size_t n = 0;
    for (const auto& entry : m_state->entries) n += entry.removed ? 0 : 1;
    return n;
  }
  bool Empty() const { return Size() == 0; }

  // Walks from the first entry; an entry's successor is read after its call,
  // so entries appended meanwhile are called in the same firing. The walk
  // ends with the entry that is last when it is reached: a delegate appended
  // by that last call waits for the next firing.
  template <class... Args>
  void Fire(const Args&... args) {
    std::shared_ptr<State> state = m_state;  // survives the list's owner
    auto& entries = state->entries;
    if (entries.empty()) return;
    ++state->firing;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      const bool last = std::next(it) == entries.end();
      if (!it->removed) {
        THolder<D> delegate = it->delegate;  // kept while it runs
        delegate->Invoke(args...);
      }
      if (state->dead || last) break;
    }
    if (--state->firing == 0) {
      if (state->dead) {
        entries.clear();
      } else {
        entries.remove_if([](const Entry& e) { return e.removed; });
      }
    }
  }

 private:
  struct Entry {
    THolder<D> delegate;
    bool removed;
  };
  struct State {
    std::list<Entry> entries;
    int firing = 0;
    bool dead = false;
  };

  std::shared_ptr<State> m_state;
};

using CEvent0 = TEventList<IDelegate0<void>>;
template <class A1>
using TEvent1 = TEventList<IDelegate1<void, A1>>;
template <class A1, class A2>
using TEvent2 = TEventList<IDelegate2<void, A1, A2>>;
template <class A1, class A2, class A3>
using TEvent3 = TEventList<IDelegate3<void, A1, A2, A3>>;

// Appends a delegate (or, for a plain list of holders, any holder) at the end.
template <class D>
void AddDelegate(TEventList<D>& list, const THolder<D>& delegate) {
  list.Add(delegate);
}
template <class T>
void AddDelegate(std::list<THolder<T>>& list, const THolder<T>& item) {
  list.push_back(item);
}

// Erases the first entry equal to `delegate`; nothing happens when none is.
template <class D>
void RemoveDelegate(TEventList<D>& list, const THolder<D>& delegate) {
  list.Remove(delegate);
}

// Firing, one function per argument form. Arguments are taken by value, so
// the firing keeps its own reference to a holder (and its own copy of a
// value) until every delegate has run, whatever the delegates destroy.
inline void InvokeDelegates0(CEvent0& list) { list.Fire(); }

template <class S>
void InvokeScreenDelegates(TEvent1<THolder<S>>& list, THolder<S> screen) {
  list.Fire(screen);
}

template <class T>
void InvokeHolderDelegates(TEvent1<THolder<T>>& list, THolder<T> holder) {
  list.Fire(holder);
}

// A game-key code or a typed character.
template <class V>
void InvokeValueDelegates(TEvent1<V>& list, V value) {
  list.Fire(value);
}

template <class A, class B>
void InvokeDelegates2(TEvent2<THolder<A>, THolder<B>>& list, THolder<A> first, THolder<B> second) {
  list.Fire(first, second);
}

template <class C>
void InvokeDelegates3(TEvent3<THolder<C>, const TPoint<int>&, int>& list, THolder<C> control,
                      TPoint<int> point, int value) {
  list.Fire(control, point, value);
}

// Fires with the animation queried for its interface.
template <class I, int Id, class U>
void InvokeAnimationDelegates(TEvent1<TSmartIPtr<I, Id>>& list, const THolder<U>& animation) {
  const TSmartIPtr<I, Id> queried(animation);
  list.Fire(queried);
}
template <class I, int Id>
void InvokeAnimationDelegates(TEvent1<TSmartIPtr<I, Id>>& list, TSmartIPtr<I, Id> animation) {
  list.Fire(animation);
}

}  // namespace ZQ
