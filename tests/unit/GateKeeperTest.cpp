// The gatekeepers: the ship's crossing and charge, the tank's drive, turn
// and leap, the plane's flight off the screen, its fly-by and its return,
// the overlay of the gate map, the hand-over from ship to tank to plane to
// the stage clear, and gatekeepers without their pattern or their partner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TestGame;

// Map number that both fixtures load; SetUp checks that its view is a single screen starting at x
// 0 and 640 wide.
constexpr int kGateRoom = 88;
// Tile size in pixels, used for the ship's margin and for the overlay's tile centres.
constexpr float kTile = 32.0f;
constexpr float kGravity = 0.45f;  // GRAVITY of the sample's data\General.txt
// Friction the plane is expected to return to once its own braking friction is switched off.
constexpr float kResist = 2.0f;

// Fixture for driving single gatekeepers. It uses the free-play scene and loads the gate room,
// then empties its enemies and effects so only what a test spawns runs. The player stands on the
// ground at (200, 280), and the recorder is cleared so boxes and calls from the setup never count.
class GateKeeper : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(kGateRoom, true);
    enemies().clear();
    sd().m_objectManager.m_effectManager.reset();
    // The tank's leap aims at this position.
    placeOnGround(player(), player().m_info, 200.0f, 280.0f);
    // The gate room is one screen: the view starts at 0 and is 640 wide.
    ASSERT_FLOAT_EQ(sd().getViewRect().x, 0.0f);
    ASSERT_FLOAT_EQ(sd().getViewRect().w, 640.0f);
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  GEffectManager& effects() { return sd().m_objectManager.m_effectManager; }

  // Replaces the type's pattern: the waits and the items given, in a ring
  // unless an order is given.
  void givePattern(std::int32_t type, int waitForStart, int waitForNext, const std::vector<std::string>& items,
                   const std::string& order = "") {
    std::vector<std::string> lines = {"[" + std::to_string(type) + "]", "WaitForStart=" + std::to_string(waitForStart),
                                      "WaitForNext=" + std::to_string(waitForNext)};
    std::string ring;
    for (std::size_t i = 0; i < items.size(); ++i) {
      lines.push_back("i" + std::to_string(i) + "," + items[i]);
      // The first name gets no leading comma, so the ring reads "i0,i1,..." with no empty entry.
      ring += (i == 0 ? "i" : ",i") + std::to_string(i);
    }
    // An empty order falls back to the ring of every item. A given order may leave items out, and
    // those then have no successor.
    lines.push_back("Order=" + (order.empty() ? ring : order));
    parseAttackInformation(enemies().m_mapAttackInfo, lines);
  }
  // A gatekeeper in the live list, in the given item.
  GEnemy& spawn(std::int32_t type, std::int32_t item, float x, float y = 240.0f) {
    GEnemy* enemy = enemies().create(type, true, x, y);
    // The attack item is set directly, skipping any hand-over that would lead to it.
    enemy->m_nAttackType = item;
    // Marks the body as standing; the tank's turn and leap read this trigger.
    enemy->m_trigger.set(QZLTriggerIndex::Ground, true);
    return *enemy;
  }
  // Dereferences the pattern pointer, so it is usable only while the body has a pattern.
  static QZLAttackInformation& info(GEnemy& enemy) { return *enemy.m_lpAttackInfo; }
  // Steps the enemy manager alone; the player, the effects and the rest of the game do not move
  // between frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) enemies().update(true, true);
  }
  std::vector<GEffect*> effectsOfType(std::int32_t type) {
    std::vector<GEffect*> out;
    // Only the live list is searched; effects still pending are not seen.
    for (const auto& e : effects().m_lstObjects) {
      if (e->m_nType == type) out.push_back(e.get());
    }
    return out;
  }
  // Half the width of the first frame of the body's current picture.
  static float halfWidth(GEnemy& enemy) { return enemy.getSequence()->getFrames().front().m_rcSource.w / 2.0f; }

  TestGame m_game;
};

// ---- Ship ----

struct CrossingCase {
  std::int32_t facing;
  float startX;
};

