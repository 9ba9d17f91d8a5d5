#include <gtest/gtest.h>

#include <vector>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLSetting.h"
#include "qzllib/QZLShootingObject.h"

namespace {

// A 32 x 48 body whose 16 x 40 hit rectangle ends 24 pixels below its
// centre: standing at y, its ground line is y + 24.
class Body : public QZLShootingObject {
 public:
  Body() : QZLShootingObject(0) {
    m_nObjectType = QZLObjectType::ENEMY;
    m_fWidth = 32.0f;
    m_fHeight = 48.0f;
    // Measured from the box's top-left: with the centre at (16, 24) the rectangle spans y 8..48,
    // so the standing rectangle later lands at (100 - 16 + 8, 100 - 24 + 8) = (92, 84).
    m_rcHit = QZLRect{8.0f, 8.0f, 16.0f, 40.0f};
  }
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

// Taken off the length of the floor speed each frame; a result past zero stops at zero.
constexpr float kResist = 2.0f;
constexpr float kGravity = 0.45f;
// One Newton step of the fast inverse square root is good to about 0.2 %.
constexpr float kFastLengthError = 0.02f;

class FloorPhysics : public ::testing::Test {
 protected:
  void SetUp() override {
    body.m_nFlags = QZLObjectFlag::Gravity;
    placeOnGround(body, info, 100.0f, 100.0f);
    body.m_trigger.set(QZLTriggerIndex::Ground, true);
  }
  void frame() { moveWithGround(info, body, kResist, kGravity); }

  Body body;
  QZL3DInfo info;
};

TEST_F(FloorPhysics, PlaceOnGroundPutsTheLineUnderTheFeet) {
  EXPECT_FLOAT_EQ(info.m_fBaseY, 124.0f);
  EXPECT_FLOAT_EQ(body.getHitRect().y + body.getHitRect().h, info.m_fBaseY);
}

// The move uses the speed before friction, so the steps are 5, 3 and 1, and then 1 - 2 stops at 0.
TEST_F(FloorPhysics, FrictionSlowsAStandingObjectFiveThreeOneThenStops) {
  body.m_fVX = 5.0f;
  const std::vector<float> moves{5.0f, 3.0f, 1.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const float before = body.m_fX;
    frame();
    EXPECT_NEAR(body.m_fX - before, moves[i], kFastLengthError) << "frame " << i;
    EXPECT_FLOAT_EQ(body.m_fY, 100.0f) << "a standing object stays on its line";
  }
  EXPECT_EQ(body.m_fVX, 0.0f);
}

// The floor speed (3, 4) has length 5; friction cuts it to 3, which scales both parts by 3/5.
TEST_F(FloorPhysics, FrictionShortensTheFloorSpeedAlongItsDirection) {
  body.m_fVX = 3.0f;
  info.m_fBaseVY = 4.0f;
  frame();
  EXPECT_NEAR(body.m_fVX, 1.8f, kFastLengthError);
  EXPECT_NEAR(info.m_fBaseVY, 2.4f, kFastLengthError);
  EXPECT_NEAR(body.m_fVX / info.m_fBaseVY, 0.75f, 1e-5f) << "the direction is kept";
}

// 50 frames of (5, -1.5) add 250 to x and -75 to the line, and the screen y follows the line.
TEST_F(FloorPhysics, NoFrictionKeepsTheGroundSpeedForEver) {
  body.m_nFlags |= QZLObjectFlag::NoFriction;
  body.m_fVX = 5.0f;
  info.m_fBaseVY = -1.5f;
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(body.m_fVX, 5.0f);
  EXPECT_EQ(info.m_fBaseVY, -1.5f);
  EXPECT_FLOAT_EQ(body.m_fX, 350.0f);
  EXPECT_FLOAT_EQ(info.m_fBaseY, 124.0f - 75.0f);
  EXPECT_FLOAT_EQ(body.m_fY, 100.0f - 75.0f) << "moving in depth moves the whole object on the screen";
}

// Each frame rises by the current speed and then gains 0.45, so on landing m_fVY holds the speed
// of that last move, -6 + 27 * 0.45 = 6.15.
TEST_F(FloorPhysics, JumpRisesUnderGravityAndLandsOnTheTwentyEighthFrame) {
  startJump(body, 6.0f);
  EXPECT_FLOAT_EQ(body.m_fY, 94.0f) << "the jump lifts the object at once";
  EXPECT_FALSE(body.m_trigger.get(QZLTriggerIndex::Ground));
  const std::vector<float> firstRises{6.0f, 5.55f, 5.1f, 4.65f};
  int landedOn = 0;
  for (int frameNumber = 1; frameNumber <= 40 && landedOn == 0; ++frameNumber) {
    const float before = body.m_fY;
    frame();
    if (frameNumber <= static_cast<int>(firstRises.size())) {
      EXPECT_NEAR(before - body.m_fY, firstRises[static_cast<std::size_t>(frameNumber - 1)], 1e-4f);
    }
    if (body.m_trigger.get(QZLTriggerIndex::Ground)) landedOn = frameNumber;
    const QZLRect hit = body.getHitRect();
    EXPECT_LE(hit.y + hit.h, info.m_fBaseY + 1e-4f) << "never below the line, frame " << frameNumber;
  }
  EXPECT_EQ(landedOn, 28);
  EXPECT_FLOAT_EQ(body.m_fY, 100.0f);
  EXPECT_NEAR(body.m_fVY, 6.15f, 1e-4f) << "the last falling speed is kept after landing";
}

// A downward jump speed is clamped to 0: nothing is lifted, yet the object counts as airborne
// until the next frame lands it.
TEST_F(FloorPhysics, NegativeJumpSpeedActsAsZeroAndLandsOnTheNextFrame) {
  startJump(body, -4.0f);
  EXPECT_EQ(body.m_fVY, 0.0f);
  EXPECT_FLOAT_EQ(body.m_fY, 100.0f);
  EXPECT_FALSE(body.m_trigger.get(QZLTriggerIndex::Ground));
  frame();
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::Ground));
  EXPECT_FLOAT_EQ(body.m_fY, 100.0f);
}

