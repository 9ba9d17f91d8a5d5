// The per-frame behaviour of the enemies, one switch over their types, and
// the helpers the behaviours share. Each call fills a few locals (homing,
// steering, facing) that a common tail then applies, so the cases only say
// what they want and the tail does it in one fixed order.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "GEffect.h"
#include "GEnemyManager.h"
#include "GPlayer.h"
#include "GStaticData.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/action/QZL3DRailMoveTool.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// The reports of this file name it as the game always has.
constexpr const char* kAlgorithmSource = "..\\..\\..\\src\\GEMAlgorithm";
// Number given to the null-info report in markPlayer, next to the source name and the manager's
// method name.
constexpr int kMissingInfoLine = 553;
// Number given to the null-counter report in commonDashStopMove.
constexpr int kMissingCounterLine = 39;

// Type 0's fifteen first items come in threes, one arm group each.
constexpr int kLastGroupItem = 14;
// getArmGroupOfAttack divides an item by this, so items 0-2 are group 0, 3-5 group 1, and so on up
// to items 12-14 as group 4.
constexpr int kItemsPerGroup = 3;

// Attack-item counter slots.
constexpr int kShotInterval = 0;
// Slot that boss41 and type 116 read as an item's lead-in counter; hasRun on it with 1 marks the
// item's first running frame.
constexpr int kLeadIn = 2;

// Effect kind used both for the player marks of markPlayer and markCross and for every cell of a
// beam column.
constexpr int kMarkEffect = 2;
constexpr int kExplosionEffect = 8;
// Vertical step between beam cells; the beam picture's height divided by it gives the cell count,
// e.g. a 160-pixel picture gives 5 cells.
constexpr float kBeamSpacing = 32.0f;
// Timer limit set on each beam cell effect, so every cell of a column lasts the same number of
// frames.
constexpr int kBeamLife = 40;
// Image set and key of the picture whose first frame's height decides how many cells a beam gets.
constexpr int kBeamImageSet = 4;
constexpr int kBeamKey = 23;

constexpr int kStateIdle = 0;
constexpr int kStateMoving = 1;
constexpr int kStateAir = 12;
// The attack states; types 62 and 68 step through 20, 56 and 57 in that order, while type 98 goes
// from 20 to 56.
constexpr int kStateAttack = 20;
constexpr int kStateAttack2 = 56;
constexpr int kStateAttack3 = 57;
// The player lying knocked down: homing enemies back off from it too.
constexpr int kPlayerKnockedDown = 3;

// What one call asked of the common tail.
struct Behaviour {
  // Built anew on every algorithm call, so each flag starts false and no request carries over from
  // an earlier frame.
  Behaviour(GEnemyManager& m, GStaticData& hubData, GEnemy& e, GPlayer& p)
      : manager(m), sd(hubData), enemy(e), player(p) {}

  GEnemyManager& manager;
  GStaticData& sd;
  GEnemy& enemy;
  GPlayer& player;
  // Stays inactive unless a case calls home or approachTarget sets it; the tail runs homingStep
  // only when it is active.
  QZLHomingParam homing;
  // Starts as the player's 3D position; types 55, 75 and 76 replace it with their own point.
  QZLVector2 homingTarget;
  // Asks the tail to bend the velocity toward the facing angle and then advance the angle by its
  // speed.
  bool steerBySpin = false;
  bool faceDirection = false;
  bool facePlayer = false;
  bool rail = false;
  // The state on entry, before any case changed it; types 10 and 73 decide from it.
  int stateBefore = 0;
  // Read from the difficulty table each call; it scales the hop chance and the dash distances,
  // e.g. F = 1.5 gives a 15 percent hop chance.
  double F = 1.0;  // the difficulty's wait divisor
};

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// A direction outside 0..7 becomes 7.
std::int32_t clampDirection(std::int32_t direction) { return direction >= 0 && direction <= 7 ? direction : 7; }

// Direction d becomes the angle (d + 2) * 45, so 0 is 90, 2 is 180, 4 is 270 and 6 is 360, the
// same pairs bounceAlong sets by hand.
QZLVector2 directionVector(std::int32_t direction) {
  QZLVector2 unit;
  unitVector(static_cast<float>((direction + 2) * 45), unit);
  return unit;
}

QZLVector2 scaled(const QZLVector2& v, float s) { return QZLVector2{v.x * s, v.y * s}; }
QZLVector2 added(const QZLVector2& a, const QZLVector2& b) { return QZLVector2{a.x + b.x, a.y + b.y}; }

// Uses the plain screen coordinates, not the 3D position that get3DPosition gives.
QZLVector2 centre(const QZLShootingObject& object) { return QZLVector2{object.m_fX, object.m_fY}; }

// False when there is no sequence, so an enemy without an animation never counts as having
// finished one.
bool sequenceEnded(GEnemy& enemy) {
  const QZLSequence* sequence = enemy.getSequence();
  return sequence != nullptr && sequence->isFinished();
}

bool onGround(const GEnemy& enemy) { return enemy.m_trigger.get(QZLTriggerIndex::Ground); }

// Only records the request; the tail does the step toward b.homingTarget, after any spin steering.
void home(Behaviour& b, float accel, float maxSpeed) {
  b.homing.accel = accel;
  b.homing.maxSpeed = maxSpeed;
  b.homing.active = true;
}

// The counter of a slot of an item of the enemy's pattern, or none.
QZLCounter* itemCounter(GEnemy& enemy, int item, int slot) {
  // Each missing step, info or item, gives null, so callers only have to check the result.
  if (enemy.m_lpAttackInfo == nullptr) return nullptr;
  QZLAttackItem* attack = enemy.m_lpAttackInfo->getItem(item);
  return attack != nullptr ? attack->getCounter(slot) : nullptr;
}

// "Has run exactly k frames": a finished counter rests on its last count,
// which is no new frame.
bool hasRun(const QZLCounter& counter, std::int32_t frames) {
  // Thus hasRun(c, 1) holds on a single frame: later frames move the count on, and a finished
  // counter no longer passes.
  return !counter.isFinished() && counter.m_nElapsed == frames;
}

std::int32_t scaledLimit(const QZLCounter& counter, double factor) {
  // Truncates toward zero: a limit of 25 at 0.8 gives 20, a limit of 7 gives 5 from 5.6.
  return static_cast<std::int32_t>(static_cast<double>(counter.getLimit()) * factor);
}

// The chance roll of the hops and jumps: 10 x F percent.
bool rollTenTimesF(const Behaviour& b) { return static_cast<double>(randomInt(100, 0)) < 10.0 * b.F; }

