// The gatekeepers: the ship (77), the tank (78) and the plane (79), fought in
// turn (each leaves the next when it dies). The parts of arm group 0 do the
// shooting; these routines move the body, show the charge and the fly-by,
// and advance the body's own attack pattern. The gate map draws its overlay
// while a ship lives.
#include "GEffect.h"
#include "GEnemyManager.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

constexpr const char* kGateKeeperSource = "GEMGateKeeper";

// Ship.
constexpr int kShipCharge = 4;
constexpr int kShipCrossing = 7;
constexpr float kCrossingSpeed = 5.0f;
constexpr float kCrossingMargin = 20.0f;
constexpr float kRightShortfall = 140.0f;  // the ship stops this far short of the right margin

// Tank.
constexpr int kTankCharge = 5;
constexpr int kTankDrive = 1;
constexpr int kTankLeap = 4;
constexpr float kLeapJump = 8.0f;
constexpr float kLeapDivisor = 20.0f;

// Plane.
constexpr int kPlaneFlyOff = 0;
constexpr int kPlaneFlyBy = 3;
constexpr int kPlaneReturn = 1;
constexpr int kPlaneReturnAgain = 4;
constexpr int kPlaneCharge = 5;
constexpr float kFlyOffAccel = 10.0f;
constexpr float kFlyOffCap = 80.0f;
constexpr float kReturnHeight = 250.0f;
constexpr float kReturnLeftX = 150.0f;
constexpr float kReturnRightInset = 250.0f;

// Fly-by and overlay.
constexpr int kFlyByEffect = 19;
constexpr float kFlyByY = 300.0f;
constexpr float kFlyBySpeed = 20.0f;
constexpr int kOverlayFirstRow = 2;
constexpr int kOverlayLastRow = 12;
constexpr int kOverlayFirstColumn = 1;
constexpr int kOverlayLastColumn = 18;
constexpr int kOverlayAlpha = 200;

bool hasElapsed(const QZLCounter& counter, std::int32_t k) { return !counter.isFinished() && counter.m_nElapsed == k; }

// A body without a pattern is reported the first time only: the routine
// would report it again on every frame of the fight.
QZLAttackInformation* patternOf(GEnemy& enemy, const char* routine) {
  QZLAttackInformation* info = enemy.m_lpAttackInfo.get();
  if (info == nullptr && hub().noteReport(std::string(routine) + " lpInfo")) {
    QZLError(false, "%s:%s(%d):%s is null", kGateKeeperSource, routine, __LINE__, "lpInfo");
  }
  return info;
}

// The charge effect starts on the first frame of the wait (and on every
// frame while the first wait still runs) and stops on the frame after the
// wait has ended.
void showCharge(GEnemy& enemy, const QZLAttackInformation& info) {
  GEffectManager& effects = hub().m_objectManager.m_effectManager;
  if (hasElapsed(info.m_cntWaitForNext, 0)) effects.startChargeEffect(enemy.m_fX, enemy.m_fY);
  if (info.m_bWaitEnded) effects.stopChargeEffect();
}

float viewMiddle(const QZLRect& view) { return view.x + view.w / 2.0f; }

// Half the width of the first frame of the body's current picture; a body
// without pictures has none.
float halfPictureWidth(GEnemy& enemy) {
  const QZLSequence* sequence = enemy.getSequence();
  if (sequence == nullptr || sequence->getFrames().empty()) return 0.0f;
  return sequence->getFrames().front().m_rcSource.w / 2.0f;
}

}  // namespace

