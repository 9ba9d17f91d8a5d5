/*
 * Moves an object through one frame. Screen x and height y come from its velocity. The depth line
 * m_fBaseY moves by m_fBaseVY, and the object's y moves with it. followGround then adds gravity
 * and landing in the air, or snapping to the line and friction on the ground. The small speed
 * helpers at the end clamp, cap and bounce single values.
 */
#include "qzllib/QZLFloorPhysics.h"

#include <algorithm>
#include <cmath>

#include "qzllib/QZLSetting.h"
#include "qzllib/QZLShootingObject.h"

namespace {

bool hasFlag(const QZLShootingObject& obj, std::uint32_t flag) { return (obj.m_nFlags & flag) != 0; }

bool isOnGround(const QZLShootingObject& obj) { return obj.m_trigger.get(QZLTriggerIndex::Ground); }

}  // namespace

void moveByVelocity(QZLShootingObject& obj, float vx, float vy) {
  obj.m_fX += vx;
  // On the ground the height speed is kept but not applied.
  if (!isOnGround(obj)) obj.m_fY += vy;
}

void moveWithGround(QZL3DInfo& info, QZLShootingObject& obj, float resist, float gravity) {
  moveByVelocity(obj, obj.m_fVX, obj.m_fVY);
  info.m_fBaseY += info.m_fBaseVY;
  // Shifting y with the line keeps the object's height above it when it moves in depth.
  obj.m_fY += info.m_fBaseVY;
  if (hasFlag(obj, QZLObjectFlag::Gravity)) {
    QZLVector2 position{obj.m_fX, obj.m_fY};
    QZLVector2 velocity{obj.m_fVX, obj.m_fVY};
    followGround(obj, info, position, velocity, resist, gravity);
    obj.m_fX = position.x;
    obj.m_fY = position.y;
    obj.m_fVX = velocity.x;
    obj.m_fVY = velocity.y;
  }
  // Also holds objects without gravity that the game put on the ground.
  if (isOnGround(obj)) obj.m_fY = getStandingY(obj, info);
}

void moveWithGround(QZL3DInfo& info, QZLShootingObject& obj, const QZLSetting& setting) {
  moveWithGround(info, obj, setting.m_fResist, setting.m_fGravity);
}

void followGround(QZLShootingObject& obj, QZL3DInfo& info, QZLVector2& position, QZLVector2& velocity, float resist,
                  float gravity) {
  if (!isOnGround(obj)) {
    const QZLRect hit = obj.getHitRect();
    // Where the feet would be after the next step: landing one step early
    // keeps an object from ever sinking below its line.
    const float next = hit.y + hit.h + velocity.y;
    if (hasFlag(obj, QZLObjectFlag::Gravity) && info.m_fBaseY > next) {
      velocity.y += gravity;
      return;
    }
    obj.m_trigger.set(QZLTriggerIndex::Ground, true);
    // The height speed is kept: it is not applied while on the ground.
    position.y = getStandingY(obj, info);
    return;
  }
  position.y = getStandingY(obj, info);
  if (hasFlag(obj, QZLObjectFlag::NoFriction)) return;
  // Friction shortens the floor-plane speed along its own direction, both
  // axes together, and never turns it round.
  const QZLVector2 ground{velocity.x, info.m_fBaseVY};
  // Example: vx 3 and depth speed 4 give length 5; resist 1 makes it 4, so the speeds become 2.4
  // and 3.2.
  const float length = approachLimit(resist, vectorLength(ground), 0.0f);
  const QZLVector2 unit = normalizeVector(ground);
  velocity.x = unit.x * length;
  info.m_fBaseVY = unit.y * length;
}

void startJump(QZLShootingObject& obj, float speed) {
  // A negative speed counts as 0.
  const float s = std::max(speed, 0.0f);
  obj.m_fVY = -s;
  // The first step up is taken in the same frame.
  obj.m_fY -= s;
  obj.m_trigger.set(QZLTriggerIndex::Ground, false);
}

void blowAway(const QZLShootingObject& attacker, QZLShootingObject& target, QZL3DInfo& targetInfo,
              const QZL3DInfo& attackerInfo, float speed, float upSpeed) {
  // d points from the target to the attacker; its negation pushes the target away. Example:
  // attacker x 100 and target x 90 on the same line give d (1, 0) and vx -speed.
  const QZLVector2 d = normalizeVector(
      QZLVector2{attacker.m_fX - target.m_fX, attackerInfo.m_fBaseY - targetInfo.m_fBaseY});
  target.m_fVX = -d.x * speed;
  targetInfo.m_fBaseVY = -d.y * speed;
  target.m_fVY = -upSpeed;
  target.m_trigger.set(QZLTriggerIndex::Ground, false);
}

float approachLimit(float step, float value, float limit) {
  // Example: step 2, limit 0: value 5 gives 3, value 1 gives 0 rather than -1, and value -5 gives
  // -3.
  if (value > 0.0f && value > limit) return std::max(value - step, limit);
  if (value < 0.0f && value < limit) return std::min(value + step, limit);
  return value;
}

float addWithSpeedCap(float a, float b, float cap) {
  const float e = a + b;
  // The sign of cap is ignored. Example: 8 + 4 with cap 10 gives 10.
  if (std::fabs(e) > std::fabs(cap)) return e < 0.0f ? -std::fabs(cap) : std::fabs(cap);
  return e;
}

float reflectSpeed(float v, float factor, int direction) {
  const float speed = std::fabs(v) * factor;
  // Example: v -6, factor 0.5 and direction -1 give 3; direction 1 gives -3.
  return direction == -1 ? speed : -speed;
}
