/*
 * Checks the reference counts, holders and interface queries of the object model on small classes
 * that add one to a counter when destroyed. A raw object starts at count 0 and the first holder
 * takes it to 1, so the count and the counter together tell who still owns an object. One test
 * class answers the animation id and the other the drawable id, and both hand other ids to their
 * base. The smart pointer tests use the pair to see a query succeed, fail and replace an earlier
 * object.
 */
#include "framework/core/object_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ZQ::IBase;
using ZQ::THolder;
using ZQ::TSmartIPtr;

// Two queryable interfaces standing for an animation (7) and a drawable (3).
class IAnimLike : public virtual IBase {
 public:
  virtual int Kind() const = 0;
};
class IDrawLike : public virtual IBase {
 public:
  virtual int Layer() const = 0;
};

// Counts its destructions, so tests see exactly when an object goes.
class Tracked : public ZQ::CBaseObject {
 public:
  explicit Tracked(int* deaths) : m_deaths(deaths) {}
  ~Tracked() override { ++*m_deaths; }

 private:
  // Points at a counter in the test, which must outlive the object because the destructor writes
  // through it.
  int* m_deaths;
};

class AnimObject : public Tracked, public IAnimLike {
 public:
  using Tracked::Tracked;
  int Kind() const override { return 7; }
  bool QueryInterface(const int& id, void** out) override {
    // The type argument picks the IAnimLike part of the object, whose address can differ from that
    // of the whole, so the caller must read the result as that interface.
    if (id == ZQ::IID_IAnimation) return Answer<IAnimLike>(this, out);
    return Tracked::QueryInterface(id, out);
  }
};

// Answers 3 but not 7, as a sprite object does.
class SpriteObject : public Tracked, public IDrawLike {
 public:
  using Tracked::Tracked;
  int Layer() const override { return 3; }
  bool QueryInterface(const int& id, void** out) override {
    if (id == ZQ::IID_IDrawable) return Answer<IDrawLike>(this, out);
    return Tracked::QueryInterface(id, out);
  }
};

using AnimPtr = TSmartIPtr<IAnimLike, ZQ::IID_IAnimation>;
using DrawPtr = TSmartIPtr<IDrawLike, ZQ::IID_IDrawable>;

TEST(RefCount, CountsAndDeletesAtZero) {
  int deaths = 0;
  auto* object = new Tracked(&deaths);
  EXPECT_EQ(object->GetRefCount(), 0);
  EXPECT_EQ(object->AddRef(), 1);
  EXPECT_EQ(object->AddRef(), 2);
  EXPECT_EQ(object->Release(), 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(object->Release(), 0);
  EXPECT_EQ(deaths, 1);
}

TEST(Holder, CopyAssignResetAndSelfAssignment) {
  int deaths = 0;
  THolder<Tracked> a(new Tracked(&deaths));
  EXPECT_EQ(a->GetRefCount(), 1);
  {
    THolder<Tracked> b = a;
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_TRUE(b == a);
  }
  EXPECT_EQ(a->GetRefCount(), 1);

  a = a;  // self-assignment keeps the object
  THolder<Tracked>& alias = a;
  a = alias;
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetRefCount(), 1);
  EXPECT_EQ(deaths, 0);

  THolder<Tracked> other(new Tracked(&deaths));
  a = other;  // the old object goes, the new one gains a reference
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(other->GetRefCount(), 2);

  a.Reset();
  EXPECT_FALSE(a);
  other.Reset();
  EXPECT_EQ(deaths, 2);
}

TEST(Holder, ReleaseRangeNullsEachHolder) {
  int deaths = 0;
  THolder<Tracked> kept(new Tracked(&deaths));
  std::vector<THolder<Tracked>> v{THolder<Tracked>(new Tracked(&deaths)), kept,
                                  THolder<Tracked>(new Tracked(&deaths))};
  THolder<Tracked>::ReleaseRange(v.begin(), v.end());
  for (const auto& h : v) EXPECT_FALSE(h);
  // The two objects held by the vector alone are gone, while the shared one drops from 2
  // references to 1 and stays.
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST(QueryInterface, IdZeroAnswersAndUnknownIdsWriteNull) {
  int deaths = 0;
  THolder<SpriteObject> sprite(new SpriteObject(&deaths));
  IBase* base = sprite.Get();

  void* out = nullptr;
  ASSERT_TRUE(base->QueryInterface(ZQ::IID_IBase, &out));
  EXPECT_EQ(out, static_cast<IBase*>(sprite.Get()));
  EXPECT_EQ(sprite->GetRefCount(), 2);
  // A successful query adds a reference that the caller has to give back; without this call the
  // final count would be 2.
  static_cast<IBase*>(out)->Release();

  for (int id : {7, 9, 13}) {
    // Starting from a non-null pointer shows that a refused query writes null instead of leaving
    // the variable alone.
    out = &deaths;  // anything non-null
    EXPECT_FALSE(base->QueryInterface(id, &out)) << id;
    EXPECT_EQ(out, nullptr) << id;
  }
  EXPECT_EQ(sprite->GetRefCount(), 1);
}

TEST(SmartIPtr, QueriesItsInterfaceFromAHolder) {
  int deaths = 0;
  THolder<AnimObject> anim(new AnimObject(&deaths));
  AnimPtr p(anim);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Kind(), 7);
  EXPECT_EQ(anim->GetRefCount(), 2);

  AnimPtr copy = p;
  EXPECT_EQ(anim->GetRefCount(), 3);
  copy.Reset();
  p = anim;  // its own object again: queried before the old one is released
  EXPECT_EQ(anim->GetRefCount(), 2);

  THolder<AnimObject> empty;
  p = empty;
  EXPECT_FALSE(p);
  EXPECT_EQ(anim->GetRefCount(), 1);
}

TEST(SmartIPtr, ObjectNotAnsweringTheIdGivesNullAndReleasesTheOld) {
  int deaths = 0;
  THolder<SpriteObject> sprite(new SpriteObject(&deaths));
  EXPECT_FALSE(AnimPtr(sprite));
  EXPECT_TRUE(DrawPtr(sprite));

  // The temporary holder ends with this statement, which leaves p with the only reference to the
  // animation object.
  AnimPtr p(THolder<AnimObject>(new AnimObject(&deaths)));
  ASSERT_TRUE(p);
  p = sprite;
  EXPECT_FALSE(p);
  EXPECT_EQ(deaths, 1);  // the animation had no other holder
  EXPECT_EQ(sprite->GetRefCount(), 1);
}

TEST(SmartIPtr, LastReferenceThroughTheInterfaceDeletes) {
  int deaths = 0;
  DrawPtr p(THolder<SpriteObject>(new SpriteObject(&deaths)));
  EXPECT_EQ(deaths, 0);
  // The holder takes its own reference, so the object outlives p and is deleted through the
  // interface pointer in h.
  THolder<IDrawLike> h = p.ToHolder();
  p.Reset();
  EXPECT_EQ(deaths, 0);
  h.Reset();
  EXPECT_EQ(deaths, 1);
}

}  // namespace