// Leaves the ground with the given upward speed. The height speed alone does
// nothing to an object held on its ground line, so the hop also lifts it off.
void hop(GEnemy& enemy, float vy) {
  // A negative value is the upward speed the callers pass, -8 in each case.
  enemy.m_fVY = vy;
  enemy.m_trigger.set(QZLTriggerIndex::Ground, false);
}

// The attack step; true when the enemy went with its item and the call ends.
bool attack(Behaviour& b) {
  // Without attack information there is no attack step, and the caller's tail still runs.
  if (b.enemy.m_lpAttackInfo == nullptr) return false;
  const bool ended = b.manager.updateAttack(b.enemy);
  // Only types 112 to 116 leave when their item ends; they are cleared without onDefeated, and the
  // true result skips railMove and the tail.
  if (ended && b.enemy.m_nType >= 112 && b.enemy.m_nType <= 116) {
    b.enemy.m_bAlive = false;
    return true;
  }
  return false;
}

// Goes through GEnemy::onDefeated with no attacker, unlike the bare m_bAlive = false that attack
// and type 63 use.
void defeat(GEnemy& enemy) { GEnemy::onDefeated(enemy, nullptr); }

// The created effect is returned, but the mark callers here do not use it.
GEffect* mark(Behaviour& b, float x, float y) {
  return b.sd.m_objectManager.m_effectManager.create(kMarkEffect, true, x, y);
}

// Walkers: 3, 38, 39, 49, 50, 64, 67, 82.
bool walk(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Type 82 caps its homing speed at 0.1, the other walkers at 3.
  const float speed = e.m_nType == 82 ? 0.1f : 3.0f;
  if (isOneOf(e.m_nType, {38, 39, 64, 67})) b.faceDirection = true;
  if (isOneOf(e.m_nType, {49, 50, 82})) b.facePlayer = true;
  // Type 67 lunges: on the ground it sets a speed of 5 along its direction, jumps and goes idle;
  // in the air it only holds the air state.
  if (e.m_nType == 67) {
    if (onGround(e)) {
      set3DVelocity(e, e.m_info, scaled(directionVector(e.m_nDirection), 5.0f));
      startJump(e, 3.0f);
      e.setState(kStateIdle);
    } else {
      e.setState(kStateAir);
    }
  }
  // Types 49 and 82 roll a hop at the end of each pace; the counter restarts whether or not the
  // roll passes.
  if ((e.m_nType == 49 || e.m_nType == 82) && e.m_lpMoveIntervalCounter != nullptr) {
    QZLCounter& pace = *e.m_lpMoveIntervalCounter;
    pace.update(1);
    if (pace.isFinished()) {
      pace.reset();
      if (rollTenTimesF(b)) {
        hop(e, -8.0f);
        e.setState(kStateAir);
      }
    }
    // Checked after the hop, which clears Ground, so a hop made this frame keeps the air state.
    if (onGround(e)) e.setState(kStateIdle);
  }
  home(b, 0.2f, speed);
  // Touching any wall while slower than the cap raises the speed back to the cap along the present
  // direction of motion.
  const bool wall = e.m_trigger.get(QZLTriggerIndex::WallLeft) || e.m_trigger.get(QZLTriggerIndex::WallRight) ||
                    e.m_trigger.get(QZLTriggerIndex::WallUp) || e.m_trigger.get(QZLTriggerIndex::WallDown);
  const QZLVector2 v = get3DVelocity(e, e.m_info);
  if (wall && vectorLength(v) < speed) set3DVelocity(e, e.m_info, setVectorLength(v, speed));
  // The attack step comes last, after the velocity is settled.
  return attack(b);
}

// Type 7: runs at the player in bursts, turning at each beat.
bool rush(Behaviour& b) {
  GEnemy& e = b.enemy;
  // A negative direction means none has been chosen yet; the first call aims it at the player.
  if (e.m_nDirection < 0) e.m_nDirection = clampDirection(getDirectionTo(e, centre(b.player)));
  if (e.m_lpAttackInfo != nullptr) {
    const QZLCounter& wait = e.m_lpAttackInfo->m_cntWaitForNext;
    int state = kStateAttack;
    // Idle through the first 80 percent of the wait and attacking for the rest or once it is
    // finished; a limit of 50 gives idle on elapsed 0 to 39.
    if (!wait.isFinished() && wait.m_nElapsed < scaledLimit(wait, 0.8)) state = kStateIdle;
    // Set only on a change, so setState is not called again each frame with the same state.
    if (e.m_nState != state) e.setState(state);
  }
  if (e.m_lpMoveIntervalCounter != nullptr) {
    QZLCounter& pace = *e.m_lpMoveIntervalCounter;
    pace.update(1);
    if (pace.isFinished()) {
      pace.reset();
      e.m_nDirection = clampDirection(getDirectionTo(e, centre(b.player)));
    }
    // Pushes only in the first 80 percent of each beat and coasts after; the push speed is the
    // setting's resist plus one.
    if (pace.m_nElapsed < scaledLimit(pace, 0.8)) {
      set3DVelocity(e, e.m_info, scaled(directionVector(e.m_nDirection), b.sd.m_setting.m_fResist + 1.0f));
    }
  }
  bool blocked = false;
  // Only the four straight directions check a wall: 0 stops at WallDown, 2 at WallLeft, 4 at
  // WallUp, 6 at WallRight; the diagonals are never stopped here.
  switch (e.m_nDirection) {
    case 0:
      blocked = e.m_trigger.get(QZLTriggerIndex::WallDown);
      break;
    case 2:
      blocked = e.m_trigger.get(QZLTriggerIndex::WallLeft);
      break;
    case 4:
      blocked = e.m_trigger.get(QZLTriggerIndex::WallUp);
      break;
    case 6:
      blocked = e.m_trigger.get(QZLTriggerIndex::WallRight);
      break;
    default:
      break;
  }
  if (blocked) set3DVelocity(e, e.m_info, QZLVector2{0.0f, 0.0f});
  return attack(b);
}

// Types 8 and 9: short hops of 50 pixels, each toward the player's quarter.
void stepToward(Behaviour& b) {
  GEnemy& e = b.enemy;
  if (e.m_lpMoveIntervalCounter == nullptr) return;
  QZLCounter& pace = *e.m_lpMoveIntervalCounter;
  pace.update(1);
  if (!pace.isFinished()) return;
  pace.reset();
  // The direction comes from the angle from the enemy's centre to the player's, turned to a
  // direction by angleToDirection.
  e.m_nDirection = angleToDirection(angleOf(subtractVector(centre(b.player), centre(e))));
  const QZLVector2 from = get3DPosition(e, e.m_info);
  const QZLVector2 to = added(from, scaled(directionVector(e.m_nDirection), 50.0f));
  // The velocity reaches the point 50 pixels away in 80 percent of the pace limit, with friction
  // taken in; a limit of 30 gives 24 frames.
  set3DVelocity(e, e.m_info, getArrivalVelocity(scaledLimit(pace, 0.8), e.m_fFriction, from, to));
}

