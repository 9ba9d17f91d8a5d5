#pragma once
// Owns the neutrals: moves them, spins loose parts, and tests each against
// the player (solid props, talk objects, exits) and the enemies. STAND-IN
// for the enemy side: checkHitToEnemy is to be filled (turn and removal
// markers, props that block or break under enemies).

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
  void scatter(const std::vector<std::int32_t>& types, float x, float y);
  void algorithm(GNeutral& neutral);
  bool checkHitToPlayer(GPlayer& player, GNeutral& neutral);
  bool checkHitToEnemy(GNeutral& neutral);

  std::map<std::int32_t, std::int32_t> m_mapTurnMarkers;
};
