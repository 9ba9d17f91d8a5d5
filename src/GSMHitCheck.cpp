// The hit checks of the shots against the player, the enemies with their
// arms, the neutral objects and the other shots.
#include "GSMHitCheck.h"

#include <initializer_list>

#include "GEnemy.h"
#include "GNeutral.h"
#include "GShot.h"
#include "GShotManager.h"
#include "GStaticData.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLSolidCollision.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/game/QZLArmManager.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The player's poses that meet a shot: the swing sends it back, the grab
// and the blow guard against it.
constexpr int kReflectKey = 49;
constexpr int kGuardKeyA = 50;
constexpr int kGuardKeyB = 51;
constexpr int kPlayerHitState = 3;
// The player's footprint is always taken this deep.
constexpr float kPlayerFootMargin = 5.0f;
constexpr float kPlayerBlowSpeed = 4.0f;
constexpr float kPlayerBlowUpSpeed = 5.0f;
constexpr float kEnemyBlowSpeed = 5.0f;
constexpr float kHeavyBlowUpSpeed = 5.0f;
constexpr float kLightBlowUpSpeed = 1.0f;

// The sprite key of the doppel while it parries.
constexpr int kDoppelParryKey = 17;
// The hovering boss parries during this attack item.
constexpr int kHoverBossParryItem = 3;
// The tongue's parts are open to shots only while it sticks out.
constexpr int kTongueItem = 2;
// Type 0 has five arm groups, one for each three of its first 15 items.
constexpr int kOrbitArmGroups = 5;
// The gate keepers' tank guards the plane with this arm of its first group.
constexpr int kTankGuardArm = 4;

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> set) {
  for (const std::int32_t member : set) {
    if (member == value) return true;
  }
  return false;
}

// Heavy shots knock back even the enemies with SuperArmor that can be blown.
bool isHeavyShot(std::int32_t type) { return isOneOf(type, {3, 4, 18, 19, 32, 41, 46, 54, 55}); }

bool knocksPlayerBack(std::int32_t type) { return isOneOf(type, {3, 4, 28, 53, 54, 55, 56}); }

// Mortars and the like come down from above: they hurt only on landing.
bool hitsPlayerOnlyOnGround(std::int32_t type) { return isOneOf(type, {28, 52, 56}); }

// Gates and walls: they stop shots but take no harm.
bool isShotStopperNeutral(std::int32_t type) { return isOneOf(type, {2, 3, 4, 5, 28}); }

// Fixtures that swallow shots and take no harm.
bool isShotSinkNeutral(std::int32_t type) { return isOneOf(type, {22, 23, 27}); }

// Thrown enemies meet props by their bodies, not by the solid-object push.
bool isThrownEnemyShot(std::int32_t type) { return type == 32 || type == 46; }

bool hasFlag(const QZLShootingObject& object, std::uint32_t flag) { return (object.m_nFlags & flag) != 0; }

bool isAnyArmAlive(const QZLArmManager& group) {
  for (const GEnemy* arm : group.m_vecArms) {
    if (arm != nullptr && arm->m_bAlive) return true;
  }
  return false;
}

// The gate keepers 77, 78 and 79 are shielded while an arm of their first
// group lives. Without arm groups there is no shield to keep them safe.
bool isShieldedByOwnArms(const GEnemy& enemy) {
  if (enemy.m_lpvecArmManagers.empty()) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "isSkipEnemy", __LINE__, "lpEnemy->m_lpvecArmManagers");
    return false;
  }
  return isAnyArmAlive(*enemy.m_lpvecArmManagers[0]);
}

// Type 93 is shielded while the tank's guard arm lives; with no tank, or a
// tank without that arm, nothing shields it.
bool isShieldedByTank() {
  const GEnemy* tank = hub().m_objectManager.m_enemyManager.findGateKeeperTank();
  if (tank == nullptr || tank->m_lpvecArmManagers.empty()) return false;
  const QZLArmManager& group = *tank->m_lpvecArmManagers[0];
  if (group.getArmCount() <= kTankGuardArm) return false;
  const GEnemy* guard = group.getArm(kTankGuardArm);
  return guard != nullptr && guard->m_bAlive;
}

