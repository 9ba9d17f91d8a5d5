// The leaping boss (type 60) and its tongue: leaps at the player, hops,
// the tongue that catches the player or an ally, and the punishment items
// that follow a catch, taken in turn from the boss's attack cycle.
#include <string>

#include "GArmManager.h"
#include "GEffectManager.h"
#include "GEnemyManager.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The four counters of an attack item.
constexpr int kShotInterval = 0;
constexpr int kLeadIn = 2;
constexpr int kSalvoCount = 3;

constexpr int kMarkEffect = 2;

constexpr int kIdleState = 0;
constexpr int kHoldingState = 6;
constexpr int kAirState = 12;
constexpr int kAttackState = 20;
constexpr int kTongueState = 56;

constexpr int kTongueItem = 2;

// The leap lands inside the room, this far from its walls.
constexpr float kLeapMargin = 64.0f;
constexpr std::int32_t kRoomColumns = 20;
constexpr std::int32_t kRoomRows = 14;
constexpr float kLeapSpeed = 10.0f;
// The flight of a leap of speed 10 lasts 20 / GRAVITY frames.
constexpr float kLeapFlight = 20.0f;
constexpr float kHopSpeed = 3.0f;
constexpr float kHopStride = 5.0f;
constexpr float kTongueReach = 200.0f;

QZLVector2 centreOf(const QZLShootingObject& object) { return QZLVector2{object.m_fX, object.m_fY}; }

bool onGround(const GEnemy& enemy) { return enemy.m_trigger.get(QZLTriggerIndex::Ground); }

// "Has elapsed exactly k": a finished counter rests on its last count,
// which is no new frame.
bool hasElapsed(const QZLCounter& counter, std::int32_t k) { return !counter.isFinished() && counter.m_nElapsed == k; }

void stop(GEnemy& enemy) { set3DVelocity(enemy, enemy.m_info, QZLVector2{0.0f, 0.0f}); }

void faceTowards(GEnemy& enemy, const QZLVector2& point) {
  const int direction = getDirectionTo(enemy, point);
  enemy.m_nDirection = direction >= 0 && direction <= 7 ? direction : 7;
}

// Back to the ring after a punishment item, or after a ring item without
// a successor: item 2's successor, the cycle one step on, nothing caught.
void endCycleItem(GEnemy& enemy, QZLAttackInformation& info, QZLAttackItem& item) {
  item.resetCounters();
  info.m_cntWaitForNext.reset();
  if (enemy.m_lpAttackCycle != nullptr) enemy.m_lpAttackCycle->advance();
  const QZLAttackItem* tongue = info.getItem(kTongueItem);
  // A tongue item without a successor plays again, as any such item does,
  // rather than leave the boss on no item at all.
  if (tongue != nullptr) enemy.m_nAttackType = tongue->m_nNext >= 0 ? tongue->m_nNext : kTongueItem;
  enemy.m_nCaught = -1;
  if (!enemy.m_lpvecArmManagers.empty()) {
    if (GEnemy* tip = enemy.m_lpvecArmManagers[0]->getLastArm()) tip->m_nCaught = -1;
  }
}

