// The per-frame behaviour of the enemies, one switch over their types, and
// the helpers the behaviours share.
#include "GEnemyManager.h"
#include "GPlayer.h"

namespace {

// Type 0's fifteen first items come in threes, one arm group each.
constexpr int kLastGroupItem = 14;
constexpr int kItemsPerGroup = 3;

}  // namespace

// Stand-in: the bosses are handed to their routines; the start delay, the
// behaviour of every other type (walkers, dashers, rail riders, generators,
// allies, grabbers) and the common steering that follows come with the
// enemy behaviours. Until then those enemies only fall, slide and touch.
void GEnemyManager::algorithm(GEnemy& enemy) {
  switch (enemy.m_nType) {
    case 0:
      doEnemy0(enemy);
      break;
    case 110:
      doEnemy110(enemy);
      break;
    case 32:
      doEnemy32(*this, enemy);
      break;
    case 56:
      doEnemy56(*this, enemy);
      break;
    case 60:
      doType02(*this, enemy);
      break;
    case 61:
      doEnemy61(enemy);
      break;
    case 81:
      doDoppel(enemy);
      break;
    case 77:
      doGateKeeperShip(enemy);
      break;
    case 78:
      doGateKeeperTank(enemy);
      break;
    case 79:
      doGateKeeperPlane(enemy);
      break;
    default:
      break;
  }
}

// Stand-in: the dash toward the player comes with the enemy behaviours.
void commonDashStopMove(GEnemy& /*enemy*/, float /*maxDistance*/, float /*factor*/) {}

// Stand-in: the allies' steering comes with the enemy behaviours.
void GEnemyManager::approachTarget(QZLHomingParam& /*homing*/, GEnemy& /*enemy*/, QZLShootingObject* /*target*/,
                                   bool& /*attack*/, QZLVector2& /*point*/) {}

// Stand-in: the search of the other camp comes with the enemy behaviours.
GEnemy* GEnemyManager::findNearestOpponent(GEnemy& /*enemy*/) { return nullptr; }

// Stand-in: the beam column comes with the enemy behaviours.
void GEnemyManager::spawnBeamEffects(GEnemy& /*enemy*/) {}

// Stand-in: holding an object in front of its holder comes with the enemy
// behaviours; until then the held object stays where it is.
void placeHeldObject(QZLShootingObject& /*holder*/, QZLShootingObject& /*held*/, float depth, float& out) {
  out = depth;
}

// Stand-in: the grab range of type 56 comes with the enemy behaviours.
bool isPlayerInGrabRange(const GEnemy& /*enemy*/, const GPlayer& /*player*/) { return false; }

// Stand-in: the test of a player held by an enemy's body comes with the
// enemy behaviours.
bool isPlayerHeldBy(const GPlayer& /*player*/, const GEnemy& /*enemy*/) { return false; }

int getArmGroupOfAttack(int item) {
  if (item < 0 || item > kLastGroupItem) return -1;
  return item / kItemsPerGroup;
}

int getActiveArmGroup(const GEnemy& enemy) {
  if (enemy.m_nType != 0) return -1;
  return getArmGroupOfAttack(enemy.m_nAttackType);
}
