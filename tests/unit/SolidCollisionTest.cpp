#include <gtest/gtest.h>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLSolidCollision.h"

namespace {

// A 32 x 48 body whose 16 x 40 hit rectangle is centred on its x.
class Body : public QZLShootingObject {
 public:
  // The 16-wide hit rectangle puts its edges 8 either side of x, and every expected edge below
  // relies on that: for example, x 151 gives a right edge of 159.
  Body() : QZLShootingObject(0) {
    m_nObjectType = QZLObjectType::NEUTRAL;
    m_fWidth = 32.0f;
    m_fHeight = 48.0f;
    m_rcHit = QZLRect{8.0f, 8.0f, 16.0f, 40.0f};
    m_nFlags = QZLObjectFlag::NoFriction | QZLObjectFlag::Gravity;
    m_trigger.set(QZLTriggerIndex::Ground, true);
  }
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

class SolidCollision : public ::testing::Test {
 protected:
  void SetUp() override { put(prop, propInfo, 200.0f, 150.0f); }  // standing 192..208 x 110..150
  // m_fBaseY is written before getStandingY reads info, so the body's y matches the new ground
  // line.
  static void put(Body& body, QZL3DInfo& info, float x, float baseY) {
    info.m_fBaseY = baseY;
    body.m_fX = x;
    body.m_fY = getStandingY(body, info);
  }
  // One frame: the move, then the push out of the prop.
  bool frame(int mode = 1, float d = 5.0f) {
    // The step comes before the collision, so the collision sees where this frame's move put the
    // mover; the hit records are cleared so a test reads only this frame's hits.
    moveWithGround(info, mover, 2.0f, 0.45f);
    xHit = QZLChipHit{};
    depthHit = QZLChipHit{};
    return collideSolidObject(mover, info, prop, propInfo, xHit, depthHit, d, mode, 1.0f, 1.0f);
  }
  QZLRect moverRect() const { return getStandingHitRect(mover, info); }

