#pragma once
// What a carried or thrown enemy looks like: the player keeps one for the
// enemy it grabbed, and the shot it throws carries a copy to draw it.

#include <cstdint>

struct GThrowInfo {
  std::int32_t m_nObjectType = 1;  // 1: an enemy, the only kind that is drawn
  std::int32_t m_nEnemyType = 0;   // -1 while the player holds nothing
  std::int32_t m_nVariant = 0;     // its colour
};
