// The hovering boss (type 61).
#include "GEnemyManager.h"

// Stand-in: its glides, chase and attack come with the hovering boss.
void GEnemyManager::doEnemy61(GEnemy& /*enemy*/) {}

// Stand-in: the home point comes with the hovering boss.
QZLVector2 getEnemy61Home() { return QZLVector2{0.0f, 0.0f}; }