void GEnemyManager::doGateKeeperShip(GEnemy& enemy) {
  QZLAttackInformation* info = patternOf(enemy, "GEnemyManager::doGateKeeperShip");
  if (info == nullptr) return;
  GStaticData& sd = hub();

  if (enemy.m_nAttackType == kShipCharge) {
    showCharge(enemy, *info);
    updateAttack(enemy);
    return;
  }
  if (enemy.m_nAttackType != kShipCrossing) {
    updateAttack(enemy);
    return;
  }

  // The crossing paces its own wait and ends by position, not by time.
  info->m_cntWaitForNext.update(1);
  if (!info->m_cntWaitForNext.isFinished()) return;
  const QZLRect view = sd.getViewRect();
  const float margin = enemy.getHitOffset().w / 2.0f + static_cast<float>(sd.m_setting.m_nTileSize) + kCrossingMargin;
  bool ended = false;
  if (enemy.m_nFacing == 1) {
    if (enemy.m_fX > view.x + view.w - margin - kRightShortfall) {
      ended = true;
    } else {
      enemy.m_fVX = kCrossingSpeed;
    }
  } else if (enemy.m_nFacing == -1) {
    // Measured from the room's left edge, not the view's: the gate room is
    // one screen wide.
    if (enemy.m_fX < margin) {
      ended = true;
    } else {
      enemy.m_fVX = -kCrossingSpeed;
    }
  }
  if (!ended) return;

  set3DVelocity(enemy, enemy.m_info, QZLVector2{0.0f, 0.0f});
  if (QZLAttackItem* item = info->getItem(enemy.m_nAttackType)) {
    item->resetCounters();
    // An item without a successor crosses again rather than naming none.
    if (item->m_nNext >= 0) enemy.m_nAttackType = item->m_nNext;
  }
  info->m_cntWaitForNext.reset();
  enemy.setDirection(enemy.m_fX > viewMiddle(view) ? -1 : 1);
}

void GEnemyManager::doGateKeeperTank(GEnemy& enemy) {
  QZLAttackInformation* info = patternOf(enemy, "GEnemyManager::doGateKeeperTank");
  if (info == nullptr) return;
  GStaticData& sd = hub();
  const QZLRect map = sd.m_blockManager.getMapRect(sd.m_setting.m_nTileSize);
  const std::int32_t item = enemy.m_nAttackType;

  if (item == kTankCharge) {
    showCharge(enemy, *info);
    updateAttack(enemy);
    return;
  }
  if (item != kTankDrive && item != kTankLeap) {
    updateAttack(enemy);
    return;
  }

  QZLCounter& wait = info->m_cntWaitForNext;
  if (item == kTankDrive && !wait.isFinished() && wait.m_nElapsed < wait.getLimit() - 1) {
    // Toward the nearer edge of the room.
    enemy.m_fVX = enemy.m_fX >= map.x + map.w / 2.0f ? 1.0f : -1.0f;
    enemy.m_info.m_fBaseVY = 0.0f;
  }
  // Its own step: with the one of updateAttack the wait runs two steps a
  // frame in these items.
  wait.update(1);
  if (wait.isFinished()) {
    if (enemy.m_trigger.get(QZLTriggerIndex::Ground)) {
      const std::int32_t facing = enemy.m_fX < viewMiddle(sd.getViewRect()) ? 1 : -1;
      if (facing != enemy.m_nFacing) enemy.setDirection(facing);
    }
  } else if (wait.m_nElapsed == wait.getLimit() - 1) {
    const GPlayer& player = sd.m_objectManager.m_player;
    const QZLVector2 d = subtractVector(QZLVector2{player.m_fX, player.m_fY}, QZLVector2{enemy.m_fX, enemy.m_fY});
    // A jump of speed 8 stays in the air long enough to cover four fifths
    // of the way.
    const float speed = vectorLength(d) * sd.m_setting.m_fGravity / kLeapDivisor;
    const QZLVector2 unit = normalizeVector(d);
    set3DVelocity(enemy, enemy.m_info, QZLVector2{unit.x * speed, unit.y * speed});
    startJump(enemy, kLeapJump);
  }
  updateAttack(enemy);
}

