// The attacks of the enemies: each steps its own copy of its type's attack
// pattern and fires through the shot factory.
#include <initializer_list>

#include "GDifficulty.h"
#include "GEnemyManager.h"
#include "GStaticData.h"
#include "ShotFactory.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The four counters of an attack item.
constexpr int kShotInterval = 0;
constexpr int kShotCount = 1;
constexpr int kLeadIn = 2;
constexpr int kSalvoCount = 3;

constexpr int kBossSide = 2;

// Steps the counter once; true only when this very step finished it. A
// finished counter answers finished to every later step, which is not a
// new end.
bool stepEnds(QZLCounter& counter) {
  const bool before = counter.isFinished();
  counter.update(1);
  return !before && counter.isFinished();
}

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  for (const std::int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

bool GEnemyManager::updateAttack(GEnemy& enemy) {
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) return false;
  info->m_bStartEnded = false;
  info->m_bWaitEnded = false;
  // A behaviour may name an item the pattern lacks; the pattern then rests
  // until it names a real one again.
  QZLAttackItem* item = info->getItem(enemy.m_nAttackType);
  if (item == nullptr) return false;

  if (stepEnds(info->m_cntWaitForStart)) info->m_bStartEnded = true;
  if (!info->m_cntWaitForStart.isFinished()) return false;

  QZLCounter& shotCount = *item->getCounter(kShotCount);
  if (!shotCount.isFinished()) {
    if (stepEnds(info->m_cntWaitForNext)) {
      info->m_bWaitEnded = true;
      // The roll is made once per item; a failed one costs only the item's
      // next firing.
      if (nextRandom() % 100 < getFireChance(enemy.m_nType, enemy.m_nSide)) {
        if (enemy.m_lpAttackFlash != nullptr) enemy.m_lpAttackFlash->reset();
      } else {
        enemy.m_bFireAllowed = false;
      }
    }
    if (!info->m_cntWaitForNext.isFinished()) return false;

    QZLCounter& leadIn = *item->getCounter(kLeadIn);
    leadIn.update(1);
    if (!leadIn.isFinished()) return false;

    QZLCounter& interval = *item->getCounter(kShotInterval);
    interval.update(1);
    if (!interval.isFinished()) return false;
    if (enemy.m_bFireAllowed) {
      hub().m_shotFactory.createShots(&enemy, enemy.m_nAttackType, -1, shotCount.m_nElapsed);
    } else {
      enemy.m_bFireAllowed = true;
    }
    interval.reset();
    shotCount.update(1);
    if (!shotCount.isFinished()) return false;
  }

  // The salvo is over: the next one starts with its own lead-in.
  shotCount.reset();
  item->getCounter(kShotInterval)->reset();
  item->getCounter(kLeadIn)->reset();
  QZLCounter& salvos = *item->getCounter(kSalvoCount);
  salvos.update(1);
  if (!salvos.isFinished()) return false;

  // The item is over: an item without a successor plays again.
  const std::int32_t next = item->m_nNext;
  item->resetCounters();
  if (next >= 0) enemy.m_nAttackType = next;
  info->m_cntWaitForNext.reset();
  return true;
}

int GEnemyManager::getFireChance(std::int32_t type, std::int32_t side) {
  const double f = static_cast<double>(hub().m_game.getDifficultyTable().fEnemyWaitDivisor);
  if (isOneOf(type, {6, 7, 10, 13, 14, 53, 73})) return 100;
  if (isOneOf(type, {21, 25, 29})) return truncateToInt32(f + 80.0);
  if (type == 68) return 0;
  if (side == kBossSide) return 100;
  return truncateToInt32((type == 5 ? 30.0 : 10.0) * f);
}

void GEnemyManager::applyDifficulty() {
  const int difficulty = hub().m_game.m_nDifficulty;
  for (const auto& [type, base] : m_mapAttackInfoBase) {
    const auto working = m_mapAttackInfo.find(type);
    // Both maps come from the same file; a type missing from one is skipped
    // rather than read through.
    if (working == m_mapAttackInfo.end() || working->second == nullptr || base == nullptr) continue;
    const int count = working->second->getItemCount();
    for (int i = 0; i < count; ++i) {
      const QZLAttackItem* from = base->getItem(i);
      QZLAttackItem* to = working->second->getItem(i);
      if (from == nullptr || to == nullptr) continue;
      // Always from the file's value, so a second call on the same
      // difficulty changes nothing.
      to->setValue(kLeadIn, divideLeadIn(from->getValue(kLeadIn), difficulty));
    }
  }
}
