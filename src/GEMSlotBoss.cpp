// The boss of the slot machine (type 32).
#include "GEnemyManager.h"

// Stand-in: its rise and fall with the reels, its tipping and attack come
// with the slot machine.
void GEnemyManager::doEnemy32(GEnemyManager& /*manager*/, GEnemy& /*enemy*/) {}
