// The reference-counted object model: the counting base, the queryable
// interface base with its interface numbers, and the two holders.
//
// Everything runs on one thread, so counts are plain integers. A new object
// has count 0; the first holder makes it 1, and the last Release deletes it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "framework/core/point.h"

namespace ZQ {

// Counting base of concrete classes and of the interfaces that are not
// queryable (delegates, screens, the game manager, the singletons).
class CRefCount {
 public:
  virtual ~CRefCount() = default;
  // Gives the new count.
  virtual int AddRef() { return ++m_refCount; }
  // At zero the object deletes itself and 0 is given.
  virtual int Release() {
    const int left = --m_refCount;
    if (left == 0) delete this;
    return left;
  }

  int GetRefCount() const { return m_refCount; }

 protected:
  CRefCount() = default;
  // A copy is a new object: it starts uncounted.
  CRefCount(const CRefCount&) {}
  CRefCount& operator=(const CRefCount&) { return *this; }

 private:
  int m_refCount = 0;
};

// The numbers answered by IBase::QueryInterface. Ids 8 to 12 are answered by
// no class.
enum InterfaceId : int {
  IID_IBase = 0,
  IID_IObjectAnimation = 1,
  IID_ISound = 2,
  IID_IDrawable = 3,
  IID_ISubstitutedContainer = 4,
  IID_ISprite = 5,
  IID_ITextSprite = 6,
  IID_IAnimation = 7,
  IID_IParticle = 13,
};

// Virtual base of every queryable interface; an object implementing several
// interfaces has one IBase part.
class IBase {
 public:
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  // On success `result` holds the interface with a new reference and the
  // answer is true; otherwise `result` is set to null.
  virtual bool QueryInterface(const int& id, void** result) = 0;

 protected:
  virtual ~IBase() = default;
};

// The counting and query base of queryable classes: forwards IBase's
// counting to CRefCount and answers id 0. A class adds its own ids by
// overriding QueryInterface and falling back to this one:
//
//   bool QueryInterface(const int& id, void** out) override {
//     if (id == IID_IAnimation) return Answer<IAnimation>(out);
//     return CBaseObject::QueryInterface(id, out);
//   }
class CBaseObject : public CRefCount, public virtual IBase {
 public:
  int AddRef() override { return CRefCount::AddRef(); }
  int Release() override { return CRefCount::Release(); }
  bool QueryInterface(const int& id, void** result) override {
    if (id == IID_IBase) return Answer<IBase>(this, result);
    if (result) *result = nullptr;
    return false;
  }

 protected:
  // Stores `iface` (this object seen as interface I) with a new reference.
  template <class I>
  bool Answer(I* iface, void** result) {
    if (!result) return false;
    *result = iface;
    if (!iface) return false;
    AddRef();
    return true;
  }
  // The same, finding interface I of this object itself.
  template <class I>
  bool Answer(void** result) {
    return Answer<I>(dynamic_cast<I*>(this), result);
  }
};

// Holder of a counted object; may be null. Copies add a reference,
// destruction and Reset release it.
template <class T>
class THolder {
 public:
  using element_type = T;

