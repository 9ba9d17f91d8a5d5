// The generators: enemies that release other enemies.
#include "GEnemyManager.h"

// Stand-in: the waits, the children by type and train and the generator's
// end come with the enemy behaviours.
void GEnemyManager::doGenerator(GEnemy& /*enemy*/) {}

// Stand-in: the launch of a child comes with the enemy behaviours.
void GEnemyManager::launchChild(GEnemy& /*child*/, float /*angle*/, GEnemy& /*parent*/, std::int32_t /*direction*/) {}
