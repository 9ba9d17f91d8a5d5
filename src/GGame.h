#pragma once
// The state of the run in progress. Scenes, the player, the managers and the
// debug console read and write its fields directly; it lives as long as the
// hub and is never rebuilt: the title starts a new run by resetting fields.

#include <array>
#include <cstdint>
#include <vector>

#include "GDifficulty.h"
#include "qzllib/QZLSequence.h"

class AbstractGame {
 public:
  virtual ~AbstractGame() = default;
};

// An ally recorded at a map exit, re-created beside the player on the next map.
struct GCarriedEnemy {
  std::int32_t m_nEnemyType = 0;
  std::int32_t m_nVariant = 0;  // the enemy's colour
  std::int32_t m_nHP = 0;       // truncated to whole points when recorded
};

class GGame : public AbstractGame {
 public:
  GGame();
  ~GGame() override = default;

  // True when the pause, freeze or stop flag is set, tested in that order.
  bool isFrozen() const { return m_bPause || m_bFreeze || m_bStop; }

  // Once per frame of the game scene: 5 points every 100 frames in which the
  // player is alive, above 30 HP and free to act, never below 0. The player's
  // alive flag, state and HP are passed in by the scene.
  void drainScore(bool bPlayerAlive, std::int32_t nPlayerState, float fPlayerHP);

  // 1.0 on NOVICE, 2.0 on every other difficulty.
  float getDifficultyScale() const;

  // Sets the difficulty, puts the stage back to 0 and gives the player's
  // command-charge counter (when there is one) the difficulty's limit,
  // restarted.
  void setDifficulty(int difficulty, QZLCounter* lpCommandCharge = nullptr);

  // The row of the difficulty tables for the current difficulty.
  const GDifficultyTable& getDifficultyTable() const { return difficultyTable(m_nDifficulty); }

  bool m_bShowDebug = false;
  bool m_bGameOver = false;
  bool m_bFreeze = false;
  // Set by nothing; tested with the pause and freeze flags everywhere.
  bool m_bStop = false;
  bool m_bPause = false;
  bool m_bEventRunning = false;
  std::int32_t m_nHighScoreRank = -1;
  std::int32_t m_nStage = 0;
  std::vector<GCarriedEnemy> m_vecCarried;
  QZLCounter m_cntScoreDrain;
  std::int32_t m_nDifficulty = kDifficultyMarine;
  std::int32_t m_nLives = 3;
  bool m_bInfiniteLives = false;
  bool m_bNoHit = false;
  bool m_bShowHitBox = false;
  bool m_bAlliesHostile = false;
  QZLCounter m_cntAllyKills;
  std::array<bool, 4> m_abRouteFlags{};
  std::int64_t m_nScore = 0;
};