// Type 11, the boss that grows wilder with its damage stage.
bool boss11(Behaviour& b) {
  GEnemy& e = b.enemy;
  switch (e.getDamageStage()) {
    case 0:
      if (e.m_lpAttackInfo != nullptr) {
        const QZLCounter& wait = e.m_lpAttackInfo->m_cntWaitForNext;
        // At the 80 percent mark of the wait it launches along the depth axis at 15, positive for
        // direction 0 and negative otherwise, with friction 2 to slow it.
        if (hasRun(wait, scaledLimit(wait, 0.8))) {
          e.m_fFriction = 2.0f;
          e.m_info.m_fBaseVY = e.m_nDirection == 0 ? 15.0f : -15.0f;
        }
      }
      // A wall on either end flips the direction between 0 and 4, which picks the sign of the next
      // launch.
      if (e.m_trigger.get(QZLTriggerIndex::WallDown)) e.m_nDirection = 4;
      if (e.m_trigger.get(QZLTriggerIndex::WallUp)) e.m_nDirection = 0;
      break;
    case 1:
      // Runs on every frame of stage 1, so an explosion is made and the diagonal velocity set anew
      // each frame.
      b.sd.m_objectManager.m_effectManager.create(kExplosionEffect, true, e.m_fX, e.m_fY);
      set3DVelocity(e, e.m_info,
                    scaled(normalizeVector(QZLVector2{-1.0f, -1.0f}), b.sd.m_setting.m_fResist + 2.0f));
      e.m_nFlags |= QZLObjectFlag::NoFriction;
      break;
    case 2:
      // Stage 2 uses item 5's interval counter as a spawn timer.
      if (QZLCounter* counter = itemCounter(e, 5, kShotInterval)) {
        counter->update(1);
        if (counter->isFinished()) {
          counter->reset();
          GEnemy* child = b.manager.create(1, false, e.m_fX, e.m_fY);
          // The child gets a variant from randomInt(3, 0) and unit speed along one of four
          // diagonals, 45 + 90k degrees.
          child->m_nVariant = randomInt(3, 0);
          QZLVector2 unit;
          unitVector(static_cast<float>(45 + 90 * randomInt(4, 0)), unit);
          set3DVelocity(*child, child->m_info, unit);
          // Ownership of the new child passes to the manager through addPending.
          b.manager.addPending(std::unique_ptr<GEnemy>(child));
        }
      }
      break;
    default:
      break;
  }
  return attack(b);
}

// Types 13 and 14 mark where the player stood as their wait begins.
bool markPlayer(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Reports a missing attack information, then the guard below still skips the mark so the call
  // goes on.
  QZLError(e.m_lpAttackInfo != nullptr, "%s:%s(%d):%s is null", kAlgorithmSource, "GEnemyManager::algorithm",
           kMissingInfoLine, "lpInfo");
  // On the wait's first frame the player's 3D position is saved, marked and the attack state
  // begins.
  if (e.m_lpAttackInfo != nullptr && hasRun(e.m_lpAttackInfo->m_cntWaitForNext, 1)) {
    const QZLVector2 point = get3DPosition(b.player, b.player.m_info);
    e.setSavedPoint(point);
    mark(b, point.x, point.y);
    e.setState(kStateAttack);
  }
  // The attack state lasts just as long as its animation.
  if (e.m_nState == kStateAttack && sequenceEnded(e)) e.setState(kStateIdle);
  return attack(b);
}

// Type 15 turns away from the wall it met.
bool bounceAlong(Behaviour& b) {
  GEnemy& e = b.enemy;
  b.steerBySpin = true;
  struct WallTurn {
    int wall;
    std::int32_t direction;
    float angle;
  };
  // The walls are tried in this order and the first one touched wins, so a corner touching Down
  // and Left turns by Down.
  constexpr WallTurn kTurns[] = {{QZLTriggerIndex::WallDown, 4, 270.0f},
                                 {QZLTriggerIndex::WallLeft, 6, 0.0f},
                                 {QZLTriggerIndex::WallUp, 0, 90.0f},
                                 {QZLTriggerIndex::WallRight, 2, 180.0f}};
  for (const WallTurn& turn : kTurns) {
    if (e.m_trigger.get(turn.wall)) {
      e.m_nDirection = turn.direction;
      e.setAngle(turn.angle);
      break;
    }
  }
  return attack(b);
}

// Type 16 closes in on the player one axis at a time.
void corner(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Speed grows with difficulty: difficulty 0 gives 1, difficulty 2 gives 3.
  const float s = static_cast<float>(b.sd.m_game.m_nDifficulty + 1);
  const float dx = b.player.m_fX - e.m_fX;
  const float dDepth = b.player.m_info.m_fBaseY - e.m_info.m_fBaseY;
  // Going on the depth axis it turns to x once within 20 in depth; going on x it turns to depth
  // once within 20 in x; directions 1, 3, 5, 7 never turn here.
  if (e.m_nDirection == 0 || e.m_nDirection == 4) {
    if (std::fabs(dDepth) <= 20.0f) e.m_nDirection = dx > 0.0f ? 6 : 2;
  } else if (e.m_nDirection == 2 || e.m_nDirection == 6) {
    if (std::fabs(dx) <= 20.0f) e.m_nDirection = dDepth > 0.0f ? 0 : 4;
  }
  // Along x it moves twice as fast while more than 20 pixels off; difficulty 1 gives 4 across and
  // 2 otherwise.
  const bool across = (e.m_nDirection == 2 || e.m_nDirection == 6) && std::fabs(dx) > 20.0f;
  set3DVelocity(e, e.m_info, scaled(directionVector(e.m_nDirection), across ? 2.0f * s : s));
}

// Types 21, 25 and 29 mark the player's centre and the four cells around it.
void markCross(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Acts only on the first frame of the wait.
  if (e.m_lpAttackInfo == nullptr || !hasRun(e.m_lpAttackInfo->m_cntWaitForNext, 1)) return;
  // Takes the player's screen centre, unlike markPlayer, which saves the 3D position.
  const QZLVector2 point = centre(b.player);
  e.setSavedPoint(point);
  // Five marks, one per offset index 0 to 4 of getNeighbourOffset5, the first of which is placed
  // with the player's point.
  for (int i = 0; i < 5; ++i) {
    const QZLVector2 offset = getNeighbourOffset5(i);
    mark(b, point.x + offset.x, point.y + offset.y);
  }
}

