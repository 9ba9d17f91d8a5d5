/*
 * Reads and writes floor coordinates: x and x speed live on the object, the ground line and depth
 * speed in the QZL3DInfo record. The placing functions keep the screen y and the ground line in
 * step through the hit offset.
 */
#include "qzllib/QZL3DInfo.h"

#include "qzllib/QZLShootingObject.h"

QZLVector2 get3DPosition(const QZLShootingObject& obj, const QZL3DInfo& info) {
  return QZLVector2{obj.m_fX, info.m_fBaseY};
}

QZLVector2 get3DVelocity(const QZLShootingObject& obj, const QZL3DInfo& info) {
  return QZLVector2{obj.m_fVX, info.m_fBaseVY};
}

void set3DVelocity(QZLShootingObject& obj, QZL3DInfo& info, const QZLVector2& v) {
  obj.m_fVX = v.x;
  info.m_fBaseVY = v.y;
}

void set3DPosition(QZLShootingObject& obj, QZL3DInfo& info, float x, float baseY) {
  obj.m_fX = x;
  obj.m_fY += baseY - info.m_fBaseY;
  info.m_fBaseY = baseY;
}

void placeOnGround(QZLShootingObject& obj, QZL3DInfo& info, float x, float y) {
  obj.m_fX = x;
  obj.m_fY = y;
  const QZLRect hit = obj.getHitOffset();
  info.m_fBaseY = y + hit.y + hit.h - obj.m_fHeight / 2.0f;
}

float getStandingY(const QZLShootingObject& obj, const QZL3DInfo& info) {
  const QZLRect hit = obj.getHitOffset();
  return info.m_fBaseY - (hit.y + hit.h - obj.m_fHeight / 2.0f);
}

QZLRect getStandingHitRect(const QZLShootingObject& obj, const QZL3DInfo& info) {
  const QZLRect hr = obj.getHitRect();
  return QZLRect{hr.x, info.m_fBaseY - hr.h, hr.w, hr.h};
}

QZLRect getFootprintRect(const QZLShootingObject& obj, const QZL3DInfo& info, float d) {
  const QZLRect hr = obj.getHitRect();
  return QZLRect{hr.x, info.m_fBaseY - d, hr.w, 2.0f * d};
}

QZLRect getHitRectByMode(int mode, const QZLShootingObject& obj, const QZL3DInfo& info, float d) {
  if (mode == 1) return getStandingHitRect(obj, info);
  return getFootprintRect(obj, info, d);
}
