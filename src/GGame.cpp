#include "GGame.h"

#include <cassert>

#include "qzllib/QZLStatePredicates.h"

namespace {

constexpr std::int32_t kScoreDrainInterval = 100;
constexpr std::int32_t kAllyKillsToTurnHostile = 3;
constexpr std::int64_t kScoreDrainAmount = 5;
// A player at 30 HP or less keeps its points.
constexpr float kDrainMinimumHP = 31.0f;

}  // namespace

GGame::GGame() : m_cntScoreDrain(kScoreDrainInterval), m_cntAllyKills(kAllyKillsToTurnHostile) {}

void GGame::drainScore(bool bPlayerAlive, std::int32_t nPlayerState, float fPlayerHP) {
  if (m_bPause || m_bFreeze || m_bStop || m_bEventRunning) return;
  if (!bPlayerAlive || isDeadState(nPlayerState)) return;
  // trunc(HP) <= 30 is HP < 31; written this way a NaN HP costs nothing.
  if (!(fPlayerHP >= kDrainMinimumHP)) return;
  m_cntScoreDrain.update();
  if (!m_cntScoreDrain.isFinished()) return;
  m_cntScoreDrain.reset();
  // Compared before subtracting, so even the lowest score cannot overflow.
  m_nScore = m_nScore < kScoreDrainAmount ? 0 : m_nScore - kScoreDrainAmount;
}

float GGame::getDifficultyScale() const { return getDifficultyTable().fDamageFactor; }

void GGame::setDifficulty(int difficulty, QZLCounter* lpCommandCharge) {
  // The title clamps its choice; nothing else sets the difficulty.
  assert(difficulty >= 0 && difficulty < kDifficultyCount);
  m_nDifficulty = difficulty;
  m_nStage = 0;
  if (lpCommandCharge != nullptr) {
    lpCommandCharge->setLimit(getDifficultyTable().nCommandChargeLimit);
    lpCommandCharge->reset();
  }
}
