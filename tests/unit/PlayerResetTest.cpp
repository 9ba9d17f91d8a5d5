// Resetting the player: after a death, at a stage clear and for a new run.

#include <gtest/gtest.h>

#include <memory>

#include "GStaticData.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;

// Each test gets a fresh hub with its own log and temporary working directory, and works on the
// player held in the hub's object manager, so nothing carries over from one test to the next.
class PlayerReset : public ::testing::Test {
 protected:
  // m_dir is declared first, so it is built before the log and hub and destroyed after them.
  PlayerReset() : m_log(std::make_unique<QZLLog>()), m_hub(std::make_unique<GStaticData>()) {}

  GPlayer& player() { return m_hub->m_objectManager.m_player; }

  // Every member that a reset restores, and the ones it must keep, away
  // from their reset values.
  void disturb(GPlayer& p) {
    p.m_bAlive = false;
    p.m_hitInfo = GHitInfo{45, 2, 14, 77};
    p.m_nShotMode = 2;
    p.m_nNormalShotMode = 2;
    p.m_cntShotModeIcon.finish();
    p.m_nState = 17;
    p.m_nAim = 3;
    p.m_fHP = 12.0f;
    p.m_nFaceKey = 20;
    p.m_bTalkPrompt = true;
    // A short limit that has already run out lets the test see that a reset restores the limit of
    // 100 and restarts the counter.
    p.m_lpDamageCounter->setLimit(5);
    p.m_lpDamageCounter->finish();
    // Two updates leave the command charge at 2 elapsed frames, so an elapsed count of 0
    // afterwards shows the reset restarted it.
    p.m_cntCommandCharge.update(1);
    p.m_cntCommandCharge.update(1);
    p.m_fGauge1 = 3.5f;
    p.m_fGauge2 = 44.0f;
    // The super mode has run one frame; the reset must leave both the mode and its elapsed count
    // of 1 alone.
    p.startSuperMode(kSuperModeSpeed);
    p.m_superMode.m_cntTimer.update(1);
  }

  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  std::unique_ptr<GStaticData> m_hub;
};

TEST_F(PlayerReset, RestoresEveryMemberOfAFreshStartAndKeepsGaugesSuperModeAndLives) {
  GPlayer& p = player();
  disturb(p);
  // Lives are changed outside the player; they must come through a plain reset unchanged.
  m_hub->m_game.m_nLives = 7;

  p.reset();

  EXPECT_TRUE(p.m_bAlive);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerType, -1);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerVariant, -1);
  EXPECT_EQ(p.m_hitInfo.m_nShotType, -1);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerSerial, -1);
  EXPECT_EQ(p.m_nShotMode, 0);
  EXPECT_EQ(p.m_nNormalShotMode, 0);
  EXPECT_FALSE(p.m_cntShotModeIcon.isFinished()) << "the icon shows again";
  EXPECT_EQ(p.m_cntShotModeIcon.m_nElapsed, 0);
  EXPECT_EQ(p.m_nState, 0);
  EXPECT_EQ(p.m_nAim, 6);
  EXPECT_EQ(p.m_fHP, p.m_fMaxHP);
  EXPECT_EQ(p.m_nFaceKey, 0);
  EXPECT_FALSE(p.m_bTalkPrompt);
  EXPECT_EQ(p.m_lpDamageCounter->getLimit(), 100);
  EXPECT_FALSE(p.m_lpDamageCounter->isFinished()) << "a fresh invulnerability";
  EXPECT_EQ(p.m_lpDamageCounter->m_nElapsed, 0);
  EXPECT_EQ(p.m_cntCommandCharge.m_nElapsed, 0);

  // Unlike the members above, the gauges, the running super mode and its timer, and the lives
  // survive a reset.
  EXPECT_EQ(p.m_fGauge1, 3.5f);
  EXPECT_EQ(p.m_fGauge2, 44.0f);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeSpeed);
  EXPECT_EQ(p.m_superMode.m_cntTimer.m_nElapsed, 1);
  EXPECT_EQ(m_hub->m_game.m_nLives, 7);
}

// The rocket forces shot mode 3 over the chosen mode 1; a reset returns the normal mode to 0 but
// leaves the rocket's mode while it runs, and ending the rocket then falls back to 0.
TEST_F(PlayerReset, KeepsTheRocketArmedWhileItsSuperModeRuns) {
  GPlayer& p = player();
  p.setShotMode(1);
  p.startSuperMode(kSuperModeRocket);
  p.setShotMode(3);
  p.reset();
  EXPECT_EQ(p.m_nShotMode, 3);
  EXPECT_EQ(p.m_nNormalShotMode, 0);

  p.endSuperMode();
  EXPECT_EQ(p.m_nShotMode, 0) << "back to the normal mode the reset chose";
}

struct RunCase {
  int difficulty;
  int lives;
  int chargeLimit;
};

// The same fixture, run once for each difficulty in the table below.
class PlayerNewRun : public PlayerReset, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PlayerNewRun, GivesTheLivesAndCommandChargeOfTheDifficulty) {
  const RunCase& c = GetParam();
  GPlayer& p = player();
  disturb(p);
  m_hub->m_game.m_nDifficulty = c.difficulty;
  m_hub->m_game.m_nLives = 9;

  // Unlike reset(), a new run also sets lives and the command-charge limit from the difficulty,
  // refills both gauges to 10 and stops any super mode.
  p.resetForRun();

  EXPECT_EQ(m_hub->m_game.m_nLives, c.lives);
  EXPECT_EQ(p.m_cntCommandCharge.getLimit(), c.chargeLimit);
  EXPECT_EQ(p.m_cntCommandCharge.m_nElapsed, 0);
  EXPECT_FALSE(p.m_cntCommandCharge.isFinished());
  EXPECT_EQ(p.m_fGauge1, 10.0f);
  EXPECT_EQ(p.m_fGauge2, 10.0f);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeNone);
  EXPECT_TRUE(p.m_superMode.m_cntTimer.isFinished());
  EXPECT_TRUE(p.m_bAlive);
  EXPECT_EQ(p.m_fHP, 130.0f);
  EXPECT_EQ(p.m_nAim, 6);
}

// For example, difficulty 1 gives 4 lives and a charge limit of 100. Difficulties 2 and up all get
// a limit of 0, and difficulty 5 gives no lives at all.
INSTANTIATE_TEST_SUITE_P(Difficulties, PlayerNewRun,
                         ::testing::Values(RunCase{0, 5, 50}, RunCase{1, 4, 100}, RunCase{2, 3, 0}, RunCase{3, 2, 0},
                                           RunCase{4, 1, 0}, RunCase{5, 0, 0}));

// A new run stops the rocket, so the shot mode drops from 3 to the basic mode 0 rather than
// staying armed.
TEST_F(PlayerReset, NewRunDuringTheRocketReturnsToTheBasicWeapon) {
  GPlayer& p = player();
  p.startSuperMode(kSuperModeRocket);
  p.setShotMode(3);
  p.resetForRun();
  EXPECT_EQ(p.m_nShotMode, 0);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeNone);
}

TEST_F(PlayerReset, APlayerLeftDeadIsNotAliveAndWellUntilReset) {
  GPlayer& p = player();
  p.reset();
  EXPECT_TRUE(p.isAliveAndWell());
  // Dying with no attacker makes the player unwell until the next reset brings it back.
  p.die(nullptr);
  EXPECT_FALSE(p.isAliveAndWell());
  p.reset();
  EXPECT_TRUE(p.isAliveAndWell());
}

}  // namespace