// Type 34 draws a four-leaf rose around its home point.
void rose(GEnemy& e) {
  // The home point is made once, from where the enemy stands on its first call, and kept after.
  if (e.m_lpHomePoint == nullptr) e.m_lpHomePoint = std::make_unique<QZLVector2>(QZLVector2{e.m_fX, e.m_fY});
  const QZLVector2 homePoint = *e.m_lpHomePoint;
  QZLVector2 twice;
  unitVector(e.m_fAngle * 2.0f, twice);
  // r is 100 times the x part of the unit vector at twice the angle, so it swings between -100 and
  // 100 twice per turn of the angle.
  const float r = 100.0f * twice.x;
  QZLVector2 unit;
  unitVector(e.m_fAngle, unit);
  e.m_fX = homePoint.x + unit.x * r;
  e.m_fY = homePoint.y + unit.y * r;
  const QZLRect hit = e.getHitOffset();
  // The base Y is worked out again from the hit rect's bottom so the ground line follows the moved
  // position.
  e.m_info.m_fBaseY = getCenterOffset(hit.y + hit.h, e.m_fY, e.m_fHeight);
  // Advancing the angle afterwards means this frame's position uses the angle before the step.
  e.setAngle(e.m_fAngle + e.m_fAngleSpeed);
}

// Type 41, the boss that swoops to a row and lays beams.
bool boss41(Behaviour& b) {
  GEnemy& e = b.enemy;
  // The swoop row sits 3.5 tiles down; a 32-pixel tile gives 112.
  const float row = static_cast<float>(b.sd.m_setting.m_nTileSize) * 3.5f;
  QZLAttackInformation* info = e.m_lpAttackInfo.get();
  const std::int32_t item = e.m_nAttackType;
  // Item 0 swoops to the player's x, item 2 to the middle of the window; both reach the row in 10
  // frames.
  if (info != nullptr && (item == 0 || item == 2)) {
    if (QZLCounter* leadIn = itemCounter(e, item, kLeadIn)) {
      if (hasRun(*leadIn, 1)) {
        // The window width is halved in integers, so 641 gives 320.
        const float x = item == 0 ? b.player.m_fX : static_cast<float>(b.sd.m_setting.m_nWindowWidth / 2);
        set3DVelocity(e, e.m_info,
                      getArrivalVelocity(10, e.m_fFriction, get3DPosition(e, e.m_info), QZLVector2{x, row}));
        e.setState(kStateAttack);
      }
      // Only while the lead-in runs, that is once the wait before the item
      // is over: a lead-in of 2 frames rests on 0 all through the wait.
      if (info->m_cntWaitForNext.isFinished() && hasRun(*leadIn, leadIn->getLimit() - 2)) {
        b.manager.spawnBeamEffects(e);
      }
    }
  } else if (info != nullptr && (item == 1 || item == 3 || item == 4)) {
    // Items 1, 3 and 4 take the second attack state once their wait is over.
    if (info->m_cntWaitForNext.isFinished()) e.setState(kStateAttack2);
  }
  // Fires item 5's shots whenever the player's base Y is at most 50 more than its own, which also
  // takes in any player above it.
  if (b.player.m_info.m_fBaseY - e.m_info.m_fBaseY <= 50.0f) {
    if (QZLCounter* counter = itemCounter(e, 5, kShotInterval)) {
      counter->update(1);
      if (counter->isFinished()) {
        counter->reset();
        b.sd.m_shotFactory.createShots(&e, 5, -1, 0);
      }
    }
  }
  return attack(b);
}

// Type 42 walks in, and on map 49 leaves again when its time is up.
bool walkIn(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Walks in at a base depth speed of 2 until its move counter finishes, then stops pushing.
  if (e.m_lpMoveIntervalCounter != nullptr && !e.m_lpMoveIntervalCounter->isFinished()) {
    e.m_info.m_fBaseVY = 2.0f;
    e.m_lpMoveIntervalCounter->update(1);
  }
  if (b.sd.m_mapManager.getCurrentMapIndex() == 49) {
    if (QZLCounter* counter = itemCounter(e, 1, kShotInterval)) {
      // The defeat is called only on the frame the counter goes from running to finished, though
      // the counter is updated every frame.
      const bool wasFinished = counter->isFinished();
      counter->update(1);
      if (!wasFinished && counter->isFinished()) defeat(e);
    }
  }
  return attack(b);
}

// Type 44, the player's option: circles the player and fires on its beat.
void circlePlayer(Behaviour& b) {
  GEnemy& e = b.enemy;
  QZLVector2 unit;
  unitVector(e.m_fAngle, unit);
  // Sits 32 pixels from the player's x and base Y at its angle, then moves the angle on for the
  // next frame.
  set3DPosition(e, e.m_info, b.player.m_fX + unit.x * 32.0f, b.player.m_info.m_fBaseY + unit.y * 32.0f);
  e.setAngle(e.m_fAngle + e.m_fAngleSpeed);
  // Item 0's interval counter times the shots; each finish restarts it and fires item 0.
  if (QZLCounter* counter = itemCounter(e, 0, kShotInterval)) {
    counter->update(1);
    if (counter->isFinished()) {
      counter->reset();
      b.sd.m_shotFactory.createShots(&e, 0, -1, 0);
    }
  }
}

// Types 45 and 46 creep up, faster behind the player's back.
void creep(Behaviour& b) {
  GEnemy& e = b.enemy;
  b.facePlayer = true;
  if (e.m_lpMoveIntervalCounter == nullptr) return;
  QZLCounter& pace = *e.m_lpMoveIntervalCounter;
  // Homes only through the first half of each pace and coasts through the rest.
  if (pace.getProgress() <= 0.5) {
    // The cap is 2 when the player aims 2 and the enemy faces -1 on its right, or aims 6 and the
    // enemy faces 1 on its left or level; otherwise 1.
    const bool behind = (b.player.m_nAim == 2 && e.m_nFacing == -1 && e.m_fX > b.player.m_fX) ||
                        (b.player.m_nAim == 6 && e.m_nFacing == 1 && e.m_fX <= b.player.m_fX);
    home(b, 0.3f, behind ? 2.0f : 1.0f);
  }
  pace.update(1);
  if (pace.isFinished()) pace.reset();
}

