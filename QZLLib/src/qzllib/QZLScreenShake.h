#pragma once
// The screen shake: a displacement that flips and decays every frame.

#include "qzllib/QZLVector2.h"

class QZLScreenShake {
 public:
  QZLVector2 m_vOffset{0.0f, 0.0f};
  float m_fThreshold = 0.1f;
  float m_fDamping = 0.8f;
  QZLVector2 m_vStart{0.0f, -3.0f};
};
