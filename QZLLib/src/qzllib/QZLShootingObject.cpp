#include "qzllib/QZLShootingObject.h"

#include "qzllib/QZLSequence.h"
#include "qzllib/QZLSprite.h"

namespace {
// One count across every kind of object, never reset during a run: a serial
// number names one object for the whole run (shots remember their owner by
// it, the death log records the killer's).
std::int32_t g_nNextObjectID = 0;
}  // namespace

QZLShootingObject::QZLShootingObject(std::int32_t type) : m_nType(type), m_nID(g_nNextObjectID++) {}

// Out of line, where the owned types are complete.
QZLShootingObject::~QZLShootingObject() = default;

QZLRect QZLShootingObject::getHitOffset() const {
  QZLRect offset = m_rcHit;
  if (m_nFacing == 1) {
    const float boxWidth = static_cast<float>(static_cast<std::int32_t>(m_fWidth));
    offset.x = boxWidth - m_rcHit.w - m_rcHit.x;
  }
  return offset;
}

QZLRect QZLShootingObject::getHitRect() const {
  const QZLRect box = getRect();
  QZLRect hit = getHitOffset();
  hit.x += box.x;
  hit.y += box.y;
  return hit;
}

void QZLShootingObject::setHP(float value) {
  m_fHP = value;
  if (m_fHP > m_fMaxHP) m_fHP = m_fMaxHP;
  if (m_fHP < 0.0f) m_fHP = 0.0f;
}

void QZLShootingObject::scaleHitRect(float scale) {
  const float halfWidth = m_fWidth / 2.0f;
  const float halfHeight = m_fHeight / 2.0f;
  m_rcHit.x = halfWidth - (halfWidth - m_rcHit.x) * scale;
  m_rcHit.y = halfHeight - (halfHeight - m_rcHit.y) * scale;
  m_rcHit.w *= scale;
  m_rcHit.h *= scale;
}

void QZLShootingObject::setAngle(float degrees) {
  m_fAngle = degrees;
  if (m_fAngle < 0.0f) m_fAngle += 360.0f;
  if (m_fAngle >= 360.0f) m_fAngle -= 360.0f;
}

bool QZLShootingObject::isDamageCounterRunning() const {
  return m_lpDamageCounter != nullptr && !m_lpDamageCounter->isFinished();
}