// Type 51 drifts and now and then dashes.
bool dart(Behaviour& b) {
  GEnemy& e = b.enemy;
  b.facePlayer = true;
  b.steerBySpin = true;
  QZLCounter* dash = itemCounter(e, 1, kShotInterval);
  if (e.m_lpMoveIntervalCounter != nullptr) {
    QZLCounter& pace = *e.m_lpMoveIntervalCounter;
    pace.update(1);
    if (pace.isFinished()) {
      pace.reset();
      // A 10 percent chance per pace, not scaled by F, doubles both speeds and restarts the dash
      // counter.
      if (randomInt(100, 0) < 10) {
        e.m_fVX *= 2.0f;
        e.m_info.m_fBaseVY *= 2.0f;
        if (dash != nullptr) dash->reset();
      }
    }
  }
  // Without an item 1 there is no dash time: it only drifts.
  if (dash != nullptr && !dash->isFinished()) {
    // While the dash runs there is no homing, so the doubled speed is not pulled back.
    dash->update(1);
  } else {
    home(b, 0.2f, 1.0f);
  }
  return attack(b);
}

// Type 52 dashes on the ground and sometimes hops at the end of its wait.
void dashAndHop(Behaviour& b) {
  GEnemy& e = b.enemy;
  b.facePlayer = true;
  if (!onGround(e)) return;
  // The dash reaches at most F + 50 pixels, truncated: F = 1.5 gives 51.
  commonDashStopMove(e, static_cast<float>(static_cast<std::int32_t>(b.F + 50.0)), 0.8f);
  if (e.m_lpAttackInfo == nullptr) return;
  QZLCounter& wait = e.m_lpAttackInfo->m_cntWaitForNext;
  // Drives the attack wait counter itself, on grounded frames only, as a hop timer.
  wait.update(1);
  if (wait.isFinished()) {
    wait.reset();
    if (rollTenTimesF(b)) hop(e, -8.0f);
  }
}

// Type 62 lies in wait and springs out at a player who comes near.
bool ambush(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Set on springing out and cleared after the last state, so it can hit and be hit only while
  // out.
  constexpr std::uint32_t kExposed = QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToShot;
  // Cycles 0 to 20 to 56 to 57 and back to 0, waking again only when the player comes within 200.
  switch (e.m_nState) {
    case kStateIdle:
      if (vectorLength(subtractVector(centre(b.player), centre(e))) <= 200.0f) {
        e.setState(kStateAttack);
        e.m_nFlags |= kExposed;
      }
      break;
    case kStateAttack:
      if (sequenceEnded(e)) e.setState(kStateAttack2);
      break;
    case kStateAttack2:
      if (e.m_lpMoveIntervalCounter != nullptr) {
        e.m_lpMoveIntervalCounter->update(1);
        if (e.m_lpMoveIntervalCounter->isFinished()) {
          e.m_lpMoveIntervalCounter->reset();
          e.setState(kStateAttack3);
        }
      }
      // The attack step runs only in the second attack state; the other states return false and
      // keep the tail.
      return attack(b);
    case kStateAttack3:
      if (sequenceEnded(e)) {
        e.setState(kStateIdle);
        e.m_nFlags &= ~kExposed;
      }
      break;
    default:
      break;
  }
  return false;
}

// Type 68 keeps its own time and never fires: it chases during the wait
// and then bites, 20 -> 56 -> 57.
void biter(Behaviour& b) {
  GEnemy& e = b.enemy;
  if (e.m_lpAttackInfo == nullptr) return;
  QZLAttackInformation& info = *e.m_lpAttackInfo;
  // Advances both of its counters itself and never calls attack, so no item fires.
  info.m_cntWaitForStart.update(1);
  if (!info.m_cntWaitForStart.isFinished()) return;
  QZLCounter& wait = info.m_cntWaitForNext;
  // Updated only while running, so a finished wait stays finished until the last bite resets it.
  if (!wait.isFinished()) wait.update(1);
  if (!wait.isFinished()) {
    // During the wait it is forced idle and chases at accel 0.3 up to speed 2.
    e.setState(kStateIdle);
    home(b, 0.3f, 2.0f);
    return;
  }
  switch (e.m_nState) {
    case kStateIdle:
      e.setState(kStateAttack);
      break;
    case kStateAttack:
      if (sequenceEnded(e)) e.setState(kStateAttack2);
      break;
    case kStateAttack2:
      if (sequenceEnded(e)) e.setState(kStateAttack3);
      break;
    case kStateAttack3:
      // The reset restarts the chase; the next call finds the wait running and sets idle.
      if (sequenceEnded(e)) wait.reset();
      break;
    default:
      break;
  }
}

// Type 88 drops in and lets its passenger out where it lands.
void dropPod(Behaviour& b) {
  GEnemy& e = b.enemy;
  const QZLRect hit = e.getHitRect();
  // It lands when grounded or when its hit rect's bottom reaches its base Y.
  if (onGround(e) || hit.y + hit.h >= e.m_info.m_fBaseY) {
    // Without a generator the child type is -1, and a negative type releases nothing before the
    // defeat.
    const std::int32_t child = e.m_lpGenerator != nullptr ? e.m_lpGenerator->m_nChildType : -1;
    if (child >= 0) b.manager.addPending(std::unique_ptr<GEnemy>(b.manager.create(child, false, e.m_fX, e.m_fY)));
    defeat(e);
    return;
  }
  // Until it lands it falls straight with no sideways speed, 2 per frame.
  e.m_fVX = 0.0f;
  e.m_fVY = 2.0f;
}

// Types 18 to 29 ride the rail panels of the floor.
void railMove(Behaviour& b) {
  GEnemy& e = b.enemy;
  // Moves only while grounded.
  if (!onGround(e)) return;
  // The rail index maps direction 0 to 0, 2 to 1, 4 to 2, 6 to 3; any other direction goes as 0.
  int direction = 0;
  switch (e.m_nDirection) {
    case 2:
      direction = 1;
      break;
    case 4:
      direction = 2;
      break;
    case 6:
      direction = 3;
      break;
    default:
      break;
  }
  QZL3DRailMoveTool::move(b.sd.m_objectManager.m_mapTileShape, e, e.m_info, direction, b.sd.m_setting.m_nTileSize,
                          b.sd.m_blockManager.getTerrainTable(), e.m_afMoveWork[2]);
  // The rail index is turned back into a direction, 0 to 3 becoming 0, 2, 4, 6, then clamped into
  // 0..7.
  if (direction >= 0 && direction <= 3) e.m_nDirection = direction * 2;
  e.m_nDirection = clampDirection(e.m_nDirection);
}

