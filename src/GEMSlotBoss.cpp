// The boss of the slot machine (type 32): it rises above the room while the
// reels spin, bringing its hidden arms back each time its revive lead-in
// ends, falls back when they stop, tips over and attacks, and starts the
// next spin when its attack item changes.
#include <string>

#include "GArmManager.h"
#include "GEnemyManager.h"
#include "GStaticData.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

constexpr std::int32_t kImp = 38;
constexpr std::int32_t kOgre = 39;
constexpr float kAboveRoom = -100.0f;
constexpr float kTipStep = 10.0f;
constexpr float kTipLimit = 180.0f;
constexpr int kReviveItem = 1;
constexpr int kLeadInSlot = 2;
constexpr int kFirstHiddenArm = 2;
constexpr int kLastHiddenArm = 4;

void chooseChild(GEnemy& enemy) {
  const std::int32_t child = nextRandom() % 2 == 0 ? kImp : kOgre;
  if (enemy.m_lpGenerator != nullptr) enemy.m_lpGenerator->m_nChildType = child;
}

bool isMachineStopped(const GSlotManager& machine) {
  if (!machine.m_cntStartDelay.isFinished()) return false;
  for (const GSlotReel& reel : machine.m_aReels) {
    if (reel.m_bSpinning) return false;
  }
  return true;
}

// Reported the first time only: the boss asks every frame.
void reportOnce(const std::string& key, const char* name) {
  if (hub().noteReport(key)) {
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemyManager::doEnemy32", __LINE__, name);
  }
}

// The hidden arms drop in again, whole.
void reviveHiddenArms(GEnemy& enemy) {
  if (enemy.m_lpvecArmManagers.empty() || enemy.m_lpvecArmManagers.front() == nullptr) {
    reportOnce("GEnemyManager::doEnemy32 arms", "lpArmManager");
    return;
  }
  const QZLArmManager& group = *enemy.m_lpvecArmManagers.front();
  for (int i = kFirstHiddenArm; i <= kLastHiddenArm && i < group.getArmCount(); ++i) {
    GEnemy* arm = group.getArm(i);
    if (arm == nullptr || arm->m_bAlive) continue;
    arm->m_bAlive = true;
    arm->setState(0);
    arm->setHP(arm->m_fMaxHP);
    arm->m_fY = kAboveRoom;
  }
}

}  // namespace

void GEnemyManager::doEnemy32(GEnemyManager& manager, GEnemy& enemy) {
  GStaticData& sd = hub();
  GSlotManager& machine = manager.m_slotManager;
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr) {
    // Without its pattern the boss neither starts the machine nor moves.
    reportOnce("GEnemyManager::doEnemy32 info", "lpInfo");
    return;
  }

  // 1.
  const bool onGround = enemy.m_trigger.get(QZLTriggerIndex::Ground);
  const bool started = info->m_cntWaitForStart.isFinished();
  info->m_cntWaitForStart.update(1);
  if (!info->m_cntWaitForStart.isFinished()) return;
  if (!started) {
    machine.start();
    chooseChild(enemy);
  }

  if (isMachineStopped(machine)) {
    // 2. Back down, tip over and attack.
    machine.getResult();
    if (!onGround) {
      enemy.m_nFlags |= QZLObjectFlag::Gravity;
      return;
    }
    const QZLCounter& wait = info->m_cntWaitForNext;
    // A wait of no length has no half-way point: the boss does not tip.
    const std::int32_t limit = wait.getLimit();
    if (limit > 0 && static_cast<float>(wait.m_nElapsed) / static_cast<float>(limit) >= 0.5f &&
        enemy.m_fAngle < kTipLimit) {
      enemy.setAngle(enemy.m_fAngle + kTipStep);
    }
    const std::int32_t item = enemy.m_nAttackType;
    manager.updateAttack(enemy);
    if (enemy.m_nAttackType != item) {
      machine.start();
      chooseChild(enemy);
    }
    return;
  }

  // 3. Up above the room while the reels spin.
  const float gravity = sd.m_setting.m_fGravity;
  enemy.m_fVX = 0.0f;
  if (enemy.m_fY > kAboveRoom) {
    enemy.m_fVY = addWithSpeedCap(enemy.m_fVY, -(gravity + 2.0f), -(gravity + 10.0f));
  } else {
    enemy.m_fVY = 0.0f;
  }
  if (onGround) {
    enemy.m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::Gravity);
    enemy.m_trigger.set(QZLTriggerIndex::Ground, false);
    return;
  }
  if (enemy.m_fY > kAboveRoom) return;
  enemy.setAngle(0.0f);
  QZLAttackItem* revive = info->getItem(kReviveItem);
  if (revive == nullptr) {
    reportOnce("GEnemyManager::doEnemy32 item", "lpItem");
    return;
  }
  QZLCounter& leadIn = *revive->getCounter(kLeadInSlot);
  leadIn.update(1);
  if (leadIn.isFinished()) {
    leadIn.reset();
    reviveHiddenArms(enemy);
  }
}