// Each facing runs from its own start with the same eight-item ring, so the crossing item 7 hands
// over to item 0.
TEST_F(GateKeeper, TheShipCrossesAtFivePixelsAFrameFacingRightToShortOfTheMarginAndFacingLeftToIt) {
  givePattern(77, 1, 1, std::vector<std::string>(8, "1,1,1,1"));
  for (const CrossingCase c : {CrossingCase{1, 200.0f}, CrossingCase{-1, 400.0f}}) {
    enemies().clear();
    GEnemy& ship = spawn(77, 7, c.startX);
    ship.setDirection(c.facing);
    // Finishing the start wait lets the crossing move from the first frame.
    info(ship).m_cntWaitForStart.finish();
    // The margin is half the hit box width plus one tile plus 20 px.
    const float margin = ship.getHitOffset().w / 2.0f + kTile + 20.0f;
    // Facing right it stops 140 px short of the right-hand margin; facing
    // left at the margin itself, measured from x 0.
    const float limit = c.facing == 1 ? 640.0f - margin - 140.0f : margin;
    float before = ship.m_fX;
    int frame = 0;
    // Bounded at 400 frames, which is 2000 px at 5 px a frame, so a crossing that never ends fails
    // rather than hanging.
    while (ship.m_nAttackType == 7 && frame < 400) {
      // Kept from before each step, so the checks below show the limit was passed on the very
      // frame the crossing ended.
      before = ship.m_fX;
      frames(1);
      ++frame;
      // Speed is checked only while still crossing; the hand-over frame zeroes it.
      if (ship.m_nAttackType == 7) {
        EXPECT_FLOAT_EQ(ship.m_fVX, 5.0f * static_cast<float>(c.facing)) << frame;
      }
    }
    ASSERT_EQ(ship.m_nAttackType, 0) << "the crossing hands over to its successor";
    if (c.facing == 1) {
      EXPECT_GT(ship.m_fX, limit);
      EXPECT_LE(before, limit);
    } else {
      EXPECT_LT(ship.m_fX, limit);
      EXPECT_GE(before, limit);
    }
    // The hand-over stops the ship and restarts the next wait from elapsed 0.
    EXPECT_FLOAT_EQ(ship.m_fVX, 0.0f);
    EXPECT_FLOAT_EQ(ship.m_info.m_fBaseVY, 0.0f);
    EXPECT_EQ(info(ship).m_cntWaitForNext.m_nElapsed, 0);
    EXPECT_FALSE(info(ship).m_cntWaitForNext.isFinished());
    // It turns to the middle of the view.
    EXPECT_EQ(ship.m_nFacing, -c.facing);
  }
}

// The routine is called directly, not through the attack step. Twenty-nine calls leave it still,
// and the thirtieth, matching WaitForNext of 30, starts it at -5 px a frame. WaitForStart's
// counter never moves.
TEST_F(GateKeeper, TheShipsCrossingWaitsItsWaitFirstAndNeverStepsTheAttack) {
  givePattern(77, 5, 30, std::vector<std::string>(8, "1,1,1,1"));
  GEnemy& ship = spawn(77, 7, 400.0f);
  for (int frame = 1; frame <= 29; ++frame) {
    enemies().doGateKeeperShip(ship);
    EXPECT_FLOAT_EQ(ship.m_fVX, 0.0f) << frame;
  }
  enemies().doGateKeeperShip(ship);
  EXPECT_FLOAT_EQ(ship.m_fVX, -5.0f);
  EXPECT_EQ(info(ship).m_cntWaitForStart.m_nElapsed, 0) << "updateAttack never ran";
}

TEST_F(GateKeeper, AShipsCrossingWithoutASuccessorCrossesAgain) {
  // The last item has no place in the order, so it names no successor.
  givePattern(77, 1, 1, std::vector<std::string>(8, "1,1,1,1"), "i0,i1");
  GEnemy& ship = spawn(77, 7, 120.0f);
  ship.setDirection(-1);
  // From x 120 facing left the ship reaches the left margin; the loop ends on the frame it turns,
  // or after 20 frames.
  for (int i = 0; i < 20 && ship.m_nFacing == -1; ++i) frames(1);
  // With no successor the item stays 7, and two frames later the next crossing runs in the new
  // facing.
  EXPECT_EQ(ship.m_nAttackType, 7);
  EXPECT_EQ(ship.m_nFacing, 1);
  EXPECT_FLOAT_EQ(ship.m_fVX, 0.0f);
  frames(2);
  EXPECT_FLOAT_EQ(ship.m_fVX, 5.0f) << "the next crossing goes the other way";
}

