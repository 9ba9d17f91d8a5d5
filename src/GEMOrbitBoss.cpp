// The orbiting bosses (types 0 and 110).
#include "GEnemyManager.h"

// Stand-in: turning, warning marks, the charge and the attack come with the
// orbiting bosses.
void GEnemyManager::doEnemy0(GEnemy& /*enemy*/) {}

// Stand-in: see doEnemy0.
void GEnemyManager::doEnemy110(GEnemy& /*enemy*/) {}

// Stand-in: the glide around the home point comes with the orbiting bosses.
void GEnemyManager::moveAroundHome(GEnemy& /*enemy*/, bool /*exact*/) {}
