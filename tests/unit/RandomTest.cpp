/*
 * Checks the one global generator behind seedRandom: its integer draw, its real draw and the
 * helpers built on them, with each case reseeding first. With seed 5489 the first word is
 * 3499211612. nextRandom returns that word halved (1749605806), and the second is 581869302 halved
 * (290934651). nextRandomReal divides the word by 4294967295. randomInt, randomBetween and
 * randomWeightedIndex are checked as arithmetic on these same draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "qzllib/QZLRandom.h"

namespace {

// The generator is one global: every case seeds it before it draws.

TEST(Random, ReferenceSeedGivesThePublishedSequence) {
  seedRandom(5489);
  EXPECT_EQ(nextRandom(), 1749605806);
  EXPECT_EQ(nextRandom(), 290934651);
  EXPECT_EQ(nextRandom(), 1945173367);
}

TEST(Random, RealDividesTheTemperedWordByTheFullRange) {
  seedRandom(5489);
  EXPECT_EQ(nextRandomReal(), 3499211612.0 * (1.0 / 4294967295.0));
  EXPECT_EQ(nextRandomReal(), 581869302.0 * (1.0 / 4294967295.0));
}

TEST(Random, SameSeedRepeatsTheSameResults) {
  const auto draw = [] {
    seedRandom(100);
    std::vector<double> v;
    for (int i = 0; i < 5; ++i) v.push_back(nextRandom());
    v.push_back(nextRandomReal());
    v.push_back(randomInt(100, 0));
    v.push_back(randomBetween(-2.0f, 3.0f));
    return v;
  };
  EXPECT_EQ(draw(), draw());
}

TEST(Random, IntIsLowPlusTheDrawModuloTheSpan) {
  seedRandom(5489);
  // Arguments are high, then low: 1749605806 % 100 = 6, and 10 + 290934651 % 10 = 11.
  EXPECT_EQ(randomInt(100, 0), 1749605806 % 100);
  EXPECT_EQ(randomInt(20, 10), 10 + 290934651 % 10);
}

TEST(Random, IntOfEqualEndsDrawsNothing) {
  seedRandom(5489);
  // Equal ends return the low end without drawing, so the next nextRandom still yields the first
  // value.
  EXPECT_EQ(randomInt(5, 5), 5);
  EXPECT_EQ(nextRandom(), 1749605806);
}

TEST(Random, BetweenScalesTheRealIntoTheRange) {
  seedRandom(5489);
  // 2 + r * (6 - 2), with r the first real draw, narrowed to float.
  const float expected = static_cast<float>(2.0f + 3499211612.0 * (1.0 / 4294967295.0) * (6.0f - 2.0f));
  EXPECT_EQ(randomBetween(2.0f, 6.0f), expected);
}

TEST(RandomWeightedIndex, OnlyWeightedIndexCanBeChosen) {
  seedRandom(5489);
  for (int i = 0; i < 20; ++i) {
    // The weights are rebuilt on each pass; with all weight on index 2, every one of the 20 draws
    // must land there.
    std::array<std::int32_t, 3> w{0, 0, 3};
    EXPECT_EQ(randomWeightedIndex(3, w.data()), 2);
  }
}

TEST(RandomWeightedIndex, NegativeWeightsAreZeroedInPlace) {
  seedRandom(5489);
  std::array<std::int32_t, 2> w{-4, 2};
  EXPECT_EQ(randomWeightedIndex(2, w.data()), 1);
  EXPECT_EQ(w, (std::array<std::int32_t, 2>{0, 2}));
}

TEST(RandomWeightedIndex, NothingToChooseGivesZeroWithoutADraw) {
  struct Case {
    int count;
    std::vector<std::int32_t> weights;
  };
  const Case cases[] = {{3, {0, 0, 0}}, {2, {-1, -7}}, {0, {5}}};
  for (Case c : cases) {
    seedRandom(5489);
    EXPECT_EQ(randomWeightedIndex(c.count, c.weights.data()), 0) << c.count;
    // A zero total, all-negative weights or a count of 0 return 0 and leave the sequence
    // untouched, since the next draw is still the first one.
    EXPECT_EQ(nextRandom(), 1749605806) << c.count;
  }
}

TEST(RandomWeightedIndex, DrawPicksByRunningSum) {
  // 1749605806 % 10 = 6: past weights 3 and 2, inside the third.
  seedRandom(5489);
  std::array<std::int32_t, 4> w{3, 2, 4, 1};
  EXPECT_EQ(randomWeightedIndex(4, w.data()), 2);
}

}  // namespace
