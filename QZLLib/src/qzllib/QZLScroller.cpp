/*
 * Places the camera so a target shows at a rectangle's centre, clamping the offset per axis and
 * storing it in the world rectangle's position.
 */
#include "qzllib/QZLScroller.h"

float clampSpan(float s, float sl, float w, float wl) {
  // A world shorter than the screen is drawn from the screen's start.
  if (wl < sl) return 0.0f;
  if (s < w) return 0.0f;
  // With s 0, sl 640, wl 1280 and w -700 the world would end at 580, so -640 is used and it ends
  // at 640.
  if (s + sl > w + wl) return sl - wl;
  return w;
}

void QZLScroller::setTarget(float tx, float ty, const QZLRect& rect) {
  m_vTarget = QZLVector2{tx, ty};
  const float cx = rect.x + rect.w / 2.0f;
  const float cy = rect.y + rect.h / 2.0f;
  update(cx, cy, tx, ty);
}

QZLVector2 QZLScroller::update(float cx, float cy, float tx, float ty) {
  float x = cx - tx;
  float y = cy - ty;
  x = clampSpan(m_rcScreen.x, m_rcScreen.w, x, m_rcWorld.w);
  y = clampSpan(m_rcScreen.y, m_rcScreen.h, y, m_rcWorld.h);
  m_rcWorld.x = x;
  m_rcWorld.y = y;
  return QZLVector2{tx + x - m_rcScreen.x, ty + y - m_rcScreen.y};
}
