#pragma once
// Owns every enemy, runs them once a frame and collects the boss gauges.
// STAND-IN for most of its work: the pass culls, removes the dead, moves
// the enemies on the floor and the terrain, collects the gauges and opens
// the gates once no hostile enemy is left; the settings and attack files,
// the behaviours, arms, contact checks, boss deaths, the stage clear, the
// slot machine and the drawing of the gauges come later (update,
// drawBossGauges, applyDifficulty and the contact operations are to be
// filled).

#include <cstdint>
#include <memory>
#include <vector>

#include "GEnemy.h"
#include "qzllib/QZLObjectManager.h"
#include "qzllib/QZLSequence.h"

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

  void update(bool move, bool think) override;

  // A new enemy standing at (x, y); with add it joins the live list,
  // otherwise the caller owns it.
  GEnemy* create(std::int32_t type, bool add, float x, float y);
  // Joins the live list at the end of the current pass.
  void addPending(std::unique_ptr<GEnemy> enemy) { QZLObjectManager::addPending(std::move(enemy)); }

  // Scales the attack lead-ins by the run's difficulty.
  void applyDifficulty() {}
  void drawBossGauges();
  GBossGaugeEntry getBossGaugeEntry(std::size_t index) const;
  GEnemy* findGateKeeperShip() const;
  GEnemy* findGateKeeperTank() const;

  std::unique_ptr<QZLSequence> m_lpGateKeeperOverlay;
  GBossGaugeList m_bossGauges;
};
