#pragma once
// Turns one attack of a parent object into shots: the player fires through
// it with its shot mode, the enemies with their current attack item. One
// factory lives in the hub; it keeps the arguments of the attack at hand.
// STAND-IN: the counts, spawns, shot types, start points, velocities and
// fans by parent type come with the shot factory; until then an attack
// stores its arguments and makes no shots.

#include <cstdint>

class QZLShootingObject;

class ShotFactory {
 public:
  // Fires one volley of the attack; answers the number of shots, 0 when
  // the attack fires none.
  int createShots(QZLShootingObject* parent, int weaponType, int direction, int index);

  QZLShootingObject* m_lpParent = nullptr;  // not owned
  std::int32_t m_nWeaponType = 0;           // enemy: attack item; player: shot mode
  std::int32_t m_nDirection = 0;            // direction code given to each shot
  std::int32_t m_nIndex = 0;                // volley number within the attack item
};