TEST_F(GateKeeper, TheChargeRestartsOnEveryFrameOfTheFirstWaitAndStopsTheFrameAfterTheWaitEnds) {
  struct Charger {
    std::int32_t type;
    std::int32_t item;
  };
  // Each type with its charge item: 4 for type 77, 5 for types 78 and 79.
  for (const Charger c : {Charger{77, 4}, Charger{78, 5}, Charger{79, 5}}) {
    enemies().clear();
    effects().reset();
    givePattern(c.type, 5, 4, std::vector<std::string>(8, "3,2,3,1"));
    GEnemy& body = spawn(c.type, c.item, 300.0f);
    // The charge is one shared effect in the effect manager. Its interval counter is advanced by
    // hand, so a restart shows as elapsed back at 0.
    QZLCounter& interval = effects().m_charge.m_cntInterval;
    for (int frame = 1; frame <= 5; ++frame) {
      interval.update(1);
      // Moving the body each frame shows that the charge follows the body's x rather than keeping
      // its first position.
      body.m_fX += 3.0f;
      enemies().algorithm(body);
      EXPECT_TRUE(effects().m_charge.m_bActive) << c.type << " frame " << frame;
      EXPECT_EQ(interval.m_nElapsed, 0) << c.type << " restarted, frame " << frame;
      EXPECT_FLOAT_EQ(effects().m_charge.m_fX, body.m_fX) << c.type;
    }
    // The last frame of the first wait also took the first step of the
    // next; three more end it, and the frame after that stops the charge.
    for (int frame = 0; frame < 3; ++frame) enemies().algorithm(body);
    EXPECT_TRUE(info(body).m_bWaitEnded) << c.type;
    EXPECT_TRUE(effects().m_charge.m_bActive) << c.type;
    // One frame after the wait has ended, the charge goes inactive.
    enemies().algorithm(body);
    EXPECT_FALSE(effects().m_charge.m_bActive) << c.type;
  }
}

// ---- Tank ----

TEST_F(GateKeeper, ATankLeapsAtThePlayerOnTheLastFrameOfAnEvenWaitAndNeverOnAnOddOne) {
  // Waits 10 and 11 for both items 1 and 4: the even wait gives exactly one leap and the odd wait
  // none.
  for (const int wait : {10, 11}) {
    for (const std::int32_t item : {1, 4}) {
      enemies().clear();
      givePattern(78, 1, wait, std::vector<std::string>(8, "3,2,3,1"));
      GEnemy& tank = spawn(78, item, 450.0f, 240.0f);
      info(tank).m_cntWaitForStart.finish();
      int leaps = 0;
      // At most 12 frames, enough to end either wait; the loop stops once the next wait has
      // finished.
      for (int frame = 0; frame < 12 && !info(tank).m_cntWaitForNext.isFinished(); ++frame) {
        // Vertical speed and ground are reset every frame, so any non-zero vy marks a leap made on
        // that frame alone.
        tank.m_fVY = 0.0f;
        tank.m_trigger.set(QZLTriggerIndex::Ground, true);
        enemies().doGateKeeperTank(tank);
        if (tank.m_fVY != 0.0f) {
          ++leaps;
          // Seen after its own step at elapsed 1, 3, 5, ...: the leap comes
          // when that is the last frame of the wait.
          EXPECT_TRUE(info(tank).m_cntWaitForNext.isFinished()) << "the attack's step ends the wait";
          const float dx = player().m_fX - 450.0f;
          const float dy = player().m_fY - 240.0f;
          // The leap covers dx and dy at gravity / 20 per pixel. With the player at x 200 as SetUp
          // places it, dx is -250 and vx is -250 × 0.45 / 20 = -5.625.
          EXPECT_NEAR(tank.m_fVX, dx * kGravity / 20.0f, 0.02f);
          EXPECT_NEAR(tank.m_info.m_fBaseVY, dy * kGravity / 20.0f, 0.02f);
          EXPECT_FLOAT_EQ(tank.m_fVY, -8.0f);
          EXPECT_FALSE(tank.m_trigger.get(QZLTriggerIndex::Ground));
        }
      }
      EXPECT_EQ(leaps, wait % 2 == 0 ? 1 : 0) << "wait " << wait << " item " << item;
    }
  }
}

