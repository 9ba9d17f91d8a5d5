#include "qzllib/QZLScreenShake.h"

#include "qzllib/QZLRandom.h"

void QZLScreenShake::start() {
  m_vOffset = m_vStart;
  // An even draw starts the shake the other way.
  if (nextRandom() % 2 == 0) m_vOffset = QZLVector2{-m_vOffset.x, -m_vOffset.y};
}

bool QZLScreenShake::update() {
  m_vOffset = QZLVector2{m_vOffset.x * -m_fDamping, m_vOffset.y * -m_fDamping};
  if (vectorLength(m_vOffset) < m_fThreshold) {
    m_vOffset = QZLVector2{0.0f, 0.0f};
    return true;
  }
  return false;
}