// SetUp is called again so the second pass starts from a fresh standing body; either way the
// height above the line is kept.
TEST_F(FloorPhysics, MovingTheLineDeeperMovesTheObjectAlongStandingOrJumping) {
  for (const bool jumping : {false, true}) {
    SetUp();
    if (jumping) startJump(body, 6.0f);
    const float y = body.m_fY;
    set3DPosition(body, info, 140.0f, info.m_fBaseY + 10.0f);
    EXPECT_FLOAT_EQ(body.m_fX, 140.0f);
    EXPECT_FLOAT_EQ(body.m_fY, y + 10.0f) << (jumping ? "jumping" : "standing");
    EXPECT_FLOAT_EQ(info.m_fBaseY, 134.0f);
  }
}

// Without gravity a grounded object rides its line (2 down); once airborne it moves by its own
// speed plus the line's, -3 + 2, and never lands.
TEST_F(FloorPhysics, ObjectWithoutGravityNeverLandsButStaysGluedWhenGrounded) {
  body.m_nFlags = 0;
  info.m_fBaseVY = 2.0f;
  frame();
  EXPECT_FLOAT_EQ(body.m_fY, 102.0f);
  body.m_trigger.set(QZLTriggerIndex::Ground, false);
  body.m_fVY = -3.0f;
  frame();
  EXPECT_FLOAT_EQ(body.m_fY, 101.0f) << "3 up, 2 along with the line";
  EXPECT_FALSE(body.m_trigger.get(QZLTriggerIndex::Ground));
}

// Resist 1 takes 4 to 3; after startJump(2), one frame adds 0.5 to -2.
TEST_F(FloorPhysics, SettingsGiveTheFrictionAndTheGravity) {
  QZLSetting setting;
  setting.m_fResist = 1.0f;
  setting.m_fGravity = 0.5f;
  body.m_fVX = 4.0f;
  moveWithGround(info, body, setting);
  EXPECT_NEAR(body.m_fVX, 3.0f, kFastLengthError);
  startJump(body, 2.0f);
  moveWithGround(info, body, setting);
  EXPECT_FLOAT_EQ(body.m_fVY, -1.5f);
}

// The attacker stands 40 to the left on the same line, so the push is all along +x, and the lift
// becomes an upward speed of -5.
TEST_F(FloorPhysics, BlowAwayPushesAwayFromTheAttackerOnTheFloorAndUp) {
  Body attacker;
  QZL3DInfo attackerInfo;
  placeOnGround(attacker, attackerInfo, 60.0f, 100.0f);
  blowAway(attacker, body, info, attackerInfo, 8.0f, 5.0f);
  EXPECT_NEAR(body.m_fVX, 8.0f, kFastLengthError);
  EXPECT_NEAR(info.m_fBaseVY, 0.0f, 1e-6f);
  EXPECT_EQ(body.m_fVY, -5.0f);
  EXPECT_FALSE(body.m_trigger.get(QZLTriggerIndex::Ground));
}

