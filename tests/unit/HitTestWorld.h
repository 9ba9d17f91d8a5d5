#pragma once
// The shot world with enemies in it, for the hit checks and the defeats:
// enemies are built from a small test setting, shots are put where they
// meet a body, and the player is free to be hit.

#include <gtest/gtest.h>

#include <cstdint>

#include "GEnemy.h"
#include "GEnemyManager.h"
#include "GItem.h"
#include "ShotTestWorld.h"
#include "StageWorld.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLObjectTypes.h"

namespace testing_support {

class HitWorld : public ShotWorld {
 public:
  // An enemy that fired none of the shots of a test.
  static constexpr std::int32_t kStrangerID = 987654;
  static constexpr std::uint32_t kPlayerSide = QZLObjectFlag::HitToEnemy;
  static constexpr std::uint32_t kEnemySide = QZLObjectFlag::HitToPlayer;

 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    sd().m_objectManager.m_effectManager.reset();
    // Not blinking from its start.
    player().m_lpDamageCounter->finish();
  }

  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }

  // The setting the type is built from: life 3 x 5, a 64-pixel picture and
  // the hit rectangle (10, 12, 30, 40).
  GEnemySetting& give(std::int32_t type) {
    GEnemySetting& s = testing_support::plainEnemySetting(enemies(), type);
    s.m_fHPRate = 3.0f;
    return s;
  }
  GEnemy& spawn(std::int32_t type, float x = 100.0f, float y = 200.0f) {
    give(type);
    GEnemy* enemy = enemies().create(type, true, x, y);
    EXPECT_NE(enemy, nullptr);
    return *enemy;
  }
  // An enemy of the type that is not in the list: an arm for a group.
  GEnemy* makeArm(std::int32_t type, float x, float y) {
    give(type);
    return enemies().create(type, false, x, y);
  }

  // A shot in the live list over the object's centre, flying at that
  // height above the object's ground line.
  GShot& shotAt(const QZLShootingObject& object, const QZL3DInfo& info, int type, int owner, std::uint32_t flags,
                float damage = 2.0f) {
    GShot& shot = make(type, object.m_fX, object.m_fY, owner);
    shot.m_info.m_fBaseY = info.m_fBaseY;
    shot.m_nFlags = flags;
    shot.m_fDamage = damage;
    return shot;
  }
  GShot& playerShotAt(const GEnemy& enemy, int type = 0, float damage = 2.0f) {
    GShot& shot = shotAt(enemy, enemy.m_info, type, player().m_nID, kPlayerSide, damage);
    shot.m_nParentObjectType = QZLObjectType::PLAYER;
    return shot;
  }
  // A shot fired by an enemy of the parent type.
  GShot& enemyShotAt(const QZLShootingObject& object, const QZL3DInfo& info, int type, int parentType,
                     float damage = 2.0f) {
    GShot& shot = shotAt(object, info, type, kStrangerID, kEnemySide, damage);
    shot.m_nParentObjectType = QZLObjectType::ENEMY;
    shot.m_nParentType = parentType;
    return shot;
  }

  int itemCount() { return static_cast<int>(sd().m_objectManager.m_itemManager.m_lstObjects.size()); }
  int effectsOfType(int type) {
    int n = 0;
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) n += effect->m_nType == type ? 1 : 0;
    return n;
  }
};

}  // namespace testing_support
