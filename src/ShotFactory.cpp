#include "ShotFactory.h"

// Stand-in: the attack's arguments are kept; the shots themselves come with
// the shot factory.
int ShotFactory::createShots(QZLShootingObject* parent, int weaponType, int direction, int index) {
  m_lpParent = parent;
  m_nWeaponType = weaponType;
  m_nDirection = direction;
  m_nIndex = index;
  return 0;
}
