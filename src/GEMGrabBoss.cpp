// The grabbing boss (type 56) and its hands: the mortar on a player who
// comes too near, the grabs, and the slams onto the four corner pillars in
// the order of the boss's attack cycle.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "GArmManager.h"
#include "GEffectManager.h"
#include "GEnemyManager.h"
#include "GStaticData.h"
#include "ShotFactory.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The four counters of an attack item.
constexpr int kShotInterval = 0;
constexpr int kShotCount = 1;
constexpr int kLeadIn = 2;
constexpr int kSalvoCount = 3;

constexpr int kMarkEffect = 2;
constexpr int kGrabbingState = 20;
constexpr int kFreeState = 0;
constexpr int kHeldState = 6;

constexpr int kBackAreaItem = 18;
constexpr int kChargeItem = 6;
constexpr int kItemAfterSlam = 8;

// Arms of the group: the corner pillars 0 to 3 and the two hands.
constexpr int kLeftHand = 6;
constexpr int kRightHand = 9;
constexpr int kArmCount = 10;

// How far beside the boss the hand draws back before it reaches out.
constexpr float kWindUpX = 150.0f;
constexpr float kWindUpRise = 10.0f;
// The hands' resting places beside the boss.
constexpr float kRestX = 100.0f;
constexpr float kRestY = 100.0f;

// The tiles of the corner pillars, the slam targets of items 10 to 13.
struct Tile {
  std::int32_t column;
  std::int32_t row;
};
constexpr Tile kSlamTiles[] = {{16, 3}, {3, 3}, {16, 8}, {3, 8}};

// The floor below the mouth that the charged blast sweeps: marked before it.
constexpr std::int32_t kBlastFirstColumn = 9;
constexpr std::int32_t kBlastLastColumn = 11;
constexpr std::int32_t kBlastFirstRow = 8;
constexpr std::int32_t kBlastLastRow = 12;

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// "Has elapsed exactly k": a finished counter rests on its last count,
// which is no new frame.
bool hasElapsed(const QZLCounter& counter, std::int32_t k) { return !counter.isFinished() && counter.m_nElapsed == k; }

// Steps the counter; true only when this very step finished it.
bool stepEnds(QZLCounter& counter) {
  const bool before = counter.isFinished();
  counter.update(1);
  return !before && counter.isFinished();
}

// A time from the data used as a divisor: a time of 0 is taken as 1, so a
// hand never gets an infinite speed.
float divisorOf(std::int32_t frames) { return static_cast<float>(std::max(frames, 1)); }

QZLVector2 centreOf(const QZLShootingObject& object) { return QZLVector2{object.m_fX, object.m_fY}; }

// Sets the hand's x and depth speeds to cover (target - hand) in the given
// number of frames.
void steerHand(GEnemy& hand, const QZLVector2& target, float frames) {
  const QZLVector2 d = subtractVector(target, centreOf(hand));
  set3DVelocity(hand, hand.m_info, QZLVector2{d.x / frames, d.y / frames});
}

void stopHand(GEnemy& hand) { set3DVelocity(hand, hand.m_info, QZLVector2{0.0f, 0.0f}); }

// Arm i of the boss's group, or none when the boss lacks its ten arms.
GEnemy* bossArm(GEnemy& enemy, int i) {
  if (enemy.m_lpvecArmManagers.empty()) return nullptr;
  QZLArmManager& arms = *enemy.m_lpvecArmManagers[0];
  if (arms.getArmCount() < kArmCount) return nullptr;
  return arms.getArm(i);
}

std::int32_t cycleCurrent(const GEnemy& enemy) {
  return enemy.m_lpAttackCycle != nullptr ? enemy.m_lpAttackCycle->current() : -1;
}

void advanceCycle(GEnemy& enemy) {
  if (enemy.m_lpAttackCycle != nullptr) enemy.m_lpAttackCycle->advance();
}

// Reported once a run: the boss checks its pattern every frame.
void reportOnce(const char* function, int line, const std::string& what) {
  if (hub().noteReport(std::string(function) + ":" + what)) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, function, line, what.c_str());
  }
}