// Items 0 and 6: the mark, the wait, the leap; the landing shots come from
// the enemy manager's movement step.
void leap(GEnemy& enemy, QZLAttackInformation& info, QZLAttackItem& item, const GPlayer& player) {
  GStaticData& sd = hub();
  QZLCounter& wait = info.m_cntWaitForNext;
  if (hasElapsed(wait, 1)) {
    const auto tile = static_cast<float>(sd.m_setting.m_nTileSize);
    const QZLRect room{kLeapMargin, kLeapMargin, static_cast<float>(kRoomColumns) * tile - 2.0f * kLeapMargin,
                       static_cast<float>(kRoomRows) * tile - 2.0f * kLeapMargin};
    const QZLVector2 p = clampPointToRect(room, player.m_fX, player.m_fY);
    sd.m_objectManager.m_effectManager.create(kMarkEffect, true, p.x, p.y);
    enemy.setSavedPoint(p);
  }
  wait.update(1);
  if (wait.isFinished()) {
    // A jump of speed 10 stays up 20 / GRAVITY frames: this speed lands it
    // on the point.
    const QZLVector2 d = subtractVector(enemy.getSavedPoint(), centreOf(enemy));
    const float length = vectorLength(d);
    // A leap onto its own spot has no direction: it goes straight up.
    const QZLVector2 unit = normalizeVector(d);
    const float g = sd.m_setting.m_fGravity;
    startJump(enemy, kLeapSpeed);
    set3DVelocity(enemy, enemy.m_info,
                  QZLVector2{unit.x * length * g / kLeapFlight, unit.y * length * g / kLeapFlight});
    enemy.setState(kAirState);
    QZLCounter& salvos = *item.getCounter(kSalvoCount);
    salvos.update(1);
    if (salvos.isFinished()) {
      if (item.m_nNext >= 0) {
        item.resetCounters();
        wait.reset();
        enemy.m_nAttackType = item.m_nNext;
      }
    } else {
      wait.reset();
    }
  }
  if (onGround(enemy)) {
    enemy.setState(kIdleState);
    stop(enemy);
    faceTowards(enemy, centreOf(player));
  }
}

// Item 1: hops in the facing direction; the tongue item after it is
// announced to the arm group.
void hops(GEnemy& enemy, QZLAttackInformation& info, QZLAttackItem& item, const GPlayer& player) {
  QZLCounter& wait = info.m_cntWaitForNext;
  wait.update(1);
  if (!wait.isFinished()) return;
  if (!onGround(enemy)) {
    enemy.setState(kAirState);
    return;
  }
  QZLCounter& salvos = *item.getCounter(kSalvoCount);
  salvos.update(1);
  if (salvos.isFinished()) {
    if (item.m_nNext >= 0) {
      item.resetCounters();
      wait.reset();
      enemy.m_nAttackType = item.m_nNext;
      if (item.m_nNext == kTongueItem && !enemy.m_lpvecArmManagers.empty()) enemy.m_lpvecArmManagers[0]->hook(1);
    }
    faceTowards(enemy, centreOf(player));
    return;
  }
  QZLVector2 unit;
  unitVector(static_cast<float>((enemy.m_nDirection + 2) * 45), unit);
  set3DVelocity(enemy, enemy.m_info, QZLVector2{kHopStride * unit.x, kHopStride * unit.y});
  startJump(enemy, kHopSpeed);
  enemy.setState(kIdleState);
  faceTowards(enemy, centreOf(player));
}

// Item 2: the tongue goes out to the nearest target and back over one shot
// interval; what the tip caught is swallowed when it is back.
void tongue(GEnemyManager& manager, GEnemy& enemy, QZLAttackInformation& info, QZLAttackItem& item,
            GPlayer& player) {
  if (enemy.m_lpvecArmManagers.empty()) return;
  GEnemy* tip = enemy.m_lpvecArmManagers[0]->getLastArm();
  if (tip == nullptr) return;
  QZLCounter& interval = *item.getCounter(kShotInterval);

  if (info.m_cntWaitForNext.isFinished() && item.getCounter(kLeadIn)->isFinished()) {
    if (hasElapsed(interval, 1)) {
      const GEnemy* opponent = manager.findNearestOpponent(enemy);
      const QZLVector2 target = opponent != nullptr ? centreOf(*opponent) : centreOf(player);
      enemy.setSavedPoint(target);
      faceTowards(enemy, target);
    }
    const float p = interval.getPingPong();
    const QZLVector2 v = subtractVector(enemy.getSavedPoint(), centreOf(enemy));
    const QZLVector2 unit = normalizeVector(v);
    tip->setAngle(angleOf(v));
    placeOnGround(*tip, tip->m_info, enemy.m_fX + unit.x * p * kTongueReach, enemy.m_fY + unit.y * p * kTongueReach);
  }

  if (enemy.m_nCaught < 0) {
    enemy.setState(kTongueState);
    return;
  }
  const std::int32_t elapsed = interval.m_nElapsed;
  if (elapsed > 1 && elapsed < interval.getLimit() - 1) return;
  // The tongue is back at the mouth.
  enemy.setState(kHoldingState);
  if (tip->m_nCaught == 0) {
    player.m_hitInfo.m_nAttackerType = enemy.m_nType;
    player.m_hitInfo.m_nAttackerVariant = enemy.m_nVariant;
    player.m_hitInfo.m_nShotType = -1;
    player.m_hitInfo.m_nAttackerSerial = enemy.m_nID;
    player.damage(manager.getContactDamage(enemy.m_nType), &enemy, true, kHoldingState);
  }
  // The item ends as soon as its shots are done.
  item.getCounter(kSalvoCount)->finish();
}

}  // namespace

