// The orbiting bosses (types 0 and 110): they glide between points around a
// home near the back of the room, turn, and mark their shots in advance
// with lines of warning marks. Type 0 shows one of its five arm groups per
// attack item; type 110 keeps its marchers going on its own.
#include <cstdint>

#include "GArmManager.h"
#include "GEnemyManager.h"
#include "GPlayer.h"
#include "GStaticData.h"
#include "ShotFactory.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

constexpr int kMarkEffect = 2;
constexpr int kGoneEffect = 5;
constexpr int kArriveEffect = 9;

constexpr int kLeadIn = 2;

// The home point: the centre of tile (9, 2).
constexpr std::int32_t kHomeColumn = 9;
constexpr std::int32_t kHomeRow = 2;
// The charge of item 14 sets out from the centre of tile (16, 8) and stops
// three and a half tiles from the left wall.
constexpr std::int32_t kChargeColumn = 16;
constexpr std::int32_t kChargeRow = 8;
constexpr float kChargeStopTiles = 3.5f;

// Type 0's groups of arms that item 4 marks and item 12 fans out from.
constexpr std::size_t kBomberGroup = 1;
constexpr std::size_t kFanGroup = 4;
constexpr std::int32_t kBomberMarks = 10;

// Degrees added to type 0's drawing angle every frame, by arm group; items
// past the groups spin as fast as the first.
constexpr float kTurningSpeeds[] = {5.0f, 4.0f, 3.0f, 2.0f, 1.0f};
constexpr float kDefaultTurningSpeed = 5.0f;

QZLVector2 centreOf(const QZLShootingObject& object) { return QZLVector2{object.m_fX, object.m_fY}; }

// "Elapsed exactly k" holds only while the counter runs: a finished
// counter rests on its last count, which is no new frame.
bool hasRun(const QZLCounter& counter, std::int32_t frames) {
  return !counter.isFinished() && counter.m_nElapsed == frames;
}

// The current item of the pattern, none when the pattern has no such item.
QZLAttackItem* currentItem(GEnemy& enemy) {
  if (enemy.m_lpAttackInfo == nullptr) return nullptr;
  return enemy.m_lpAttackInfo->getItem(enemy.m_nAttackType);
}

// Arm group k of the enemy, none when it has fewer groups.
QZLArmManager* groupOf(GEnemy& enemy, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= enemy.m_lpvecArmManagers.size()) return nullptr;
  return enemy.m_lpvecArmManagers[static_cast<std::size_t>(k)].get();
}

void effectAtEveryArm(GEffectManager& effects, QZLArmManager* group, int type) {
  if (group == nullptr) return;
  const int n = group->getArmCount();
  for (int i = 0; i < n; ++i) {
    if (const GEnemy* arm = group->getArm(i)) effects.create(type, true, arm->m_fX, arm->m_fY);
  }
}

// A line of warning marks from (x, y) along the angle's whole degree.
void markLine(GObjectManager& objects, float x, float y, float angle) {
  QZLVector2 unit;
  unitVector(angle, unit);
  objects.spawnTrail(x, y, unit.x, unit.y);
}

}  // namespace

void GEnemyManager::moveAroundHome(GEnemy& enemy, bool exact) {
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) return;
  const QZLCounter& wait = info->m_cntWaitForNext;
  GStaticData& sd = hub();

  if (hasRun(wait, 1)) {
    // 1. A new point near home, reached at rest in half the wait.
    enemy.m_bOwnFriction = true;
    QZLVector2 p = tileCenter(kHomeColumn, kHomeRow, sd.m_setting.m_nTileSize);
    if (!exact) {
      const auto a = static_cast<float>(nextRandom() % 360);
      const auto r = static_cast<float>(nextRandomReal() * 60.0 - 30.0 + 70.0);
      QZLVector2 unit;
      unitVector(a, unit);
      p.x += r * unit.x;
      p.y += 0.5f * r * unit.y;
    }
    const QZLVector2 v = getArrivalVelocity(wait.getLimit() / 2, enemy.m_fFriction, centreOf(enemy), p);
    // The height speed is left as it is.
    enemy.m_fVX = v.x;
    enemy.m_info.m_fBaseVY = v.y;
  } else if (info->m_bWaitEnded) {
    // 2. The friction value stays; the movement step no longer reads it.
    enemy.m_bOwnFriction = false;
  }
}