// Item 18 on counters of its own while the player stands near the boss: it
// keeps firing whatever the current item is doing.
void fireIntoBackArea(GEnemy& enemy, QZLAttackInformation& info) {
  QZLAttackItem* item = info.getItem(kBackAreaItem);
  if (item == nullptr) return;
  QZLCounter& leadIn = *item->getCounter(kLeadIn);
  leadIn.update(1);
  if (!leadIn.isFinished()) return;
  QZLCounter& interval = *item->getCounter(kShotInterval);
  interval.update(1);
  if (!interval.isFinished()) return;
  interval.reset();
  QZLCounter& shotCount = *item->getCounter(kShotCount);
  hub().m_shotFactory.createShots(&enemy, kBackAreaItem, -1, shotCount.m_nElapsed);
  shotCount.update(1);
  if (!shotCount.isFinished()) return;
  shotCount.reset();
  QZLCounter& salvos = *item->getCounter(kSalvoCount);
  salvos.update(1);
  if (salvos.isFinished()) item->resetCounters();
}

// Item 6: the floor below the mouth is marked and the boss charges before
// the blast.
void chargeBlast(GEnemyManager& manager, GEnemy& enemy, QZLAttackInformation& info) {
  GStaticData& sd = hub();
  GEffectManager& effects = sd.m_objectManager.m_effectManager;
  const QZLCounter& wait = info.m_cntWaitForNext;
  if (hasElapsed(wait, 1)) {
    effects.startChargeEffect(enemy.m_fX, enemy.m_fY);
    const std::int32_t tile = sd.m_setting.m_nTileSize;
    for (std::int32_t row = kBlastFirstRow; row <= kBlastLastRow; ++row) {
      for (std::int32_t column = kBlastFirstColumn; column <= kBlastLastColumn; ++column) {
        const QZLVector2 at = tileCenter(column, row, tile);
        effects.create(kMarkEffect, true, at.x, at.y);
      }
    }
  }
  if (wait.isFinished() && effects.m_charge.m_bActive) effects.stopChargeEffect();
  manager.updateAttack(enemy);
}

// Items 1, 3, 5, 7 and 9: the hand draws back, the target is marked, the
// hand lunges at the mark, closes, and lets go; a catch leads into a slam.
void grab(GEnemy& enemy, QZLAttackInformation& info, QZLAttackItem& item) {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  const std::int32_t slam = cycleCurrent(enemy);
  const bool left = slam == 11 || slam == 13;
  GEnemy* hand = bossArm(enemy, left ? kLeftHand : kRightHand);
  if (hand == nullptr) return;

  // 1. The wind-up and the mark.
  QZLCounter& wait = info.m_cntWaitForNext;
  wait.update(1);
  if (!wait.isFinished()) {
    const std::int32_t h = wait.getLimit() / 2;
    if (wait.m_nElapsed == 1) {
      const QZLVector2 p{enemy.m_fX + (left ? -kWindUpX : kWindUpX), enemy.m_fY - kWindUpRise};
      steerHand(*hand, p, divisorOf(h));
    }
    if (wait.m_nElapsed == h) {
      stopHand(*hand);
      sd.m_objectManager.m_effectManager.create(kMarkEffect, true, player.m_fX, player.m_fY);
      enemy.setSavedPoint(centreOf(player));
    }
    return;
  }

  // 2. The pause before the lunge; the lunge takes one interval.
  QZLCounter& leadIn = *item.getCounter(kLeadIn);
  QZLCounter& interval = *item.getCounter(kShotInterval);
  if (!leadIn.isFinished()) {
    if (stepEnds(leadIn)) steerHand(*hand, enemy.getSavedPoint(), divisorOf(interval.getLimit()));
    if (!leadIn.isFinished()) return;
  }

  // 3. The shot count counts the phases.
  QZLCounter& phase = *item.getCounter(kShotCount);
  switch (phase.m_nElapsed) {
    case 0:  // reach
      interval.update(1);
      if (interval.isFinished()) {
        interval.reset();
        phase.update(1);
        hand->setState(kGrabbingState);
      }
      break;
    case 1:  // close
      stopHand(*hand);
      interval.update(1);
      if (interval.isFinished()) {
        interval.reset();
        phase.update(1);
      }
      break;
    default: {  // release
      interval.update(1);
      if (!interval.isFinished()) break;
      item.resetCounters();
      wait.reset();
      if (isPlayerHeldBy(player, *hand)) {
        enemy.m_nAttackType = slam;
      } else {
        // Without a successor the grab plays again, as an item without a
        // next one does, rather than leave the boss on no item at all.
        if (item.m_nNext >= 0) enemy.m_nAttackType = item.m_nNext;
        hand->setState(kFreeState);
      }
      // A missed grab costs the cycle its slam all the same.
      advanceCycle(enemy);
      break;
    }
  }
}

