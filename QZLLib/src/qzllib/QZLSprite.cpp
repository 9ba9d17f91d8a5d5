/*
 * Looks keys up in an owning map and picks a sequence through the entry's facing slots. clone
 * rebuilds every entry, so a copy's animations never share playback with the original.
 */
#include "qzllib/QZLSprite.h"

#include <utility>

QZLSprite::~QZLSprite() = default;

QZLSequence* QZLSprite::getSequence(int key, int facing) const {
  const QZLSpriteEntry* entry = getEntry(key);
  if (entry == nullptr) return nullptr;
  // An empty facing slot falls back to the left slot, the only one that file data fills.
  if (QZLSequence* chosen = entry->getSequence(QZLSpriteEntry::slotForFacing(facing))) return chosen;
  return entry->getSequence(QZLSpriteEntry::kSlotLeft);
}

QZLSpriteEntry* QZLSprite::getEntry(int key) const {
  const auto it = m_mapEntries.find(key);
  return it == m_mapEntries.end() ? nullptr : it->second.get();
}

void QZLSprite::setEntry(int key, std::unique_ptr<QZLSpriteEntry> entry) {
  // Assigning deletes the old entry with its sequences before the new one is kept.
  m_mapEntries[key] = std::move(entry);
}

std::unique_ptr<QZLSprite> QZLSprite::clone() const {
  auto copy = std::make_unique<QZLSprite>();
  for (const auto& [key, entry] : m_mapEntries) {
    // A null entry stays null in the copy.
    copy->m_mapEntries[key] = entry ? entry->clone() : nullptr;
  }
  return copy;
}
