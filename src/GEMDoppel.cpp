// The doppel (type 81), the boss that moves like the player.
#include "GEnemyManager.h"

// Stand-in: its moves, turning, effects and attack come with the doppel.
void GEnemyManager::doDoppel(GEnemy& /*enemy*/) {}
