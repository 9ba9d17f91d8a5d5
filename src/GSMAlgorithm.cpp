// The per-type steering of the shots, run by the manager's pass after the
// physics while the game thinks; then homing, contrails and speeding up.
#include "GShotManager.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/action/QZLMoveTools.h"

namespace {

constexpr int kFireButton = 4;
// While the mortar's y is above this it climbs at kMortarRiseSpeed. Once y reaches -100 or less,
// it is placed over its target and starts to fall.
constexpr float kMortarTop = -100.0f;
constexpr float kMortarRiseSpeed = -8.0f;
constexpr float kSplitSpeed = 10.0f;
// One split makes three children, one for each angle, all at kSplitSpeed.
constexpr float kSplitAngles[] = {60.0f, 90.0f, 120.0f};
// Used with addWithSpeedCap on each frame while a shot is accelerating.
constexpr float kAccelStep = 0.5f;
constexpr float kAccelCap = 32.0f;
constexpr float kSlowDownStep = 3.0f;

bool isOnGround(const GShot& shot) { return shot.m_trigger.get(QZLTriggerIndex::Ground); }
bool hasFlag(const GShot& shot, std::uint32_t flag) { return (shot.m_nFlags & flag) != 0; }

QZLVector2 scaled(const QZLVector2& v, float s) { return QZLVector2{v.x * s, v.y * s}; }

// The mortar rises out of the view, is put above its target point and
// falls onto it.
void steerMortar(GShot& shot, std::int32_t difficulty) {
  // The Gravity flag marks the falling phase. Setting it below makes this branch run only once,
  // for the placement.
  if (!hasFlag(shot, QZLObjectFlag::Gravity)) {
    if (shot.m_fY > kMortarTop) {
      shot.m_fVY = kMortarRiseSpeed;
      shot.m_fVX = 0.0f;
      shot.m_info.m_fBaseVY = 0.0f;
    } else {
      // Without a target point the mortar falls from where it stands.
      if (shot.m_lpTargetPoint != nullptr) {
        QZLVector2& target = *shot.m_lpTargetPoint;
        // Type 56 scatters its landing point by a random distance in a random direction, and
        // writes it into the shared target. For example, difficulty 2 gives d = 3 and a distance
        // of 15 to 30.
        if (shot.m_nType == 56) {
          const auto d = static_cast<float>(difficulty + 1);
          const float distance = randomBetween(5.0f * d, 10.0f * d);
          QZLVector2 unit;
          unitVector(randomBetween(0.0f, 360.0f), unit);
          target.x += unit.x * distance;
          target.y += unit.y * distance;
        }
        set3DPosition(shot, shot.m_info, target.x, target.y);
      }
      shot.m_nFlags |= QZLObjectFlag::Gravity;
    }
  }
  // The shot ends on touching ground. A shot without the Terrain flag also ends once its y passes
  // its base line.
  if (isOnGround(shot)) {
    shot.vanish();
  } else if (!hasFlag(shot, QZLObjectFlag::Terrain) && shot.m_fY > shot.m_info.m_fBaseY) {
    shot.vanish();
  }
}

}  // namespace

