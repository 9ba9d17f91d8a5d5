#pragma once
// Stand-in: image sets are not loaded yet.

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

class QZLSprite;

class QZLDXImageSetContainer {
 public:
  void load() {}
  QZLSprite* getSprite(int) const { return nullptr; }
  std::vector<DXImageHandle> m_vecImageHandles;
};