  THolder() = default;
  THolder(std::nullptr_t) {}
  // Adopts nothing: the object gains a reference of its own.
  THolder(T* object) : m_object(object), m_ops(object ? &kOps : nullptr) {
    if (m_object) m_object->AddRef();
  }
  THolder(const THolder& other) : m_object(other.m_object), m_ops(other.m_ops) {
    if (m_object) m_ops->addRef(m_object);
  }
  THolder(THolder&& other) noexcept
      : m_object(std::exchange(other.m_object, nullptr)),
        m_ops(std::exchange(other.m_ops, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  THolder(const THolder<U>& other) : THolder(static_cast<T*>(other.Get())) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  THolder(THolder<U>&& other) noexcept : THolder(static_cast<T*>(other.Get())) {
    other.Reset();
  }
  ~THolder() { Reset(); }

  THolder& operator=(const THolder& other) {
    if (other.m_object) other.m_ops->addRef(other.m_object);
    Replace(other.m_object, other.m_ops);
    return *this;
  }
  THolder& operator=(THolder&& other) noexcept {
    if (this != &other) {
      T* object = std::exchange(other.m_object, nullptr);
      const Ops* ops = std::exchange(other.m_ops, nullptr);
      Replace(object, ops);
    }
    return *this;
  }
  THolder& operator=(T* object) {
    if (object) object->AddRef();
    Replace(object, object ? &kOps : nullptr);
    return *this;
  }
  THolder& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // Releases and becomes null.
  void Reset() { Replace(nullptr, nullptr); }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

  template <class U>
  bool operator==(const THolder<U>& other) const {
    return m_object == other.Get();
  }
  bool operator==(const T* object) const { return m_object == object; }
  bool operator==(std::nullptr_t) const { return m_object == nullptr; }

  // Releases and nulls each holder of a range, one by one (used before a
  // vector of holders is cleared).
  template <class It>
  static void ReleaseRange(It first, It last) {
    for (; first != last; ++first) first->Reset();
  }

 private:
  // The counting calls are taken where the object is handed in, so holders
  // of a type that is only declared can be copied, returned and destroyed.
  struct Ops {
    void (*addRef)(T*);
    void (*release)(T*);
  };
  static void AddRefThunk(T* object) { object->AddRef(); }
  static void ReleaseThunk(T* object) { object->Release(); }
  static constexpr Ops kOps{&AddRefThunk, &ReleaseThunk};

  // Takes over `object` with its reference; the new object already counts
  // before the old one is released, so assigning a holder its own object
  // keeps it alive.
  void Replace(T* object, const Ops* ops) {
    T* old = std::exchange(m_object, object);
    const Ops* oldOps = std::exchange(m_ops, ops);
    if (old) oldOps->release(old);
  }

  T* m_object = nullptr;
  const Ops* m_ops = nullptr;
};

// Holder of the interface numbered `Id`, obtained by query. Empty when the
// source is empty or does not answer the number.
template <class I, int Id>
class TSmartIPtr {
 public:
  using element_type = I;
  static constexpr int kInterfaceId = Id;

  TSmartIPtr() = default;
  TSmartIPtr(std::nullptr_t) {}
  template <class U>
  TSmartIPtr(const THolder<U>& holder) {
    Replace(Query(holder.Get()));
  }
  // Queries any object with an IBase part (a raw pointer, not adopted).
  explicit TSmartIPtr(IBase* object) { Replace(Query(object)); }
  TSmartIPtr(const TSmartIPtr& other) : m_interface(other.m_interface), m_ops(other.m_ops) {
    if (m_interface) m_ops->addRef(m_interface);
  }
  TSmartIPtr(TSmartIPtr&& other) noexcept
      : m_interface(std::exchange(other.m_interface, nullptr)),
        m_ops(std::exchange(other.m_ops, nullptr)) {}
  ~TSmartIPtr() { Reset(); }

  // The new interface is queried first and only then the old one released,
  // so assigning the pointer's own object is safe.
  template <class U>
  TSmartIPtr& operator=(const THolder<U>& holder) {
    Replace(Query(holder.Get()));
    return *this;
  }
  TSmartIPtr& operator=(const TSmartIPtr& other) {
    if (other.m_interface) other.m_ops->addRef(other.m_interface);
    Replace(other.m_interface, other.m_ops);
    return *this;
  }
  TSmartIPtr& operator=(TSmartIPtr&& other) noexcept {
    if (this != &other) {
      I* next = std::exchange(other.m_interface, nullptr);
      const Ops* ops = std::exchange(other.m_ops, nullptr);
      Replace(next, ops);
    }
    return *this;
  }
  TSmartIPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  void Reset() { Replace(nullptr, nullptr); }

  I* Get() const { return m_interface; }
  I* operator->() const { return m_interface; }
  I& operator*() const { return *m_interface; }
  explicit operator bool() const { return m_interface != nullptr; }
  bool operator==(const TSmartIPtr& other) const { return m_interface == other.m_interface; }
  bool operator==(std::nullptr_t) const { return m_interface == nullptr; }

  // A plain holder of the same interface (one more reference).
  THolder<I> ToHolder() const { return THolder<I>(m_interface); }

 private:
  struct Ops {
    void (*addRef)(I*);
    void (*release)(I*);
  };
  static void AddRefThunk(I* i) { static_cast<IBase*>(i)->AddRef(); }
  static void ReleaseThunk(I* i) { static_cast<IBase*>(i)->Release(); }
  static constexpr Ops kOps{&AddRefThunk, &ReleaseThunk};

  template <class U>
  static I* Query(U* object) {
    if (!object) return nullptr;
    void* found = nullptr;
    IBase* base = object;
    if (!base->QueryInterface(Id, &found)) return nullptr;
    return static_cast<I*>(found);
  }
  // Takes over `next` with its reference.
  void Replace(I* next) { Replace(next, next ? &kOps : nullptr); }
  void Replace(I* next, const Ops* ops) {
    I* old = std::exchange(m_interface, next);
    const Ops* oldOps = std::exchange(m_ops, ops);
    if (old) oldOps->release(old);
  }

  I* m_interface = nullptr;
  const Ops* m_ops = nullptr;
};

}  // namespace ZQ