// Items 10 to 13: the hand carries the player to a corner pillar, slams it
// on, hands the player over to the pillar and goes back to rest.
void slam(GEnemyManager& manager, GEnemy& enemy, QZLAttackItem& item) {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  const std::int32_t n = enemy.m_nAttackType - 10;
  const bool left = enemy.m_nAttackType == 11 || enemy.m_nAttackType == 13;
  GEnemy* hand = bossArm(enemy, left ? kLeftHand : kRightHand);
  GEnemy* pillar = bossArm(enemy, n);
  if (hand == nullptr || pillar == nullptr) return;

  QZLCounter& interval = *item.getCounter(kShotInterval);
  QZLCounter& phase = *item.getCounter(kShotCount);
  switch (phase.m_nElapsed) {
    case 0: {  // carry
      if (hasElapsed(interval, 1)) {
        const Tile& t = kSlamTiles[n];
        steerHand(*hand, tileCenter(t.column, t.row, sd.m_setting.m_nTileSize), divisorOf(interval.getLimit() - 1));
      }
      interval.update(1);
      if (interval.isFinished()) {
        interval.reset();
        phase.update(1);
        stopHand(*hand);
      }
      break;
    }
    case 1: {  // slam
      interval.update(1);
      if (!interval.isFinished()) break;
      interval.reset();
      hand->setState(kFreeState);
      if (isPlayerHeldBy(player, *hand)) {
        hand->m_nCaught = -1;
        player.m_hitInfo.m_nAttackerType = pillar->m_nType;
        player.m_hitInfo.m_nAttackerVariant = pillar->m_nVariant;
        player.m_hitInfo.m_nShotType = -1;
        player.m_hitInfo.m_nAttackerSerial = pillar->m_nID;
        // The slam is the one blow that lands on a held player; the
        // no-hit switch still spares it, and a player who died in the hand
        // is only carried over.
        if (!sd.m_game.m_bNoHit && player.m_bAlive) {
          const float power = manager.getEnemySetting(pillar->m_nType).m_fPowerRate;
          player.damage(sd.m_game.getDifficultyScale() * power * 10.0f, pillar, false, kHeldState);
        }
        placeHeldObject(*pillar, player, pillar->m_info.m_fBaseY, player.m_info.m_fBaseY);
      }
      phase.update(1);
      const QZLVector2 rest{enemy.m_fX + (left ? -kRestX : kRestX), enemy.m_fY + kRestY};
      steerHand(*hand, rest, divisorOf(interval.getLimit()));
      break;
    }
    default:  // return
      interval.update(1);
      if (!interval.isFinished()) break;
      interval.reset();
      item.resetCounters();
      stopHand(*hand);
      enemy.m_nAttackType = kItemAfterSlam;
      break;
  }
}

}  // namespace

void GEnemyManager::doEnemy56(GEnemyManager& manager, GEnemy& enemy) {
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) {
    // Without a pattern the boss only stands there.
    reportOnce("GEnemyManager::doEnemy56", __LINE__, "lpInfo");
    return;
  }
  GPlayer& player = hub().m_objectManager.m_player;

  // 1. Too near the boss: the mortar joins in.
  if (isPlayerInGrabRange(enemy, player)) fireIntoBackArea(enemy, *info);

  // 2. By the current item.
  const std::int32_t current = enemy.m_nAttackType;
  if (isOneOf(current, {0, 2, 4, 8, 14, 15, 16, 17})) {
    manager.updateAttack(enemy);
  } else if (current == kChargeItem) {
    chargeBlast(manager, enemy, *info);
  } else if (isOneOf(current, {1, 3, 5, 7, 9, 10, 11, 12, 13})) {
    QZLAttackItem* item = info->getItem(current);
    if (item == nullptr) {
      reportOnce("GEnemyManager::doEnemy56", __LINE__, "item " + std::to_string(current));
      return;
    }
    if (current <= 9) {
      grab(enemy, *info, *item);
    } else {
      slam(manager, enemy, *item);
    }
  }
}
