#pragma once
// A rectangle of map tiles that starts an event pack when the player stands
// inside it.

#include <cstdint>

struct QZLEventBox {
  std::int32_t m_nX = 0;  // top-left tile: column
  std::int32_t m_nY = 0;  // top-left tile: row
  std::int32_t m_nW = 0;  // size in tiles
  std::int32_t m_nH = 0;
  std::int32_t m_nEventIndex = 0;  // the pack it starts
  bool m_bActive = true;

  // Inside when x <= column < x + w and y <= row < y + h.
  bool contains(double column, double row) const;
};