// The arms of types 65 and 66 (the tongue) are open to shots only while the
// parent sticks it out: its item 2, once the wait before the item is over.
bool isTongueOut(const GEnemy& parent) {
  return parent.m_nAttackType == kTongueItem && parent.m_lpAttackInfo != nullptr &&
         parent.m_lpAttackInfo->m_cntWaitForNext.isFinished();
}

enum class HitResult { None, Lived, Ended };

HitResult hitEnemy(GShot& shot, GEnemy& enemy) {
  GStaticData& sd = hub();
  GShotManager& shots = sd.m_objectManager.m_shotManager;
  // 1. The bodies meet, and the shot reaches the enemy where it stands.
  const QZLRect shotRect = shot.getHitRect();
  if (!rectsOverlap(shotRect, enemy.getHitRect())) return HitResult::None;
  if (!rectsOverlap(shotRect, getStandingHitRect(enemy, enemy.m_info))) return HitResult::None;

  // 2. A parry sends the shot back at whatever the enemy is after.
  const bool parries = (enemy.m_nType == 81 && enemy.getSequenceKey() == kDoppelParryKey) ||
                       (enemy.m_nType == 61 && enemy.m_nAttackType == kHoverBossParryItem);
  if (parries) {
    const QZLShootingObject& target =
        enemy.m_lpTarget != nullptr ? *enemy.m_lpTarget : static_cast<QZLShootingObject&>(sd.m_objectManager.m_player);
    redirectShot(shot, true, angleOf(QZLVector2{target.m_fX - enemy.m_fX, target.m_fY - enemy.m_fY}));
    shots.spawnHitEffect(shot);
    return HitResult::Lived;
  }

  // 3. Damage and knock-back.
  enemy.damage(&shot, shot.m_fDamage);
  const GEnemySetting& setting = sd.m_objectManager.m_enemyManager.getEnemySetting(enemy.m_nType);
  const bool heavy = isHeavyShot(shot.m_nType);
  if (!setting.m_bSuperArmor || (heavy && GEnemy::isBlowable(enemy))) {
    float up = 0.0f;
    if (hasFlag(enemy, QZLObjectFlag::Gravity)) up = heavy ? kHeavyBlowUpSpeed : kLightBlowUpSpeed;
    blowAway(shot, enemy, enemy.m_info, shot.m_info, kEnemyBlowSpeed, up);
  }

  // 4. The spark, and the end of a shot that does not survive hits.
  shots.spawnHitEffect(shot);
  if (GShotManager::isVanishOnHit(shot.m_nType)) {
    shot.vanish();
    return HitResult::Ended;
  }
  return HitResult::Lived;
}

int hitArms(QZLArmManager& armManager, GShot& shot, GEnemy& parent, bool& hit) {
  for (GEnemy* arm : armManager.m_vecArms) {
    if (arm == nullptr || isSkipEnemy(*arm, shot)) continue;
    if ((arm->m_nType == 65 || arm->m_nType == 66) && !isTongueOut(parent)) continue;
    const HitResult result = hitEnemy(shot, *arm);
    if (result != HitResult::None) hit = true;
    if (result == HitResult::Ended) return 1;
    if (!shot.m_bAlive) return -1;
  }
  return 0;
}

}  // namespace

