/*
 * Answers the event scene's questions about enemy and shot types from the managers reached through
 * hub(). The sprite and shot look-ups turn a number without a record into -1 or an empty string
 * rather than failing.
 */
#include "GEventLookups.h"

#include "GStaticData.h"

namespace {

// Numbers come from data and save files: look up without inserting.
const GEnemySetting* findEnemySetting(std::int32_t type) {
  // find, not operator[] as getEnemySetting uses, so an unknown type from a data file adds no
  // default record to the map.
  const auto& settings = hub().m_objectManager.m_enemyManager.m_mapEnemySetting;
  const auto it = settings.find(type);
  return it == settings.end() ? nullptr : &it->second;
}

}  // namespace

std::string getEnemyLabelOf(std::int32_t type) { return hub().m_objectManager.m_enemyManager.getEnemyLabel(type); }

std::string getShotNameOf(std::int32_t shotType) {
  const GShotSetting* setting = hub().m_objectManager.m_shotManager.findShotSetting(shotType);
  return setting == nullptr ? std::string() : setting->m_strName;
}

std::int32_t getEnemySpriteOf(std::int32_t type) {
  const GEnemySetting* setting = findEnemySetting(type);
  return setting == nullptr ? -1 : setting->m_nSpriteID;
}
