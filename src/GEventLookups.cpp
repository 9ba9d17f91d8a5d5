// STAND-IN: the enemy labels and settings and the shot settings are not
// read yet, so every label and name is empty and no enemy type has a
// picture. Once they are, these answer from GEnemyManager::getEnemyLabel,
// the SpriteID of GEnemyManager's setting record and the m_strName of
// GShotManager::m_vecShotSettings, each checked against its table.
#include "GEventLookups.h"

std::string getEnemyLabelOf(std::int32_t /*type*/) { return {}; }

std::string getShotNameOf(std::int32_t /*shotType*/) { return {}; }

std::int32_t getEnemySpriteOf(std::int32_t /*type*/) { return -1; }