TEST_F(GateKeeper, InItsFirstItemTheTankDrivesTowardTheNearerEdgeOfTheRoomWhileItWaits) {
  givePattern(78, 1, 10, std::vector<std::string>(8, "3,2,3,1"));
  struct Case {
    std::int32_t item;
    float x;
    float speed;
  };
  // The room is 640 wide: its middle is 320.
  for (const Case c : {Case{1, 320.0f, 1.0f}, Case{1, 319.0f, -1.0f}, Case{4, 500.0f, 0.0f}}) {
    enemies().clear();
    GEnemy& tank = spawn(78, c.item, c.x);
    info(tank).m_cntWaitForStart.finish();
    // A non-zero base vy shows that item 1 clears it while item 4 leaves it alone.
    tank.m_info.m_fBaseVY = 0.7f;
    enemies().doGateKeeperTank(tank);
    EXPECT_FLOAT_EQ(tank.m_fVX, c.speed) << c.x;
    EXPECT_FLOAT_EQ(tank.m_info.m_fBaseVY, c.item == 1 ? 0.0f : 0.7f) << c.x;
  }
}

TEST_F(GateKeeper, OnceItsWaitIsOverTheTankTurnsToTheMiddleOfTheViewWhenItStands) {
  givePattern(78, 1, 2, std::vector<std::string>(8, "3,2,3,1"));
  struct Case {
    float x;
    bool standing;
    std::int32_t facing;
  };
  // Standing at 100 it turns right and at 500 it turns left, toward 320. Airborne, it keeps the -1
  // set below.
  for (const Case c : {Case{100.0f, true, 1}, Case{500.0f, true, -1}, Case{100.0f, false, -1}}) {
    enemies().clear();
    GEnemy& tank = spawn(78, 4, c.x);
    tank.setDirection(-1);
    info(tank).m_cntWaitForStart.finish();
    // With both waits finished, the routine takes its turning branch at once.
    info(tank).m_cntWaitForNext.finish();
    tank.m_trigger.set(QZLTriggerIndex::Ground, c.standing);
    enemies().doGateKeeperTank(tank);
    EXPECT_EQ(tank.m_nFacing, c.facing) << c.x;
    // Its parts turn with it.
    EXPECT_EQ(tank.m_lpvecArmManagers.at(0)->getArm(0)->m_nFacing, c.facing) << c.x;
  }
}

// ---- Plane ----

TEST_F(GateKeeper, ThePlaneFliesOffInItsFacingAndStopsJustBeyondTheRoom) {
  givePattern(79, 1, 100, std::vector<std::string>(6, "3,2,3,1"));
  struct Case {
    std::int32_t facing;
    float viewX;
  };
  // Both facings, with the view at 0 and shifted to 100, show that the stop point depends on the
  // view only when facing right.
  for (const Case c : {Case{-1, 0.0f}, Case{-1, 100.0f}, Case{1, 0.0f}, Case{1, 100.0f}}) {
    enemies().clear();
    GEnemy& plane = spawn(79, 0, 320.0f, 250.0f);
    plane.setDirection(c.facing);
    sd().m_rcView.x = c.viewX;
    const float h = halfWidth(plane);
    enemies().doGateKeeperPlane(plane);
    // From rest, the first call sets 10 px a frame in the facing.
    EXPECT_FLOAT_EQ(plane.m_fVX, 10.0f * static_cast<float>(c.facing));
    // A speed near the cap checks that speed is limited to 80.
    plane.m_fVX = 75.0f * static_cast<float>(c.facing);
    enemies().doGateKeeperPlane(plane);
    EXPECT_FLOAT_EQ(plane.m_fVX, 80.0f * static_cast<float>(c.facing)) << "capped at 80";
    // Facing left it stops at -h whatever the view's start.
    const float stop = c.facing == -1 ? -h : c.viewX + 640.0f + h;
    // Placed 5 px past the stop point and falling, so the call must clamp x back to the stop and
    // zero both speeds.
    plane.m_fX = stop + 5.0f * static_cast<float>(c.facing);
    plane.m_fVY = 3.0f;
    enemies().doGateKeeperPlane(plane);
    EXPECT_FLOAT_EQ(plane.m_fX, stop) << c.facing << " " << c.viewX;
    EXPECT_FLOAT_EQ(plane.m_fVX, 0.0f);
    EXPECT_FLOAT_EQ(plane.m_fVY, 0.0f);
  }
}

