#pragma once
// Owns the items lying on the floor: moves them, removes those that leave
// the view (except on boss maps), pulls the ones stuck in the player's walls
// toward the player, and hands picked-up ones to the player. It also prices
// every item type, for the player's score and for the score pop-up.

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
  // The score of an item type on the run's difficulty; a type outside the
  // table is reported and scores 0.
  std::int64_t getScore(std::int32_t type);
  // Picks the item up when it touches the player on the screen and on the
  // floor: the player takes it, a score pop-up shows, the item dies.
  bool checkPickUp(GItem& item);
  // An item whose floor cell is solid for the player slides to the player.
  void pullToPlayer(GItem& item);
};
