#pragma once
// Stand-in: the map file list is not read yet.

#include <cstdint>

class QZLMapManager {
 public:
  void load() {}
  std::int32_t m_nCurrentMap = -1;
};
