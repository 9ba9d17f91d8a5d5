#pragma once
// Turns one attack of the player or of an enemy into shots: how many the
// attack makes, whether it spawns enemies or effects instead, and for each
// shot its type, start point and velocity by the parent's own tables. One
// factory lives in the hub; it keeps the arguments of the attack at hand.
// ShotFactory.cpp holds the attack and the finishing of its shots, the
// per-parent tables go beside it.

#include <cstdint>

#include "qzllib/QZLVector2.h"

class GEnemy;
class GShot;
class QZLShootingObject;

class ShotFactory {
 public:
  // Fires one volley of the parent's weapon (an enemy's attack item, the
  // player's shot mode) and answers its count of shots, 0 when the parent's
  // case fires none.
  int createShots(QZLShootingObject* parent, std::int32_t weaponType, std::int32_t direction, std::int32_t index);

  // The per-parent tables.
  std::int32_t getShotType();
  void getStartPosition(std::int32_t i, std::int32_t n, float& x, float& y);
  void getVelocity(float x, float y, std::int32_t i, std::int32_t n, float& vx, float& vz);
  QZLVector2 getRotatingOffset(QZLShootingObject* parent, std::int32_t i, std::int32_t n);

  // n shots spread over the angle around the velocity's direction.
  void fireFan(std::int32_t shotType, std::int32_t n, float spread, float x, float y, float vx, float vz);
  // Finishes a shot the factory made: by parent, by shot type, and the
  // parent fields.
  void setupShot(GShot& shot);
  // Throws a spawned enemy toward the point.
  void setScatterVelocity(GEnemy& enemy, float x, float y);

  // The spread scaled by table[index] over the table's largest entry; 0 for
  // an index outside the table.
  static float getScaledSpread(float spread, std::int32_t index, const std::int32_t (&table)[3]);

  QZLShootingObject* m_lpParent = nullptr;  // not owned
  std::int32_t m_nWeaponType = 0;
  std::int32_t m_nDirection = 0;
  std::int32_t m_nIndex = 0;
};

// Angle i of n spread evenly over spread degrees around the centre; the
// centre itself for a single shot.
float getFanAngle(float centre, float spread, std::int32_t i, std::int32_t n);
// Angle i of n around a full turn from base, in whole steps of 360 / n;
// base itself for fewer than one shot.
float getCircleAngle(float base, std::int32_t i, std::int32_t n);
