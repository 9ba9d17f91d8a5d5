#pragma once
// The slot machine of maps 25 and 65, held by the enemy manager.
// STAND-IN: the reels, their strips, the stop buttons, the payouts and the
// drawing come with the slot machine; until then the machine never runs
// and pays nothing.

#include <cstdint>

#include "qzllib/QZLVector2.h"

class GSlotManager {
 public:
  GSlotManager() = default;

  void start();
  void update();
  void draw(int x, int y);
  // True when a shot hit a stop button.
  bool checkStopButtons();
  // -1 while the machine is not ready or a reel spins, else 0 to 7.
  int getResult() const;
  QZLVector2 getRandomDropPoint();
};
