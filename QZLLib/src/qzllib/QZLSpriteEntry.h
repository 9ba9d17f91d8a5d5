#pragma once
// One key of an image set: up to three sequences chosen by the facing of
// the object that draws it. Entries read from the data fill the first slot
// only; game code adds the others for pictures that differ by facing.

#include <array>
#include <cstdint>
#include <memory>

#include "qzllib/QZLSequence.h"

class QZLSpriteEntry {
 public:
  static constexpr int kSlotLeft = 0;   // facing < 0
  static constexpr int kSlotRight = 1;  // facing > 0
  static constexpr int kSlotNone = 2;   // facing 0
  static constexpr int kSlotCount = 3;

  QZLSpriteEntry() = default;
  explicit QZLSpriteEntry(std::unique_ptr<QZLSequence> first);
  QZLSpriteEntry(const QZLSpriteEntry&) = delete;
  QZLSpriteEntry& operator=(const QZLSpriteEntry&) = delete;

  static int slotForFacing(int facing);

  // The sequence of a slot, or none for an empty slot or a slot number
  // outside 0..2.
  QZLSequence* getSequence(int slot) const;
  // Replaces (and deletes) what the slot held; a slot outside 0..2 is ignored.
  void setSequence(int slot, std::unique_ptr<QZLSequence> sequence);

  // Every filled slot cloned with a fresh playback state; empty slots stay empty.
  std::unique_ptr<QZLSpriteEntry> clone() const;

  std::array<std::unique_ptr<QZLSequence>, kSlotCount> m_aSequences;
};
