// The grabbing boss (type 56) and its hands.
#include "GEnemyManager.h"

// Stand-in: the back-area fire, the grabs and the slams come with the
// grabbing boss.
void GEnemyManager::doEnemy56(GEnemyManager& /*manager*/, GEnemy& /*enemy*/) {}
