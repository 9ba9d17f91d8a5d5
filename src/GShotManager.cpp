#include "GShotManager.h"

#include <algorithm>
#include <initializer_list>

#include "GStaticData.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLTerrainCollision.h"

namespace {

bool isOneOf(std::int32_t type, std::initializer_list<std::int32_t> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool isNeverCulledShot(std::int32_t type) { return isOneOf(type, {4, 18, 19, 20, 28, 42, 49, 52, 56}); }

}  // namespace

GShotManager::~GShotManager() { clear(); }

GShot* GShotManager::create(std::int32_t nAddType, std::int32_t type, std::int32_t ownerID, std::int32_t direction,
                            float x, float y) {
  auto shot = std::make_unique<GShot>(type);
  shot->m_fX = x;
  shot->m_fY = y;
  shot->m_info.m_fBaseY = y;
  shot->m_nOwnerID = ownerID;
  shot->m_nDirection = direction;
  switch (nAddType) {
    case 0:
      return add(std::move(shot));
    case 1:
      return addPending(std::move(shot));
    default:
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GShotManager::create", __LINE__,
               nAddType, "nAddType");
      // In no list: the caller owns it.
      return shot.release();
  }
}

void GShotManager::update(bool move, bool think) {
  GStaticData& sd = hub();
  const QZLRect view = sd.getViewRect();
  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GShot& shot = **it;
    if (!isNeverCulledShot(shot.m_nType) && !rectsOverlap(shot.getHitRect(), view)) shot.m_bAlive = false;
    if (shot.m_bAlive && move) {
      moveWithGround(shot.m_info, shot, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
      if (think) algorithm(shot);
      QZLChipHit xHit;
      QZLChipHit depthHit;
      const bool hit = moveWithTerrain(shot, shot.m_info, sd.m_terrain, xHit, depthHit, 1.0f, 1.0f);
      const std::uint32_t stops = QZLObjectFlag::Terrain | QZLObjectFlag::StopAtWall;
      if (hit && (shot.m_nFlags & stops) == stops) {
        if (QZLSequence* sequence = shot.getSequence()) sequence->setToEnd();
        if (shot.m_lpLifeCounter != nullptr) shot.m_lpLifeCounter->finish();
        spawnHitEffect(shot);
      }
    }
    if (shot.m_bAlive) shot.draw();
    if (!shot.m_bAlive) {
      it = m_lstObjects.erase(it);
      continue;
    }
    ++it;
  }
  mergePending();
}

void GShotManager::algorithm(GShot& shot) {
  // Stand-in: the per-type steering comes later.
  (void)shot;
}

bool GShotManager::isVanishOnHit(std::int32_t type) {
  return !isOneOf(type, {2, 4, 9, 18, 19, 23, 26, 32, 35, 40, 44, 45, 46});
}

void GShotManager::spawnHitEffect(const GShot& shot) {
  const QZLRect hit = shot.getHitRect();
  const int type = shot.m_nType == 21 || shot.m_nType == 22 ? 10 : 1;
  hub().m_objectManager.m_effectManager.create(type, true, hit.x + hit.w / 2.0f, hit.y + hit.h / 2.0f);
}

float GShotManager::getHitMargin(const GShot& shot) {
  return shot.m_nType == 4 || shot.m_nType == 18 || shot.m_nType == 19 ? 20.0f : 5.0f;
}
