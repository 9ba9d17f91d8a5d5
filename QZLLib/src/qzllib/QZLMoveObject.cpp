#include "qzllib/QZLMoveObject.h"

#include <cmath>

#include "qzllib/QZLAngle.h"

QZLRect QZLMoveObject::getRect() const {
  return QZLRect{m_fX - m_fWidth / 2.0f, m_fY - m_fHeight / 2.0f, m_fWidth, m_fHeight};
}

int getDirectionTo(const QZLMoveObject& obj, const QZLVector2& point) {
  const QZLVector2 d = subtractVector(point, obj.getPosition());
  // The angle must be a float before it is turned: the exact diagonals then
  // land on whole degrees and fall to the next quarter, where a double
  // would leave them a hair short.
  const float angle = angleOf(d);
  const float turned = normalizeAngle(angle - 90.0f);
  // A position gone NaN has no direction; answer as for the centre itself
  // rather than convert NaN to an integer.
  if (!std::isfinite(turned)) return 6;
  const int quarter = static_cast<int>((turned + 45.0f) / 90.0f) % 4;
  return quarter * 2;
}
