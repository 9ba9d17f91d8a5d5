/*
 * Pins down QZLCounter's behaviour. Each update(1) moves a run toward its limit, and the update
 * that ends the run sets all three status flags together, which then stay set on later updates. A
 * finished counter rests with m_nElapsed at its limit less one: 2 for a limit of 3, and -1 for a
 * limit of 0. reset starts a new run. getPingPong rises from 0 to 1 over the first half of the
 * limit and falls back over the second half.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qzllib/QZLSequence.h"

namespace {

// Writes the flags as F, L and X, with a dash for each one that is clear, so FLX means that update
// ended the run.
std::string flagsOf(const QZLSequenceStatus& s) {
  return std::string(s.frameEnded ? "F" : "-") + (s.lastFrameEnded ? "L" : "-") + (s.finished ? "X" : "-");
}

TEST(Counter, LimitThreeFinishesOnTheThirdUpdateAndRestsThere) {
  QZLCounter c(3);
  EXPECT_EQ(flagsOf(c.update(1)), "---");
  EXPECT_EQ(flagsOf(c.update(1)), "---");
  EXPECT_EQ(flagsOf(c.update(1)), "FLX");
  EXPECT_EQ(flagsOf(c.update(1)), "FLX");
  EXPECT_EQ(c.m_nElapsed, 2);
  // Progress after the run is elapsed over limit, 2/3, not 1.
  EXPECT_FLOAT_EQ(c.getProgress(), 2.0f / 3.0f);
}

TEST(Counter, LimitZeroFinishesOnItsFirstUpdate) {
  QZLCounter c;
  EXPECT_EQ(c.getLimit(), 0);
  EXPECT_EQ(flagsOf(c.update(1)), "FLX");
  EXPECT_EQ(c.m_nElapsed, -1);
}

TEST(Counter, LimitOneFinishesOnItsFirstUpdate) {
  QZLCounter c(1);
  EXPECT_EQ(flagsOf(c.update(1)), "FLX");
}

TEST(Counter, ResetStartsTheNextRun) {
  QZLCounter c(2);
  c.update(1);
  c.update(1);
  ASSERT_TRUE(c.isFinished());
  c.reset();
  EXPECT_EQ(flagsOf(c.update(1)), "---");
  EXPECT_EQ(flagsOf(c.update(1)), "FLX");
}

TEST(Counter, NegativeLimitIsSetAsZero) {
  QZLCounter c(10);
  // setLimit clamps a negative limit to 0, while the constructor below keeps it as given.
  c.setLimit(-5);
  EXPECT_EQ(c.getLimit(), 0);
}

TEST(Counter, ConstructorTakesANegativeLimitUnchanged) {
  const QZLCounter c(-5);
  EXPECT_EQ(c.getLimit(), -5);
}

TEST(Counter, LimitLoweredBelowElapsedEndsOnTheNextUpdateWithoutATick) {
  QZLCounter c(10);
  for (int i = 0; i < 5; ++i) c.update(1);
  ASSERT_EQ(c.m_nElapsed, 5);
  c.setLimit(3);  // the run goes on, it is not restarted
  EXPECT_EQ(c.m_nElapsed, 5);
  // With elapsed 5 already past the new limit 3, the next update ends the run without ticking. The
  // total stays at 5, and elapsed rests at the limit less one, 2.
  EXPECT_EQ(flagsOf(c.update(1)), "FLX");
  EXPECT_EQ(c.m_nTotalElapsed, 5);
  EXPECT_EQ(c.m_nElapsed, 2);
}

TEST(Counter, PingPongRisesAndFallsOverTenTicks) {
  QZLCounter c(10);
  // Steps of 0.2, which is 2 over the limit of 10, climb to 1 at tick 5 and then come back down.
  const std::vector<float> expected = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    EXPECT_FLOAT_EQ(c.getPingPong(), expected[tick]) << tick;
    c.update(1);
  }
}

TEST(Counter, PingPongOfAOneTickFrameIsZero) {
  const QZLCounter c(1);
  EXPECT_EQ(c.getPingPong(), 0.0f);
}

TEST(Counter, PingPongOfAnOddTimeNeverPassesOne) {
  QZLCounter c(5);  // a half of 2
  // The peak of 1.0 is held for two ticks, 2 and 3, and no value goes above it.
  const std::vector<float> expected = {0.0f, 0.5f, 1.0f, 1.0f, 0.5f};
  for (std::size_t tick = 0; tick < expected.size(); ++tick) {
    EXPECT_EQ(c.getPingPong(), expected[tick]) << tick;
    c.update(1);
  }
}

}  // namespace
