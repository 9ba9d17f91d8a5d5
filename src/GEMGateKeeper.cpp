// The gatekeepers: the ship (77), the tank (78) and the plane (79).
#include "GEnemyManager.h"

// Stand-in: the ship's moves, charge and attack come with the gatekeepers.
void GEnemyManager::doGateKeeperShip(GEnemy& /*enemy*/) {}

// Stand-in: see doGateKeeperShip.
void GEnemyManager::doGateKeeperTank(GEnemy& /*enemy*/) {}

// Stand-in: see doGateKeeperShip.
void GEnemyManager::doGateKeeperPlane(GEnemy& /*enemy*/) {}

// Stand-in: the fly-by comes with the gatekeepers.
void GEnemyManager::spawnFlyBy(int /*halfWidth*/, int /*facing*/) {}

// Stand-in: the full-room overlay of map 88 comes with the gatekeepers.
void GEnemyManager::drawGateKeeperOverlay(QZLSequence* /*overlay*/) {}
