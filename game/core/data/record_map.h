// A keyed table that keeps its entries in insertion order and at fixed
// addresses: the game's stores hand out plain pointers to their records, and
// files and enumerations follow the order in which entries were added. (The
// resource registry's ordered map keeps its values in a vector, which moves
// them as it grows, and removes nothing; players are removed.)
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

template <class K, class V>
class TRecordMap {
 public:
  using Entry = std::pair<const K, V>;
  using iterator = typename std::list<Entry>::iterator;
  using const_iterator = typename std::list<Entry>::const_iterator;

  TRecordMap() = default;
  TRecordMap(const TRecordMap& other) : m_entries(other.m_entries) { Reindex(); }
  TRecordMap(TRecordMap&& other) noexcept = default;
  TRecordMap& operator=(const TRecordMap& other) {
    if (this != &other) {
      // Entries hold a const key, so the list is built anew, not assigned.
      std::list<Entry> copy(other.m_entries);
      m_entries.swap(copy);
      Reindex();
    }
    return *this;
  }
  TRecordMap& operator=(TRecordMap&& other) noexcept = default;

  // The value under `key`; a missing key is added at the end with a
  // default value. No other entry moves.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    m_entries.emplace_back(key, V());
    m_index.emplace(key, std::prev(m_entries.end()));
    return m_entries.back().second;
  }

  // Stores `value` under `key`: an existing entry keeps its place and takes
  // the new value.
  V& Set(const K& key, V value) {
    V& slot = (*this)[key];
    slot = std::move(value);
    return slot;
  }

  V* Find(const K& key) {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &it->second->second;
  }
  const V* Find(const K& key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &it->second->second;
  }
  bool Contains(const K& key) const { return m_index.count(key) != 0; }

  // False when the key is not stored.
  bool Erase(const K& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    m_entries.erase(it->second);
    m_index.erase(it);
    return true;
  }

  void Clear() {
    m_entries.clear();
    m_index.clear();
  }
  std::size_t Size() const { return m_entries.size(); }
  bool Empty() const { return m_entries.empty(); }

  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }

  // Equal content: the same keys with equal values, in any order.
  bool operator==(const TRecordMap& other) const {
    if (Size() != other.Size()) return false;
    for (const Entry& entry : m_entries) {
      const V* theirs = other.Find(entry.first);
      if (!theirs || !(*theirs == entry.second)) return false;
    }
    return true;
  }

 private:
  void Reindex() {
    m_index.clear();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) m_index.emplace(it->first, it);
  }

  std::list<Entry> m_entries;
  std::unordered_map<K, iterator> m_index;
};
