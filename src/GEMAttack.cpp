// The attacks of the enemies: each steps its own copy of its type's attack
// pattern and fires through the shot factory.
#include "GEnemyManager.h"

// Stand-in: the waits, lead-ins, salvos and firings of the pattern, with
// the fire roll and the attack flash, come with the enemy attacks; until
// then no enemy attacks and no item ever ends.
bool GEnemyManager::updateAttack(GEnemy& /*enemy*/) { return false; }

// Stand-in: the chance by type, camp and difficulty comes with the enemy
// attacks.
int GEnemyManager::getFireChance(std::int32_t /*type*/, std::int32_t /*side*/) { return 0; }

// Stand-in: the lead-ins of the working patterns are scaled by the
// difficulty with the enemy attacks; until then they keep the file's
// values.
void GEnemyManager::applyDifficulty() {}
