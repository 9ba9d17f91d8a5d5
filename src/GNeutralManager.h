#pragma once
// Owns the neutrals: moves them, spins loose parts, and tests each against
// the player (solid props, talk objects, exits) and against the enemies
// (turn markers, removal markers, props that block or break).

#include <cstdint>
#include <map>
#include <vector>

#include "GNeutral.h"
#include "qzllib/QZLObjectManager.h"

class GPlayer;

class GNeutralManager : public QZLObjectManager<GNeutral> {
 public:
  GNeutralManager();
  ~GNeutralManager() override;

  void update(bool move, bool think) override;

  // A new neutral standing at (x, y), in the live list.
  GNeutral* create(std::int32_t type, float x, float y);
  // One neutral of each type at (x, y), flung in a random direction.
  void scatter(const std::vector<std::int32_t>& types, float x, float y);
  void algorithm(GNeutral& neutral);
  // True when the neutral stopped the player.
  bool checkHitToPlayer(GPlayer& player, GNeutral& neutral);
  // True when the neutral stopped an enemy or broke under one.
  bool checkHitToEnemy(GNeutral& neutral);

  // Turn marker type -> the direction it gives.
  std::map<std::int32_t, std::int32_t> m_mapTurnMarkers;
};
