#pragma once
// Ways of choosing a velocity that the behaviours combine with the floor
// physics: steering toward a point, and the start speed and braking that
// bring an object to rest at a point after a given number of frames.

#include <cstdint>

#include "qzllib/QZLVector2.h"

struct QZLHomingParam {
  float accel = 0.0f;     // speed added per frame toward the target
  float maxSpeed = 0.0f;  // the cap on the speed
  float unused = 0.0f;
  std::int32_t mode = 0;  // 1 steers; any other value leaves the velocity alone
  bool active = false;
};

// The velocity turned gradually toward the target and held to maxSpeed.
QZLVector2 steerToward(const QZLVector2& position, const QZLVector2& target, const QZLVector2& velocity,
                       const QZLHomingParam& param);
// The start velocity from which losing deceleration of speed every frame
// ends at rest on `to` after about n frames; n below 1 counts as 1.
QZLVector2 getArrivalVelocity(int n, float& deceleration, const QZLVector2& from, const QZLVector2& to);
// a + (b - c/2): where a span of length c centred at b starts, moved by a.
float getCenterOffset(float a, float b, float c);
