/*
 * Pushes a mover out of another object's standing hit rectangle, first in depth and then across x.
 * Each pass shifts the mover's rectangle by that axis's speed and tests it against the other's
 * rectangle. It then picks a side from the two positions, snaps the mover beside the other's edge
 * only when it moves toward it, sets the wall trigger and direction, and stops or reflects that
 * speed. The x pass calls getHitRectByMode again after the depth pass has run.
 */
#include "qzllib/QZLSolidCollision.h"

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLShootingObject.h"

namespace {

bool hasFlag(const QZLShootingObject& obj, std::uint32_t flag) { return (obj.m_nFlags & flag) != 0; }

}  // namespace

void collideSolidObjectY(QZLShootingObject& mover, QZL3DInfo& moverInfo, const QZLShootingObject& other,
                         const QZL3DInfo& otherInfo, QZLChipHit& depthHit, float d, int mode, float bounce) {
  const QZLRect before = getHitRectByMode(mode, mover, moverInfo, d);
  const QZLRect o = getStandingHitRect(other, otherInfo);
  const QZLVector2 centre = getRectCenter(before);
  // Already inside the other's depth band: the x step decides.
  if (o.y <= centre.y && centre.y < o.y + o.h) return;
  QZLRect r = before;
  const float speed = moverInfo.m_fBaseVY;
  r.y += speed;
  if (!rectsOverlap(o, r)) return;
  // The side goes by the centres, not by the motion: a mover leaving while
  // still overlapping loses its speed but is not moved.
  if (other.m_fY >= centre.y) {
    depthHit.m_nDirY = 1;
    mover.m_trigger.set(QZLTriggerIndex::WallDown, true);
    // The rectangle's bottom goes 1 pixel above the other's top, and the base keeps its offset
    // inside the rectangle: o.y 100, before.y 90, before.h 20 and base 105 give 100 - 5 - 1 = 94.
    if (speed > 0.0f) moverInfo.m_fBaseY = o.y - (before.y + before.h - moverInfo.m_fBaseY) - 1.0f;
  } else {
    depthHit.m_nDirY = -1;
    mover.m_trigger.set(QZLTriggerIndex::WallUp, true);
    // The rectangle's top goes 1 pixel below the other's bottom: bottom 120, base 105 and before.y
    // 90 give 120 + 15 + 1 = 136.
    if (speed < 0.0f) moverInfo.m_fBaseY = o.y + o.h + (moverInfo.m_fBaseY - before.y) + 1.0f;
  }
  // Depth reflects only with Bounce, and the side just chosen tells reflectSpeed which way.
  moverInfo.m_fBaseVY = hasFlag(mover, QZLObjectFlag::Bounce) ? reflectSpeed(speed, bounce, depthHit.m_nDirY) : 0.0f;
}

void collideSolidObjectX(QZLShootingObject& mover, QZL3DInfo& moverInfo, const QZLShootingObject& other,
                         const QZL3DInfo& otherInfo, QZLChipHit& xHit, float d, int mode, float bounce) {
  const QZLRect before = getHitRectByMode(mode, mover, moverInfo, d);
  const QZLRect o = getStandingHitRect(other, otherInfo);
  // Unlike the depth pass, this test uses the mover's m_fX rather than its rectangle's centre.
  if (o.x <= mover.m_fX && mover.m_fX < o.x + o.w) return;
  QZLRect r = before;
  r.x += mover.m_fVX;
  if (!rectsOverlap(o, r)) return;
  if (other.m_fX >= mover.m_fX) {
    xHit.m_nDirX = 1;
    mover.m_trigger.set(QZLTriggerIndex::WallRight, true);
    if (mover.m_fVX > 0.0f) mover.m_fX = o.x - (before.x + before.w - mover.m_fX) - 1.0f;
  } else {
    xHit.m_nDirX = -1;
    mover.m_trigger.set(QZLTriggerIndex::WallLeft, true);
    if (mover.m_fVX < 0.0f) mover.m_fX = o.x + o.w + (mover.m_fX - before.x) + 1.0f;
  }
  // Either flag reflects x, while depth needs Bounce itself.
  const bool bounces = hasFlag(mover, QZLObjectFlag::Bounce) || hasFlag(mover, QZLObjectFlag::BounceX);
  mover.m_fVX = bounces ? reflectSpeed(mover.m_fVX, bounce, xHit.m_nDirX) : 0.0f;
}

bool collideSolidObject(QZLShootingObject& mover, QZL3DInfo& moverInfo, const QZLShootingObject& other,
                        const QZL3DInfo& otherInfo, QZLChipHit& xHit, QZLChipHit& depthHit, float d, int mode,
                        float bounceX, float bounceY) {
  collideSolidObjectY(mover, moverInfo, other, otherInfo, depthHit, d, mode, bounceY);
  collideSolidObjectX(mover, moverInfo, other, otherInfo, xHit, d, mode, bounceX);
  // A pass that returns early leaves its record as passed in, so the result rests on the records
  // starting at zero.
  return xHit.m_nDirX != 0 || depthHit.m_nDirY != 0;
}
