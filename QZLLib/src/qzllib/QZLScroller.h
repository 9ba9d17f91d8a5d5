#pragma once
// A camera: the world rectangle's position is the offset at which the world
// is drawn on the screen (a world point p shows at p + offset).

#include "qzllib/QZLRect.h"
#include "qzllib/QZLVector2.h"

class QZLScroller {
 public:
  QZLScroller() = default;
  QZLScroller(const QZLRect& screen, const QZLRect& world) : m_rcScreen(screen), m_rcWorld(world) {}

  const QZLRect& getWorldRect() const { return m_rcWorld; }
  const QZLRect& getScreenRect() const { return m_rcScreen; }
  QZLVector2 toScreen(const QZLVector2& p) const { return QZLVector2{p.x + m_rcWorld.x, p.y + m_rcWorld.y}; }

  QZLVector2 m_vTarget{0.0f, 0.0f};
  QZLRect m_rcScreen{0.0f, 0.0f, 640.0f, 480.0f};
  QZLRect m_rcWorld{0.0f, 0.0f, 640.0f, 480.0f};
  float m_fZoom = 1.0f;
};
