#pragma once
// The screen shake: a displacement that flips and decays every frame until
// it is too small to see.

#include "qzllib/QZLVector2.h"

class QZLScreenShake {
 public:
  // A new shake of 3 pixels up or down; replaces a running one.
  void start();
  // Flips and damps the offset; true once it has died out (offset 0).
  bool update();

  const QZLVector2& getOffset() const { return m_vOffset; }

  QZLVector2 m_vOffset{0.0f, 0.0f};
  float m_fThreshold = 0.1f;
  float m_fDamping = 0.8f;
  QZLVector2 m_vStart{0.0f, -3.0f};
};
