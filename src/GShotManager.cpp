#include "GShotManager.h"

#include <memory>

#include "GSMHitCheck.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLTerrainCollision.h"

namespace {

constexpr int kRainShots = 10;
constexpr float kRainSpeed = 32.0f;

// Explosions, the rain, mortars and the other shots that fall in from
// outside the view, or must play out wherever they are.
bool isNeverCulledShot(std::int32_t type) {
  switch (type) {
    case 4:
    case 18:
    case 19:
    case 20:
    case 28:
    case 42:
    case 49:
    case 52:
    case 56:
      return true;
    default:
      return false;
  }
}

}  // namespace

GShotManager::GShotManager() { loadShotSettings(); }

GShotManager::~GShotManager() {
  m_vecShotSettings.clear();
  clear();
}

GShot* GShotManager::create(std::int32_t nAddType, std::int32_t type, std::int32_t ownerID, std::int32_t direction,
                            float x, float y) {
  if (findShotSetting(type) == nullptr) {
    QZLError(false, "%s:invalid type:%d {0,%d}", "GShotManager::create", type,
             static_cast<int>(m_vecShotSettings.size()) - 1);
    return nullptr;
  }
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
  constexpr std::uint32_t kStops = QZLObjectFlag::Terrain | QZLObjectFlag::StopAtWall;
  // Shots made for the live list during the walk join its end and are
  // visited in this same pass; the list keeps its nodes where they are.
  for (auto it = m_lstObjects.begin(); it != m_lstObjects.end();) {
    GShot& shot = **it;
    if (!isNeverCulledShot(shot.m_nType) && !rectsOverlap(shot.getHitRect(), view)) shot.m_bAlive = false;
    if (shot.m_bAlive && move) {
      moveWithGround(shot.m_info, shot, sd.m_setting.m_fResist, sd.m_setting.m_fGravity);
      if (think) algorithm(shot);
      hitCheckPlayer(shot);
      hitCheckEnemies(shot);
      hitCheckNeutrals(shot);
      const QZLVector2 floor = get3DVelocity(shot, shot.m_info);
      QZLChipHit xHit;
      QZLChipHit depthHit;
      const bool hit = moveWithTerrain(shot, shot.m_info, sd.m_terrain, xHit, depthHit, 1.0f, 1.0f);
      if (hit && (shot.m_nFlags & kStops) == kStops) {
        if (QZLSequence* sequence = shot.getSequence()) sequence->setToEnd();
        if (shot.m_lpLifeCounter != nullptr) shot.m_lpLifeCounter->finish();
        shot.m_bStoppedByWall = true;
        spawnHitEffect(shot);
        if (shot.m_bFaceVelocity && vectorLength(floor) > 0.0f) shot.setAngle(angleOf(floor));
      }
      hitCheckShots(*this, shot);
    }
    // A shot that ended in its own draw is deleted on the next pass.
    if (shot.m_bAlive) {
      shot.draw();
      ++it;
    } else {
      it = m_lstObjects.erase(it);
    }
  }
  mergePending();
}

bool GShotManager::isVanishOnHit(std::int32_t type) {
  switch (type) {
    case 2:
    case 4:
    case 9:
    case 18:
    case 19:
    case 23:
    case 26:
    case 32:
    case 35:
    case 40:
    case 44:
    case 45:
    case 46:
      return false;
    default:
      return true;
  }
}

void GShotManager::spawnHitEffect(const QZLShootingObject& object) {
  const int type = object.m_nType == 21 || object.m_nType == 22 ? 10 : 1;
  hub().m_objectManager.m_effectManager.create(type, true, object.m_fX, object.m_fY);
}

float GShotManager::getHitMargin(const GShot& shot) {
  // Only the player's own blasts reach wide: an explosion left by a
  // vanishing shot has no parent, so it keeps the narrow margin.
  const bool explosion = shot.m_nType == 4 || shot.m_nType == 18 || shot.m_nType == 19;
  return shot.m_nParentObjectType == QZLObjectType::PLAYER && explosion ? 20.0f : 5.0f;
}

void GShotManager::fireShotRain(float yRef, std::int32_t type, std::int32_t ownerID, std::int32_t groundLine) {
  const QZLVector2 slope{-1.0f, 2.0f};
  const float length = vectorLength(slope);
  const QZLVector2 velocity{kRainSpeed * slope.x / length, kRainSpeed * slope.y / length};
  for (int i = 0; i < kRainShots; ++i) {
    const auto step = static_cast<float>(i);
    GShot* shot = create(1, type, ownerID, 0, 300.0f + 100.0f * step, yRef - 600.0f - 50.0f * step);
    if (shot == nullptr) continue;
    shot->m_nFlags |= QZLObjectFlag::Gravity;
    shot->m_info.m_fBaseY = static_cast<float>(groundLine);
    shot->m_trigger.set(QZLTriggerIndex::Ground, false);
    shot->m_fVX = velocity.x;
    shot->m_fVY = velocity.y;
    shot->m_info.m_fBaseVY = 0.0f;
    shot->m_fAngle = normalizeAngle(angleOf(velocity));
  }
}

void getShotRainPositions(std::vector<float>& positions) {
  positions.clear();
  for (int i = 0; i < kRainShots; ++i) positions.push_back(75.0f * static_cast<float>(i));
}
