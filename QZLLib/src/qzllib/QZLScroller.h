#pragma once
// A camera: the world rectangle's position is the offset at which the world
// is drawn on the screen (a world point p shows at p + offset), its size is
// the size of the map.

#include "qzllib/QZLRect.h"
#include "qzllib/QZLVector2.h"

// The offset of one axis kept so that the world covers the screen span:
// 0 when the world is shorter than the screen or would begin inside it,
// sl - wl when it would end inside it, w otherwise.
float clampSpan(float s, float sl, float w, float wl);

class QZLScroller {
 public:
  QZLScroller() = default;
  QZLScroller(const QZLRect& screen, const QZLRect& world) : m_rcScreen(screen), m_rcWorld(world) {}

  const QZLRect& getWorldRect() const { return m_rcWorld; }
  const QZLRect& getScreenRect() const { return m_rcScreen; }
  void setWorldRect(const QZLRect& world) { m_rcWorld = world; }
  void setScreenRect(const QZLRect& screen) { m_rcScreen = screen; }
  QZLVector2 toScreen(const QZLVector2& p) const { return QZLVector2{p.x + m_rcWorld.x, p.y + m_rcWorld.y}; }

  // Follows (tx, ty) so that it shows at the centre of rect.
  void setTarget(float tx, float ty, const QZLRect& rect);
  // Offset = centre - target, clamped to the world; gives the target's
  // position within the screen rectangle.
  QZLVector2 update(float cx, float cy, float tx, float ty);

  QZLVector2 m_vTarget{0.0f, 0.0f};
  QZLRect m_rcScreen{0.0f, 0.0f, 640.0f, 480.0f};
  QZLRect m_rcWorld{0.0f, 0.0f, 640.0f, 480.0f};
  // The terrain scales its tiles by it; nothing changes it.
  float m_fZoom = 1.0f;
};

inline QZLVector2 worldToScreen(const QZLVector2& p, const QZLScroller& scroller) { return scroller.toScreen(p); }
