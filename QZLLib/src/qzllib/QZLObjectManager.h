#pragma once
// The common base of the object managers: the objects that exist (the live
// list, which the manager's update walks) and those created while the live
// list is walked (the pending list, appended to the live list at the end of
// the pass). The manager owns every object of both lists.

#include <cstdint>
#include <list>
#include <map>
#include <memory>

template <class T>
class QZLObjectManager {
 public:
  using ObjectList = std::list<std::unique_ptr<T>>;

  QZLObjectManager() = default;
  QZLObjectManager(const QZLObjectManager&) = delete;
  QZLObjectManager& operator=(const QZLObjectManager&) = delete;

  virtual void update(bool move, bool think) = 0;
  virtual ~QZLObjectManager() { clear(); }

  // Every object of both lists deleted. The pending list is normally empty
  // outside an update pass, but a few callers fill it between passes, and
  // those objects must not be left behind.
  void clear() {
    m_lstObjects.clear();
    m_lstPending.clear();
  }

  // Takes the object into the live list; answers it.
  T* add(std::unique_ptr<T> object) {
    T* raw = object.get();
    if (raw != nullptr) m_lstObjects.push_back(std::move(object));
    return raw;
  }
  // Takes the object into the pending list; answers it.
  T* addPending(std::unique_ptr<T> object) {
    T* raw = object.get();
    if (raw != nullptr) m_lstPending.push_back(std::move(object));
    return raw;
  }
  // The pending objects, in their order, to the end of the live list.
  void mergePending() { m_lstObjects.splice(m_lstObjects.end(), m_lstPending); }

  ObjectList m_lstObjects;
  // Kept for the layout of the managers; nothing in the game reads it.
  std::map<std::int32_t, T*> m_mapObjects;
  ObjectList m_lstPending;
};
