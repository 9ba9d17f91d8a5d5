#pragma once
// An image set: pictures by integer key, each key an entry of up to three
// sequences chosen by facing. The sets loaded at start-up are shared; an
// object that animates draws from its own clone.

#include <cstdint>
#include <map>
#include <memory>

#include "qzllib/QZLSpriteEntry.h"

class QZLSequence;

class QZLSprite {
 public:
  using EntryMap = std::map<std::int32_t, std::unique_ptr<QZLSpriteEntry>>;

  QZLSprite() = default;
  virtual ~QZLSprite();
  QZLSprite(const QZLSprite&) = delete;
  QZLSprite& operator=(const QZLSprite&) = delete;

  // The key's sequence for the facing: [0] left (< 0), [1] right (> 0),
  // [2] none (0). Entries read from files hold [0] only, so an empty slot
  // answers with [0]; a key without an entry answers none, and the caller
  // draws nothing.
  QZLSequence* getSequence(int key, int facing) const;
  QZLSpriteEntry* getEntry(int key) const;
  // Takes ownership; an entry already under the key is deleted first.
  void setEntry(int key, std::unique_ptr<QZLSpriteEntry> entry);
  // Every entry cloned: the copy plays its animations on its own.
  std::unique_ptr<QZLSprite> clone() const;

  const EntryMap& getEntries() const { return m_mapEntries; }
  bool empty() const { return m_mapEntries.empty(); }

 private:
  EntryMap m_mapEntries;
};
