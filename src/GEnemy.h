#pragma once
// An enemy of any of the 117 types. STAND-IN: the members are in place, but
// the set-up by type is reduced to side, hit mode, flags and the generator
// record, and the picture is a box; the settings, attack information, arm
// groups, behaviour, attacks, defeat and drawing of the enemy come later
// (GEnemy::initialize, getSequenceKey, getSequence and draw are to be filled;
// the attack information and arm-group members join with their classes).

#include <cstdint>
#include <memory>
#include <vector>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLVector2.h"

class GEffect;

// What a generator enemy spawns, and when.
struct GGeneratorInfo {
  QZLCounter m_cntStart{50};                // the wait before the first child
  QZLCounter m_cntInterval{5};              // between children
  QZLCounter m_cntSpawns{10};               // the number of children
  std::vector<std::int32_t> m_vecChildren;  // a train of child types, in order
  std::int32_t m_nChildType = -1;
  std::int32_t m_nVariant = -1;
  std::int32_t m_nDirection = 0;
};

// The attack items a boss cycles through.
struct GAttackCycle {
  // Appends the item unless it is already listed; answers whether it was.
  bool add(std::int32_t item);

  std::vector<std::int32_t> m_vecItems;
  std::int32_t m_nPos = 0;
  bool m_bLoop = true;
};

class GEnemy : public QZLShootingObject {
 public:
  // The player's options: the base with type 0 and no set-up.
  GEnemy();
  explicit GEnemy(std::int32_t type);
  ~GEnemy() override;

  void setState(int state) override;
  int getSequenceKey() override;
  QZLSequence* getSequence() override;

  void initialize(std::int32_t type);
  void draw();
  void createMoveIntervalCounter();
  void setDirection(std::int32_t facing);
  std::int32_t getDamageStage() const;

  QZL3DInfo m_info;
  std::unique_ptr<QZLCounter> m_lpBurstCounter;
  std::unique_ptr<GGeneratorInfo> m_lpGenerator;
  std::unique_ptr<QZLCounter> m_lpStartDelay;
  std::unique_ptr<QZLVector2> m_lpHomePoint;
  bool m_bOwnFriction = false;
  float m_fFriction = 0.0f;
  QZLVector2 m_vFlashOffset;
  std::unique_ptr<QZLSequence> m_lpAttackFlash;
  bool m_bFireAllowed = true;
  bool m_bBounced = false;
  std::unique_ptr<QZLCounter> m_lpDyingCounter;
  std::unique_ptr<QZLSequence> m_lpAllyMarker;
  std::unique_ptr<GAttackCycle> m_lpAttackCycle;
  std::unique_ptr<GEffect> m_lpHalo;
  std::int32_t m_nHitMode = 1;
  std::int32_t m_nAttackType = 0;
  std::int32_t m_nSide = 1;
  std::int32_t m_nDirection = 0;
  bool m_bSpinDraw = false;
  std::int32_t m_nDamageStage = 0;
  std::unique_ptr<QZLVector2> m_lpSavedPoint;
  std::unique_ptr<QZLCounter> m_lpMoveIntervalCounter;
  // Placed by the map set-up and not yet inside the view: spared by the
  // view culling until then.
  bool m_bPlacedUnseen = false;
};

// Types that spawn other enemies.
bool isGeneratorType(std::int32_t type);
