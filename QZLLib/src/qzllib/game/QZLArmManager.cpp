#include "qzllib/game/QZLArmManager.h"

#include "qzllib/QZLAngle.h"

float QZLArmManager::getRingAngle(int i, int n) const {
  // A group without arms has no places on its ring: its phase alone.
  const float step = n > 0 ? 360.0f / static_cast<float>(n) : 0.0f;
  float angle = step * static_cast<float>(i) + m_fRingPhase;
  if (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

QZLVector2 QZLArmManager::getRingOffset(int i, int n) const {
  // A flat ellipse 100 wide and 50 deep, its middle 30 pixels below the
  // parent's centre.
  QZLVector2 unit;
  unitVector(getRingAngle(i, n), unit);
  return QZLVector2{50.0f * unit.x, 25.0f * unit.y + 30.0f};
}
