#pragma once
// Turns one attack of the player or of an enemy into shots: how many the
// attack makes, whether it spawns enemies or effects instead, and for each
// shot its type, start point and velocity by the parent's own tables. One
// factory lives in the hub; it keeps the arguments of the attack at hand.
// ShotFactory.cpp holds the attack, the spawns and the finishing of its
// shots, ShotFactoryTables.cpp the per-parent tables of shot types, start
// points and velocities.

#include <cstdint>

#include "qzllib/QZLVector2.h"

class GEnemy;
class GPlayer;
class GShot;
class QZLShootingObject;

class ShotFactory {
 public:
  // Fires one volley of the parent's weapon (an enemy's attack item, the
  // player's shot mode) and answers its count of shots, 0 when the parent's
  // case fires none. No parent fires nothing.
  int createShots(QZLShootingObject* parent, std::int32_t weaponType, std::int32_t direction, std::int32_t index);

  // The per-parent tables, read with the factory's fields.
  // A combination without a row is reported and gives shot type 0.
  std::int32_t getShotType();
  void getStartPosition(std::int32_t i, std::int32_t n, float& x, float& y);
  void getVelocity(float x, float y, std::int32_t i, std::int32_t n, float& vx, float& vz);
  // A unit vector turning with the parent's animation of entry 1.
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

 private:
  // The parent as an enemy or as the player; none when it is not one.
  GEnemy* getEnemyParent() const;
  GPlayer* getPlayerParent() const;
  // The count of an enemy's volley by its type and item; makes the spawns
  // of the rows that spawn, which fire no shots.
  std::int32_t getEnemyCount(GEnemy& enemy);
  // The enemies and effects that a spawning row makes.
  void spawnChildren(GEnemy& enemy);
  // A new enemy in the enemy manager's pending list.
  GEnemy* spawnEnemy(std::int32_t type, float x, float y);
  // One shot of the parent at (x, y) moving (vx, vz) over the floor, set up;
  // nothing when the shot manager makes none.
  void fireShot(std::int32_t shotType, std::int32_t direction, float x, float y, float vx, float vz);
  // The floor velocity of a player's shot.
  QZLVector2 getPlayerVelocity(const GPlayer& player, std::int32_t i) const;
  // The floor velocity of an enemy's shot.
  QZLVector2 getEnemyVelocity(GEnemy& enemy, float x, float y, std::int32_t i, std::int32_t n);
};

// Angle i of n spread evenly over spread degrees around the centre; the
// centre itself for a single shot.
float getFanAngle(float centre, float spread, std::int32_t i, std::int32_t n);
// Angle i of n around a full turn from base, in whole steps of 360 / n;
// base itself for fewer than one shot.
float getCircleAngle(float base, std::int32_t i, std::int32_t n);
