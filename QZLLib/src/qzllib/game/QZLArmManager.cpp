#include "qzllib/game/QZLArmManager.h"

// Stand-in: the ring of the arm groups comes with the arm groups; until
// then every arm sits at angle 0 on the parent's centre.
float QZLArmManager::getRingAngle(int /*i*/, int /*n*/) const { return 0.0f; }

// Stand-in: see getRingAngle.
QZLVector2 QZLArmManager::getRingOffset(int /*i*/, int /*n*/) const { return QZLVector2{0.0f, 0.0f}; }