TEST_F(GateKeeper, WhenItsWaitEndsThePlaneTurnsAndTheFlyByCrossesFromTheOtherSide) {
  givePattern(79, 1, 3, std::vector<std::string>(6, "3,2,3,1"));
  struct Case {
    float x;
    std::int32_t facing;  // the new facing, by the half of the screen it is on
  };
  // At -64, the left half, it turns right; at 704 it turns left.
  for (const Case c : {Case{-64.0f, 1}, Case{704.0f, -1}}) {
    enemies().clear();
    effects().reset();
    GEnemy& plane = spawn(79, 3, c.x, 250.0f);
    info(plane).m_cntWaitForStart.finish();
    // Both waits finished and the wait marked as ended send the plane into its turn on this call.
    info(plane).m_cntWaitForNext.finish();
    info(plane).m_bWaitEnded = true;
    // A non-zero speed makes its zeroing on the turn visible.
    plane.m_fVX = 30.0f;
    // The fly-by's start is expected at this integer half width, so an odd width rounds down.
    const int half = static_cast<int>(plane.getSequence()->getFrames().front().m_rcSource.w) / 2;
    enemies().doGateKeeperPlane(plane);
    EXPECT_EQ(plane.m_nFacing, c.facing);
    EXPECT_FLOAT_EQ(plane.m_fVX, 0.0f);
    const std::vector<GEffect*> flyBys = effectsOfType(19);
    ASSERT_EQ(flyBys.size(), 1u);
    GEffect& flyBy = *flyBys.front();
    // The fly-by starts just off the side opposite its direction: at 640 + half when facing left,
    // at -half when facing right.
    EXPECT_FLOAT_EQ(flyBy.m_fX, c.facing == -1 ? 640.0f + static_cast<float>(half) : -static_cast<float>(half));
    EXPECT_FLOAT_EQ(flyBy.m_fY, 300.0f);
    EXPECT_EQ(flyBy.m_nFacing, c.facing);
    EXPECT_FLOAT_EQ(flyBy.m_fVX, 20.0f * static_cast<float>(c.facing));
    EXPECT_FLOAT_EQ(flyBy.m_info.m_fBaseVY, 0.0f);
    // It moves 20 px a frame and is not removed for starting outside the view.
    const float x0 = flyBy.m_fX;
    // One effect-manager update checks that the fly-by survives outside the view and steps 20 px.
    effects().update(true, true);
    ASSERT_EQ(effectsOfType(19).size(), 1u);
    EXPECT_FLOAT_EQ(flyBy.m_fX, x0 + 20.0f * static_cast<float>(c.facing));
  }
}