  Body mover;
  QZL3DInfo info;
  Body prop;
  QZL3DInfo propInfo;
  QZLChipHit xHit;
  QZLChipHit depthHit;
};

TEST_F(SolidCollision, WalkingRightStopsOnePixelBeforeThePropOnTouching) {
  put(mover, info, 151.0f, 150.0f);
  mover.m_fVX = 3.0f;
  int stoppedOn = 0;
  // From x 151 the right edge is 159, and ten 3-pixel steps bring it to 189. Only then does one
  // more step reach the prop's 192, so the stop falls on frame ten and the edge is set to 191.
  for (int frameNumber = 1; frameNumber <= 20 && stoppedOn == 0; ++frameNumber) {
    if (frame()) stoppedOn = frameNumber;
  }
  EXPECT_EQ(stoppedOn, 10) << "edges that only touch after the step count";
  EXPECT_FLOAT_EQ(moverRect().x + moverRect().w, 191.0f);
  EXPECT_EQ(mover.m_fVX, 0.0f);
  EXPECT_TRUE(mover.m_trigger.get(QZLTriggerIndex::WallRight));
  EXPECT_EQ(xHit.m_nDirX, 1);
  EXPECT_EQ(depthHit.m_nDirY, 0) << "its centre depth lies in the prop's band";
  EXPECT_EQ(xHit.m_nEdgeX, 0) << "only the direction is filled";
  EXPECT_FLOAT_EQ(info.m_fBaseY, 150.0f);
}

TEST_F(SolidCollision, WalkingLeftStopsOnePixelPastThePropsRightSide) {
  put(mover, info, 240.0f, 140.0f);
  mover.m_fVX = -3.0f;
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(moverRect().x, 209.0f);
  EXPECT_TRUE(mover.m_trigger.get(QZLTriggerIndex::WallLeft));
}

TEST_F(SolidCollision, BouncingMoverReflectsOffTheProp) {
  // Each flag is cleared after its pass so the next pass tests only its own; at x 181 the right
  // edge is 189, one step short of touching.
  for (const std::uint32_t flag : {static_cast<std::uint32_t>(QZLObjectFlag::Bounce),
                                   static_cast<std::uint32_t>(QZLObjectFlag::BounceX)}) {
    mover.m_nFlags |= flag;
    put(mover, info, 181.0f, 150.0f);
    mover.m_fVX = 3.0f;
    frame();
    EXPECT_EQ(mover.m_fVX, -3.0f) << "flag " << flag;
    mover.m_nFlags &= ~flag;
  }
}

TEST_F(SolidCollision, MovingDeeperIntoThePropStopsOnePixelBeforeIt) {
  // The ground line, which is also the standing rectangle's bottom, is 108 after six frames, and
  // the next 3-pixel step would pass the prop's top at 110, so it is held at 109.
  put(mover, info, 200.0f, 90.0f);
  info.m_fBaseVY = 3.0f;
  int stoppedOn = 0;
  for (int frameNumber = 1; frameNumber <= 20 && stoppedOn == 0; ++frameNumber) {
    if (frame()) stoppedOn = frameNumber;
  }
  EXPECT_EQ(stoppedOn, 6);
  EXPECT_FLOAT_EQ(info.m_fBaseY, 109.0f) << "one pixel before the prop's far side at 110";
  EXPECT_EQ(info.m_fBaseVY, 0.0f);
  EXPECT_TRUE(mover.m_trigger.get(QZLTriggerIndex::WallDown));
  EXPECT_EQ(xHit.m_nDirX, 0) << "its centre x lies within the prop";
}

TEST_F(SolidCollision, MovingBackIntoThePropStopsOnePixelPastItsNearSide) {
  // Going back 3 a frame from 220, the rectangle's top (ground line minus 40) is stopped at 151,
  // one past the prop's bottom at 150.
  put(mover, info, 200.0f, 220.0f);
  info.m_fBaseVY = -3.0f;
  bool stopped = false;
  for (int i = 0; i < 20 && !stopped; ++i) stopped = frame();
  EXPECT_FLOAT_EQ(moverRect().y, 151.0f);
  EXPECT_TRUE(mover.m_trigger.get(QZLTriggerIndex::WallUp));
  EXPECT_EQ(depthHit.m_nDirY, -1);
}

TEST_F(SolidCollision, BouncingMoverReflectsItsDepthSpeedOnlyWithBounce) {
  struct Case {
    std::uint32_t flag;
    float expected;
  };
  // From 105 the next step already crosses 110, so one frame suffices; Bounce turns the depth
  // speed to -3, while BounceX only zeroes it.
  for (const Case& c : {Case{QZLObjectFlag::Bounce, -3.0f}, Case{QZLObjectFlag::BounceX, 0.0f}}) {
    mover.m_nFlags |= c.flag;
    put(mover, info, 200.0f, 105.0f);
    info.m_fBaseVY = 3.0f;
    frame();
    EXPECT_EQ(info.m_fBaseVY, c.expected) << "flag " << c.flag;
    mover.m_nFlags &= ~c.flag;
  }
}

TEST_F(SolidCollision, MoverLeavingWhileOverlappingKeepsItsPlaceButLosesItsSpeed) {
  // At x 188 the hit rectangle, 180..196, already overlaps the prop's 192..208, and after the step
  // back to 186 it still does. Since 186 is left of the prop's 200, the prop counts as on the
  // right; x stays where the step put it and only the speed is cleared.
  put(mover, info, 188.0f, 150.0f);
  mover.m_fVX = -2.0f;
  EXPECT_TRUE(frame());
  EXPECT_EQ(xHit.m_nDirX, 1) << "the side goes by the centres";
  EXPECT_FLOAT_EQ(mover.m_fX, 186.0f);
  EXPECT_EQ(mover.m_fVX, 0.0f);
}

TEST_F(SolidCollision, FootprintModeSeesOnlyAStripAroundTheGroundLine) {
  // Standing, the mover's rectangle would reach the prop 40 pixels earlier.
  put(mover, info, 200.0f, 60.0f);
  info.m_fBaseVY = 3.0f;
  bool stopped = false;
  for (int i = 0; i < 40 && !stopped; ++i) stopped = frame(0, 5.0f);
  EXPECT_TRUE(stopped);
  EXPECT_FLOAT_EQ(info.m_fBaseY + 5.0f, 109.0f) << "the strip's near edge one pixel before the prop";
}

TEST_F(SolidCollision, SameXCountsAsThePropOnTheRightWhenItsRectangleIsOffCentre) {
  // The prop's x stays 200 like the mover's, but its rectangle moves right; the tie in x still
  // gives direction 1.
  prop.m_rcHit = QZLRect{20.0f, 8.0f, 10.0f, 40.0f};  // standing 204..214
  put(mover, info, 200.0f, 150.0f);
  EXPECT_TRUE(frame());
  EXPECT_EQ(xHit.m_nDirX, 1);
  EXPECT_TRUE(mover.m_trigger.get(QZLTriggerIndex::WallRight));
}

TEST_F(SolidCollision, FarApartNothingHappens) {
  put(mover, info, 100.0f, 300.0f);
  mover.m_fVX = 3.0f;
  info.m_fBaseVY = -3.0f;
  EXPECT_FALSE(frame());
  EXPECT_EQ(mover.m_fVX, 3.0f);
  EXPECT_EQ(info.m_fBaseVY, -3.0f);
  EXPECT_FALSE(mover.m_trigger.get(QZLTriggerIndex::WallRight));
}

}  // namespace
