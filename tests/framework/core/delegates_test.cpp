/*
 * Checks event lists whose handlers change or destroy the list while it is firing. Subscribers
 * write to a shared log, so the order and number of calls can be compared as strings, and a
 * scripted action lets a handler add, remove, clear or fire again from inside its own call. The
 * later tests go further and let a handler drop the object that owns the event, once with a plain
 * owner and once with a reference-counted one that the firing itself keeps alive.
 */
#include "framework/core/delegates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ZQ::CreateDelegate;
using ZQ::THolder;

using IntEvent = ZQ::TEvent1<int>;
using IntDelegate = THolder<ZQ::IDelegate1<void, int>>;

// A subscriber that logs "<name><arg>" and can run a scripted action.
struct Subscriber {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> action;

  void OnEvent(int v) {
    log->push_back(name + std::to_string(v));
    // The call is logged before the action runs, so entries from a nested firing follow the entry
    // that caused them. An empty std::function throws when called, hence the test.
    if (action) action();
  }
  void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

struct EventListTest : ::testing::Test {
  std::vector<std::string> log;
  IntEvent list;
  Subscriber a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}};

  // Builds a new delegate on each call, so removing with Of(a) relies on IsEqual matching object
  // and member function, not on the same delegate instance.
  IntDelegate Of(Subscriber& s) { return CreateDelegate(&s, &Subscriber::OnEvent); }
  std::vector<std::string> FireAndTake(int v) {
    ZQ::InvokeValueDelegates(list, v);
    // Hands over the log and leaves it empty, so each result holds one firing's calls, including
    // nested ones.
    return std::exchange(log, {});
  }
  using V = std::vector<std::string>;
};

TEST_F(EventListTest, FiresInSubscriptionOrder) {
  ZQ::AddDelegate(list, Of(b));
  ZQ::AddDelegate(list, Of(a));
  ZQ::AddDelegate(list, Of(c));
  // The parentheses around the braced list keep its commas from splitting the macro's arguments.
  EXPECT_EQ(FireAndTake(4), (V{"b4", "a4", "c4"}));
  IntEvent empty;
  ZQ::InvokeValueDelegates(empty, 1);  // nothing to do
}

TEST_F(EventListTest, DoubleSubscriptionFiresTwiceAndOneRemovalTakesTheFirst) {
  ZQ::AddDelegate(list, Of(a));
  ZQ::AddDelegate(list, Of(b));
  ZQ::AddDelegate(list, Of(a));
  EXPECT_EQ(FireAndTake(1), (V{"a1", "b1", "a1"}));
  ZQ::RemoveDelegate(list, Of(a));
  EXPECT_EQ(FireAndTake(2), (V{"b2", "a2"}));
}

TEST_F(EventListTest, RemovalNeedsTheSameObjectAndMemberFunction) {
  ZQ::AddDelegate(list, Of(a));
  // Same object but another member function, then the same function on another object: neither
  // matches, and a removal without a match leaves the list as it was.
  ZQ::RemoveDelegate(list, IntDelegate(CreateDelegate(&a, &Subscriber::OnOther)));
  ZQ::RemoveDelegate(list, Of(b));
  EXPECT_EQ(list.Size(), 1u);

  const IntDelegate d = Of(a);
  EXPECT_TRUE(d->IsEqual(Of(a)));
  EXPECT_FALSE(d->IsEqual(Of(b)));
  EXPECT_FALSE(d->IsEqual(CreateDelegate(&a, &Subscriber::OnOther)));
  EXPECT_FALSE(d->IsEqual(IntDelegate()));
  EXPECT_EQ(d->GetObject(), &a);
  EXPECT_EQ(d->GetMethodSize(), sizeof(&Subscriber::OnEvent));
}

TEST_F(EventListTest, AppendedDuringFiringRunsInTheSameFiringAfterTheOthers) {
  a.action = [&] {
    // The size check lets c be added only once. Since b still follows a at that moment, the walk
    // has not reached its end and goes on to c.
    if (list.Size() == 2) ZQ::AddDelegate(list, Of(c));
  };
  ZQ::AddDelegate(list, Of(a));
  ZQ::AddDelegate(list, Of(b));
  EXPECT_EQ(FireAndTake(1), (V{"a1", "b1", "c1"}));
}

TEST_F(EventListTest, AppendedByTheLastEntryWaitsForTheNextFiring) {
  // The walk ends with the entry that was last when it was reached, so a
  // handler that subscribes again cannot make a firing run forever.
  a.action = [&] { ZQ::AddDelegate(list, Of(b)); };
  ZQ::AddDelegate(list, Of(a));
  EXPECT_EQ(FireAndTake(1), (V{"a1"}));
  // Without this, a would subscribe b again in the second firing, now with an entry behind it, and
  // the log would read a2, b2, b2.
  a.action = nullptr;
  EXPECT_EQ(FireAndTake(2), (V{"a2", "b2"}));
}

