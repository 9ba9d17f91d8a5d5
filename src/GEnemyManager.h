#pragma once
// Owns every enemy, runs them once a frame, makes their bodies touch the
// player and the player's allies, collects the boss gauges and ends a
// stage when its boss has died. Its constructor reads the enemy settings,
// the labels and the attack patterns. GEnemyManager.cpp holds the frame,
// contact and gauges; the files GEM*.cpp hold its other parts: attacks
// (GEMAttack), behaviours (GEMAlgorithm, GEMGenerator) and the bosses
// (GEMDoppel, GEMOrbitBoss, GEMGrabBoss, GEMType02, GEMHoverBoss,
// GEMGateKeeper, GEMSlotBoss).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GEnemy.h"
#include "GEnemySetting.h"
#include "GSlotManager.h"
#include "qzllib/QZLObjectManager.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

class GPlayer;
class QZLArmManager;

struct GBossGaugeEntry {
  std::int32_t m_nLife = 0;
  std::int32_t m_nMaxLife = 0;
  bool m_bBerserk = false;
};

struct GBossGaugeList {
  std::vector<GBossGaugeEntry> m_vecEntries;
  QZLCounter m_cntFill{50};
};

// Paces the "Berserk!" blink of the boss gauges: one counter for the whole
// run, so every gauge on screen blinks in step. Built before main(); it
// neither uses nor is used by the other globals while they are built.
extern QZLCounter g_cntBossGaugeBlink;

class GEnemyManager : public QZLObjectManager<GEnemy> {
 public:
  GEnemyManager();
  ~GEnemyManager() override;

  // One frame of every enemy: cull, physics, behaviour and contact, boss
  // deaths, gauges, the stage-clear countdown and the gates.
  void update(bool move, bool think) override;

  // A new enemy standing at (x, y) with its arm groups set up; with add it
  // joins the live list, otherwise the caller owns it until it hands it on
  // (inside the pass through addPending).
  GEnemy* create(std::int32_t type, bool add, float x, float y);
  using QZLObjectManager::addPending;

  // The setting of the type; a type without one gets the defaults, kept.
  GEnemySetting& getEnemySetting(std::int32_t type) { return m_mapEnemySetting[type]; }
  // The label of the type, empty for a type without one.
  std::string getEnemyLabel(std::int32_t type) const;
  // The working pattern of the type, or none.
  QZLAttackInformation* findAttackInformation(std::int32_t type) const;

  // Contact between bodies.
  bool checkHitToPlayer(GEnemy& enemy, GPlayer& player);
  void checkArmsHitToPlayer(QZLArmManager& arms, GPlayer& player);
  bool checkHitToEnemy(GEnemy& enemy);
  float getContactDamage(std::int32_t type);
  float getCollisionDamage(std::int32_t type, float factor);
  // Defeats the enemy by contact where its camp and type allow.
  bool defeatOnContact(GEnemy& enemy, int reason);
  std::int64_t getScore(GEnemy& enemy);
  // Effect 8 on every arm of the group, alive or not.
  void explodeArms(QZLArmManager& arms);
  GEnemy* findGateKeeperShip() const;
  GEnemy* findGateKeeperTank() const;

  // Boss gauges.
  GBossGaugeEntry getBossGaugeEntry(std::size_t index) const;
  void drawBossGauges();
  void drawBossGauge(int x, int y, int height, int width, const GBossGaugeEntry& entry);

  // Attacks (GEMAttack.cpp).
  // One frame of the enemy's attack pattern; true on the frame an item ends.
  bool updateAttack(GEnemy& enemy);
  int getFireChance(std::int32_t type, std::int32_t side);
  // Scales the lead-ins of the working patterns by the run's difficulty.
  void applyDifficulty();

  // Behaviours (GEMAlgorithm.cpp, GEMGenerator.cpp).
  void algorithm(GEnemy& enemy);
  void approachTarget(QZLHomingParam& homing, GEnemy& enemy, QZLShootingObject* target, bool& attack,
                      QZLVector2& point);
  void doGenerator(GEnemy& enemy);
  void launchChild(GEnemy& child, float angle, GEnemy& parent, std::int32_t direction);
  GEnemy* findNearestOpponent(GEnemy& enemy);
  void spawnBeamEffects(GEnemy& enemy);

  // Bosses.
  void doDoppel(GEnemy& enemy);                                      // GEMDoppel.cpp
  void doEnemy0(GEnemy& enemy);                                      // GEMOrbitBoss.cpp
  void doEnemy110(GEnemy& enemy);
  void moveAroundHome(GEnemy& enemy, bool exact);
  static void doEnemy56(GEnemyManager& manager, GEnemy& enemy);     // GEMGrabBoss.cpp
  static void doType02(GEnemyManager& manager, GEnemy& enemy);      // GEMType02.cpp
  void doEnemy61(GEnemy& enemy);                                     // GEMHoverBoss.cpp
  void doGateKeeperShip(GEnemy& enemy);                              // GEMGateKeeper.cpp
  void doGateKeeperTank(GEnemy& enemy);
  void doGateKeeperPlane(GEnemy& enemy);
  void spawnFlyBy(int halfWidth, int facing);
  void drawGateKeeperOverlay(QZLSequence* overlay);
  static void doEnemy32(GEnemyManager& manager, GEnemy& enemy);     // GEMSlotBoss.cpp

  GSlotManager m_slotManager;
  std::unique_ptr<QZLSequence> m_lpGateKeeperOverlay;
  GBossGaugeList m_bossGauges;
  GEnemySettingMap m_mapEnemySetting;
  std::vector<std::string> m_vecEnemyLabel;
  QZLAttackInformationMap m_mapAttackInfo;      // rescaled by difficulty; new enemies clone it
  QZLAttackInformationMap m_mapAttackInfoBase;  // as read, never changed

  // True the first time a type is noted as having no pictures, so each
  // such type is reported once, not for every enemy made of it.
  bool noteMissingSprite(std::int32_t type) { return m_setMissingSprites.insert(type).second; }

 private:
  // What an enemy does on the frame it lands.
  void land(GEnemy& enemy);
  // The per-frame algorithm of the enemy's arm groups.
  void runArmAlgorithms(GEnemy& enemy);
  // The dying frames of a boss in a dead state.
  void updateBossDeath(GEnemy& enemy);
  // The end of the stage-clear countdown, by the current map.
  void clearStage();
  // Every closed gate opens and every removal marker breaks.
  void openGates();

  std::set<std::int32_t> m_setMissingSprites;
};

// Behaviour helpers shared with the player and the bosses (GEMAlgorithm.cpp).
void commonDashStopMove(GEnemy& enemy, float maxDistance, float factor);
void placeHeldObject(QZLShootingObject& holder, QZLShootingObject& held, float depth, float& out);
bool isPlayerInGrabRange(const GEnemy& enemy, const GPlayer& player);
bool isPlayerHeldBy(const GPlayer& player, const GEnemy& enemy);
// The arm group (0 to 4) of a type-0 attack item 0 to 14, else -1.
int getArmGroupOfAttack(int item);
// Type 0's group of its current item; -1 for other types and items above 14.
int getActiveArmGroup(const GEnemy& enemy);
// The point clamped into the rectangle's whole pixels.
QZLVector2 clampPointToRect(const QZLRect& rect, float x, float y);
// The boss of type 61 comes home to this point.
QZLVector2 getEnemy61Home();
