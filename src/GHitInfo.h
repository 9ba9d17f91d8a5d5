#pragma once
// The player's record of what hit it last. The attacking code fills it
// before it calls the player's damage; poses, faces, the kind of death and
// the death log read it.

#include <cstdint>

struct GHitInfo {
  // All fields back to "nothing hit the player".
  void clear() { m_nAttackerType = m_nAttackerVariant = m_nShotType = m_nAttackerSerial = -1; }

  std::int32_t m_nAttackerType = -1;     // enemy type of the attacker or holder
  std::int32_t m_nAttackerVariant = -1;  // its colour
  std::int32_t m_nShotType = -1;         // the hitting shot's type, -1 for contact
  std::int32_t m_nAttackerSerial = -1;   // the attacking enemy's serial, -1 for shots
};
