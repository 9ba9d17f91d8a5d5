// What happens when an enemy is hurt and when it is defeated.
#include "GEnemy.h"
#include "GStaticData.h"
#include "qzllib/game/QZLArmManager.h"

namespace {

constexpr int kDeadState = 17;

}  // namespace

// Stand-in: life falls by the amount (never below 0 nor above the maximum)
// and an enemy that falls below 1 is defeated; an Invinsible type takes
// nothing. The hurt rule of type 80, the damage stages and the ally's
// damage counter come with enemy defeat.
void GEnemy::damage(QZLShootingObject* attacker, float amount) {
  if (hub().m_objectManager.m_enemyManager.getEnemySetting(m_nType).m_bInvinsible) return;
  const std::int32_t before = truncateToInt32(m_fHP);
  setHP(m_fHP - amount);
  if (before >= 1 && m_fHP < 1.0f) onDefeated(*this, attacker);
}

// Stand-in: a boss starts its death (it stays alive in its dead state while
// the enemy manager plays it), type 80 turns dead where it stands, any other
// enemy is gone. The bursts, sounds, screen shake, parts, kill counts,
// score, item drops and the allies' turning hostile come with enemy defeat.
void GEnemy::onDefeated(GEnemy& enemy, QZLShootingObject* /*attacker*/) {
  if (enemy.m_nSide == 2) {
    if (enemy.m_lpDyingCounter != nullptr) enemy.m_lpDyingCounter->reset();
    if (enemy.m_lpBurstCounter != nullptr) enemy.m_lpBurstCounter->reset();
    enemy.setState(kDeadState);
    return;
  }
  if (enemy.m_nType == 80) {
    enemy.setState(kDeadState);
    return;
  }
  enemy.m_bAlive = false;
}

// Stand-in: the parts scattered by a defeat come with enemy defeat.
void GEnemy::dropParts(std::int32_t /*a*/, std::int32_t /*b*/, std::int32_t /*c*/, float /*x*/, float /*y*/) {}

void GEnemy::drawArms() {
  for (const auto& group : m_lpvecArmManagers) group->draw();
}
