#pragma once
// Stand-in: block sets and terrain are not built yet.

#include <cstdint>

class QZLBlockManager {
 public:
  std::int32_t m_nTileSize = 32;
};