void GEnemyManager::doType02(GEnemyManager& manager, GEnemy& enemy) {
  GStaticData& sd = hub();
  // 1. The pattern.
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) {
    // Checked every frame: reported the first time only, and the boss then
    // stands still rather than read a pattern it does not have.
    if (sd.noteReport("GEnemyManager::doType02:lpInfo")) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemyManager::doType02", __LINE__, "lpInfo");
    }
    return;
  }
  GPlayer& player = sd.m_objectManager.m_player;

  // 2. A swallowed player stays in the mouth.
  if (isPlayerHeldBy(player, enemy)) {
    placeHeldObject(enemy, player, enemy.m_info.m_fBaseY, player.m_info.m_fBaseY);
    enemy.setState(kHoldingState);
    enemy.m_nCaught = 0;
    return;
  }

  // 3. By the current item.
  const int stateAtEntry = enemy.m_nState;
  const std::int32_t current = enemy.m_nAttackType;
  QZLAttackItem* item = info->getItem(current);
  if (item == nullptr) {
    if (sd.noteReport("GEnemyManager::doType02:item " + std::to_string(current))) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemyManager::doType02", __LINE__,
               ("item " + std::to_string(current)).c_str());
    }
    return;
  }
  const bool waitOver = info->m_cntWaitForNext.isFinished();
  switch (current) {
    case 0:
    case 6:
      leap(enemy, *info, *item, player);
      break;
    case 1:
      hops(enemy, *info, *item, player);
      break;
    case kTongueItem:
      if (stateAtEntry != kHoldingState) tongue(manager, enemy, *info, *item, player);
      break;
    case 3:
      if (waitOver) enemy.setState(kAttackState);
      enemy.setAngle(enemy.m_fAngle + enemy.m_fAngleSpeed);
      break;
    case 4:
    case 5:
    case 7:
      if (waitOver) enemy.setState(kAttackState);
      break;
    default:
      break;
  }

  // 4. The items that fire through the pattern; a catch turns the end of
  // the tongue into the cycle's punishment.
  bool ended = false;
  if (current >= 2 && current <= 7 && current != 6) {
    ended = manager.updateAttack(enemy);
    if (enemy.m_nAttackType != current && current == kTongueItem && enemy.m_nCaught >= 0) {
      enemy.m_nAttackType = enemy.m_lpAttackCycle != nullptr ? enemy.m_lpAttackCycle->current() : -1;
    }
  }

  // 5. A punishment item is over: back to the ring. The pattern restarts
  // the counters of an item that ends, so the end is also taken from this
  // frame's answer of the pattern.
  QZLAttackItem* now = info->getItem(enemy.m_nAttackType);
  if (now != nullptr && now->m_nNext < 0 &&
      (now->getCounter(kSalvoCount)->isFinished() || (ended && enemy.m_nAttackType == current))) {
    endCycleItem(enemy, *info, *now);
  }
}

QZLVector2 clampPointToRect(const QZLRect& rect, float x, float y) {
  const auto clamp = [](float value, float start, float size) {
    if (value < start) return start;
    if (value >= start + size) return start + size - 1.0f;
    return value;
  };
  return QZLVector2{clamp(x, rect.x, rect.w), clamp(y, rect.y, rect.h)};
}
