// A copy of a list for one walk over it, in storage that the next walk
// reuses, so that a walk made every frame allocates nothing once the
// storage has grown to the list's size.
//
// The copy holds its own references: objects that leave the list during the
// walk are still visited, objects that join it are not, exactly as with a
// plain copy. A walk that begins while another still runs over the same
// storage (a re-entrant call) copies into storage of its own. The owner of
// the storage must outlive each walk.
#pragma once

#include <vector>

namespace ZQ {

template <class T>
class TSnapshotStore {
 public:
  class TSnapshot {
   public:
    TSnapshot(TSnapshotStore& store, const std::vector<T>& list)
        : m_store(store), m_items(store.m_busy ? &m_own : &store.m_items) {
      if (m_items == &store.m_items) store.m_busy = true;
      m_items->assign(list.begin(), list.end());
    }
    ~TSnapshot() {
      m_items->clear();  // the references go now, the storage stays
      if (m_items == &m_store.m_items) m_store.m_busy = false;
    }
    TSnapshot(const TSnapshot&) = delete;
    TSnapshot& operator=(const TSnapshot&) = delete;

    auto begin() const { return m_items->cbegin(); }
    auto end() const { return m_items->cend(); }

   private:
    TSnapshotStore& m_store;
    std::vector<T> m_own;
    std::vector<T>* m_items;
  };

  TSnapshot Take(const std::vector<T>& list) { return TSnapshot(*this, list); }

 private:
  std::vector<T> m_items;
  bool m_busy = false;
};

}  // namespace ZQ