TEST_F(GateKeeper, ThePlaneComesBackFromBeyondTheOtherSideAndGlidesToOneHundredFiftyOrThreeNinety) {
  givePattern(79, 1, 40, std::vector<std::string>(6, "3,2,3,1"));
  struct Case {
    float x;
    float placedX;
    std::int32_t facing;
    float targetX;
  };
  // When right is false, the plane has gone off the left at -h; it is placed at 640 + h facing
  // left and glides to 390. When right is true this is mirrored: placed at -h, facing right,
  // gliding toward 150.
  for (const bool right : {false, true}) {
    enemies().clear();
    GEnemy& plane = spawn(79, 1, 0.0f, 250.0f);
    const float h = halfWidth(plane);
    // Gone off on the left it comes back from the right, and the other way.
    const Case c = right ? Case{640.0f + h, -h, 1, 150.0f} : Case{-h, 640.0f + h, -1, 390.0f};
    plane.m_fX = c.x;
    plane.m_fY = 320.0f;
    info(plane).m_cntWaitForStart.finish();
    // Nothing moves on the wait's first frame; the return is placed on the second.
    enemies().doGateKeeperPlane(plane);  // elapsed 0
    EXPECT_FLOAT_EQ(plane.m_fX, c.x);
    enemies().doGateKeeperPlane(plane);  // elapsed 1
    EXPECT_FLOAT_EQ(plane.m_fX, c.placedX);
    EXPECT_FLOAT_EQ(plane.m_fY, 250.0f);
    const QZLRect hit = plane.getHitOffset();
    // Base y follows from y 250 through the hit box's bottom, less half the body height.
    EXPECT_FLOAT_EQ(plane.m_info.m_fBaseY, 250.0f + hit.y + hit.h - plane.m_fHeight / 2.0f);
    EXPECT_EQ(plane.m_nFacing, c.facing);
    EXPECT_TRUE(plane.m_bOwnFriction);
    // With right false, d = 640 + h - 390 = 250 + h.
    const float d = std::fabs(c.targetX - c.placedX);
    // Speed 2d / n and braking 2d / n^2 over the wait less two frames.
    EXPECT_NEAR(std::fabs(plane.m_fVX), 2.0f * d / 38.0f, 0.05f);
    EXPECT_NEAR(plane.m_fFriction, 2.0f * d / (38.0f * 38.0f), 0.01f);
    // Its own friction brings it to rest near the target before the wait ends.
    while (!info(plane).m_bWaitEnded) frames(1);
    EXPECT_NEAR(plane.m_fX, c.targetX, d / 38.0f + 1.0f) << right;
    // One frame later the plane's own friction is off, friction is back at kResist and the plane
    // has stopped.
    frames(1);
    EXPECT_FALSE(plane.m_bOwnFriction);
    EXPECT_FLOAT_EQ(plane.m_fFriction, kResist);
    EXPECT_FLOAT_EQ(plane.m_fVX, 0.0f);
  }
}

// ---- Overlay ----

TEST_F(GateKeeper, TheOverlayCoversRowsTwoToTwelveAndColumnsOneToEighteenAndStepsUnlessFrozen) {
  QZLSequence* overlay = enemies().m_lpGateKeeperOverlay.get();
  ASSERT_NE(overlay, nullptr);
  // Reset so the step count starts at 0 and one draw shows as one step.
  overlay->reset();
  enemies().drawGateKeeperOverlay(overlay);
  const std::vector<recorder::Call> draws = recorder::callsNamed("drawImageRotated");
  // The loops give 11 rows of 18 tiles.
  ASSERT_EQ(draws.size(), 198u);
  // The first tile is at the centre of column 1, row 2: 32 + 16 = 48 and 2 × 32 + 16 = 80.
  EXPECT_FLOAT_EQ(draws.front().args[0], 48.0f);
  EXPECT_FLOAT_EQ(draws.front().args[1], 80.0f);
  // The last tile is at the centre of column 18, row 12: 592 and 400.
  EXPECT_FLOAT_EQ(draws.back().args[0], 18.0f * kTile + 16.0f);
  EXPECT_FLOAT_EQ(draws.back().args[1], 12.0f * kTile + 16.0f);
  int alpha200 = 0;
  for (const recorder::Call& call : recorder::callsNamed("setBlendMode")) {
    // Counts blend calls with alpha mode and value 200; there are 198, one for each tile.
    alpha200 += call.args[0] == double(kBlendAlpha) && call.args[1] == 200.0 ? 1 : 0;
  }
  EXPECT_EQ(alpha200, 198);
  EXPECT_EQ(overlay->m_nTotalElapsed, 1);
  sd().m_game.m_bFreeze = true;
  enemies().drawGateKeeperOverlay(overlay);
  EXPECT_EQ(overlay->m_nTotalElapsed, 1) << "frozen: drawn but not stepped";
  sd().m_game.m_bFreeze = false;
  // A finished overlay starts over.
  overlay->setToEnd();
  enemies().drawGateKeeperOverlay(overlay);
  EXPECT_FALSE(overlay->isFinished());
  // Drawing with no sequence is called, with nothing checked afterwards.
  enemies().drawGateKeeperOverlay(nullptr);
}

// ---- The gate room of the sample data ----

