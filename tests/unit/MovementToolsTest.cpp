/*
 * Checks the movement helpers. steerToward adds the acceleration toward a target and keeps the
 * speed at the cap, and it leaves the velocity unchanged when homing is inactive, the mode is not
 * 1 or the target is on the spot. getArrivalVelocity gives the start velocity along the line to
 * the goal and the per-frame braking for a frame count. getCenterOffset is checked at two points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qzllib/action/QZLMoveTools.h"

namespace {

// The fast length is good to about 0.2 %.
constexpr float kFastLengthError = 0.05f;

// Worked case: velocity (3,0) plus an acceleration of 1 toward the target above gives (3,-1),
// length 3.162. Scaled back to the cap of 3 that is (2.846,-0.949), which matches the expected
// values within the fast length's tolerance.
TEST(Homing, SteeringTurnsTowardTheTargetAndKeepsTheCap) {
  QZLHomingParam param;
  param.accel = 1.0f;
  param.maxSpeed = 3.0f;
  param.mode = 1;
  param.active = true;
  const QZLVector2 v = steerToward(QZLVector2{0, 0}, QZLVector2{0, -100}, QZLVector2{3, 0}, param);
  EXPECT_NEAR(v.x, 2.85f, kFastLengthError);
  EXPECT_NEAR(v.y, -0.95f, kFastLengthError);
  EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 3.0f, kFastLengthError);
}

TEST(Homing, SpeedGrowsByTheAccelerationBelowTheCap) {
  // The aggregate order is accel, maxSpeed, the third field, mode, active. Adding 0.5 toward a
  // target straight ahead takes (1,0) to 1.5, still under the cap of 10, so nothing is rescaled.
  QZLHomingParam param{0.5f, 10.0f, 0.0f, 1, true};
  const QZLVector2 v = steerToward(QZLVector2{0, 0}, QZLVector2{100, 0}, QZLVector2{1, 0}, param);
  EXPECT_NEAR(v.x, 1.5f, 1e-3f);
  EXPECT_EQ(v.y, 0.0f);
  const QZLVector2 same = steerToward(QZLVector2{5, 5}, QZLVector2{5, 5}, QZLVector2{1, 2}, param);
  EXPECT_EQ(same.x, 1.0f) << "no direction to a target on the spot";
  EXPECT_EQ(same.y, 2.0f);
}

TEST(Homing, InactiveOrOtherModesLeaveTheVelocityAlone) {
  // Mode 0 active, mode 1 inactive and mode 2 active: each returns (3,0) exactly.
  for (const QZLHomingParam& param : {QZLHomingParam{1.0f, 3.0f, 0.0f, 0, true}, QZLHomingParam{1.0f, 3.0f, 0.0f, 1, false},
                                      QZLHomingParam{1.0f, 3.0f, 0.0f, 2, true}}) {
    const QZLVector2 v = steerToward(QZLVector2{0, 0}, QZLVector2{0, -100}, QZLVector2{3, 0}, param);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 0.0f);
  }
}

// A frame count with the goal distance, and the start speed and deceleration expected for them.
struct ArrivalCase {
  int n;
  float distance;
  float speed;
  float deceleration;
};

TEST(Arrival, StartSpeedAndBrakingForTheFrameCount) {
  // Each case fits speed = 2 × distance / n and deceleration = speed / n: 100 in 10 frames gives
  // 20 and 2, and 100 in 4 frames gives 50 and 12.5. Counts of 0 and -7 give the same as 1.
  const ArrivalCase cases[] = {
      {10, 100.0f, 20.0f, 2.0f},
      {4, 100.0f, 50.0f, 12.5f},
      {1, 30.0f, 60.0f, 60.0f},
      {0, 30.0f, 60.0f, 60.0f},    // arriving in no time is arriving in one frame
      {-7, 30.0f, 60.0f, 60.0f},
  };
  for (const ArrivalCase& c : cases) {
    // Starts at -1 so the test can see that the function writes the deceleration back.
    float deceleration = -1.0f;
    // The goal lies along the unit direction (0.6,-0.8), so the expected components are the speed
    // times 0.6 and times -0.8.
    const QZLVector2 v = getArrivalVelocity(c.n, deceleration, QZLVector2{10, 20}, QZLVector2{10 + c.distance * 0.6f,
                                                                                                20 - c.distance * 0.8f});
    // 0.005, a tolerance of half a percent of the speed.
    const float relative = kFastLengthError / 10.0f;
    EXPECT_NEAR(v.x, c.speed * 0.6f, c.speed * relative) << "n " << c.n;
    EXPECT_NEAR(v.y, -c.speed * 0.8f, c.speed * relative) << "n " << c.n;
    EXPECT_NEAR(deceleration, c.deceleration, c.deceleration * relative) << "n " << c.n;
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(deceleration)) << "n " << c.n;
  }
}

// With the goal on the start point both outputs are zero, and the deceleration is overwritten
// rather than left at -1.
TEST(Arrival, NoDistanceGivesNoSpeed) {
  float deceleration = -1.0f;
  const QZLVector2 v = getArrivalVelocity(5, deceleration, QZLVector2{3, 3}, QZLVector2{3, 3});
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(deceleration, 0.0f);
}

// Both expectations agree with second minus half the third plus first: 100 - 20 + 10 = 90 and 16 -
// 16 + 0 = 0.
TEST(CenterOffset, StartOfASpanCentredOnAPoint) {
  EXPECT_EQ(getCenterOffset(10.0f, 100.0f, 40.0f), 90.0f);
  EXPECT_EQ(getCenterOffset(0.0f, 16.0f, 32.0f), 0.0f);
}

}  // namespace
