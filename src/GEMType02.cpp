// The leaping boss (type 60) and its tongue.
#include "GEnemyManager.h"

// Stand-in: the leaps, hops, tongue and swallowing come with the leaping
// boss.
void GEnemyManager::doType02(GEnemyManager& /*manager*/, GEnemy& /*enemy*/) {}

// Stand-in: the clamp into the rectangle comes with the leaping boss; until
// then the point is given back as it is.
QZLVector2 clampPointToRect(const QZLRect& /*rect*/, float x, float y) { return QZLVector2{x, y}; }
