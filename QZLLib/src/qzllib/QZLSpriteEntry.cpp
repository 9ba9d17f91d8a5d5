/*
 * Keeps three owned sequence slots, indexed by the sign of the facing. Every slot accessor checks
 * the range, so a bad slot reads as empty and a write to it is dropped.
 */
#include "qzllib/QZLSpriteEntry.h"

#include <utility>

QZLSpriteEntry::QZLSpriteEntry(std::unique_ptr<QZLSequence> first) {
  m_aSequences[kSlotLeft] = std::move(first);
}

// Facing 0 maps to slot 2, which file data never fills, so QZLSprite::getSequence falls back to
// slot 0.
int QZLSpriteEntry::slotForFacing(int facing) {
  if (facing < 0) return kSlotLeft;
  if (facing > 0) return kSlotRight;
  return kSlotNone;
}

QZLSequence* QZLSpriteEntry::getSequence(int slot) const {
  // Stops a bad slot before it indexes past the array.
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  return m_aSequences[static_cast<std::size_t>(slot)].get();
}

void QZLSpriteEntry::setSequence(int slot, std::unique_ptr<QZLSequence> sequence) {
  if (slot < 0 || slot >= kSlotCount) return;
  m_aSequences[static_cast<std::size_t>(slot)] = std::move(sequence);
}

std::unique_ptr<QZLSpriteEntry> QZLSpriteEntry::clone() const {
  auto copy = std::make_unique<QZLSpriteEntry>();
  for (std::size_t i = 0; i < m_aSequences.size(); ++i) {
    if (m_aSequences[i]) copy->m_aSequences[i] = m_aSequences[i]->clone();
  }
  return copy;
}
