#pragma once
// Owns the items lying on the floor: moves them, removes those that leave
// the view, and hands picked-up ones to the player. STAND-IN for the
// pick-up: pullToPlayer, checkPickUp and getScore are to be filled with the
// player's item effects; the update already culls and moves.

#include <cstdint>

#include "GItem.h"
#include "qzllib/QZLObjectManager.h"

class GItemManager : public QZLObjectManager<GItem> {
 public:
  GItemManager() = default;
  ~GItemManager() override;

  void update(bool move, bool think) override;

  // A new item standing at (x, y), in the live list.
  GItem* create(std::int32_t type, float x, float y);
  std::int64_t getScore(std::int32_t type);
  bool checkPickUp(GItem& item);
  void pullToPlayer(GItem& item);
};