// Zero distance gives no direction, so only the lift is applied.
TEST_F(FloorPhysics, BlowAwayFromTheSamePlaceOnlyLaunchesUpward) {
  Body attacker;
  QZL3DInfo attackerInfo;
  placeOnGround(attacker, attackerInfo, 100.0f, 100.0f);
  blowAway(attacker, body, info, attackerInfo, 8.0f, 5.0f);
  EXPECT_EQ(body.m_fVX, 0.0f);
  EXPECT_EQ(info.m_fBaseVY, 0.0f);
  EXPECT_EQ(body.m_fVY, -5.0f);
}

// The footprint is a band of 2 * 5 = 10 centred on the line, starting at 124 - 5 = 119; mode 1
// selects the standing rectangle, modes 0 and 7 the footprint.
TEST_F(FloorPhysics, FloorRectanglesStandOnAndStraddleTheLine) {
  startJump(body, 6.0f);  // the height above the line must not matter
  const QZLRect standing = getStandingHitRect(body, info);
  EXPECT_FLOAT_EQ(standing.x, 92.0f);
  EXPECT_FLOAT_EQ(standing.y, 84.0f);
  EXPECT_FLOAT_EQ(standing.w, 16.0f);
  EXPECT_FLOAT_EQ(standing.h, 40.0f);
  const QZLRect footprint = getFootprintRect(body, info, 5.0f);
  EXPECT_FLOAT_EQ(footprint.y, 119.0f);
  EXPECT_FLOAT_EQ(footprint.h, 10.0f);
  EXPECT_FLOAT_EQ(getHitRectByMode(1, body, info, 5.0f).y, standing.y);
  EXPECT_FLOAT_EQ(getHitRectByMode(0, body, info, 5.0f).y, footprint.y);
  EXPECT_FLOAT_EQ(getHitRectByMode(7, body, info, 5.0f).y, footprint.y);
}

// The floor-plane velocity is (m_fVX, m_fBaseVY) and the floor position is (m_fX, m_fBaseY).
TEST_F(FloorPhysics, FloorAccessorsReadAndWriteThePlaneOfTheFloor) {
  body.m_fVY = -2.0f;
  set3DVelocity(body, info, QZLVector2{1.5f, -0.5f});
  EXPECT_EQ(get3DVelocity(body, info).x, 1.5f);
  EXPECT_EQ(get3DVelocity(body, info).y, -0.5f);
  EXPECT_EQ(body.m_fVY, -2.0f) << "the height speed is not part of it";
  EXPECT_EQ(get3DPosition(body, info).x, 100.0f);
  EXPECT_EQ(get3DPosition(body, info).y, 124.0f);
}

struct NumberCase {
  const char* name;
  float result;
  float expected;
};

// approachLimit with step 2 moves 9 and -5 toward 0 (7 and -3), stops 1 at 0 and leaves 5 alone
// under a limit of 10; addWithSpeedCap caps the sum at the cap's size, so 3 + 4 gives 5;
// reflectSpeed reverses and halves, so -4 gives 2.
TEST(FloorNumbers, LimitsCapsAndReflections) {
  const NumberCase cases[] = {
      {"approachLimit(2, 1, 0)", approachLimit(2.0f, 1.0f, 0.0f), 0.0f},
      {"approachLimit(2, -5, 0)", approachLimit(2.0f, -5.0f, 0.0f), -3.0f},
      {"approachLimit(2, 0, 0)", approachLimit(2.0f, 0.0f, 0.0f), 0.0f},
      {"approachLimit(2, 5, 10)", approachLimit(2.0f, 5.0f, 10.0f), 5.0f},
      {"approachLimit(2, 9, 0)", approachLimit(2.0f, 9.0f, 0.0f), 7.0f},
      {"addWithSpeedCap(3, 4, -5)", addWithSpeedCap(3.0f, 4.0f, -5.0f), 5.0f},
      {"addWithSpeedCap(-3, -4, 5)", addWithSpeedCap(-3.0f, -4.0f, 5.0f), -5.0f},
      {"addWithSpeedCap(1, 2, 5)", addWithSpeedCap(1.0f, 2.0f, 5.0f), 3.0f},
      {"reflectSpeed(-4, 0.5, -1)", reflectSpeed(-4.0f, 0.5f, -1), 2.0f},
      {"reflectSpeed(4, 0.5, 1)", reflectSpeed(4.0f, 0.5f, 1), -2.0f},
  };
  for (const NumberCase& c : cases) EXPECT_FLOAT_EQ(c.result, c.expected) << c.name;
}

}  // namespace