void GEnemyManager::doGateKeeperPlane(GEnemy& enemy) {
  QZLAttackInformation* info = patternOf(enemy, "GEnemyManager::doGateKeeperPlane");
  if (info == nullptr) return;
  GStaticData& sd = hub();
  const QZLRect view = sd.getViewRect();
  const float h = halfPictureWidth(enemy);
  // Only the view's width: the plane's room is one screen wide.
  const bool onLeft = enemy.m_fX < view.w / 2.0f;
  const float resist = sd.m_setting.m_fResist;
  const QZLCounter& wait = info->m_cntWaitForNext;

  switch (enemy.m_nAttackType) {
    case kPlaneFlyOff:
    case kPlaneFlyBy:
      if (!wait.isFinished()) {
        if (enemy.m_nFacing == -1) {
          if (enemy.m_fX <= -h) {
            enemy.m_fX = -h;
            enemy.m_fVX = 0.0f;
            enemy.m_fVY = 0.0f;
          } else {
            enemy.m_fVX = addWithSpeedCap(enemy.m_fVX, -kFlyOffAccel, -kFlyOffCap);
          }
        } else if (enemy.m_nFacing == 1) {
          const float limit = view.x + view.w + h;
          if (enemy.m_fX >= limit) {
            enemy.m_fX = limit;
            enemy.m_fVX = 0.0f;
            enemy.m_fVY = 0.0f;
          } else {
            enemy.m_fVX = addWithSpeedCap(enemy.m_fVX, kFlyOffAccel, kFlyOffCap);
          }
        }
      }
      if (info->m_bWaitEnded) {
        enemy.setDirection(onLeft ? 1 : -1);
        const QZLSequence* sequence = enemy.getSequence();
        const int width = sequence != nullptr && !sequence->getFrames().empty()
                              ? static_cast<int>(sequence->getFrames().front().m_rcSource.w)
                              : 0;
        spawnFlyBy(width / 2, enemy.m_nFacing);
        enemy.m_fVX = 0.0f;
      }
      break;
    case kPlaneReturn:
    case kPlaneReturnAgain:
      if (hasElapsed(wait, 1)) {
        // Back in from beyond the side away from its half of the screen.
        placeOnGround(enemy, enemy.m_info, onLeft ? view.x + view.w + h : view.x - h, kReturnHeight);
        enemy.setDirection(viewMiddle(view) > enemy.m_fX ? 1 : -1);
        const float targetX = enemy.m_nFacing == 1 ? kReturnLeftX : view.x + view.w - kReturnRightInset;
        const float line = enemy.m_info.m_fBaseY;
        set3DVelocity(enemy, enemy.m_info,
                      getArrivalVelocity(wait.getLimit() - 2, enemy.m_fFriction, QZLVector2{enemy.m_fX, line},
                                         QZLVector2{targetX, line}));
        enemy.m_bOwnFriction = true;
      } else if (info->m_bWaitEnded) {
        enemy.m_fFriction = resist;
        enemy.m_bOwnFriction = false;
        set3DVelocity(enemy, enemy.m_info, QZLVector2{0.0f, 0.0f});
      }
      break;
    case kPlaneCharge:
      showCharge(enemy, *info);
      break;
    default:
      break;
  }
  updateAttack(enemy);
}

void GEnemyManager::spawnFlyBy(int halfWidth, int facing) {
  GStaticData& sd = hub();
  const QZLRect view = sd.getViewRect();
  const float x =
      facing == -1 ? view.x + view.w + static_cast<float>(halfWidth) : view.x - static_cast<float>(halfWidth);
  GEffect* flyBy = sd.m_objectManager.m_effectManager.create(kFlyByEffect, true, x, kFlyByY);
  if (flyBy == nullptr) return;
  flyBy->m_nFacing = facing;
  flyBy->m_fVX = kFlyBySpeed * static_cast<float>(facing);
  flyBy->m_info.m_fBaseVY = 0.0f;
}

void GEnemyManager::drawGateKeeperOverlay(QZLSequence* overlay) {
  GStaticData& sd = hub();
  const QZLScroller* camera = sd.getMainScroller();
  if (overlay == nullptr || camera == nullptr) return;
  const std::int32_t tile = sd.m_setting.m_nTileSize;
  for (int row = kOverlayFirstRow; row <= kOverlayLastRow; ++row) {
    for (int column = kOverlayFirstColumn; column <= kOverlayLastColumn; ++column) {
      const QZLVector2 s = camera->toScreen(tileCenter(column, row, tile));
      sd.m_imageSets.drawSequence(overlay, static_cast<int>(s.x), static_cast<int>(s.y), -1, kBlendAlpha, kOverlayAlpha,
                                  0.0, 1.0);
    }
  }
  if (sd.m_game.isFrozen()) return;
  overlay->update(1);
  if (overlay->isFinished()) overlay->reset();
}