// The type steering runs first, then homing, contrail and acceleration. Each later step reads the
// velocity the earlier steps left.
void GShotManager::algorithm(GShot& shot) {
  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  const std::int32_t difficulty = sd.m_game.m_nDifficulty;

  switch (shot.m_nType) {
    case 21:
    case 22:
      // The player's beam rides with the player while the fire button is
      // held, and goes out without leaving anything when it is let go.
      if (hasFlag(shot, QZLObjectFlag::HitToEnemy)) {
        // The beam moves by the player's x velocity and base vertical velocity, so it keeps the
        // same offset from the player.
        set3DPosition(shot, shot.m_info, shot.m_fX + player.m_fVX, shot.m_info.m_fBaseY + player.m_info.m_fBaseVY);
        if (!player.isButtonDown(kFireButton)) shot.m_bAlive = false;
      }
      break;
    case 20:
    case 42:
      if (isOnGround(shot)) shot.vanish();
      break;
    case 52:
      // Landed: the animation steps on every frame until it ends.
      if (isOnGround(shot)) {
        if (QZLSequence* sequence = shot.getSequence(); sequence != nullptr && !sequence->getFrames().empty()) {
          // Puts the elapsed time one short of the current frame's time, so that frame ends on the
          // next step.
          sequence->m_nElapsed = sequence->getCurrentFrame().m_nTime - 1;
        }
      }
      break;
    case 26:
      // Pulls the player toward the shot by the difficulty each frame. For example, at difficulty
      // 3 with the shot to the left, the player's vx drops by 3 per frame.
      player.m_fVX += static_cast<float>(shot.m_fX < player.m_fX ? -difficulty : difficulty);
      break;
    case 28:
    case 56:
      steerMortar(shot, difficulty);
      break;
    case 31:
      shot.setAngle(shot.m_fAngle + shot.m_fAngleSpeed);
      break;
    case 49:
      shot.m_info.m_fBaseVY += sd.m_setting.m_fGravity;
      break;
    case 50: {
      const QZLVector2 v = get3DVelocity(shot, shot.m_info);
      // Moves the speed toward 0 in steps of kSlowDownStep while keeping the direction. For
      // example, a speed of 10 goes 7, 4, 1, 0.
      const float speed = approachLimit(kSlowDownStep, vectorLength(v), 0.0f);
      set3DVelocity(shot, shot.m_info, scaled(normalizeVector(v), speed));
      break;
    }
    case 55:
      reaimCornerShot(shot);
      break;
    case 57: {
      // Splits on the first tick of every animation frame of one pass
      // through its animation: the pass before its last.
      const QZLSequence* sequence = shot.getSequence();
      // For example, with m_nLoopMax 5, splits happen only while m_nLoopCount is 3, at the start
      // of each frame.
      if (sequence != nullptr && !sequence->isFinished() && sequence->m_nElapsed == 0 &&
          sequence->m_nLoopCount == sequence->m_nLoopMax - 2) {
        for (const float angle : kSplitAngles) {
          // The children are type 57 themselves. A failed create is skipped, and the other angles
          // still spawn.
          GShot* child = create(1, 57, shot.m_nOwnerID, shot.m_nFacing, shot.m_fX, shot.m_fY);
          if (child == nullptr) continue;
          QZLVector2 unit;
          unitVector(angle, unit);
          set3DVelocity(*child, child->m_info, scaled(unit, kSplitSpeed));
        }
      }
      break;
    }
    default:
      break;
  }

  if (shot.m_bHoming) {
    const QZLVector2 position = get3DPosition(shot, shot.m_info);
    const QZLVector2 target = get3DPosition(player, player.m_info);
    // Close enough, it flies on straight for good.
    const auto stop = static_cast<float>((10 - difficulty) * 10);
    if (vectorLength(subtractVector(target, position)) <= stop) {
      shot.m_bHoming = false;
    } else {
      QZLHomingParam param;
      param.accel = 0.5f;
      param.maxSpeed = 5.0f;
      param.mode = 1;
      param.active = true;
      set3DVelocity(shot, shot.m_info, steerToward(position, target, get3DVelocity(shot, shot.m_info), param));
    }
  }

  if (shot.m_lpContrailInfo != nullptr) {
    GContrailInfo& contrail = *shot.m_lpContrailInfo;
    // One effect appears each time the counter finishes, so the counter's limit sets how many
    // frames lie between puffs.
    contrail.m_counter.update(1);
    if (contrail.m_counter.isFinished()) {
      contrail.m_counter.reset();
      if (contrail.m_nObjectType == QZLObjectType::EFFECT) {
        sd.m_objectManager.m_effectManager.create(contrail.m_nEffectType, true, shot.m_fX, shot.m_fY);
      } else {
        // Other object types are reported and spawn nothing, and the counter has already
        // restarted.
        QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE, "GShotManager::algorithm",
                 __LINE__, contrail.m_nObjectType, "lpShot->m_lpContrailInfo->m_nObjectType");
      }
    }
  }

  if (shot.m_bAccelerating) {
    const QZLVector2 v = get3DVelocity(shot, shot.m_info);
    const float speed = addWithSpeedCap(vectorLength(v), kAccelStep, kAccelCap);
    set3DVelocity(shot, shot.m_info, scaled(normalizeVector(v), speed));
  }
}

void GShotManager::reaimCornerShot(GShot& shot) {
  const GStaticData& sd = hub();
  const GPlayer& player = sd.m_objectManager.m_player;
  const float speed = vectorLength(get3DVelocity(shot, shot.m_info));
  const float playerLine = player.m_info.m_fBaseY;
  const float shotLine = shot.m_info.m_fBaseY;
  // Sends the shot along x toward the player at its current speed and stops its depth motion.
  const auto turnAcross = [&]() {
    const bool toRight = shot.m_fX < player.m_fX;
    shot.m_fVX = toRight ? speed : -speed;
    shot.m_nDirection = toRight ? 6 : 2;
    shot.m_info.m_fBaseVY = 0.0f;
  };
  // Sends the shot in depth toward the player's base line at its current speed and stops its x
  // motion.
  const auto turnDeep = [&]() {
    const bool down = shotLine < playerLine;
    shot.m_info.m_fBaseVY = down ? speed : -speed;
    shot.m_nDirection = down ? 7 : 5;
    shot.m_fVX = 0.0f;
  };
  // The second turn only from difficulty 2 up; after it the code is a
  // diagonal one, which never turns again.
  const bool turnsTwice = sd.m_game.m_nDifficulty >= 2;
  switch (shot.m_nDirection) {
    case 0:
      // For example, with the player's line at 100 and the shot's at 120, the shot turns across.
      if (playerLine < shotLine) turnAcross();
      break;
    case 4:
      if (playerLine > shotLine) turnAcross();
      break;
    case 2:
      // Turns only once the player is to the right of this leftward-moving shot, that is, after
      // the shot has passed the player's x.
      if (turnsTwice && player.m_fX > shot.m_fX) turnDeep();
      break;
    case 6:
      if (turnsTwice && player.m_fX < shot.m_fX) turnDeep();
      break;
    default:
      break;
  }
}
