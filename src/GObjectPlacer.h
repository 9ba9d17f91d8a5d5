#pragma once
// The game's placer: the map items of an object layer become enemies (with
// their generators configured from the parameters), items and neutrals,
// the start points are recorded, and the player goes onto the start point
// chosen by the last exit.

#include <cstdint>
#include <vector>

#include "qzllib/AbstractAllInOnePlacer.h"

class GObjectPlacer : public AbstractAllInOnePlacer {
 public:
  // Objects stand at the centre of their 32-pixel cell.
  GObjectPlacer() : AbstractAllInOnePlacer(16.0f, 16.0f) {}

  void placePlayer() override;
  void placeEnemy(const QZLMapDataItemObject& prototype, float x, float y, std::int32_t firstParam) override;
  void placeNeutral(const QZLMapDataItemObject& prototype, float x, float y, std::int32_t param1, std::int32_t param0,
                    const std::vector<std::int32_t>& params) override;
  void placeOther(const QZLMapDataItemObject& prototype, float x, float y) override;
  void placeItem(const QZLMapDataItemObject& prototype, float x, float y) override;
};