bool hitCheckPlayer(GShot& shot) {
  GStaticData& sd = hub();
  // 1.
  if (sd.m_game.m_bNoHit || !shot.m_bAlive) return false;
  // 2.
  if (hitsPlayerOnlyOnGround(shot.m_nType) && !shot.m_trigger.get(QZLTriggerIndex::Ground)) return false;
  // 3.
  GPlayer& player = sd.m_objectManager.m_player;
  if (!hasFlag(shot, QZLObjectFlag::HitToPlayer)) return false;
  if (!player.m_bAlive || isDeadState(player.m_nState) || player.isDamageCounterRunning() ||
      isBlownState(player.m_nState)) {
    return false;
  }
  // 4.
  if (!rectsOverlap(shot.getHitRect(), player.getHitRect())) return false;
  // 5.
  const int mode = shot.m_nHitRectMode;
  if (mode != 0 && mode != 1) return false;
  const QZLRect foot = getFootprintRect(player, player.m_info, kPlayerFootMargin);
  const QZLRect byMode = getHitRectByMode(mode, shot, shot.m_info, GShotManager::getHitMargin(shot));
  if (!rectsOverlap(byMode, foot) && !(mode == 1 && rectsOverlap(shot.getHitRect(), foot))) return false;

  // 6.
  player.m_hitInfo.m_nAttackerType = shot.m_nParentType;
  player.m_hitInfo.m_nAttackerVariant = shot.m_nParentVariant;
  player.m_hitInfo.m_nShotType = shot.m_nType;
  player.m_hitInfo.m_nAttackerSerial = -1;
  sd.m_objectManager.m_shotManager.spawnHitEffect(shot);
  const int key = player.getSequenceKey();
  if (key == kReflectKey) {
    // A shot swung back flies on, now on the player's side.
    redirectShot(shot, false, static_cast<float>((player.m_nAim + 2) * 45));
    return true;
  }
  if (key != kGuardKeyA && key != kGuardKeyB) {
    player.damage(shot.m_fDamage, &shot, true, kPlayerHitState);
    if (knocksPlayerBack(shot.m_nType)) {
      blowAway(shot, player, player.m_info, shot.m_info, kPlayerBlowSpeed, kPlayerBlowUpSpeed);
    }
  }
  // 7.
  if (GShotManager::isVanishOnHit(shot.m_nType)) shot.vanish();
  return true;
}

bool hitCheckEnemies(GShot& shot) {
  if (!shot.m_bAlive) return false;
  bool hit = false;
  GEnemyManager& enemies = hub().m_objectManager.m_enemyManager;
  for (const auto& entry : enemies.m_lstObjects) {
    GEnemy& enemy = *entry;
    // 1. The arms first.
    if (!enemy.m_lpvecArmManagers.empty()) {
      const std::size_t groups = enemy.m_lpvecArmManagers.size();
      if (enemy.m_nType == 0) {
        // Items past the arm groups' 15 leave the whole boss untouchable;
        // an item below 0 leaves only its body open.
        const int item = enemy.m_nAttackType;
        const int group = item >= 0 ? item / 3 : -1;
        if (group >= kOrbitArmGroups) continue;
        if (group >= 0 && static_cast<std::size_t>(group) < groups) {
          hitArms(*enemy.m_lpvecArmManagers[static_cast<std::size_t>(group)], shot, enemy, hit);
        }
      } else {
        for (std::size_t g = 0; g < groups && shot.m_bAlive; ++g) {
          hitArms(*enemy.m_lpvecArmManagers[g], shot, enemy, hit);
        }
      }
      // A shot ended by an arm goes no further, not even into the body.
      if (!shot.m_bAlive) return hit;
    }
    // 2. The body.
    if (!isSkipEnemy(enemy, shot) && hitEnemy(shot, enemy) != HitResult::None) hit = true;
    if (!shot.m_bAlive) return hit;
  }
  return hit;
}

int hitCheckArms(QZLArmManager& armManager, GShot& shot, GEnemy& parent) {
  bool hit = false;
  return hitArms(armManager, shot, parent, hit);
}

bool isSkipEnemy(GEnemy& enemy, GShot& shot) {
  // A shot that already ended hits nothing more.
  if (!shot.m_bAlive) return true;
  // 1.
  if (!enemy.m_bAlive || !hasFlag(enemy, QZLObjectFlag::HitToShot)) return true;
  // 2. The doppel goes on parrying while it dies.
  if (isDeadState(enemy.m_nState) && enemy.m_nType != 81) return true;
  // 3.
  if (enemy.m_nID == shot.m_nOwnerID) return true;
  // 4.
  if (shot.m_nParentObjectType == QZLObjectType::ENEMY && shot.m_nParentType == enemy.m_nType) return true;
  // 5.
  if (enemy.m_nSide != 0 && !hasFlag(shot, QZLObjectFlag::HitToEnemy)) return true;
  // 6.
  switch (enemy.m_nType) {
    case 77:
    case 78:
    case 79:
      if (isShieldedByOwnArms(enemy)) return true;
      break;
    case 93:
      if (isShieldedByTank()) return true;
      break;
    default:
      break;
  }
  // 7.
  return isOutOfReach(enemy, shot);
}

bool applyShotHit(GShot& shot, GEnemy& enemy) { return hitEnemy(shot, enemy) == HitResult::Ended; }

