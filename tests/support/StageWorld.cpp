/*
 * Puts the hub on the sample's map 1 in free play and then empties its object managers, so nothing
 * the map set up stays behind; the scene changes before setupMap runs. standStill and
 * plainEnemySetting first reset their target whole, then set only the fields the tests rely on.
 */
#include "StageWorld.h"

#include "GSceneType.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLRect.h"

namespace testing_support {

void setupEmptyFirstStage(GStaticData& sd) {
  sd.m_sceneManager.changeScene(kSceneFreePlay);
  sd.setupMap(1, true);
  GObjectManager& objects = sd.m_objectManager;
  objects.m_enemyManager.clear();
  objects.m_itemManager.clear();
  objects.m_neutralManager.clear();
  objects.m_effectManager.reset();
}

void standStill(GPlayer& player, float x, float floorY) {
  player.reset();
  placeOnGround(player, player.m_info, x, floorY);
  player.m_info.m_fBaseY = floorY;
  player.m_fY = getStandingY(player, player.m_info);
  player.m_trigger.set(QZLTriggerIndex::Ground, true);
  player.m_fVX = player.m_fVY = 0.0f;
  player.m_info.m_fBaseVY = 0.0f;
}

GEnemySetting& plainEnemySetting(GEnemyManager& enemies, std::int32_t type) {
  GEnemySetting& s = enemies.getEnemySetting(type);
  // Earlier changes to this type's setting are wiped before the sprite and hit rectangle are set.
  s = GEnemySetting{};
  s.m_nSpriteID = kPlainEnemySprite;
  s.m_rcHit = QZLRect{10.0f, 12.0f, 30.0f, 40.0f};
  return s;
}

}  // namespace testing_support
