#include "ShotFactory.h"

#include "GEnemy.h"
#include "GShot.h"
#include "qzllib/QZLShootingObject.h"

int ShotFactory::createShots(QZLShootingObject* parent, std::int32_t weaponType, std::int32_t direction,
                             std::int32_t index) {
  m_lpParent = parent;
  m_nWeaponType = weaponType;
  m_nDirection = direction;
  m_nIndex = index;
  // Stand-in: the counts and spawns by parent, the fans and the creation of
  // each shot through the shot manager and setupShot come with the shot
  // factory; until then an attack fires nothing.
  return 0;
}

std::int32_t ShotFactory::getShotType() {
  // Stand-in: the shot type by shot mode or by parent type and attack item,
  // with its sound, comes with the factory's tables.
  return 0;
}

void ShotFactory::getStartPosition(std::int32_t i, std::int32_t n, float& x, float& y) {
  // Stand-in: the start point by parent type comes with the factory's
  // tables; until then the parent's centre.
  (void)i;
  (void)n;
  x = m_lpParent != nullptr ? m_lpParent->m_fX : 0.0f;
  y = m_lpParent != nullptr ? m_lpParent->m_fY : 0.0f;
}

void ShotFactory::getVelocity(float x, float y, std::int32_t i, std::int32_t n, float& vx, float& vz) {
  // Stand-in: the floor velocity by parent type comes with the factory's
  // tables; until then none.
  (void)x;
  (void)y;
  (void)i;
  (void)n;
  vx = 0.0f;
  vz = 0.0f;
}

QZLVector2 ShotFactory::getRotatingOffset(QZLShootingObject* parent, std::int32_t i, std::int32_t n) {
  // Stand-in: the offset that turns with the parent's animation comes with
  // the factory's tables.
  (void)parent;
  (void)i;
  (void)n;
  return QZLVector2{};
}

void ShotFactory::fireFan(std::int32_t shotType, std::int32_t n, float spread, float x, float y, float vx,
                          float vz) {
  // Stand-in: the n shots of the fan come with the shot factory.
  (void)shotType;
  (void)n;
  (void)spread;
  (void)x;
  (void)y;
  (void)vx;
  (void)vz;
}

void ShotFactory::setupShot(GShot& shot) {
  // Stand-in: the finishing by parent and by shot type comes with the shot
  // factory; the parent fields are already filled.
  if (m_lpParent == nullptr) return;
  shot.m_nParentObjectType = m_lpParent->getObjectType();
  shot.m_nParentType = m_lpParent->m_nType;
  shot.m_nParentID = m_lpParent->m_nID;
  shot.m_nParentVariant = m_lpParent->m_nVariant;
}

void ShotFactory::setScatterVelocity(GEnemy& enemy, float x, float y) {
  // Stand-in: the throw toward the point with its three random numbers
  // comes with the shot factory.
  (void)enemy;
  (void)x;
  (void)y;
}

float ShotFactory::getScaledSpread(float spread, std::int32_t index, const std::int32_t (&table)[3]) {
  if (index < 0 || index >= 3) return 0.0f;
  std::int32_t largest = table[0];
  for (const std::int32_t entry : table) {
    if (entry > largest) largest = entry;
  }
  if (largest == 0) return 0.0f;
  return spread * static_cast<float>(table[index]) / static_cast<float>(largest);
}

float getFanAngle(float centre, float spread, std::int32_t i, std::int32_t n) {
  if (n < 2) return centre;
  return centre - spread / 2.0f + spread / static_cast<float>(n - 1) * static_cast<float>(i);
}

float getCircleAngle(float base, std::int32_t i, std::int32_t n) {
  if (n < 1) return base;
  return static_cast<float>((360 / n) * i) + base;
}