class GateRoom : public ::testing::Test {
 protected:
  // Fixture for the full room: game scene, seed 77 set before the map loads so its spawns and
  // random draws repeat, no-hit set, recorder cleared.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    seedRandom(77);
    sd().setupMap(kGateRoom, true);
    sd().m_game.m_bNoHit = true;
    recorder::clearBoxes();
    recorder::clearCalls();
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  // Returns the first living enemy of the type, or null when none lives.
  GEnemy* first(std::int32_t type) {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nType == type && enemy->m_bAlive) return enemy.get();
    }
    return nullptr;
  }
  int overlayDraws() {
    const std::vector<recorder::Call> calls = recorder::callsNamed("drawImageRotated");
    const QZLSequence* overlay = enemies().m_lpGateKeeperOverlay.get();
    int n = 0;
    for (const recorder::Call& call : calls) {
      // A call counts when its image handle, argument 4, is that of the overlay's current frame or
      // its first frame, so a draw that stepped the sequence still counts.
      n += call.args[4] == double(sd().m_imageSets.getImageHandle(overlay->getCurrentFrame().m_nImageIndex)) ||
                   call.args[4] == double(sd().m_imageSets.getImageHandle(overlay->getFrames().front().m_nImageIndex))
               ? 1
               : 0;
    }
    return n;
  }
  // Kills the body at once, its parts first, and runs its 100-frame death.
  void defeat(GEnemy& body) {
    // Every part of arm manager 0 is marked dead before onDefeated; then 100 whole-game frames run
    // the death.
    for (GEnemy* part : body.m_lpvecArmManagers.at(0)->m_vecArms) part->m_bAlive = false;
    GEnemy::onDefeated(body, nullptr);
    m_game.frames(100);
  }

  TestGame m_game;
};

TEST_F(GateRoom, TheOverlayIsDrawnFromTheSecondFrameOnWhichAShipLivesUntilNoneLives) {
  ASSERT_NE(first(77), nullptr);
  // The first frame draws no overlay; from the second frame on, a full 198-tile overlay is drawn.
  m_game.frame();
  EXPECT_EQ(overlayDraws(), 0);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_GE(overlayDraws(), 198);
  // Past the hold of the map's first ten frames, in which nothing dies.
  m_game.frames(10);
  defeat(*first(77));
  // Two frames after the death the ship is gone and the tank has taken over.
  m_game.frames(2);
  ASSERT_EQ(first(77), nullptr);
  ASSERT_NE(first(78), nullptr);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_EQ(overlayDraws(), 0);
  // The overlay flag clears along with the drawing.
  EXPECT_FALSE(sd().m_bGateKeeperOverlay);
}

TEST_F(GateRoom, TheShipMarksThePlayersFeetBeforeItsBridgeFiresAndCrossesTheRoomInItsLastItem) {
  GEnemy* ship = first(77);
  ASSERT_NE(ship, nullptr);
  // The item list starts with the spawn item and records each change, so repeats of one item count
  // once. The loop ends after nine items or 2000 frames.
  std::vector<std::int32_t> items{ship->m_nAttackType};
  bool marksBeforeBridgeShots = false;
  bool marks = false;
  bool crossed = false;
  const float startX = ship->m_fX;
  for (int frame = 0; frame < 2000 && items.size() < 9; ++frame) {
    m_game.frame();
    if (ship->m_nAttackType != items.back()) items.push_back(ship->m_nAttackType);
    // Effect type 2 marks and type 22 shots are looked for only in item 4; a shot seen after a
    // mark has appeared sets the flag.
    if (ship->m_nAttackType == 4) {
      for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) {
        marks = marks || effect->m_nType == 2;
      }
      for (const auto& shot : sd().m_objectManager.m_shotManager.m_lstObjects) {
        if (shot->m_nType == 22 && marks) marksBeforeBridgeShots = true;
      }
    }
    // The crossing counts once item 7 carries the ship more than 100 px left of its spawn.
    crossed = crossed || (ship->m_nAttackType == 7 && ship->m_fX < startX - 100.0f);
  }
  EXPECT_EQ(items, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_TRUE(marksBeforeBridgeShots);
  EXPECT_TRUE(crossed);
  EXPECT_EQ(ship->m_nFacing, 1) << "after its crossing to the left it faces the middle";
  // Any reported box fails the test.
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(GateRoom, TheShipLeavesTheTankTheTankThePlaneAndThePlanesDefeatClearsTheStage) {
  GEnemy* ship = first(77);
  ASSERT_NE(ship, nullptr);
  // Twenty frames get past the map's opening hold, during which nothing dies.
  m_game.frames(20);
  const QZLVector2 shipAt{ship->m_fX, ship->m_fY};
  defeat(*ship);
  m_game.frame();
  GEnemy* tank = first(78);
  ASSERT_NE(tank, nullptr);
  // The tank appears where the ship was defeated.
  EXPECT_FLOAT_EQ(tank->m_fX, shipAt.x);
  EXPECT_EQ(tank->m_lpvecArmManagers.at(0)->getArmCount(), 8);
  // A finished stage-clear counter means no clear has started.
  EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished()) << "no clear after the ship";
  m_game.frames(200);
  ASSERT_NE(first(78), nullptr);
  const QZLVector2 tankAt{tank->m_fX, tank->m_fY};
  defeat(*tank);
  m_game.frame();
  GEnemy* plane = first(79);
  ASSERT_NE(plane, nullptr);
  EXPECT_FLOAT_EQ(plane->m_fX, tankAt.x);
  EXPECT_EQ(plane->m_lpvecArmManagers.at(0)->getArmCount(), 11);
  EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished()) << "no clear after the tank";
  // The plane flies off and its fly-by crosses the room.
  bool flyBy = false;
  // Two hundred frames give the plane time to fly off and launch its type 19 fly-by.
  for (int frame = 0; frame < 200; ++frame) {
    m_game.frame();
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) flyBy = flyBy || effect->m_nType == 19;
  }
  EXPECT_TRUE(flyBy);
  const int lives = sd().m_game.m_nLives;
  defeat(*plane);
  // After the plane's 100-frame death, the stage-clear counter is running.
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
  // 199 more frames end it: the next scene is the clear scene, the stage is 4 and one life has
  // been added.
  m_game.frames(199);
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_game.m_nStage, 4);
  EXPECT_EQ(sd().m_game.m_nLives, lives + 1);
}

