#pragma once
// A projectile, beam, bomb or explosion of either side. STAND-IN: the
// members, the sprite, the size and the common flags are in place; the
// shot settings, the per-type set-up, the side flags, the drawing by type
// and what a vanishing shot leaves behind come later (GShot::GShot, draw and
// vanish are to be filled; the contrail and vanish records join then).

#include <cstdint>
#include <memory>

#include "GThrowInfo.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLVector2.h"

class GEffect;

class GShot : public QZLShootingObject {
 public:
  explicit GShot(std::int32_t type);
  ~GShot() override;

  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return m_nType; }
  QZLSequence* getSequence() override;

  void draw();
  // Ends the shot.
  void vanish();

  std::int32_t m_nParentID = -1;
  std::int32_t m_nParentObjectType = -1;
  std::int32_t m_nParentType = -1;
  std::int32_t m_nParentVariant = 0;
  bool m_bHoming = false;
  bool m_bAccelerating = false;
  std::unique_ptr<QZLVector2> m_lpTargetPoint;
  std::unique_ptr<GThrowInfo> m_lpThrowInfo;
  std::unique_ptr<QZLCounter> m_lpLifeCounter;
  std::unique_ptr<GEffect> m_lpHalo;
  bool m_bSpin = false;
  float m_fDamage = 0.0f;
  std::int32_t m_nDirection = 0;
  bool m_bFaceVelocity = false;
  std::int32_t m_nHitRectMode = 1;
  QZL3DInfo m_info;
};
