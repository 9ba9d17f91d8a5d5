#pragma once
// Stand-in for the enemy manager: enemies are not built yet.

class GEnemyManager {
 public:
  // Scales the attack lead-ins by the run's difficulty.
  void applyDifficulty() {}
};