void GEnemyManager::doEnemy0(GEnemy& enemy) {
  // 1.
  if (currentItem(enemy) == nullptr) return;
  QZLAttackInformation& info = *enemy.m_lpAttackInfo;
  const QZLCounter& wait = info.m_cntWaitForNext;
  GStaticData& sd = hub();
  GObjectManager& objects = sd.m_objectManager;
  GEffectManager& effects = objects.m_effectManager;
  const GPlayer& player = objects.m_player;
  const std::int32_t tile = sd.m_setting.m_nTileSize;

  // 2.
  const QZLVector2 p{player.m_fX, player.m_info.m_fBaseY};
  const std::int32_t item = enemy.m_nAttackType;
  const int group = getArmGroupOfAttack(item);
  const float turningSpeed = group >= 0 ? kTurningSpeeds[group] : kDefaultTurningSpeed;

  // 3. Item 4: through the wait, ten arms of group 1 in turn take the
  // player's floor position, where the item's explosions will go off.
  if (item == 4 && !wait.isFinished()) {
    const std::int32_t s = wait.getLimit() / 10;
    // A wait under ten frames has tenths of no length: nothing is marked.
    if (s >= 1 && wait.m_nElapsed % s == 0) {
      const std::int32_t k = wait.m_nElapsed / s;
      if (k < kBomberMarks) {
        // A group built without its arms has none to mark.
        QZLArmManager* bombers = groupOf(enemy, kBomberGroup);
        GEnemy* arm = bombers != nullptr && k < bombers->getArmCount() ? bombers->getArm(k) : nullptr;
        if (arm != nullptr) arm->setSavedPoint(p);
      }
      effects.create(kMarkEffect, true, p.x, p.y);
    }
  }

  // 4. Item 12: halfway through the wait, each living arm of group 4 turns
  // to the player and fans out its warning lines, more of them the harder
  // the game.
  if (item == 12 && hasRun(wait, wait.getLimit() / 2)) {
    if (QZLArmManager* fans = groupOf(enemy, kFanGroup)) {
      const std::int32_t n = 2 * sd.m_game.m_nDifficulty + 1;
      const int count = fans->getArmCount();
      for (int i = 0; i < count; ++i) {
        GEnemy* arm = fans->getArm(i);
        if (arm == nullptr || !arm->m_bAlive) continue;
        const QZLVector2 d = normalizeVector(subtractVector(centreOf(player), centreOf(*arm)));
        const float b = angleOf(d);
        arm->setAngle(b);
        for (std::int32_t j = 0; j < n; ++j) {
          const float angle =
              n == 1 ? b : b - 60.0f + static_cast<float>(j) * 120.0f / static_cast<float>(n - 1);
          markLine(objects, arm->m_fX, arm->m_fY, angle);
        }
      }
    }
  }

  // 5. Movement: the glide around home, or item 14's charge across the room.
  if (item != 14) {
    moveAroundHome(enemy, false);
  } else if (hasRun(wait, 1)) {
    enemy.m_bOwnFriction = true;
    const QZLVector2 v =
        getArrivalVelocity(wait.getLimit() - 1, enemy.m_fFriction, centreOf(enemy),
                           tileCenter(kChargeColumn, kChargeRow, tile));
    enemy.m_fVX = v.x;
    enemy.m_info.m_fBaseVY = v.y;
  } else if (info.m_bWaitEnded) {
    enemy.m_bOwnFriction = false;
    enemy.m_fFriction = sd.m_setting.m_fResist;
  } else if (wait.isFinished()) {
    // The friction of the movement step takes RESIST back off: a steady
    // drift of 14 % of a tile a frame to the left.
    enemy.m_fVX = -static_cast<float>(14 * tile / 100) - sd.m_setting.m_fResist;
    const float stop = kChargeStopTiles * static_cast<float>(tile);
    if (enemy.m_fX < stop) enemy.m_fX = stop;
  }

  // 6.
  enemy.setAngle(enemy.m_fAngle + turningSpeed);

  // 7. A new group comes in with a flash at each of its arms, and the group
  // it replaces goes out with a puff.
  const std::int32_t previous = item;
  if (updateAttack(enemy)) {
    const std::int32_t next = enemy.m_nAttackType;
    if (next == 0 || next == 3 || next == 6 || next == 9 || next == 12) {
      effectAtEveryArm(effects, groupOf(enemy, getActiveArmGroup(enemy)), kArriveEffect);
      if (previous <= 14) effectAtEveryArm(effects, groupOf(enemy, getArmGroupOfAttack(previous)), kGoneEffect);
    }
  }
}

void GEnemyManager::doEnemy110(GEnemy& enemy) {
  // 1.
  if (currentItem(enemy) == nullptr) return;
  QZLAttackInformation& info = *enemy.m_lpAttackInfo;
  const QZLCounter& wait = info.m_cntWaitForNext;
  GStaticData& sd = hub();
  GObjectManager& objects = sd.m_objectManager;
  GEffectManager& effects = objects.m_effectManager;
  const GPlayer& player = objects.m_player;

  // 2. Item 0 aims along its drawing angle: it follows the player until
  // the lead-in is over.
  if (enemy.m_nAttackType == 0) {
    QZLAttackItem* aimed = info.getItem(0);
    if (aimed != nullptr && !aimed->getCounter(kLeadIn)->isFinished()) {
      enemy.setAngle(angleOf(subtractVector(centreOf(player), centreOf(enemy))));
    }
  }

  // 3. Item 3 gathers a charge through the wait and, halfway, marks the
  // ring of lines its shots will fly along.
  if (enemy.m_nAttackType == 3 && !hasRun(wait, 1)) {
    // Stopped also as the wait ends, as the doppel's charge is: the start
    // of the pattern comes before any charge, and the charge would glow on
    // for the rest of the fight.
    if (info.m_bStartEnded || info.m_bWaitEnded) {
      effects.stopChargeEffect();
    } else if (!wait.isFinished()) {
      effects.m_charge.m_fX = enemy.m_fX;
      effects.m_charge.m_fY = enemy.m_fY;
      if (hasRun(wait, wait.getLimit() / 2)) {
        effects.startChargeEffect(enemy.m_fX, enemy.m_fY);
        const std::int32_t n = 4 * sd.m_game.m_nDifficulty + 4;
        for (std::int32_t j = 0; j < n; ++j) markLine(objects, enemy.m_fX, enemy.m_fY, getCircleAngle(90.0f, j, n));
      }
    }
  }

  // 4.
  updateAttack(enemy);

  // 5. It holds still over home while item 3 fires.
  moveAroundHome(enemy, enemy.m_nAttackType == 3);
}
