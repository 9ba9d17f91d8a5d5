#pragma once
// A rectangle by its top-left corner and its size, in single precision, and
// the rectangle helpers that all object code shares.

#include "qzllib/QZLVector2.h"

struct QZLRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

inline QZLVector2 getRectCenter(const QZLRect& r) { return QZLVector2{r.x + r.w / 2.0f, r.y + r.h / 2.0f}; }

// Touching counts as overlapping. The test goes by corners, plus the two
// crossing cases where no corner lies inside the other (a wide flat bar over
// a tall thin one); for sizes of 0 or more this is the inclusive interval
// test on both axes, and rectangles of negative size keep the corner rule.
inline bool rectsOverlap(const QZLRect& a, const QZLRect& b) {
  // A point on an edge counts as inside.
  const auto isInside = [](float px, float py, const QZLRect& r) {
    return r.x <= px && px <= r.x + r.w && r.y <= py && py <= r.y + r.h;
  };
  const auto hasCornerIn = [&isInside](const QZLRect& r, const QZLRect& in) {
    return isInside(r.x, r.y, in) || isInside(r.x + r.w, r.y, in) || isInside(r.x, r.y + r.h, in) ||
           isInside(r.x + r.w, r.y + r.h, in);
  };
  if (hasCornerIn(b, a) || hasCornerIn(a, b)) return true;
  const auto spansHorizontally = [](const QZLRect& outer, const QZLRect& inner) {
    return outer.x <= inner.x && outer.x + outer.w >= inner.x + inner.w;
  };
  const auto spansVertically = [](const QZLRect& outer, const QZLRect& inner) {
    return outer.y <= inner.y && inner.y + inner.h <= outer.y + outer.h;
  };
  return (spansHorizontally(b, a) && spansVertically(a, b)) || (spansHorizontally(a, b) && spansVertically(b, a));
}
