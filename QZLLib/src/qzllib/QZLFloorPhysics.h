#pragma once
// One frame of movement on the floor: the screen velocity and the depth
// speed, gravity back down to the ground line with landing, ground friction,
// jumps and knock-aways. The terrain collision runs after it.

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLVector2.h"

class QZLSetting;
class QZLShootingObject;

// x always moves; y only while the object is in the air.
void moveByVelocity(QZLShootingObject& obj, float vx, float vy);
// One frame of floor movement. Every object manager calls it once per frame
// for each moving object with the settings' RESIST and GRAVITY.
void moveWithGround(QZL3DInfo& info, QZLShootingObject& obj, float resist, float gravity);
// The same with RESIST and GRAVITY taken from the settings.
void moveWithGround(QZL3DInfo& info, QZLShootingObject& obj, const QZLSetting& setting);
// Gravity and landing in the air, the feet on the line and friction on the
// ground, on the caller's copies of the position and the velocity (the
// depth speed is changed in place).
void followGround(QZLShootingObject& obj, QZL3DInfo& info, QZLVector2& position, QZLVector2& velocity,
                  float resist, float gravity);
// Leaves the ground at once, speed pixels up (never down).
void startJump(QZLShootingObject& obj, float speed);
// Knocks the target away from the attacker on the floor and up into the air.
void blowAway(const QZLShootingObject& attacker, QZLShootingObject& target, QZL3DInfo& targetInfo,
              const QZL3DInfo& attackerInfo, float speed, float upSpeed);

// value moved step toward limit, never past it, when it lies beyond the
// limit on its own side of 0; otherwise value.
float approachLimit(float step, float value, float limit);
// a + b, its size held to abs(cap).
float addWithSpeedCap(float a, float b, float cap);
// The speed after bouncing off a wall met in direction (-1 or 1).
float reflectSpeed(float v, float factor, int direction);
