#include "GEnemyManager.h"

#include "GEffect.h"
#include "GNeutral.h"
#include "GStaticData.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLTerrainCollision.h"

QZLCounter g_cntBossGaugeBlink{10};

namespace {

constexpr int kOpenState = 17;

bool isAlwaysCulledType(std::int32_t type) { return type == 1 || type == 38 || type == 39 || type == 64; }
bool isNeverCulledType(std::int32_t type) { return type == 2 || type == 4 || type == 33 || type == 74; }

bool isHostile(const GEnemy& enemy) {
  const std::int32_t type = enemy.m_nType;
  if (type == 40 || type == 44 || type == 55 || type == 63 || type == 74) return false;
  if (type == 80) return enemy.m_nState == 0;
  if (type == 81) return enemy.m_nState != kOpenState;
  return true;
}

bool centreInside(const QZLShootingObject& object, const QZLRect& view) {
  return view.x <= object.m_fX && object.m_fX <= view.x + view.w && view.y <= object.m_fY &&
         object.m_fY <= view.y + view.h;
}

}  // namespace

GEnemyManager::GEnemyManager() = default;

GEnemyManager::~GEnemyManager() {
  clear();
  m_bossGauges.m_cntFill.reset();
}

GEnemy* GEnemyManager::create(std::int32_t type, bool add, float x, float y) {
  auto enemy = std::make_unique<GEnemy>(type);
  placeOnGround(*enemy, enemy->m_info, x, y);
  const GStaticData& sd = hub();
  switch (type) {
    case 34:
      enemy->m_lpHomePoint = std::make_unique<QZLVector2>(QZLVector2{x, y});
      break;
    case 77:
      enemy->setDirection(-1);
      break;
    case 78: {
      const QZLRect& view = sd.getViewRect();
      enemy->setDirection(x < view.x + view.w * 0.5f ? 1 : -1);
      break;
    }
    case 88:
    case 98:
      // They drop in from one window height above their ground line.
      enemy->m_fY = enemy->m_info.m_fBaseY - static_cast<float>(sd.m_setting.m_nWindowHeight);
      break;
    default:
      break;
  }
  if (!add) return enemy.release();
  return QZLObjectManager::add(std::move(enemy));
}

void GEnemyManager::update(bool move, bool think) {
  (void)think;  // Stand-in: behaviours, arms and contact checks come later.
  GStaticData& sd = hub();
  m_bossGauges.m_vecEntries.clear();
  const QZLRect view = sd.getViewRect();
  const std::int32_t map = sd.m_mapManager.getCurrentMapIndex();
  const bool culling = !isBossMap(map) && !isMidBossMap(map);
  bool hostileLeft = false;
  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GEnemy& enemy = **it;
    const bool tested =
        isAlwaysCulledType(enemy.m_nType) || (!isNeverCulledType(enemy.m_nType) && culling && enemy.m_nSide != 2);
    if (tested && isCulledByView(centreInside(enemy, view), enemy.m_bPlacedUnseen)) enemy.m_bAlive = false;
    if (!enemy.m_bAlive) {
      it = m_lstObjects.erase(it);
      continue;
    }
    if (move) {
      const float friction = enemy.m_bOwnFriction ? enemy.m_fFriction : sd.m_setting.m_fResist;
      moveWithGround(enemy.m_info, enemy, friction, sd.m_setting.m_fGravity);
      QZLChipHit xHit;
      QZLChipHit depthHit;
      moveWithTerrain(enemy, enemy.m_info, sd.m_terrain, xHit, depthHit, 1.0f, 1.0f);
    }
    if (enemy.m_nSide == 2) {
      m_bossGauges.m_vecEntries.push_back(
          GBossGaugeEntry{static_cast<std::int32_t>(enemy.m_fHP), static_cast<std::int32_t>(enemy.m_fMaxHP), false});
    }
    if (enemy.m_nSide != 0 && isHostile(enemy)) hostileLeft = true;
    ++it;
  }
  if (!sd.m_objectManager.m_cntStageClear.isFinished()) sd.m_objectManager.m_cntStageClear.update(1);
  for (const auto& pending : m_lstPending) {
    if (isHostile(*pending)) hostileLeft = true;
  }
  mergePending();
  if (hostileLeft) return;
  for (const auto& neutral : sd.m_objectManager.m_neutralManager.m_lstObjects) {
    if (!neutral->m_bAlive || isDeadState(neutral->m_nState)) continue;
    if (neutral->m_nType == 2 || neutral->m_nType == 3) {
      neutral->setState(kOpenState);
      const QZLRect hit = neutral->getHitRect();
      sd.m_objectManager.m_effectManager.create(0, true, hit.x + hit.w / 2.0f, hit.y + hit.h / 2.0f);
      neutral->breakApart();
    } else if (neutral->m_nType == 15) {
      neutral->breakApart();
    }
  }
}

void GEnemyManager::drawBossGauges() {
  // Stand-in: the gauges are collected but not drawn yet; they still fill.
  if (!hub().m_game.isFrozen() && !m_bossGauges.m_cntFill.isFinished()) m_bossGauges.m_cntFill.update(1);
}

GBossGaugeEntry GEnemyManager::getBossGaugeEntry(std::size_t index) const {
  return index < m_bossGauges.m_vecEntries.size() ? m_bossGauges.m_vecEntries[index] : GBossGaugeEntry{};
}

GEnemy* GEnemyManager::findGateKeeperShip() const {
  for (const auto& enemy : m_lstObjects) {
    if (enemy->m_nType == 77) return enemy.get();
  }
  return nullptr;
}

GEnemy* GEnemyManager::findGateKeeperTank() const {
  for (const auto& enemy : m_lstObjects) {
    if (enemy->m_nType == 78) return enemy.get();
  }
  return nullptr;
}
