#pragma once
// A projectile, beam, bomb or explosion of either side. Its type (0 to 57)
// chooses everything: the constructor fixes its flags and records, draw()
// draws and animates it, vanish() ends it and leaves behind what the type
// asks for. The shot manager creates, moves, steers and deletes shots.

#include <cstdint>
#include <memory>

#include "GThrowInfo.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLVector2.h"

class GEffect;

// A trail of effects: each time the counter ends, the manager restarts it
// and leaves an effect of the type at the shot.
struct GContrailInfo {
  GContrailInfo();
  ~GContrailInfo();

  QZLCounter m_counter;
  std::int32_t m_nObjectType = 5;  // 5: an effect, the only kind that is made
  std::int32_t m_nEffectType = 0;
};

// What a shot leaves behind when it ends: count objects of a type, shots
// (object type 2) or effects (5).
struct GVanishInfo {
  std::int32_t m_nObjectType = 2;
  std::int32_t m_nType = -1;
  std::int32_t m_nCount = 1;
};

class GShot : public QZLShootingObject {
 public:
  explicit GShot(std::int32_t type);
  ~GShot() override;

  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return m_nType; }
  // The first sequence of the shot's own entry; none without a picture.
  QZLSequence* getSequence() override;

  // Draws the shot and, unless the game stands still, advances its
  // animation and life; the shot may end here.
  void draw();
  // Ends the shot and leaves behind what its type asks for.
  void vanish();

  std::int32_t m_nParentID = -1;
  std::int32_t m_nParentObjectType = -1;
  std::int32_t m_nParentType = -1;
  // The hit record and the death log copy it, so it starts at "none" too.
  std::int32_t m_nParentVariant = -1;
  std::unique_ptr<GContrailInfo> m_lpContrailInfo;
  bool m_bHoming = false;
  bool m_bAccelerating = false;
  std::unique_ptr<QZLVector2> m_lpTargetPoint;  // where a mortar comes down
  std::unique_ptr<GThrowInfo> m_lpThrowInfo;    // the enemy a thrown shot carries
  std::unique_ptr<QZLCounter> m_lpLifeCounter;  // while it runs, the animation loops
  std::unique_ptr<GEffect> m_lpHalo;            // drawn with the shot, in no list
  bool m_bSpin = false;
  float m_fDamage = 0.0f;
  std::int32_t m_nDirection = 0;  // direction code 0..7
  bool m_bFaceVelocity = false;
  std::unique_ptr<GVanishInfo> m_lpVanishInfo;
  std::int32_t m_nHitRectMode = 1;  // 1 standing rectangle, 0 footprint
  QZL3DInfo m_info;
  // Set when the terrain stopped the shot: it ends at its next draw even
  // when its animation loops for ever, after showing its last frame once.
  bool m_bStoppedByWall = false;
};

// The types that carry HitToShot: they remove other shots.
bool isCancellerShot(std::int32_t type);
// The types that a canceller of the player does not remove.
bool isUncancellableShot(std::int32_t type);
