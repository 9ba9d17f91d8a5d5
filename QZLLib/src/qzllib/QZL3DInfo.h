#pragma once
// The floor record of a game object. The playfield is a floor seen from the
// side: beside its centre on the screen plane, every object has a ground
// line, which is at once the y of its feet when it stands, its depth on the
// chip grid and its draw-order key. Height above the floor is not stored:
// it is the distance from the bottom of the hit rectangle to the line.

#include "qzllib/QZLRect.h"
#include "qzllib/QZLVector2.h"

class QZLShootingObject;

struct QZL3DInfo {
  float m_fBaseY = 0.0f;   // the ground line
  float m_fBaseVY = 0.0f;  // depth speed, added to the line every frame
};

// (m_fX, m_fBaseY): the object's place on the floor.
QZLVector2 get3DPosition(const QZLShootingObject& obj, const QZL3DInfo& info);
// (m_fVX, m_fBaseVY): its speed on the floor.
QZLVector2 get3DVelocity(const QZLShootingObject& obj, const QZL3DInfo& info);
void set3DVelocity(QZLShootingObject& obj, QZL3DInfo& info, const QZLVector2& v);
// Moves the ground line; the object keeps its height above it.
void set3DPosition(QZLShootingObject& obj, QZL3DInfo& info, float x, float baseY);
// Puts the object at (x, y) with the ground line under its feet.
void placeOnGround(QZLShootingObject& obj, QZL3DInfo& info, float x, float y);
// The y at which the bottom of the hit rectangle lies on the ground line.
float getStandingY(const QZLShootingObject& obj, const QZL3DInfo& info);

// The hit rectangle as it stands on the floor: its x span, and the depths
// from its height behind the ground line up to the line.
QZLRect getStandingHitRect(const QZLShootingObject& obj, const QZL3DInfo& info);
// A strip of depth 2d centred on the ground line.
QZLRect getFootprintRect(const QZLShootingObject& obj, const QZL3DInfo& info, float d);
// Mode 1 stands, every other mode is the footprint.
QZLRect getHitRectByMode(int mode, const QZLShootingObject& obj, const QZL3DInfo& info, float d);
