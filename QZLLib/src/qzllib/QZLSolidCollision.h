#pragma once
// Solid objects: a mover is pushed out of another object's rectangle on the
// floor after the frame's move, first in depth, then across x, with its wall
// flags set and its speed on the blocked axis stopped or reflected.

#include "qzllib/QZLTerrainCollision.h"

class QZLShootingObject;
struct QZL3DInfo;

// The mover is seen through getHitRectByMode(mode, ..., d), the other always
// standing. Of the records only the directions are filled; true when either
// is not 0. The callers pass zeroed records and 1.0 for both bounce factors.
bool collideSolidObject(QZLShootingObject& mover, QZL3DInfo& moverInfo, const QZLShootingObject& other,
                        const QZL3DInfo& otherInfo, QZLChipHit& xHit, QZLChipHit& depthHit, float d, int mode,
                        float bounceX, float bounceY);
void collideSolidObjectY(QZLShootingObject& mover, QZL3DInfo& moverInfo, const QZLShootingObject& other,
                         const QZL3DInfo& otherInfo, QZLChipHit& depthHit, float d, int mode, float bounce);
void collideSolidObjectX(QZLShootingObject& mover, QZL3DInfo& moverInfo, const QZLShootingObject& other,
                         const QZL3DInfo& otherInfo, QZLChipHit& xHit, float d, int mode, float bounce);
