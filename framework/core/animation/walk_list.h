// A list of holders that stays valid while it is walked and changed, with
// appending and removal by identity in constant time, so that filling,
// re-sorting and clearing a scene of thousands of drawables stays linear.
//
// Removed entries leave an empty slot behind; walks skip empty slots and
// reach entries appended meanwhile. Empty slots are dropped (the entries
// keep their order) once no walk runs and they make up half the list, and
// before a sort. An index from each object to its slots, threaded through
// the slots, finds every entry of an object at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/object_model.h"

namespace ZQ {

template <class T>
class TWalkList {
 public:
  TWalkList() = default;
  // The entries go last, taken out first, so that code run by letting go of
  // one finds an empty list.
  ~TWalkList() {
    std::vector<Slot> slots;
    slots.swap(m_slots);
    m_index.clear();
    m_gaps = 0;
  }
  TWalkList(const TWalkList&) = delete;
  TWalkList& operator=(const TWalkList&) = delete;

  void Append(const THolder<T>& item) {
    if (!item) return;
    const uint32_t slot = static_cast<uint32_t>(m_slots.size());
    m_slots.push_back({item, kNone});
    Chain& chain = m_index[item.Get()];
    if (chain.first == kNone) {
      chain.first = slot;
    } else {
      m_slots[chain.last].next = slot;
    }
    chain.last = slot;
  }

  // Empties every entry that is `item`; gives how many there were.
  std::size_t RemoveAll(const T* item) {
    const auto found = m_index.find(item);
    if (found == m_index.end()) return 0;
    uint32_t slot = found->second.first;
    m_index.erase(found);
    std::size_t removed = 0;
    // Letting go of an entry may run code that changes this list: slots are
    // looked up anew and not moved until the loop is done.
    ++m_walking;
    while (slot != kNone) {
      const uint32_t next = m_slots[slot].next;
      m_slots[slot].next = kNone;
      if (m_slots[slot].item) {
        ++m_gaps;
        ++removed;
        THolder<T> released = std::move(m_slots[slot].item);
      }
      slot = next;
    }
    --m_walking;
    CompactIfSparse();
    return removed;
  }

  // Empties the entry in `slot` (as a walk reports it) and no other.
  void RemoveSlot(std::size_t slot) {
    if (slot >= m_slots.size() || !m_slots[slot].item) return;
    ++m_gaps;
    ++m_walking;
    { THolder<T> released = std::move(m_slots[slot].item); }
    --m_walking;
    CompactIfSparse();
  }

  std::size_t Live() const { return m_slots.size() - m_gaps; }

  // The live entries, in order.
  std::vector<THolder<T>> Entries() const {
    std::vector<THolder<T>> out;
    out.reserve(Live());
    for (const Slot& slot : m_slots) {
      if (slot.item) out.push_back(slot.item);
    }
    return out;
  }

  // Orders the entries by `key` (an int for each), ascending; entries of one
  // key keep their order. While a walk runs no slot can be dropped: each run
  // of entries between empty slots is ordered on its own.
  template <class Key>
  void StableSortBy(Key key) {
    if (m_walking == 0) Compact();
    std::size_t begin = 0;
    while (begin < m_slots.size()) {
      if (!m_slots[begin].item) {
        ++begin;
        continue;
      }
      std::size_t end = begin;
      while (end < m_slots.size() && m_slots[end].item) ++end;
      SortRun(begin, end, key);
      begin = end;
    }
    Reindex();
  }

  // Marks a walk over the list; empty slots are dropped after the last one.
  class TWalk {
   public:
    explicit TWalk(TWalkList& list) : m_list(list) { ++m_list.m_walking; }
    ~TWalk() {
      --m_list.m_walking;
      m_list.CompactIfSparse();
    }
    TWalk(const TWalk&) = delete;
    TWalk& operator=(const TWalk&) = delete;

    // The next live entry, held for the caller; false past the end. The size
    // is read anew each step, so entries appended meanwhile are reached.
    bool Next(THolder<T>& out) {
      while (m_next < m_list.m_slots.size()) {
        m_current = m_next++;
        out = m_list.m_slots[m_current].item;
        if (out) return true;
      }
      return false;
    }
    // The slot of the entry Next gave last.
    std::size_t Slot() const { return m_current; }

   private:
    TWalkList& m_list;
    std::size_t m_next = 0;
    std::size_t m_current = 0;
  };

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Slot {
    THolder<T> item;
    uint32_t next;  // the next slot holding the same object
  };
  struct Chain {
    uint32_t first = kNone;
    uint32_t last = kNone;
  };

  void CompactIfSparse() {
    if (m_gaps > 0 && m_gaps * 2 >= m_slots.size()) Compact();
  }

  void Compact() {
    if (m_walking > 0 || m_gaps == 0) return;
    std::erase_if(m_slots, [](const Slot& slot) { return !slot.item; });
    m_gaps = 0;
    Reindex();
  }

  // Threads the chains anew after slots moved; allocates nothing.
  void Reindex() {
    for (auto& entry : m_index) entry.second = Chain{};
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
      Slot& slot = m_slots[i];
      slot.next = kNone;
      if (!slot.item) continue;
      Chain& chain = m_index.find(slot.item.Get())->second;
      if (chain.first == kNone) {
        chain.first = static_cast<uint32_t>(i);
      } else {
        m_slots[chain.last].next = static_cast<uint32_t>(i);
      }
      chain.last = static_cast<uint32_t>(i);
    }
    std::erase_if(m_index, [](const auto& entry) { return entry.second.first == kNone; });
  }

  template <class Key>
  void SortRun(std::size_t begin, std::size_t end, Key& key) {
    m_keys.clear();
    for (std::size_t i = begin; i < end; ++i) {
      m_keys.emplace_back(key(*m_slots[i].item), static_cast<uint32_t>(i));
    }
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(m_keys.begin(), m_keys.end(), byKey)) return;
    // Ties keep the slot order, so the plain sort of (key, slot) is stable.
    std::sort(m_keys.begin(), m_keys.end());
    m_moved.clear();
    for (const auto& [unused, slot] : m_keys) m_moved.push_back(std::move(m_slots[slot].item));
    for (std::size_t i = begin; i < end; ++i) m_slots[i].item = std::move(m_moved[i - begin]);
    m_moved.clear();
  }

  std::vector<Slot> m_slots;
  std::unordered_map<const T*, Chain> m_index;
  std::size_t m_gaps = 0;
  int m_walking = 0;
  // Kept between sorts, so that a sort each frame allocates nothing.
  std::vector<std::pair<int, uint32_t>> m_keys;
  std::vector<THolder<T>> m_moved;
};

}  // namespace ZQ