// The tail: what the case asked for, in this order.
void applyTail(Behaviour& b) {
  GEnemy& e = b.enemy;
  // The tail's order is spin steering, homing, facing, then backing off from a downed player.
  if (b.steerBySpin) {
    const QZLVector2 v = get3DVelocity(e, e.m_info);
    QZLVector2 unit;
    unitVector(e.m_fAngle, unit);
    // Adds 4 along the facing and restores the old length, turning without changing speed: (2, 0)
    // with facing (0, 1) gives (2, 4) scaled back to length 2.
    set3DVelocity(e, e.m_info, setVectorLength(added(v, scaled(unit, 4.0f)), vectorLength(v)));
    e.setAngle(e.m_fAngle + e.m_fAngleSpeed);
  }
  if (b.homing.active) homingStep(e, e.m_info, b.homing, b.homingTarget.x, b.homingTarget.y);
  if (b.faceDirection) e.m_nDirection = clampDirection(getDirectionTo(e, centre(b.player)));
  // No change within 5 pixels on x, so an enemy right over the player keeps its facing.
  if (b.facePlayer && std::fabs(b.player.m_fX - e.m_fX) > 5.0f) e.setDirection(b.player.m_fX > e.m_fX ? 1 : -1);
  const bool playerDown = isBlownState(b.player.m_nState) || b.player.m_nState == kPlayerKnockedDown;
  // Only homing enemies that can hit the player back off; within 100 they are pushed away at
  // resist plus 4, replacing the homing step just taken.
  if ((e.m_nFlags & QZLObjectFlag::HitToPlayer) != 0 && playerDown && b.homing.active) {
    const QZLVector2 away = subtractVector(get3DPosition(e, e.m_info), get3DPosition(b.player, b.player.m_info));
    if (vectorLength(away) <= 100.0f) {
      set3DVelocity(e, e.m_info, scaled(normalizeVector(away), b.sd.m_setting.m_fResist + 4.0f));
    }
  }
}

}  // namespace

