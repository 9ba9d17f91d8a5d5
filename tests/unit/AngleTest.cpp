/*
 * Pins the angle helpers to exact float results: normalizeAngle's range, the 360-entry sin and cos
 * tables built from float pi widened to double, the table entry unitVector picks, angleOf's atan2
 * conversion, tileCenter and pingPongRatio. Exact EXPECT_EQ comparisons make any change in
 * rounding order fail. The table tests need initSinCosTables, which the fixture calls in SetUp.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qzllib/QZLAngle.h"

namespace {

struct NormalizeCase {
  float angle, expected;
};

TEST(NormalizeAngle, OneStepBringsAnyFiniteAngleIntoTheTurn) {
  // 725 - 2 * 360 = 5 and -725 + 3 * 360 = 355; -0.5 lands on 359.5, and 360 and 720 land on 0,
  // not 360.
  const NormalizeCase cases[] = {{725.0f, 5.0f},  {-30.0f, 330.0f}, {-725.0f, 355.0f}, {360.0f, 0.0f},
                                 {0.0f, 0.0f},    {359.5f, 359.5f}, {-0.5f, 359.5f},   {720.0f, 0.0f}};
  for (const NormalizeCase& c : cases) EXPECT_EQ(normalizeAngle(c.angle), c.expected) << c.angle;
}

TEST(NormalizeAngle, HugeAnglesStayInsideTheTurn) {
  for (const float angle : {1e10f, -1e10f, 3e38f}) {
    const float a = normalizeAngle(angle);
    EXPECT_GE(a, 0.0f) << angle;
    // The upper bound is inclusive: for values this large the result is only required to lie
    // within one turn.
    EXPECT_LE(a, 360.0f) << angle;
  }
}

class SinCosTables : public ::testing::Test {
 protected:
  void SetUp() override { initSinCosTables(); }
};

TEST_F(SinCosTables, EntriesAreTheDoubleValuesOfFloatPiRoundedToFloat) {
  // The float pi, widened, not the double pi: the entries differ in their last bits between the
  // two.
  const double pi = static_cast<double>(3.1415927f);
  for (int i = 0; i < 360; ++i) {
    EXPECT_EQ(sinTable(i), static_cast<float>(std::sin(i * pi / 180.0))) << i;
    EXPECT_EQ(cosTable(i), static_cast<float>(std::cos(i * pi / 180.0))) << i;
  }
}

TEST_F(SinCosTables, PinnedEntriesShowTheFloatPi) {
  struct Case {
    int degree;
    std::uint32_t sinBits, cosBits;
  };
  const Case cases[] = {{0, 0x00000000u, 0x3f800000u},
                        {30, 0x3f000000u, 0x3f5db3d7u},
                        {90, 0x3f800000u, 0xb33bbd2eu},    // cos 90 is -4.3711388e-8
                        {180, 0xb3bbbd2eu, 0xbf800000u},   // sin 180 is -8.7422777e-8
                        {270, 0xbf800000u, 0x340ccde3u}};
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(sinTable(c.degree)), c.sinBits) << c.degree;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(cosTable(c.degree)), c.cosBits) << c.degree;
  }
}

TEST_F(SinCosTables, UnitVectorUsesTheWholeDegree) {
  struct Case {
    float angle;
    int entry;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 89.9 truncates to 89 and -0.5 to 359, but -0.000001 gives 0; NaN and both infinities fall back
  // to 0. 725 wraps to 5.
  const Case cases[] = {{89.9f, 89},  {-0.5f, 359}, {-0.000001f, 0}, {nan, 0},  {inf, 0},
                        {-inf, 0},    {0.0f, 0},    {359.99f, 359},  {725.0f, 5}, {-1.0f, 359}};
  for (const Case& c : cases) {
    // The vector starts at (9, 9) so the check shows both parts were written.
    QZLVector2 v{9.0f, 9.0f};
    EXPECT_EQ(unitVector(c.angle, v), c.entry) << c.angle;
    EXPECT_EQ(v.x, cosTable(c.entry)) << c.angle;
    EXPECT_EQ(v.y, sinTable(c.entry)) << c.angle;
  }
}

TEST_F(SinCosTables, LookupsOutsideTheTableUseEntryZero) {
  // 360 and -1 are outside 0..359 and read entry 0.
  EXPECT_EQ(sinTable(360), sinTable(0));
  EXPECT_EQ(cosTable(-1), cosTable(0));
}

TEST(AngleOf, ExactDiagonalsAreWholeDegrees) {
  struct Case {
    QZLVector2 v;
    float degrees;
  };
  const Case cases[] = {{{1, 1}, 45.0f},    {{-1, 1}, 135.0f}, {{-7, -7}, -135.0f}, {{3.5f, -3.5f}, -45.0f},
                        {{0, 0}, 0.0f},     {{1, 0}, 0.0f},    {{0, 2}, 90.0f},     {{-1, 0}, 180.0f},
                        {{0, -5}, -90.0f}};
  for (const Case& c : cases) EXPECT_EQ(angleOf(c.v), c.degrees) << c.v.x << "," << c.v.y;
}

TEST(AngleOf, IsTheDoubleAngleRoundedOnceToFloat) {
  for (const QZLVector2 v : {QZLVector2{1, 2}, QZLVector2{-3, 0.25f}, QZLVector2{100, -7}}) {
    const double radians = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x));
    // atan2 in double, scaled by 180 over float pi widened, and rounded to float only once at the
    // end.
    EXPECT_EQ(angleOf(v), static_cast<float>(radians * 180.0 / static_cast<double>(3.1415927f)));
  }
}

TEST(TileCenter, MiddleOfTheCell) {
  // (3 * 32 + 16, 2 * 32 + 16) = (112, 80); column -1 gives -32 + 16 = -16.
  const QZLVector2 c = tileCenter(3, 2, 32);
  EXPECT_EQ(c.x, 112.0f);
  EXPECT_EQ(c.y, 80.0f);
  const QZLVector2 n = tileCenter(-1, 0, 32);
  EXPECT_EQ(n.x, -16.0f);
  EXPECT_EQ(n.y, 16.0f);
}

TEST(PingPongRatio, RisesAndFallsOverAnEvenPeriod) {
  // With period 10 the ratio climbs in steps of 0.2 to 1 at step 5 and comes back down.
  const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(pingPongRatio(10, i), expected[i]) << i;
}

TEST(PingPongRatio, NoHalfGivesZeroAndOddPeriodsStopAtOne) {
  EXPECT_EQ(pingPongRatio(1, 0), 0.0f);
  EXPECT_EQ(pingPongRatio(0, 0), 0.0f);
  // With odd period 5 the ratio holds at 1 for steps 2 and 3 and falls to 0.5 at step 4.
  EXPECT_EQ(pingPongRatio(5, 2), 1.0f);
  EXPECT_EQ(pingPongRatio(5, 3), 1.0f);
  EXPECT_EQ(pingPongRatio(5, 4), 0.5f);
}

}  // namespace