bool hitCheckNeutrals(GShot& shot) {
  if (!shot.m_bAlive || !hasFlag(shot, QZLObjectFlag::HitToNeutral)) return false;
  GStaticData& sd = hub();
  GShotManager& shots = sd.m_objectManager.m_shotManager;
  const float margin = GShotManager::getHitMargin(shot);
  const bool stopsAtWall = hasFlag(shot, QZLObjectFlag::StopAtWall);
  const bool survives = !GShotManager::isVanishOnHit(shot.m_nType);
  // A bouncing shot that met a gate flies on through everything else of
  // this pass as well.
  bool passesThrough = false;
  bool hit = false;
  for (const auto& entry : sd.m_objectManager.m_neutralManager.m_lstObjects) {
    GNeutral& neutral = *entry;
    if (!neutral.m_bAlive || isDeadState(neutral.m_nState) || !hasFlag(neutral, QZLObjectFlag::HitToShot)) continue;
    if (isOutOfReach(shot, neutral)) continue;
    // 1.
    bool touches = false;
    if (isThrownEnemyShot(shot.m_nType)) {
      touches = rectsOverlap(shot.getHitRect(), neutral.getHitRect()) &&
                rectsOverlap(getStandingHitRect(neutral, neutral.m_info), shot.getHitRect());
    } else {
      QZLChipHit xHit;
      QZLChipHit depthHit;
      touches = collideSolidObject(shot, shot.m_info, neutral, neutral.m_info, xHit, depthHit, margin, 1, 1.0f, 1.0f);
    }
    if (!touches) continue;
    // 2.
    hit = true;
    shots.spawnHitEffect(shot);
    bool vanishes = !survives;
    if (isShotStopperNeutral(neutral.m_nType)) {
      if (!stopsAtWall) passesThrough = true;
    } else if (!isShotSinkNeutral(neutral.m_nType)) {
      neutral.breakApart();
    }
    if (passesThrough) vanishes = false;
    if (vanishes) {
      shot.vanish();
      return true;
    }
  }
  return hit;
}

bool hitCheckShots(GShotManager& manager, GShot& shot) {
  if (!shot.m_bAlive || isDeadState(shot.m_nState) || !hasFlag(shot, QZLObjectFlag::HitToShot)) return false;
  const std::int32_t playerID = hub().m_objectManager.m_player.m_nID;
  const bool byPlayer = shot.m_nOwnerID == playerID;
  const float margin = GShotManager::getHitMargin(shot);
  const QZLRect hitRect = shot.getHitRect();
  const QZLRect byMode = getHitRectByMode(shot.m_nHitRectMode, shot, shot.m_info, margin);
  bool cancelled = false;
  for (const auto& entry : manager.m_lstObjects) {
    GShot& other = *entry;
    if (&other == &shot || other.m_nType == shot.m_nType || other.m_nOwnerID == shot.m_nOwnerID || !other.m_bAlive ||
        isDeadState(other.m_nState)) {
      continue;
    }
    // 1. and 2. The player's cancellers spare the heavy shots; the enemies'
    // cancellers take any shot of the player.
    if (byPlayer) {
      if (isUncancellableShot(other.m_nType)) continue;
    } else if (other.m_nOwnerID != playerID) {
      continue;
    }
    // 3.
    if (isOutOfReach(shot, other)) continue;
    if (!rectsOverlap(hitRect, other.getHitRect())) continue;
    if (!rectsOverlap(byMode, getHitRectByMode(other.m_nHitRectMode, other, other.m_info, margin))) continue;
    other.vanish();
    cancelled = true;
  }
  return cancelled;
}

void redirectShot(GShot& shot, bool toEnemySide, float angle) {
  QZLVector2 unit;
  unitVector(angle, unit);
  const float speed = vectorLength(get3DVelocity(shot, shot.m_info));
  set3DVelocity(shot, shot.m_info, QZLVector2{unit.x * speed, unit.y * speed});
  if (QZLSequence* sequence = shot.getSequence()) sequence->reset();
  if (toEnemySide) {
    shot.m_nFlags |= QZLObjectFlag::HitToPlayer;
    shot.m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::HitToEnemy);
  } else {
    shot.m_nFlags |= QZLObjectFlag::HitToEnemy;
    shot.m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::HitToPlayer);
    shot.m_fDamage *= 10.0f;
  }
}
