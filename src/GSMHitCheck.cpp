// The hit checks of the shots against the player, the enemies with their
// arms, the neutral objects and the other shots.
#include "GSMHitCheck.h"

#include "GEnemy.h"
#include "GShot.h"
#include "GShotManager.h"

bool hitCheckPlayer(GShot& shot) {
  // Stand-in: the test against the player with its floor rectangles, the
  // hit record, the reflection of pose 49, the guard of poses 50 and 51,
  // the damage and knock-back, and the vanish of shots that do not survive
  // a hit come with the hit checks.
  (void)shot;
  return false;
}

bool hitCheckEnemies(GShot& shot) {
  // Stand-in: the walk over the live enemies, arms first (type 0 only the
  // group of its current attack item), then the body through isSkipEnemy
  // and applyShotHit, comes with the hit checks.
  (void)shot;
  return false;
}

int hitCheckArms(QZLArmManager& armManager, GShot& shot, GEnemy& parent) {
  // Stand-in: every arm of the group through isSkipEnemy and applyShotHit,
  // arms 65 and 66 only during the parent's item 2, comes with the hit
  // checks and the arm groups.
  (void)armManager;
  (void)shot;
  (void)parent;
  return 0;
}

bool isSkipEnemy(GEnemy& enemy, GShot& shot) {
  // Stand-in: the skip rules (dead, own shot, same type, side, guarded
  // gate keepers, reach) come with the hit checks; until then every pair is
  // skipped.
  (void)enemy;
  (void)shot;
  return true;
}

bool applyShotHit(GShot& shot, GEnemy& enemy) {
  // Stand-in: the overlap tests, the reflection of types 81 and 61, the
  // damage, knock-back, hit effect and vanish come with the hit checks.
  (void)shot;
  (void)enemy;
  return false;
}

bool hitCheckNeutrals(GShot& shot) {
  // Stand-in: the test against props, gates and walls with breakApart and
  // the vanish rules comes with the hit checks.
  (void)shot;
  return false;
}

bool hitCheckShots(GShotManager& manager, GShot& shot) {
  // Stand-in: cancellers removing the other side's shots come with the hit
  // checks.
  (void)manager;
  (void)shot;
  return false;
}

void redirectShot(GShot& shot, bool toEnemySide, float angle) {
  // Stand-in: the new direction, side, damage and restarted animation come
  // with the hit checks.
  (void)shot;
  (void)toEnemySide;
  (void)angle;
}
