#pragma once
// An enemy of any of the 117 types (0 to 116). One class serves them all:
// the type chosen at construction decides, through initialize(), its
// picture, hit box, life, flags, camp, counters, arm groups and auxiliary
// records. GEnemy.cpp holds the set-up, GEDraw.cpp the drawing and the
// choice of pictures, GEDefeat.cpp damage and defeat; the behaviours live
// in the enemy manager's files.

#include <cstdint>
#include <memory>
#include <vector>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLVector2.h"

class GEffect;
class QZLArmManager;
class QZLAttackInformation;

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

// The attack items a boss takes in turn.
struct GAttackCycle {
  // Appends the item unless it is already listed; answers whether it was.
  bool add(std::int32_t item);
  // The item at the position, -1 when the position lies outside the list.
  std::int32_t current() const;
  // One step on, round to the start at the end; only while looping.
  void advance();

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

  // Restarts the current sequence when the state changes.
  void setState(int state) override;
  // The sprite key of the type in its state and direction.
  int getSequenceKey() override;
  // The first sequence of the key's entry; none when the picture is missing.
  QZLSequence* getSequence() override;

  void initialize(std::int32_t type);
  void createMoveIntervalCounter();
  // The remembered point, made at the enemy's floor position on first use.
  QZLVector2 getSavedPoint();
  void setSavedPoint(const QZLVector2& point);
  // Turns the enemy and, first, every arm of its groups.
  void setDirection(std::int32_t facing);
  // The damage stage on MASTER and above, else 0.
  std::int32_t getDamageStage() const;
  // Knocked back by blows although its setting has SuperArmor.
  static bool isBlowable(const GEnemy& enemy);

  // Damage and defeat.
  void damage(QZLShootingObject* attacker, float amount);
  // The attacker may be none: contact, behaviours, the end of a life span.
  static void onDefeated(GEnemy& enemy, QZLShootingObject* attacker);
  static void dropParts(std::int32_t a, std::int32_t b, std::int32_t c, float x, float y);
  void drawArms();

  void draw();

  QZL3DInfo m_info;
  std::unique_ptr<QZLCounter> m_lpBurstCounter;
  std::unique_ptr<GGeneratorInfo> m_lpGenerator;
  std::unique_ptr<QZLAttackInformation> m_lpAttackInfo;
  std::unique_ptr<QZLCounter> m_lpStartDelay;
  // Empty when the enemy has no arm groups.
  std::vector<std::unique_ptr<QZLArmManager>> m_lpvecArmManagers;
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
  std::int32_t m_nHitMode = 1;  // 1 standing rectangle, 0 footprint
  std::int32_t m_nAttackType = 0;
  std::int32_t m_nSide = 1;  // 0 ally, 1 enemy, 2 boss, 3 arm part or prop
  std::int32_t m_nDirection = 0;
  bool m_bSpinDraw = false;
  std::int32_t m_nDamageStage = 0;
  std::unique_ptr<QZLVector2> m_lpSavedPoint;
  std::unique_ptr<QZLCounter> m_lpMoveIntervalCounter;
  // Placed by the map set-up and not yet inside the view: spared by the
  // view culling until then.
  bool m_bPlacedUnseen = false;
  // Type 60's hit rectangle is grown by half while it holds a catch.
  bool m_bHitRectScaled = false;

 private:
  // The set-up of types 0 to 114 with the difficulty's wait divisor.
  void setupByType(double waitDivisor);
};

// Types that spawn other enemies.
bool isGeneratorType(std::int32_t type);
// The chain of type 47 from its body to its ball.
void drawChain(GEnemy& enemy, QZLSequence* link, float spacing, GEnemy* ball, const QZLVector2& screenPoint);