void GEnemyManager::algorithm(GEnemy& enemy) {
  // While the start delay runs the enemy does nothing at all, not even the tail.
  if (enemy.m_lpStartDelay != nullptr) {
    enemy.m_lpStartDelay->update(1);
    if (!enemy.m_lpStartDelay->isFinished()) return;
  }

  GStaticData& sd = hub();
  GPlayer& player = sd.m_objectManager.m_player;
  Behaviour b(*this, sd, enemy, player);
  // Every call homes in mode 1; the cases set only speed, accel and activity.
  b.homing.mode = 1;
  b.homingTarget = get3DPosition(player, player.m_info);
  b.stateBefore = enemy.m_nState;
  b.F = static_cast<double>(sd.m_game.getDifficultyTable().fEnemyWaitDivisor);

  bool ended = false;
  switch (enemy.m_nType) {
    // These types have their own routines and use no Behaviour flags, though the tail still runs
    // for them.
    case 0:
      doEnemy0(enemy);
      break;
    case 110:
      doEnemy110(enemy);
      break;
    case 32:
      doEnemy32(*this, enemy);
      break;
    case 56:
      doEnemy56(*this, enemy);
      break;
    case 60:
      doType02(*this, enemy);
      break;
    case 61:
      doEnemy61(enemy);
      break;
    case 81:
      doDoppel(enemy);
      break;
    case 77:
      doGateKeeperShip(enemy);
      break;
    case 78:
      doGateKeeperTank(enemy);
      break;
    case 79:
      doGateKeeperPlane(enemy);
      break;

    // These types only run their attack item.
    case 1:
    case 6:
    case 35:
    case 53:
    case 83:
    case 115:
      ended = attack(b);
      break;

    case 2:
    case 43:
    case 54:
      doGenerator(enemy);
      break;
    case 33:
      if (onGround(enemy)) doGenerator(enemy);
      break;
    case 74:
      // An ally with nobody left to fight leaves the field, for no score.
      if (findNearestOpponent(enemy) == nullptr) {
        defeat(enemy);
        return;
      }
      doGenerator(enemy);
      break;

    case 3:
    case 38:
    case 39:
    case 49:
    case 50:
    case 64:
    case 67:
    case 82:
      ended = walk(b);
      break;

    case 4:
      // Within 200 of the player it gains gravity and stays so, since the flag is never cleared
      // here.
      if (vectorLength(subtractVector(get3DPosition(player, player.m_info), get3DPosition(enemy, enemy.m_info))) <=
          200.0f) {
        enemy.m_nFlags |= QZLObjectFlag::Gravity;
      }
      break;
    case 5:
      set3DVelocity(enemy, enemy.m_info, scaled(directionVector(enemy.m_nDirection), 2.0f));
      ended = attack(b);
      break;
    case 7:
      ended = rush(b);
      break;
    case 8:
    case 9:
      stepToward(b);
      break;
    case 10:
    case 73:
      // An enemy that entered in state 20 is put back to idle before the attack step.
      if (b.stateBefore == kStateAttack) enemy.setState(kStateIdle);
      ended = attack(b);
      break;
    case 11:
      ended = boss11(b);
      break;
    case 12:
    case 31:
      home(b, 0.3f, 2.0f);
      b.steerBySpin = true;
      if (enemy.m_nType == 12) {
        b.faceDirection = true;
      } else {
        b.facePlayer = true;
      }
      ended = attack(b);
      break;
    case 13:
    case 14:
      ended = markPlayer(b);
      break;
    case 15:
      ended = bounceAlong(b);
      break;
    case 16:
      corner(b);
      break;
    case 17:
      b.facePlayer = true;
      // Homes only after the start wait is over and while the next wait still runs.
      if (enemy.m_lpAttackInfo != nullptr && enemy.m_lpAttackInfo->m_cntWaitForStart.isFinished() &&
          !enemy.m_lpAttackInfo->m_cntWaitForNext.isFinished()) {
        home(b, 0.3f, 2.0f);
      }
      ended = attack(b);
      break;

    // Pure rail riders; the rail move runs after the switch, just before the tail.
    case 18:
    case 19:
    case 22:
    case 23:
    case 26:
    case 27:
      b.rail = true;
      break;
    case 20:
    case 24:
    case 28:
      ended = attack(b);
      b.rail = true;
      break;
    case 21:
    case 25:
    case 29:
      markCross(b);
      ended = attack(b);
      b.rail = true;
      break;

    case 30:
      // Dashes up to 2F + 100 pixels, truncated, toward the player.
      commonDashStopMove(enemy, static_cast<float>(static_cast<std::int32_t>(b.F * 2.0 + 100.0)), 0.8f);
      // At the 90 percent mark of the move counter it attacks, and returns to idle when the attack
      // animation ends.
      if (enemy.m_nState == kStateIdle && enemy.m_lpMoveIntervalCounter != nullptr &&
          hasRun(*enemy.m_lpMoveIntervalCounter, scaledLimit(*enemy.m_lpMoveIntervalCounter, 0.9))) {
        enemy.setState(kStateAttack);
      } else if (enemy.m_nState == kStateAttack && sequenceEnded(enemy)) {
        enemy.setState(kStateIdle);
      }
      break;
    case 34:
      rose(enemy);
      break;
    case 40: {
      // The target is written anew on every call, so the attack that reads
      // it never meets one that has gone since an earlier frame.
      GEnemy* opponent = findNearestOpponent(enemy);
      // Only live opponents pass findNearestOpponent's filter.
      assert(opponent == nullptr || opponent->m_bAlive);
      enemy.m_lpTarget = opponent;
      if (opponent != nullptr) {
        enemy.m_nDirection = clampDirection(getDirectionTo(enemy, centre(*opponent)));
        ended = attack(b);
      }
      // With no ended attack and a finished animation it is defeated; without an opponent only its
      // animation keeps it.
      if (!ended && sequenceEnded(enemy)) defeat(enemy);
      break;
    }
    case 41:
      ended = boss41(b);
      break;
    case 42:
      ended = walkIn(b);
      break;
    case 44:
      circlePlayer(b);
      break;
    case 45:
    case 46:
      creep(b);
      break;
    case 47:
      // Homes only while more than 50 pixels from the player, so it settles near without pressing
      // on.
      if (vectorLength(subtractVector(centre(enemy), centre(player))) > 50.0f) home(b, 0.2f, 1.0f);
      break;
    case 51:
      ended = dart(b);
      break;
    case 52:
      dashAndHop(b);
      break;
    case 55: {
      // Targets the player when allies are hostile, otherwise the nearest opponent.
      QZLShootingObject* target = sd.m_game.m_bAlliesHostile ? static_cast<QZLShootingObject*>(&player)
                                                              : findNearestOpponent(enemy);
      assert(sd.m_game.m_bAlliesHostile || target == nullptr || target->m_bAlive);
      enemy.m_lpTarget = target;
      bool attacking = false;
      approachTarget(b.homing, enemy, target, attacking, b.homingTarget);
      if (target != nullptr) ended = attack(b);
      break;
    }
    case 62:
      ended = ambush(b);
      break;
    case 63:
      // Its life is its animation; it leaves without a defeat.
      if (sequenceEnded(enemy)) enemy.m_bAlive = false;
      break;
    case 68:
      biter(b);
      break;
    case 71:
      // Dashes up to F + 25 pixels, truncated, and keeps facing the player.
      commonDashStopMove(enemy, static_cast<float>(static_cast<std::int32_t>(b.F + 25.0)), 0.8f);
      b.facePlayer = true;
      break;
    case 75:
      if (GEnemy* opponent = findNearestOpponent(enemy)) {
        home(b, 0.2f, 2.0f);
        b.homingTarget = centre(*opponent);
      }
      break;
    case 76: {
      bool attacking = false;
      approachTarget(b.homing, enemy, &player, attacking, b.homingTarget);
      ended = attack(b);
      break;
    }
    case 80:
      // Runs its attack only away from idle.
      if (enemy.m_nState != kStateIdle) ended = attack(b);
      break;
    case 88:
      dropPod(b);
      break;
    case 89:
      if (sequenceEnded(enemy)) defeat(enemy);
      break;
    case 98:
      // Grounded only: the lead-in animation plays once, then the second attack state runs the
      // attack.
      if (onGround(enemy)) {
        if (enemy.m_nState == kStateIdle) {
          enemy.setState(kStateAttack);
        } else if (enemy.m_nState == kStateAttack) {
          if (sequenceEnded(enemy)) enemy.setState(kStateAttack2);
        } else if (enemy.m_nState == kStateAttack2) {
          ended = attack(b);
        }
      }
      break;
    case 112:
      // Forced into state 20 on each frame; beams come on the wait's first frame.
      enemy.setState(kStateAttack);
      if (enemy.m_lpAttackInfo != nullptr && hasRun(enemy.m_lpAttackInfo->m_cntWaitForNext, 1)) {
        spawnBeamEffects(enemy);
      }
      ended = attack(b);
      break;
    case 113:
    case 114:
      if (enemy.m_lpAttackInfo != nullptr && enemy.m_lpAttackInfo->m_cntWaitForNext.isFinished()) {
        enemy.setState(kStateAttack);
      }
      // Type 114 attacks anywhere, type 113 only on the ground.
      if (enemy.m_nType == 114 || onGround(enemy)) ended = attack(b);
      break;
    case 116:
      // Turns toward the player while item 0's lead-in still runs, and keeps that angle after.
      if (QZLCounter* leadIn = itemCounter(enemy, 0, kLeadIn); leadIn != nullptr && !leadIn->isFinished()) {
        enemy.setAngle(angleOf(subtractVector(centre(player), centre(enemy))));
      }
      ended = attack(b);
      break;

    default:
      // Arm parts and props move with their parents.
      break;
  }
  // An ended call skips both the rail move and the tail.
  if (ended) return;
  if (b.rail) railMove(b);
  applyTail(b);
}

void commonDashStopMove(GEnemy& enemy, float maxDistance, float factor) {
  // The counter is asked for on each call before it is read; if none exists the check below
  // reports and stops.
  enemy.createMoveIntervalCounter();
  QZLCounter* counter = enemy.m_lpMoveIntervalCounter.get();
  QZLError(counter != nullptr, "%s:%s(%d):%s is null", kAlgorithmSource, "commonDashStopMove", kMissingCounterLine,
           "lpMoveIntervalCounter");
  if (counter == nullptr) return;
  counter->update(1);
  // The dash is set only once per interval, when the counter finishes and restarts.
  if (!counter->isFinished()) return;
  counter->reset();

  const GPlayer& player = hub().m_objectManager.m_player;
  const QZLVector2 from = get3DPosition(enemy, enemy.m_info);
  QZLVector2 to = get3DPosition(player, player.m_info);
  const QZLVector2 d = subtractVector(to, from);
  // The target is clamped: a player 300 away with a limit of 100 gives a point 100 toward the
  // player.
  if (vectorLength(d) > maxDistance) to = added(from, setVectorLength(d, maxDistance));
  // The arrival time is the interval limit times the factor, truncated: 30 at 0.8 gives 24 frames.
  const auto frames = static_cast<int>(static_cast<double>(counter->getLimit()) * static_cast<double>(factor));
  set3DVelocity(enemy, enemy.m_info, getArrivalVelocity(frames, enemy.m_fFriction, from, to));
}

