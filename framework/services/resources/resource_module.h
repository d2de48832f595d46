// A map that keeps its keys in insertion order, so that searches across it
// and enumerations are repeatable; and the module of the resource registry,
// a counted map from animation name to animation data.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/param_types.h"

namespace ZQ::HGENS {

template <class V>
class TOrderedMap {
 public:
  // Null when absent.
  const V* Find(const std::string& key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
  }
  // Adds at the end, or replaces the value in its place.
  void Set(const std::string& key, V value) {
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
      m_entries[found->second].second = std::move(value);
      return;
    }
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, std::move(value));
  }
  size_t Size() const { return m_entries.size(); }
  const std::string& KeyAt(size_t index) const { return m_entries[index].first; }
  const V& ValueAt(size_t index) const { return m_entries[index].second; }

 private:
  std::vector<std::pair<std::string, V>> m_entries;
  std::unordered_map<std::string, size_t> m_index;
};

using CAnimationModule = CContainerRef<TOrderedMap<THolder<IAnimationData>>>;

}  // namespace ZQ::HGENS
