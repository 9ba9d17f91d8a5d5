/*
 * Velocity helpers that keep no state; each builds its result from normalizeVector and
 * vectorLength, so those functions' small error carries into the velocities.
 */
#include "qzllib/action/QZLMoveTools.h"

QZLVector2 steerToward(const QZLVector2& position, const QZLVector2& target, const QZLVector2& velocity,
                       const QZLHomingParam& param) {
  if (!param.active || param.mode != 1) return velocity;
  // Standing on the target gives a zero unit vector, so only the cap applies.
  const QZLVector2 unit = normalizeVector(subtractVector(target, position));
  QZLVector2 result{velocity.x + unit.x * param.accel, velocity.y + unit.y * param.accel};
  if (vectorLength(result) > param.maxSpeed) {
    const QZLVector2 direction = normalizeVector(result);
    result = QZLVector2{direction.x * param.maxSpeed, direction.y * param.maxSpeed};
  }
  return result;
}

QZLVector2 getArrivalVelocity(int n, float& deceleration, const QZLVector2& from, const QZLVector2& to) {
  // Frame counts come from data; an arrival "now" is an arrival in one frame.
  const float frames = static_cast<float>(n < 1 ? 1 : n);
  const QZLVector2 d = subtractVector(to, from);
  const float length = vectorLength(d);
  // For 100 pixels over 10 frames, the speed is 20 and the deceleration 2 a frame.
  deceleration = 2.0f * length / (frames * frames);
  const float speed = 2.0f * length / frames;
  const QZLVector2 unit = normalizeVector(d);
  return QZLVector2{unit.x * speed, unit.y * speed};
}

float getCenterOffset(float a, float b, float c) { return a + (b - c / 2.0f); }
