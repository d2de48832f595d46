// The scene's walk lists checked against a plain model under a long series
// of random changes, walks and sorts, and the snapshot store's copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "framework/core/animation/list_snapshot.h"
#include "framework/core/animation/walk_list.h"

namespace {

using namespace ZQ;

struct Item : CRefCount {
  explicit Item(int layer) : layer(layer) {}
  int layer;
};

// What the list should hold: every slot ever appended, emptied ones kept,
// so that walks over it visit what walks over the list must.
struct Model {
  std::vector<std::optional<Item*>> slots;
  void RemoveAll(Item* item) {
    for (auto& slot : slots) {
      if (slot == item) slot.reset();
    }
  }
  std::vector<Item*> Live() const {
    std::vector<Item*> out;
    for (const auto& slot : slots) {
      if (slot) out.push_back(*slot);
    }
    return out;
  }
  // A sort outside a walk sees no empty slots; inside one, each run between
  // them is sorted on its own.
  void Sort(bool walking) {
    if (!walking) std::erase_if(slots, [](const auto& slot) { return !slot; });
    auto begin = slots.begin();
    while (begin != slots.end()) {
      if (!*begin) {
        ++begin;
        continue;
      }
      auto end = std::find_if(begin, slots.end(), [](const auto& slot) { return !slot; });
      std::stable_sort(begin, end,
                       [](const auto& a, const auto& b) { return (*a)->layer < (*b)->layer; });
      begin = end;
    }
  }
};

std::vector<Item*> LiveOf(const TWalkList<Item>& list) {
  std::vector<Item*> out;
  for (const THolder<Item>& item : list.Entries()) out.push_back(item.Get());
  return out;
}

TEST(WalkList, FollowsThePlainModelThroughRandomChangesWalksAndSorts) {
  std::vector<THolder<Item>> pool;
  for (int i = 0; i < 12; ++i) pool.emplace_back(new Item(i % 4));
  std::mt19937 random(20240611);
  auto pick = [&] { return pool[std::uniform_int_distribution<size_t>(0, 11)(random)].Get(); };
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };

  TWalkList<Item> list;
  Model model;
  for (int step = 0; step < 3000; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 9)(random);
    if (op < 4) {
      Item* item = pick();
      list.Append(THolder<Item>(item));
      model.slots.emplace_back(item);
    } else if (op < 7) {
      Item* item = pick();
      const std::size_t live = model.Live().size();
      model.RemoveAll(item);
      EXPECT_EQ(list.RemoveAll(item), live - model.Live().size());
    } else if (op < 8) {
      list.StableSortBy([](Item& item) { return item.layer; });
      model.Sort(false);
    } else {
      // A walk that changes the list as it goes, as scene updates do. One
      // that sorts starts from a sorted list, so that the empty slots it
      // sorts between are the ones the model has.
      const bool sorts = chance(30);
      if (sorts) {
        list.StableSortBy([](Item& item) { return item.layer; });
        model.Sort(false);
      }
      std::vector<Item*> visited, expected;
      TWalkList<Item>::TWalk walk(list);
      THolder<Item> item;
      std::size_t at = 0;
      while (walk.Next(item)) {
        visited.push_back(item.Get());
        while (at < model.slots.size() && !model.slots[at]) ++at;
        expected.push_back(model.slots[at] ? *model.slots[at] : nullptr);
        if (chance(20)) {
          list.RemoveSlot(walk.Slot());
          model.slots[at].reset();
        }
        if (chance(10)) {
          Item* other = pick();
          model.RemoveAll(other);
          list.RemoveAll(other);
        }
        if (chance(10)) {
          Item* added = pick();
          list.Append(THolder<Item>(added));
          model.slots.emplace_back(added);
        }
        if (sorts && chance(5)) {
          list.StableSortBy([](Item& i) { return i.layer; });
          model.Sort(true);
        }
        ++at;
      }
      ASSERT_EQ(visited, expected) << "step " << step;
    }
    ASSERT_EQ(LiveOf(list), model.Live()) << "step " << step;
    ASSERT_EQ(list.Live(), model.Live().size());
  }
  // The list's references are its own: a cleared list leaves only ours.
  for (const auto& item : pool) list.RemoveAll(item.Get());
  EXPECT_EQ(list.Live(), 0u);
  for (const auto& item : pool) EXPECT_EQ(item->GetRefCount(), 1);
}

// Letting go of an entry may run code that changes the same list.
struct Chained : CRefCount {
  TWalkList<Chained>* list = nullptr;
  Chained* next = nullptr;
  ~Chained() override {
    if (list && next) list->RemoveAll(next);
  }
};

TEST(WalkList, ARemovalThatReleasesAnotherEntryLeavesTheListWhole) {
  TWalkList<Chained> list;
  THolder<Chained> keep(new Chained());
  Chained* first = new Chained();
  Chained* second = new Chained();
  first->list = &list;
  first->next = second;
  list.Append(THolder<Chained>(first));
  list.Append(THolder<Chained>(keep.Get()));
  list.Append(THolder<Chained>(second));
  list.Append(THolder<Chained>(first));
  EXPECT_EQ(list.RemoveAll(first), 2u);  // its destructor removes `second`
  ASSERT_EQ(list.Live(), 1u);
  EXPECT_EQ(list.Entries()[0].Get(), keep.Get());
}

TEST(SnapshotStore, WalksTheListAsItWasAndAReentrantWalkTakesItsOwnCopy) {
  const THolder<Item> a(new Item(0)), b(new Item(1)), c(new Item(2));
  std::vector<THolder<Item>> list = {a, b};
  TSnapshotStore<THolder<Item>> store;
  std::vector<Item*> outer, inner;
  for (const THolder<Item>& item : store.Take(list)) {
    outer.push_back(item.Get());
    if (item == a) {
      list.erase(list.begin() + 1);  // b leaves, c joins
      list.push_back(c);
      for (const THolder<Item>& nested : store.Take(list)) inner.push_back(nested.Get());
    }
  }
  EXPECT_EQ(outer, (std::vector<Item*>{a.Get(), b.Get()})) << "b still visited, c not";
  EXPECT_EQ(inner, (std::vector<Item*>{a.Get(), c.Get()}));
  EXPECT_EQ(b->GetRefCount(), 1) << "the copies let go when their walks end";
  for (const THolder<Item>& item : store.Take(list)) EXPECT_NE(item, b);
}

}  // namespace
