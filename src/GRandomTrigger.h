#pragma once
// The after-effect that two enemy types leave on the player: for a while,
// every period has a chance to seize or knock down the player again.

#include <cstdint>

#include "qzllib/QZLSequence.h"

class GRandomTrigger {
 public:
  // Active from now for a whole window, with the starting chance.
  void start(int kind);
  // One frame; true when an event fires in this frame. Inactive: false.
  bool update();

  QZLCounter m_cntWindow{600};  // how long the trigger stays active
  QZLCounter m_cntPeriod{20};   // one chance per period
  bool m_bActive = false;
  std::int32_t m_nKind = -1;    // 0 seized (enemy 82), 1 knocked down (enemy 63)
  std::int32_t m_nChance = 0;   // percent per period
};