void GEnemyManager::approachTarget(QZLHomingParam& homing, GEnemy& enemy, QZLShootingObject* target, bool& attack,
                                   QZLVector2& point) {
  GStaticData& sd = hub();
  const GPlayer& player = sd.m_objectManager.m_player;
  const QZLVector2 own = centre(enemy);
  if (target != nullptr) {
    const QZLVector2 aim = centre(*target);
    enemy.m_nDirection = clampDirection(getDirectionTo(enemy, aim));
    attack = true;
    // The target's hit width serves as its radius; with 20, beyond 120 it closes in, below 70 it
    // holds, and in between homing is left as it was.
    const float r = target->m_rcHit.w;
    const QZLVector2 toTarget = subtractVector(aim, own);
    const float d = vectorLength(toTarget);
    if (d > r + 100.0f) {
      // Far off, it aims at a point 100 ahead on the line to the target at speed 2.
      point = added(own, setVectorLength(toTarget, 100.0f));
      homing.accel = 0.2f;
      homing.maxSpeed = 2.0f;
      homing.active = true;
    } else if (d < r + 50.0f) {
      homing.accel = 0.2f;
      homing.maxSpeed = 0.2f;
      homing.active = true;
      // Near, it creeps at 0.2, to a point r + 50 from itself toward a hostile target, or else to
      // its attack formation point.
      point = sd.m_game.m_bAlliesHostile
                  ? added(own, setVectorLength(toTarget, r + 50.0f))
                  : sd.m_objectManager.getAttackFormationPoint(player, enemy.m_nID, aim.x, aim.y);
    }
  } else {
    // With no target it faces the player and heads for its idle formation point.
    enemy.m_nDirection = clampDirection(getDirectionTo(enemy, centre(player)));
    homing.accel = 0.2f;
    homing.maxSpeed = 2.0f;
    point = sd.m_objectManager.getIdleFormationPoint(player, enemy.m_nID);
    // Within 20 of that point it stops dead instead of homing.
    if (vectorLength(subtractVector(point, get3DPosition(enemy, enemy.m_info))) > 20.0f) {
      homing.active = true;
    } else {
      set3DVelocity(enemy, enemy.m_info, QZLVector2{0.0f, 0.0f});
    }
  }
  // The state follows homing: moving when active, idle otherwise.
  enemy.setState(homing.active ? kStateMoving : kStateIdle);
}

GEnemy* GEnemyManager::findNearestOpponent(GEnemy& enemy) {
  GEnemy* nearest = nullptr;
  float best = 0.0f;
  for (const auto& candidate : m_lstObjects) {
    GEnemy& other = *candidate;
    // Skips itself and any enemy already gone or in a dead state.
    if (&other == &enemy || !other.m_bAlive || isDeadState(other.m_nState)) continue;
    // Skips its own type, types 40, 54 and 80, and generators.
    if (other.m_nType == enemy.m_nType || isOneOf(other.m_nType, {40, 54, 80}) || isGeneratorType(other.m_nType)) {
      continue;
    }
    // Side 0 opposes sides 1 and 2, and every other side opposes only side 0, so sides 1 and 2
    // never fight each other.
    const bool opposite = enemy.m_nSide == 0 ? (other.m_nSide == 1 || other.m_nSide == 2) : other.m_nSide == 0;
    if (!opposite) continue;
    const float d = vectorLength(subtractVector(centre(other), centre(enemy)));
    // Ties keep the earlier enemy of the list.
    if (nearest == nullptr || d < best) {
      nearest = &other;
      best = d;
    }
  }
  return nearest;
}

void GEnemyManager::spawnBeamEffects(GEnemy& enemy) {
  GStaticData& sd = hub();
  const QZLSequence* picture = sd.m_imageSets.findSequence(kBeamImageSet, kBeamKey);
  if (picture == nullptr || picture->getFrames().empty()) {
    // Without its picture the beam has no length: no column.
    if (sd.m_imageSets.noteMissing(kBeamImageSet, kBeamKey)) {
      QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GEnemyManager::spawnBeamEffects", __LINE__, "beam");
    }
    return;
  }
  // Cells are the picture's height divided by 32, truncated: 100 gives 3.
  const auto count = static_cast<int>(picture->getFrames()[0].m_rcSource.h / kBeamSpacing);
  const QZLRect hit = enemy.getHitRect();
  // The first cell sits one spacing below the hit rect's bottom, the rest one spacing apart below
  // it.
  const float top = hit.y + hit.h + kBeamSpacing;
  for (int i = 0; i < count; ++i) {
    const float y = top + kBeamSpacing * static_cast<float>(i);
    GEffect* effect = sd.m_objectManager.m_effectManager.create(kMarkEffect, true, enemy.m_fX, y);
    // The life is set only on effects that came back with a timer.
    if (effect != nullptr && effect->m_lpTimer != nullptr) effect->m_lpTimer->setLimit(kBeamLife);
  }
}

void placeHeldObject(QZLShootingObject& holder, QZLShootingObject& held, float depth, float& out) {
  // The held object takes the holder's position, moved down by 15 for type 57 and by 5 for type
  // 60.
  held.m_fX = holder.m_fX;
  held.m_fY = holder.m_fY;
  if (holder.getObjectType() == QZLObjectType::ENEMY) {
    if (holder.m_nType == 57) held.m_fY += 15.0f;
    if (holder.m_nType == 60) held.m_fY += 5.0f;
  }
  // Just in front of the holder.
  out = depth + 0.1f;
}

bool isPlayerInGrabRange(const GEnemy& enemy, const GPlayer& player) {
  if (enemy.m_nType != 56) return false;
  // Only type 56 grabs, reaching 7.5 tiles in base Y, and never a blown or dead player.
  const float reach = static_cast<float>(hub().m_setting.m_nTileSize) * 7.5f;
  return player.m_info.m_fBaseY < reach && !isBlownState(player.m_nState) && !isDeadState(player.m_nState);
}

bool isPlayerHeldBy(const GPlayer& player, const GEnemy& enemy) {
  // Held means blown by this enemy's own ID with a shot type of -1 in the hit info.
  return isBlownState(player.m_nState) && player.m_hitInfo.m_nAttackerSerial == enemy.m_nID &&
         player.m_hitInfo.m_nShotType == -1;
}

int getArmGroupOfAttack(int item) {
  // Items outside 0 to 14 have no group: item 7 gives 2, item 15 gives -1.
  if (item < 0 || item > kLastGroupItem) return -1;
  return item / kItemsPerGroup;
}

int getActiveArmGroup(const GEnemy& enemy) {
  // Only type 0 has arm groups; every other type gives -1.
  if (enemy.m_nType != 0) return -1;
  return getArmGroupOfAttack(enemy.m_nAttackType);
}