TEST_F(EventListTest, RemovalDuringFiring) {
  struct Case {
    const char* what;
    std::function<void(EventListTest&)> inB;  // runs inside b's call
    // Expected logs: first for the firing in which b changes the list, second for the next one,
    // which shows what the list kept.
    std::vector<std::string> first, second;
  };
  const std::vector<Case> cases = {
      {"itself",
       [](EventListTest& t) { ZQ::RemoveDelegate(t.list, t.Of(t.b)); },
       {"a1", "b1", "c1"},
       {"a2", "c2"}},
      {"a later entry is not called",
       [](EventListTest& t) { ZQ::RemoveDelegate(t.list, t.Of(t.c)); },
       {"a1", "b1"},
       {"a2", "b2"}},
      {"an earlier entry",
       [](EventListTest& t) { ZQ::RemoveDelegate(t.list, t.Of(t.a)); },
       {"a1", "b1", "c1"},
       {"b2", "c2"}},
      {"the last entry, then one appended",
       [](EventListTest& t) {
         ZQ::RemoveDelegate(t.list, t.Of(t.c));
         ZQ::AddDelegate(t.list, t.Of(t.a));
       },
       {"a1", "b1", "a1"},
       {"a2", "b2", "a2"}},
      {"everything", [](EventListTest& t) { t.list.Clear(); }, {"a1", "b1"}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    list.Clear();
    ZQ::AddDelegate(list, Of(a));
    ZQ::AddDelegate(list, Of(b));
    ZQ::AddDelegate(list, Of(c));
    bool once = true;
    // The action holds references to this iteration's k and once, so it must be replaced before
    // the next case fires. The once flag keeps the second firing from repeating the change.
    b.action = [&] {
      if (once) k.inB(*this);
      once = false;
    };
    EXPECT_EQ(FireAndTake(1), k.first);
    EXPECT_EQ(FireAndTake(2), k.second);
  }
}

TEST_F(EventListTest, NestedFiringDefersErasureToTheOuterWalk) {
  int depth = 0;
  a.action = [&] {
    // The counter rises before the inner firing starts, so a's nested call logs a9 and does
    // nothing more; otherwise the firing would recurse without end.
    if (depth++ == 0) {
      ZQ::InvokeValueDelegates(list, 9);
      ZQ::RemoveDelegate(list, Of(b));
    }
  };
  ZQ::AddDelegate(list, Of(a));
  ZQ::AddDelegate(list, Of(b));
  // The inner walk still reaches b and logs b9. The removal comes after it but inside the outer
  // walk, which must then skip b, so no b1 appears.
  EXPECT_EQ(FireAndTake(1), (V{"a1", "a9", "b9"}));
  EXPECT_EQ(list.Size(), 1u);
}

// An owner whose event handler destroys the owner (and so the list).
struct Owner {
  IntEvent event;
};

TEST(EventListOwner, DestroyingTheOwnerDuringFiringStopsTheWalkSafely) {
  std::vector<std::string> log;
  auto owner = std::make_unique<Owner>();
  // The log and both subscribers are locals outside the owner, so they outlive the event that the
  // handler destroys.
  Subscriber killer{"k", &log, [&] { owner.reset(); }};
  Subscriber after{"z", &log, {}};
  ZQ::AddDelegate(owner->event, CreateDelegate(&killer, &Subscriber::OnEvent));
  ZQ::AddDelegate(owner->event, CreateDelegate(&after, &Subscriber::OnEvent));
  ZQ::InvokeValueDelegates(owner->event, 3);
  EXPECT_FALSE(owner);
  // The second subscriber must not be called: its entry went away with the list, and the walk may
  // not touch the list after the first handler returns.
  EXPECT_EQ(log, (std::vector<std::string>{"k3"}));
}

// A counted "screen" that owns its closed event, as screens do.
struct Screen : ZQ::CRefCount {
  ZQ::TEvent1<THolder<Screen>> closed;
  int* deaths;
  explicit Screen(int* d) : deaths(d) {}
  ~Screen() override { ++*deaths; }
};

struct ScreenWatcher {
  THolder<Screen>* owner = nullptr;
  std::vector<int> seen;
  void OnClosed(THolder<Screen> s) {
    // The count is read before the reset, so it still includes the outside holder.
    seen.push_back(s->GetRefCount());
    if (owner) owner->Reset();  // the last outside holder goes
  }
};

TEST(EventListOwner, ScreenDestroyedInItsOwnClosedEventSurvivesTheFiring) {
  int deaths = 0;
  THolder<Screen> screen(new Screen(&deaths));
  ScreenWatcher first, second;
  first.owner = &screen;
  ZQ::AddDelegate(screen->closed, CreateDelegate(&first, &ScreenWatcher::OnClosed));
  ZQ::AddDelegate(screen->closed, CreateDelegate(&second, &ScreenWatcher::OnClosed));
  Screen* raw = screen.Get();
  // The temporary holder keeps the screen, and with it the event being walked, alive until this
  // statement ends. After that raw dangles, and only the deaths counter may be checked.
  ZQ::InvokeScreenDelegates(raw->closed, THolder<Screen>(raw));
  EXPECT_EQ(deaths, 1);
  // Each call had its own reference besides the firing's.
  EXPECT_EQ(first.seen, (std::vector<int>{3}));
  // The first call sees the outside holder, the firing's reference and its own argument, which
  // makes 3. The reset removes one, leaving 2 for the second call.
  EXPECT_EQ(second.seen, (std::vector<int>{2}));
}

}  // namespace