// ---- Bad input ----

TEST_F(GateRoom, AGatekeeperWithoutItsPatternIsReportedOnceAndStandsStill) {
  struct Case {
    std::int32_t type;
    const char* routine;
  };
  // Each gatekeeper routine is named in its report text.
  for (const Case c : {Case{77, "GEnemyManager::doGateKeeperShip"}, Case{78, "GEnemyManager::doGateKeeperTank"},
                       Case{79, "GEnemyManager::doGateKeeperPlane"}}) {
    enemies().clear();
    GEnemy* body = enemies().create(c.type, true, 300.0f, 240.0f);
    // Dropping the pattern leaves the body with none.
    body->m_lpAttackInfo.reset();
    // Boxes are cleared for each case so the count covers this type alone.
    recorder::clearBoxes();
    m_game.frames(60);
    ASSERT_TRUE(body->m_bAlive) << c.type;
    EXPECT_FLOAT_EQ(body->m_fX, 300.0f) << c.type;
    int reports = 0;
    for (const recorder::Box& box : recorder::boxes()) {
      // A report counts only when it names this routine and the null pattern.
      reports += box.text.find(std::string("GEMGateKeeper:") + c.routine) != std::string::npos &&
                         box.text.find("lpInfo is null") != std::string::npos
                     ? 1
                     : 0;
    }
    // Over 60 frames the report appears once, not every frame.
    EXPECT_EQ(reports, 1) << c.type;
  }
}

// With no ship spawned, the tank and then the plane each run 300 frames, and neither turns the
// overlay on.
TEST_F(GateRoom, ATankOrAPlaneAloneWithoutTheShipFightsWithoutTheOverlayAndThePlaneAloneClearsTheStage) {
  enemies().clear();
  GEnemy* tank = enemies().create(78, true, 400.0f, 240.0f);
  m_game.frames(300);
  EXPECT_TRUE(tank->m_bAlive);
  EXPECT_FALSE(sd().m_bGateKeeperOverlay);
  enemies().clear();
  GEnemy* plane = enemies().create(79, true, 400.0f, 240.0f);
  m_game.frames(300);
  ASSERT_TRUE(plane->m_bAlive);
  EXPECT_FALSE(sd().m_bGateKeeperOverlay);
  for (GEnemy* part : plane->m_lpvecArmManagers.at(0)->m_vecArms) part->m_bAlive = false;
  GEnemy::onDefeated(*plane, nullptr);
  // 100 frames for the death, then 199 for the stage-clear counter, as in the hand-over test.
  m_game.frames(100 + 199);
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
