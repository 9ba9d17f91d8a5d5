#pragma once
// One of the player's four weapons: its id and the interval between its
// shots.

#include <cstdint>

#include "qzllib/QZLSequence.h"

struct GFireSlot {
  std::int32_t m_nId = -1;
  QZLCounter m_cntInterval{10};
};
