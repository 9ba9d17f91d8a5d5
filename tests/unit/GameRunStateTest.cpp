/*
 * Checks the run state that a new GGame starts with, the per-frame score drain, and the difficulty
 * tables with their scaling helpers. isFrozen is true whenever any of m_bPause, m_bFreeze and
 * m_bStop is set. drainScore is called once per frame with the player's alive flag, state and HP.
 * A frame advances m_cntScoreDrain only when the game is not frozen, no event runs and the player
 * is free to act. Each hundredth counted frame takes five points, and the score never ends below
 * zero. The scaling helpers multiply or divide by the stored float factor, truncate toward zero
 * and saturate at the integer limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "GDifficulty.h"
#include "GGame.h"

namespace {

// A player state that counts as free to act in the drain cases below.
constexpr std::int32_t kStateStanding = 0;
// HP well above the threshold, which lies between 30.9 and 31.
constexpr float kHealthy = 100.0f;

TEST(GameRunState, StartsAsANewProgramExpects) {
  const GGame game;
  EXPECT_FALSE(game.isFrozen());
  EXPECT_FALSE(game.m_bShowDebug || game.m_bGameOver || game.m_bEventRunning);
  EXPECT_FALSE(game.m_bInfiniteLives || game.m_bNoHit || game.m_bShowHitBox || game.m_bAlliesHostile);
  EXPECT_EQ(game.m_nHighScoreRank, -1);
  EXPECT_EQ(game.m_nStage, 0);
  EXPECT_TRUE(game.m_vecCarried.empty());
  // The drain counter runs for 100 frames before it takes points.
  EXPECT_EQ(game.m_cntScoreDrain.getLimit(), 100);
  EXPECT_EQ(game.m_nDifficulty, kDifficultyMarine);
  EXPECT_EQ(game.m_nLives, 3);
  EXPECT_EQ(game.m_cntAllyKills.getLimit(), 3);
  for (bool flag : game.m_abRouteFlags) EXPECT_FALSE(flag);
  EXPECT_EQ(game.m_nScore, 0);
}

TEST(GameRunState, AnyOfPauseFreezeAndStopFreezesTheGame) {
  // All eight combinations of the three flags; only the case with none set stays unfrozen.
  for (int bits = 0; bits < 8; ++bits) {
    GGame game;
    game.m_bPause = (bits & 1) != 0;
    game.m_bFreeze = (bits & 2) != 0;
    game.m_bStop = (bits & 4) != 0;
    EXPECT_EQ(game.isFrozen(), bits != 0) << "flags " << bits;
  }
}

// Runs the drain for a number of frames with one player.
std::int64_t scoreAfter(GGame& game, int frames, bool alive = true, std::int32_t state = kStateStanding,
                        float hp = kHealthy) {
  // Each call is one frame, and it uses the same player values every time.
  for (int i = 0; i < frames; ++i) game.drainScore(alive, state, hp);
  return game.m_nScore;
}

TEST(ScoreDrain, TakesFivePointsAtTheEndOfEveryHundredthFrame) {
  GGame game;
  game.m_nScore = 1000;
  EXPECT_EQ(scoreAfter(game, 99), 1000);
  // The 100th frame takes 5 points, and the counter then starts again from 0.
  EXPECT_EQ(scoreAfter(game, 1), 995);
  EXPECT_EQ(scoreAfter(game, 99), 995);
  EXPECT_EQ(scoreAfter(game, 1), 990);
}

TEST(ScoreDrain, NeverGoesBelowZero) {
  // 3 points end at 0, not -2. Negative starts, down to the int64 minimum, also end at 0 after one
  // drain, so the result is clamped rather than merely stopped from falling.
  for (std::int64_t start : {std::int64_t{3}, std::int64_t{5}, std::int64_t{0}, std::int64_t{-7},
                             std::numeric_limits<std::int64_t>::min()}) {
    GGame game;
    game.m_nScore = start;
    EXPECT_EQ(scoreAfter(game, 100), 0) << "from " << start;
  }
}

struct DrainCase {
  const char* name;
  bool pause, freeze, stop, event;
  bool alive;
  std::int32_t state;
  float hp;
  bool drains;
};

class ScoreDrainFrames : public ::testing::TestWithParam<DrainCase> {};

// A frame that does not count neither costs points nor advances the counter,
// so a pause of any length costs nothing.
TEST_P(ScoreDrainFrames, CountOnlyWhileThePlayerIsFreeToAct) {
  const DrainCase& c = GetParam();
  GGame game;
  game.m_nScore = 100;
  game.m_bPause = c.pause;
  game.m_bFreeze = c.freeze;
  game.m_bStop = c.stop;
  game.m_bEventRunning = c.event;
  // 1000 counted frames make 10 drains of 5 points each, which takes 100 down to 50.
  EXPECT_EQ(scoreAfter(game, 1000, c.alive, c.state, c.hp), c.drains ? 50 : 100);
  // Counted frames end exactly on a reset, and frames that are not counted never move the counter,
  // so elapsed is 0 in both cases.
  EXPECT_EQ(game.m_cntScoreDrain.m_nElapsed, 0);
  EXPECT_FALSE(game.m_cntScoreDrain.isFinished());
}

// States 17, 19, 102, 104 and 106 block the drain and 105 does not. 30.9 HP still blocks while 31
// drains, so the limit lies between them, not at 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreDrainFrames,
    ::testing::Values(DrainCase{"FreePlayer", false, false, false, false, true, 0, 100.0f, true},
                      DrainCase{"Paused", true, false, false, false, true, 0, 100.0f, false},
                      DrainCase{"Frozen", false, true, false, false, true, 0, 100.0f, false},
                      DrainCase{"Stopped", false, false, true, false, true, 0, 100.0f, false},
                      DrainCase{"EventRunning", false, false, false, true, true, 0, 100.0f, false},
                      DrainCase{"PlayerNotAlive", false, false, false, false, false, 0, 100.0f, false},
                      DrainCase{"DeadState17", false, false, false, false, true, 17, 100.0f, false},
                      DrainCase{"DeadState19", false, false, false, false, true, 19, 100.0f, false},
                      DrainCase{"DeadState102", false, false, false, false, true, 102, 100.0f, false},
                      DrainCase{"DeadState104", false, false, false, false, true, 104, 100.0f, false},
                      DrainCase{"DeadState106", false, false, false, false, true, 106, 100.0f, false},
                      DrainCase{"State105IsNotDead", false, false, false, false, true, 105, 100.0f, true},
                      DrainCase{"ThirtyHP", false, false, false, false, true, 0, 30.0f, false},
                      DrainCase{"ThirtyPointNineHP", false, false, false, false, true, 0, 30.9f, false},
                      DrainCase{"ThirtyOneHP", false, false, false, false, true, 0, 31.0f, true}),
    [](const ::testing::TestParamInfo<DrainCase>& info) { return info.param.name; });

TEST(DifficultyTables, HoldTheValuesOfEachDifficulty) {
  // One column per difficulty index, 0 to 5, read by difficultyTable(d).
  const std::int32_t lives[] = {5, 4, 3, 2, 1, 0};
  const float score[] = {0.5f, 1.0f, 1.2f, 1.4f, 1.6f, 1.0f};
  const float leadIn[] = {0.5f, 1.0f, 1.2f, 1.4f, 1.6f, 2.0f};
  const float wait[] = {0.5f, 1.0f, 1.5f, 2.0f, 4.0f, 10.0f};
  const float count[] = {0.5f, 1.0f, 1.1f, 1.2f, 1.3f, 1.5f};
  const float damage[] = {1.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
  const std::int32_t charge[] = {50, 100, 0, 0, 0, 0};
  for (int d = 0; d < kDifficultyCount; ++d) {
    const GDifficultyTable& t = difficultyTable(d);
    EXPECT_EQ(t.nLives, lives[d]) << d;
    // Exact float equality is used because each value must be the stored literal.
    EXPECT_EQ(t.fScoreFactor, score[d]) << d;
    EXPECT_EQ(t.fAttackCounterDivisor, leadIn[d]) << d;
    EXPECT_EQ(t.fEnemyWaitDivisor, wait[d]) << d;
    EXPECT_EQ(t.fEnemyCountFactor, count[d]) << d;
    EXPECT_EQ(t.fDamageFactor, damage[d]) << d;
    EXPECT_EQ(t.nCommandChargeLimit, charge[d]) << d;
  }
  EXPECT_STREQ(kDifficultyNames[kDifficultyNovice], "NOVICE");
  EXPECT_STREQ(kDifficultyNames[kDifficultyGoddessOfWar], "GODDESS OF WAR");
  EXPECT_STREQ(kDifficultyNames[kDifficultyTheGreatOne], "THE GREAT ONE");
}

struct ProductCase {
  const char* name;
  std::int64_t value;
  int difficulty;
  std::int64_t expected;
};

class ScoreProducts : public ::testing::TestWithParam<ProductCase> {};

// The float factor is taken as it is stored: 1.4f lies just below 1.4.
TEST_P(ScoreProducts, AreTheFloatFactorTimesTheBaseTruncated) {
  EXPECT_EQ(scaleScore(GetParam().value, GetParam().difficulty), GetParam().expected);
}

// 100 × 1.4f = 139.99... gives 139; 5 × 1.4f gives 6; 15 × 0.5f = 7.5 gives 7; -5 × 1.4f =
// -6.99... gives -6; a base at either int64 limit stays at that limit instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreProducts,
    ::testing::Values(ProductCase{"MasterItem100Gives139", 100, kDifficultyMaster, 139},
                      ProductCase{"GoddessKill100Gives160", 100, kDifficultyGoddessOfWar, 160},
                      ProductCase{"MasterHPRate1Gives6", 5, kDifficultyMaster, 6},
                      ProductCase{"NoviceHalvesTowardZero", 15, kDifficultyNovice, 7},
                      ProductCase{"MasterNegativeTruncatesTowardZero", -5, kDifficultyMaster, -6},
                      ProductCase{"TheGreatOneScoresLikeMarine", 100, kDifficultyTheGreatOne, 100},
                      ProductCase{"HugeBaseSaturates", std::numeric_limits<std::int64_t>::max(),
                                  kDifficultyGoddessOfWar, std::numeric_limits<std::int64_t>::max()},
                      ProductCase{"HugeNegativeBaseSaturates", std::numeric_limits<std::int64_t>::min(),
                                  kDifficultyGoddessOfWar, std::numeric_limits<std::int64_t>::min()}),
    [](const ::testing::TestParamInfo<ProductCase>& info) { return info.param.name; });

TEST(DifficultyTables, CountFactorAndLeadInDivisorTruncateFromTheFloatValue) {
  EXPECT_EQ(scaleEnemyCount(10, kDifficultyGoddessOfWar), 12);  // 1.3f x 10 is just below 13
  EXPECT_EQ(scaleEnemyCount(10, kDifficultyTheGreatOne), 15);
  // 3 × 0.5f = 1.5 truncates to 1.
  EXPECT_EQ(scaleEnemyCount(3, kDifficultyNovice), 1);
  EXPECT_EQ(divideLeadIn(6, kDifficultyCaptain), 4);  // 6 / 1.2f is just below 5
  EXPECT_EQ(divideLeadIn(12, kDifficultyCaptain), 9);
  // Dividing by Novice's 0.5f doubles 10 to 20, and The Great One's 2.0f halves it to 5.
  EXPECT_EQ(divideLeadIn(10, kDifficultyNovice), 20);
  EXPECT_EQ(divideLeadIn(10, kDifficultyTheGreatOne), 5);
  // Doubling the int32 maximum saturates instead of overflowing.
  EXPECT_EQ(divideLeadIn(std::numeric_limits<std::int32_t>::max(), kDifficultyNovice),
            std::numeric_limits<std::int32_t>::max());
}

TEST(DifficultyTables, DifficultyScaleIsOneOnNoviceAndTwoElsewhere) {
  GGame game;
  for (int d = 0; d < kDifficultyCount; ++d) {
    game.m_nDifficulty = d;
    // The scale follows only whether the difficulty is Novice, whatever the other table values
    // are.
    EXPECT_EQ(game.getDifficultyScale(), d == kDifficultyNovice ? 1.0f : 2.0f) << d;
  }
}

TEST(SetDifficulty, StoresItResetsTheStageAndRestartsTheCommandCharge) {
  const std::int32_t limits[] = {50, 100, 0, 0, 0, 0};
  for (int d = 0; d < kDifficultyCount; ++d) {
    GGame game;
    game.m_nStage = 4;
    // A counter with limit 7 is advanced by 3, so its reset to the table's limit and to zero
    // elapsed can be seen.
    QZLCounter charge(7);
    charge.update(3);
    game.setDifficulty(d, &charge);
    EXPECT_EQ(game.m_nDifficulty, d);
    // Setting a difficulty starts the run again from stage 0.
    EXPECT_EQ(game.m_nStage, 0);
    EXPECT_EQ(charge.getLimit(), limits[d]) << d;
    EXPECT_EQ(charge.m_nElapsed, 0) << d;
    EXPECT_FALSE(charge.isFinished()) << d;
  }
}

}  // namespace
