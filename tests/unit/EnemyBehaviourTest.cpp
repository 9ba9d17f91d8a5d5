// The enemy behaviours: one representative of each family (walkers, rail
// riders, dashers, generators, allies, timed attackers), the common tail,
// the search for an opponent, and the bad inputs that must neither crash
// nor loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GEffect.h"
#include "GEnemy.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::plainEnemySetting;
using testing_support::TestGame;

// kSmall is the index of the map every test in the fixture sets up. kTile is the tile size in
// pixels, used for the cross marker's offsets and the sample loop's bounds.
constexpr int kSmall = 2;
constexpr float kTile = 32.0f;

class EnemyBehaviour : public ::testing::Test {
 protected:
  // Builds a fixed scene: the small map, no enemies or effects, difficulty 1 and a fixed seed. The
  // player stands on the ground at (200, 250). The recorder is cleared last so reports from set-up
  // never reach a test's checks.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    sd().setupMap(kSmall, true);
    enemies().clear();
    sd().m_objectManager.m_effectManager.reset();
    sd().m_game.m_nDifficulty = 1;
    // The start seeds from the clock; a fixed seed keeps the rare draws
    // (a generator's child turned into another type) out of these frames.
    seedRandom(1234);
    player().m_lpDamageCounter->finish();
    // The player stands in the open middle of the small map.
    placeOnGround(player(), player().m_info, 200.0f, 250.0f);
    player().m_trigger.set(QZLTriggerIndex::Ground, true);
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  // The depth of the player's ground line, used as the line most enemies are spawned on.
  float playerLine() { return player().m_info.m_fBaseY; }

  // A plain 64-pixel picture with the hit rectangle (10, 12, 30, 40); the
  // flags as the defaults give them (Gravity and HitToPlayer on).
  GEnemySetting& give(std::int32_t type) { return plainEnemySetting(enemies(), type); }
  // An enemy in the live list standing on the ground line at x.
  GEnemy* spawnOnLine(std::int32_t type, float x, float line) {
    // Registers a plain setting for the type before creating it. The enemy is then moved onto the
    // given depth line, and its height is set to stand on that line's ground.
    give(type);
    GEnemy* enemy = enemies().create(type, true, x, 250.0f);
    set3DPosition(*enemy, enemy->m_info, x, line);
    enemy->m_fY = getStandingY(*enemy, enemy->m_info);
    return enemy;
  }
  GEnemy* spawnBesidePlayer(std::int32_t type, float dx) { return spawnOnLine(type, player().m_fX + dx, playerLine()); }
  // Runs only the behaviour step, with no physics, so speeds can be read just as the behaviour set
  // them. frames() runs the manager's full update, which also moves the objects.
  void think(GEnemy& enemy, int calls) {
    for (int i = 0; i < calls; ++i) enemies().algorithm(enemy);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) enemies().update(true, true);
  }
  // A pattern of its own: the waits and items given, counters fresh.
  static void givePattern(GEnemy& enemy, int waitForStart, int waitForNext, int items = 0) {
    auto info = std::make_unique<QZLAttackInformation>();
    info->m_cntWaitForStart.setLimit(waitForStart);
    info->m_cntWaitForNext.setLimit(waitForNext);
    for (int i = 0; i < items; ++i) {
      auto item = std::make_unique<QZLAttackItem>();
      for (int slot = 0; slot < QZLAttackItem::kSlotCount; ++slot) item->setValue(slot, 10);
      info->m_vecItems.push_back(std::move(item));
    }
    enemy.m_lpAttackInfo = std::move(info);
  }
  // Children released during a step show up here in release order, which the generator tests rely
  // on.
  std::vector<GEnemy*> pending() {
    std::vector<GEnemy*> out;
    for (const auto& enemy : enemies().m_lstPending) out.push_back(enemy.get());
    return out;
  }
  std::vector<GEffect*> effectsOfType(int type) {
    std::vector<GEffect*> out;
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) {
      if (effect->m_nType == type) out.push_back(effect.get());
    }
    return out;
  }

  TestGame m_game;
};

// ---- The start delay ----

TEST_F(EnemyBehaviour, ATypeFiveEnemyIdlesNinetyNineCallsAndMovesOnTheHundredth) {
  // The pattern is dropped so only movement is under test. The 100th call is the first to set a
  // speed: 2 along direction 6.
  GEnemy* trooper = spawnBesidePlayer(5, -100.0f);
  trooper->m_nDirection = 6;
  trooper->m_lpAttackInfo.reset();
  think(*trooper, 99);
  EXPECT_FLOAT_EQ(trooper->m_fVX, 0.0f);
  think(*trooper, 1);
  EXPECT_NEAR(trooper->m_fVX, 2.0f, 1e-5f) << "speed 2 along direction 6 (0 degrees)";
  EXPECT_NEAR(trooper->m_info.m_fBaseVY, 0.0f, 1e-5f);
}

// ---- Walkers ----

TEST_F(EnemyBehaviour, AWalkerGathersSpeedTowardThePlayerUpToThree) {
  // The pattern is dropped so the attack step does not interfere with the movement being measured.
  GEnemy* walker = spawnBesidePlayer(38, -150.0f);
  walker->m_lpAttackInfo.reset();
  const float x0 = walker->m_fX;
  // Each frame the physics moves it by the last speed, then homing adds 0.2
  // toward the player: after 10 frames it has moved 0.2 x (0 + 1 + ... + 9).
  frames(10);
  EXPECT_NEAR(walker->m_fX - x0, 9.0f, 0.05f);
  EXPECT_NEAR(walker->m_fVX, 2.0f, 0.01f);
  EXPECT_EQ(walker->m_nDirection, 6) << "it faces its direction, toward the player";
  EXPECT_EQ(walker->m_nState, 0);
  // From the fifteenth step on the speed stays at 3.
  frames(20);
  EXPECT_NEAR(walker->m_fX - x0, 24.0f + 3.0f * 14.0f, 0.3f);
  EXPECT_NEAR(walker->m_fVX, 3.0f, 0.01f);
}

TEST_F(EnemyBehaviour, AWalkerStopsWithinItsMaxSpeedPlusTenOfThePlayer) {
  // At 12 pixels, with a speed of 3, the player is inside 3 + 10 = 13, so homing gives way to a
  // full stop.
  GEnemy* near = spawnBesidePlayer(38, -12.0f);
  near->m_lpAttackInfo.reset();
  near->m_fVX = 3.0f;
  think(*near, 1);
  EXPECT_FLOAT_EQ(near->m_fVX, 0.0f);
  // At 14 pixels the walker is outside its stop range, so homing adds 0.2 to its speed of 1.
  GEnemy* far = spawnBesidePlayer(39, -14.0f);
  far->m_lpAttackInfo.reset();
  far->m_fVX = 1.0f;
  think(*far, 1);
  EXPECT_NEAR(far->m_fVX, 1.2f, 0.01f);
}

TEST_F(EnemyBehaviour, AWalkerAgainstAWallIsBroughtBackToItsSpeed) {
  GEnemy* walker = spawnBesidePlayer(38, -100.0f);
  walker->m_lpAttackInfo.reset();
  walker->m_fVX = 0.0f;
  walker->m_info.m_fBaseVY = 1.0f;
  walker->m_trigger.set(QZLTriggerIndex::WallLeft, true);
  // Scaled to 3 along (0, 1) first, then the homing step adds 0.2 toward the
  // player and holds the result to 3.
  think(*walker, 1);
  EXPECT_NEAR(std::hypot(walker->m_fVX, walker->m_info.m_fBaseVY), 3.0f, 0.02f);
  EXPECT_GT(walker->m_info.m_fBaseVY, 2.9f);
}

// A jump from the ground clears the ground flag. It also moves the hopper up by its new speed
// within the same call, and the air state 12 only appears on the next call.
TEST_F(EnemyBehaviour, AHopperJumpsFromTheGroundAlongItsDirection) {
  GEnemy* hopper = spawnBesidePlayer(67, -100.0f);
  hopper->m_lpAttackInfo.reset();
  hopper->m_nDirection = 0;
  hopper->m_trigger.set(QZLTriggerIndex::Ground, true);
  const float y = hopper->m_fY;
  think(*hopper, 1);
  EXPECT_FALSE(hopper->m_trigger.get(QZLTriggerIndex::Ground));
  EXPECT_FLOAT_EQ(hopper->m_fVY, -3.0f);
  EXPECT_FLOAT_EQ(hopper->m_fY, y - 3.0f);
  EXPECT_EQ(hopper->m_nState, 0);
  think(*hopper, 1);
  EXPECT_EQ(hopper->m_nState, 12) << "in the air";
}

TEST_F(EnemyBehaviour, ATypeFortyNineHopsOffTheGroundAtTheEndOfItsBeat) {
  // On THE GREAT ONE the chance is 10 x 10 %: every beat ends in a hop.
  sd().m_game.m_nDifficulty = 5;
  GEnemy* hopper = spawnBesidePlayer(49, -100.0f);
  // The pattern is dropped so only the beat's timing decides when it hops.
  hopper->m_lpAttackInfo.reset();
  hopper->m_trigger.set(QZLTriggerIndex::Ground, true);
  think(*hopper, 99);
  EXPECT_FLOAT_EQ(hopper->m_fVY, 0.0f);
  EXPECT_EQ(hopper->m_nState, 0);
  think(*hopper, 1);
  EXPECT_FLOAT_EQ(hopper->m_fVY, -8.0f);
  EXPECT_EQ(hopper->m_nState, 12);
  EXPECT_FALSE(hopper->m_trigger.get(QZLTriggerIndex::Ground)) << "a hop leaves the ground";
  // And the physics then carries it up.
  const float y = hopper->m_fY;
  frames(1);
  // Gravity has not cancelled much of the 8-pixel upward speed after one frame, so it has risen
  // more than 7.
  EXPECT_LT(hopper->m_fY, y - 7.0f);
}

// ---- Rail riders ----

class RailRiders : public EnemyBehaviour {
 protected:
  // Row 7 becomes a rail: straights from column 2, a left-down corner at
  // column 8 (its centre at x 272, y 240).
  void layRail() {
    // Writes the terrain cells directly. Row 7's centre line is y = 7 × 32 + 16 = 240, and column
    // 8's centre is x = 8 × 32 + 16 = 272.
    QZLIntTable& table = *sd().m_blockManager.m_lpTerrain;
    for (int c = 2; c < 8; ++c) table.rows[7][static_cast<std::size_t>(c)] = 129;
    table.rows[7][8] = 132;
  }
  // A rider starts on the ground with the given direction and no pattern, so only rail-following
  // sets its speed.
  GEnemy* rider(std::int32_t type, float x, float y, std::int32_t direction) {
    give(type);
    GEnemy* enemy = enemies().create(type, true, x, y);
    enemy->m_lpAttackInfo.reset();
    enemy->m_nDirection = direction;
    enemy->m_trigger.set(QZLTriggerIndex::Ground, true);
    return enemy;
  }
};

TEST_F(RailRiders, ARiderFollowsTheStraightAtItsSpeedOnTheRowsCentreLine) {
  layRail();
  // Starting 4 pixels above the centre line, the rider is snapped onto it and moves right at its
  // own speed of 3.
  GEnemy* enemy = rider(22, 100.0f, 236.0f, 6);
  think(*enemy, 1);
  EXPECT_EQ(enemy->m_nDirection, 6);
  EXPECT_FLOAT_EQ(enemy->m_fVX, 3.0f);
  EXPECT_FLOAT_EQ(enemy->m_info.m_fBaseVY, 0.0f);
  EXPECT_FLOAT_EQ(enemy->m_fY, 240.0f) << "snapped onto the row's centre line";
}

TEST_F(RailRiders, ARiderTurnsDownAtACornerOncePastItsCentre) {
  layRail();
  // At x 270 the rider is still short of the corner's centre at 272 and keeps going right. At 275
  // it is past the centre and turns down, at its own speed of 9.
  GEnemy* before = rider(18, 270.0f, 240.0f, 6);
  think(*before, 1);
  EXPECT_EQ(before->m_nDirection, 6) << "not yet past the centre";
  GEnemy* past = rider(18, 275.0f, 240.0f, 6);
  think(*past, 1);
  EXPECT_EQ(past->m_nDirection, 0);
  EXPECT_FLOAT_EQ(past->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(past->m_info.m_fBaseVY, 9.0f);
}

TEST_F(RailRiders, ARiderInTheAirOrOffTheRailKeepsItsWay) {
  layRail();
  // Without ground contact, the rider neither snaps nor moves. At y 300 it sits in row 9, which
  // has no rail panel.
  GEnemy* flying = rider(26, 100.0f, 236.0f, 6);
  flying->m_trigger.set(QZLTriggerIndex::Ground, false);
  think(*flying, 1);
  EXPECT_FLOAT_EQ(flying->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(flying->m_fY, 236.0f);
  GEnemy* lost = rider(26, 100.0f, 300.0f, 2);
  think(*lost, 1);
  EXPECT_EQ(lost->m_nDirection, 2) << "no panel under it: nothing changes";
  EXPECT_FLOAT_EQ(lost->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(lost->m_fY, 300.0f);
}

TEST_F(RailRiders, ARiderWithAnOddDirectionStartsDownTheRail) {
  layRail();
  // Direction 3 is no rail direction: it rides as "down", which a straight
  // turns to the right.
  GEnemy* enemy = rider(23, 100.0f, 236.0f, 3);
  think(*enemy, 1);
  EXPECT_EQ(enemy->m_nDirection, 6);
  EXPECT_FLOAT_EQ(enemy->m_fVX, 3.0f);
}

// ---- Dashers ----

TEST_F(EnemyBehaviour, ADasherDashesAtTheEndOfItsBeatAndStopsOnTheMark) {
  // MARINE: a beat of 25 - 1 = 24 frames, a reach of 1 + 25 = 26 pixels,
  // the dash lasting trunc(24 x 0.8) = 19 frames.
  GEnemy* dasher = spawnBesidePlayer(71, -200.0f);
  dasher->m_lpAttackInfo.reset();
  think(*dasher, 23);
  EXPECT_FLOAT_EQ(dasher->m_fVX, 0.0f);
  think(*dasher, 1);
  EXPECT_NEAR(dasher->m_fVX, 2.0f * 26.0f / 19.0f, 0.01f);
  EXPECT_NEAR(dasher->m_info.m_fBaseVY, 0.0f, 1e-4f);
  EXPECT_NEAR(dasher->m_fFriction, 2.0f * 26.0f / (19.0f * 19.0f), 0.001f);
  EXPECT_EQ(dasher->m_nFacing, 1) << "it faces the player";
  EXPECT_EQ(dasher->m_lpMoveIntervalCounter->m_nElapsed, 0) << "the beat starts over";
}

TEST_F(EnemyBehaviour, ADasherCloseToThePlayerDashesOnlyAsFarAsThePlayer) {
  // With the player only 20 pixels away, the reach becomes 20 instead of 26, and the speed scales
  // to match.
  GEnemy* dasher = spawnBesidePlayer(71, -20.0f);
  dasher->m_lpAttackInfo.reset();
  think(*dasher, 24);
  EXPECT_NEAR(dasher->m_fVX, 2.0f * 20.0f / 19.0f, 0.01f);
}

TEST_F(EnemyBehaviour, ATypeThirtyLungesAtNinetyPercentOfItsBeat) {
  // MARINE: a beat of 50 frames; the lunge state at elapsed trunc(45).
  GEnemy* diver = spawnBesidePlayer(30, -200.0f);
  diver->m_lpAttackInfo.reset();
  think(*diver, 44);
  EXPECT_EQ(diver->m_nState, 0);
  think(*diver, 1);
  EXPECT_EQ(diver->m_nState, 20);
}

TEST_F(EnemyBehaviour, TheDashWithoutABeatMakesOneOfOneFrame) {
  // The enemy is created outside the manager's list (false), so it lacks a beat counter. The dash
  // makes one with limit 1, and the dash still gets a finite, forward speed with no report box.
  give(6);
  std::unique_ptr<GEnemy> enemy(enemies().create(6, false, 100.0f, 250.0f));
  commonDashStopMove(*enemy, 26.0f, 0.8f);
  ASSERT_NE(enemy->m_lpMoveIntervalCounter, nullptr);
  EXPECT_EQ(enemy->m_lpMoveIntervalCounter->getLimit(), 1);
  // trunc(1 x 0.8) = 0 frames is taken as one: the dash covers its reach
  // at once.
  EXPECT_TRUE(std::isfinite(enemy->m_fVX));
  EXPECT_GT(enemy->m_fVX, 0.0f);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(EnemyBehaviour, AStepperHopsFiftyPixelsTowardThePlayersQuarter) {
  // MARINE: a beat of 24 frames, each step taking trunc(24 x 0.8) = 19.
  GEnemy* stepper = spawnBesidePlayer(8, -150.0f);
  stepper->m_nDirection = 0;
  think(*stepper, 24);
  EXPECT_EQ(stepper->m_nDirection, 6);
  EXPECT_NEAR(stepper->m_fVX, 100.0f / 19.0f, 0.02f);
  EXPECT_NEAR(stepper->m_fFriction, 100.0f / 361.0f, 0.001f);
}

// ---- Generators ----

class Generators : public EnemyBehaviour {
 protected:
  // Replaces the generator's record with fixed values for the test: a start wait of 3, an interval
  // of 2, variant 2, and the given child type and direction.
  GEnemy* generator(std::int32_t type, std::int32_t child, std::int32_t direction) {
    GEnemy* enemy = spawnBesidePlayer(type, -120.0f);
    GGeneratorInfo& g = *enemy->m_lpGenerator;
    g.m_nChildType = child;
    g.m_nDirection = direction;
    g.m_nVariant = 2;
    g.m_cntStart.setLimit(3);
    g.m_cntInterval.setLimit(2);
    return enemy;
  }
};

// Calls 1 to 3 run the start wait, call 4 releases the first child, and every second call after
// that releases another. That gives nine children after 20 calls and the tenth on call 22, when
// the generator is defeated.
TEST_F(Generators, AGeneratorReleasesAChildEveryIntervalAndDiesAfterItsTenth) {
  GEnemy* hole = generator(43, 38, 6);
  think(*hole, 3);
  EXPECT_TRUE(pending().empty()) << "the interval first runs once the start wait is over";
  think(*hole, 1);
  ASSERT_EQ(pending().size(), 1u);
  GEnemy* child = pending()[0];
  EXPECT_EQ(child->m_nType, 38);
  EXPECT_FLOAT_EQ(child->m_fX, hole->m_fX);
  EXPECT_FLOAT_EQ(child->m_fY, hole->m_fY);
  EXPECT_EQ(child->m_nDirection, 6);
  // 8 along 360 degrees, turned by at most 2 degrees either way.
  EXPECT_NEAR(child->m_fVX, 8.0f, 0.01f);
  EXPECT_LE(std::fabs(child->m_info.m_fBaseVY), 8.0f * std::sin(2.0f * kPiF / 180.0f) + 1e-4f);
  EXPECT_FLOAT_EQ(child->m_fVY, 0.0f);
  think(*hole, 16);
  EXPECT_EQ(pending().size(), 9u);
  EXPECT_TRUE(hole->m_bAlive);
  think(*hole, 2);
  EXPECT_EQ(pending().size(), 10u);
  EXPECT_FALSE(hole->m_bAlive) << "defeated with its tenth child";
}

// getMapFilePath(80) is what makes 80 the current map, as the assertion checks. Twelve children
// after 3 + 2 × 12 calls, with the generator still alive, shows there is no spawn limit on that
// map.
TEST_F(Generators, OnMapEightyAGeneratorNeverRunsDry) {
  sd().m_mapManager = QZLMapManager{};
  sd().m_mapManager.load();
  sd().m_mapManager.getMapFilePath(80);
  ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), 80);
  GEnemy* hole = generator(43, 38, 6);
  think(*hole, 3 + 2 * 12);
  EXPECT_EQ(pending().size(), 12u);
  EXPECT_TRUE(hole->m_bAlive);
}

TEST_F(Generators, GruntsLeaveOneStepAsideWithTheGeneratorsColour) {
  // A grunt child takes the generator's variant 2. It leaves diagonally at 8 × √0.5 ≈ 5.66 pixels
  // along each axis, with no random jitter.
  GEnemy* hole = generator(2, 1, 6);
  think(*hole, 4);
  ASSERT_EQ(pending().size(), 1u);
  GEnemy* grunt = pending()[0];
  EXPECT_EQ(grunt->m_nVariant, 2);
  EXPECT_EQ(grunt->m_nDirection, 6) << "it keeps the opening's direction";
  // Direction 5 or 7, at 315 or 45 degrees, speed 8 with no jitter.
  const float s = 8.0f * std::sqrt(0.5f);
  EXPECT_NEAR(grunt->m_fVX, s, 0.01f);
  EXPECT_NEAR(std::fabs(grunt->m_info.m_fBaseVY), s, 0.01f);
}

TEST_F(Generators, SpinnersLeaveAtHalfSpeedFacingTheirSide) {
  GEnemy* hole = generator(2, 12, 2);
  hole->m_lpGenerator->m_cntSpawns.setLimit(3);
  think(*hole, 4);
  ASSERT_EQ(pending().size(), 1u);
  GEnemy* spinner = pending()[0];
  // 4 along 180 degrees.
  EXPECT_NEAR(spinner->m_fVX, -4.0f, 0.01f);
  EXPECT_EQ(spinner->m_nFacing, -1);
}

// Child type -1 has no effect here: a burst generator releases its own fixed set of four children,
// one per direction 0, 2, 4 and 6, in that order.
TEST_F(Generators, ABurstGeneratorReleasesFourChildrenAtOnce) {
  GEnemy* burst = generator(33, -1, -1);
  burst->m_trigger.set(QZLTriggerIndex::Ground, true);
  think(*burst, 4);
  const std::vector<GEnemy*> out = pending();
  ASSERT_EQ(out.size(), 4u);
  const std::int32_t types[] = {38, 1, 39, 3};
  const std::int32_t directions[] = {0, 2, 4, 6};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i]->m_nType, types[i]);
    EXPECT_EQ(out[i]->m_nDirection, directions[i]);
  }
  // The first leaves down (90 degrees) at speed 8.
  EXPECT_NEAR(out[0]->m_info.m_fBaseVY, 8.0f, 0.01f);
}

TEST_F(Generators, ABurstGeneratorInTheAirWaits) {
  GEnemy* burst = generator(33, -1, -1);
  // In the air, even the start wait does not advance, so elapsed stays 0 after ten calls.
  burst->m_trigger.set(QZLTriggerIndex::Ground, false);
  think(*burst, 10);
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(burst->m_lpGenerator->m_cntStart.m_nElapsed, 0);
}

TEST_F(Generators, ARailGeneratorLetsOutItsTrainCarByCar) {
  // The child list overrides the single child type. The cars leave in list order, one per
  // interval, and the generator dies once its spawn limit of 3 is reached.
  GEnemy* depot = generator(2, 18, 6);
  depot->m_lpGenerator->m_vecChildren = {18, 19, 20};
  depot->m_lpGenerator->m_cntSpawns.setLimit(3);
  think(*depot, 3 + 2 * 3);
  const std::vector<GEnemy*> out = pending();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->m_nType, 18);
  EXPECT_EQ(out[1]->m_nType, 19);
  EXPECT_EQ(out[2]->m_nType, 20);
  EXPECT_EQ(out[0]->m_nDirection, 6);
  EXPECT_NEAR(out[0]->m_fVX, 9.0f, 1e-4f) << "its own rail speed";
  EXPECT_FALSE(depot->m_bAlive);
}

TEST_F(Generators, ARailGeneratorWithoutChildrenReportsEachSpawnAndEndsAsUsual) {
  // An empty child list makes each spawn report an index error and release nothing. The generator
  // still counts its spawns and dies after the usual ten.
  GEnemy* depot = generator(2, 20, 6);
  think(*depot, 3 + 2 * 10);
  EXPECT_TRUE(pending().empty());
  EXPECT_FALSE(depot->m_bAlive);
  const std::vector<std::string> reports = testing_support::reportedTexts();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(),
            "..\\..\\..\\src\\GEMGenerator:GEnemyManager::doGenerator(103):index out of bounds:0 {0,0}");
}

TEST_F(Generators, AGeneratorOfZeroWaitsReleasesOneChildPerFrame) {
  // With every limit 0, each call releases one child, three in three calls. For type 54, the spawn
  // count never ends the generator.
  GEnemy* nest = generator(54, 38, 6);
  nest->m_lpGenerator->m_cntStart.setLimit(0);
  nest->m_lpGenerator->m_cntInterval.setLimit(0);
  nest->m_lpGenerator->m_cntSpawns.setLimit(0);
  think(*nest, 3);
  EXPECT_EQ(pending().size(), 3u);
  EXPECT_TRUE(nest->m_bAlive) << "type 54 never runs dry";
}

TEST_F(Generators, AGeneratorWithoutItsRecordOrChildDoesNothing) {
  // Child type -1 releases nothing in 30 calls. Removing the generator record entirely must not
  // crash the step either.
  GEnemy* hole = generator(2, -1, 6);
  think(*hole, 30);
  EXPECT_TRUE(pending().empty());
  hole->m_lpGenerator.reset();
  think(*hole, 5);
  EXPECT_TRUE(pending().empty());
}

TEST_F(Generators, ADropPodFallsAndReleasesItsPassengerWhereItLands) {
  give(88);
  give(39);
  // The pod starts more than 100 pixels above its line. It falls 2 pixels per call without moving
  // sideways, and only on its standing height does it release the passenger at its own x and die.
  GEnemy* pod = enemies().create(88, true, 150.0f, 250.0f);
  pod->m_lpGenerator->m_nChildType = 39;
  ASSERT_LT(pod->m_fY, pod->m_info.m_fBaseY - 100.0f) << "it starts a window height up";
  think(*pod, 1);
  EXPECT_FLOAT_EQ(pod->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(pod->m_fVY, 2.0f);
  EXPECT_TRUE(pending().empty());
  pod->m_fY = getStandingY(*pod, pod->m_info);
  think(*pod, 1);
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0]->m_nType, 39);
  EXPECT_FLOAT_EQ(pending()[0]->m_fX, 150.0f);
  EXPECT_FALSE(pod->m_bAlive);
}

// ---- Allies and the search for an opponent ----

TEST_F(EnemyBehaviour, TheNearestOpponentIsTheClosestLivingEnemyOfTheOtherCamp) {
  // The ally picks the enemy 60 pixels away over the one 100 away. Each ordinary enemy in turn
  // finds the ally as its opponent.
  GEnemy* ally = spawnBesidePlayer(55, 0.0f);
  GEnemy* far = spawnOnLine(6, ally->m_fX + 100.0f, playerLine());
  GEnemy* near = spawnOnLine(10, ally->m_fX - 60.0f, playerLine());
  EXPECT_EQ(enemies().findNearestOpponent(*ally), near);
  // An ordinary enemy looks for the allies.
  EXPECT_EQ(enemies().findNearestOpponent(*far), ally);
  EXPECT_EQ(enemies().findNearestOpponent(*near), ally);
}

// Both candidates are 50 pixels away, and the one created first is returned.
TEST_F(EnemyBehaviour, AmongEqualDistancesTheEarlierEnemyOfTheListWins) {
  GEnemy* ally = spawnBesidePlayer(55, 0.0f);
  GEnemy* first = spawnOnLine(6, ally->m_fX + 50.0f, playerLine());
  spawnOnLine(10, ally->m_fX - 50.0f, playerLine());
  EXPECT_EQ(enemies().findNearestOpponent(*ally), first);
}

// One kind of enemy the search must pass over. side -1 keeps the side the type gets at creation.
struct ExclusionCase {
  const char* what;
  std::int32_t type;
  std::int32_t side;  // -1 keeps the type's own
  std::int32_t state;
  bool alive;
};

TEST_F(EnemyBehaviour, TheSearchPassesOverEnemiesThatCannotBeFought) {
  const ExclusionCase cases[] = {
      {"same type as the searcher", 55, -1, 0, true},
      {"a reinforcement", 40, 1, 0, true},
      {"a nest", 54, -1, 0, true},
      {"a lantern", 80, -1, 0, true},
      {"a generator", 2, -1, 0, true},
      {"an ally generator", 74, 1, 0, true},
      {"an enemy in a dead state", 6, -1, 17, true},
      {"an enemy that died this frame", 6, -1, 0, false},
      {"the searcher's own camp", 76, 0, 0, true},
      {"a prop", 72, -1, 0, true},
  };
  // In each case the excluded enemy is 30 pixels away and a valid one 200 pixels away. Any result
  // other than the far enemy means the exclusion failed. With no other enemy at all, the search
  // returns null.
  for (const ExclusionCase& c : cases) {
    enemies().clear();
    GEnemy* ally = spawnBesidePlayer(55, 0.0f);
    GEnemy* excluded = spawnOnLine(c.type, ally->m_fX + 30.0f, playerLine());
    if (c.side >= 0) excluded->m_nSide = c.side;
    excluded->m_nState = c.state;
    excluded->m_bAlive = c.alive;
    GEnemy* valid = spawnOnLine(6, ally->m_fX + 200.0f, playerLine());
    EXPECT_EQ(enemies().findNearestOpponent(*ally), valid) << c.what;
  }
  enemies().clear();
  GEnemy* alone = spawnBesidePlayer(55, 0.0f);
  EXPECT_EQ(enemies().findNearestOpponent(*alone), nullptr);
}

TEST_F(EnemyBehaviour, AnAllyHeadsForItsTargetAndAttacks) {
  GEnemy* ally = spawnBesidePlayer(55, 0.0f);
  // The pattern is dropped so only target choice and steering are under test.
  ally->m_lpAttackInfo.reset();
  GEnemy* target = spawnOnLine(6, ally->m_fX + 250.0f, playerLine());
  think(*ally, 1);
  EXPECT_EQ(ally->m_lpTarget, target);
  EXPECT_EQ(ally->m_nDirection, 6);
  EXPECT_EQ(ally->m_nState, 1) << "moving";
  // Toward the point 100 pixels along the way, with RESIST added to the
  // steering (it has ground friction): 0.2 + 2 per frame.
  EXPECT_NEAR(std::hypot(ally->m_fVX, ally->m_info.m_fBaseVY), 2.2f, 0.01f);
  EXPECT_GT(ally->m_fVX, 2.0f);
}

TEST_F(EnemyBehaviour, AnAllyCloseToItsTargetTakesAnAttackSlot) {
  // With the target 40 pixels away, the ally takes a formation entry keyed by its ID in mode 0.
  GEnemy* ally = spawnBesidePlayer(55, 0.0f);
  ally->m_lpAttackInfo.reset();
  spawnOnLine(6, ally->m_fX + 40.0f, playerLine());
  think(*ally, 1);
  ASSERT_EQ(sd().m_objectManager.m_lstFormation.size(), 1u);
  EXPECT_EQ(sd().m_objectManager.m_lstFormation.front().m_nKey, ally->m_nID);
  EXPECT_EQ(sd().m_objectManager.m_lstFormation.front().m_nMode, 0);
  EXPECT_EQ(ally->m_nState, 1);
}

TEST_F(EnemyBehaviour, AnAllyWithoutTargetFallsInBesideThePlayer) {
  // With no opponent, the ally takes a mode-1 formation entry and heads left toward the player 150
  // pixels away.
  GEnemy* ally = spawnBesidePlayer(55, 150.0f);
  ally->m_lpAttackInfo.reset();
  think(*ally, 1);
  EXPECT_EQ(ally->m_lpTarget, nullptr);
  ASSERT_EQ(sd().m_objectManager.m_lstFormation.size(), 1u);
  EXPECT_EQ(sd().m_objectManager.m_lstFormation.front().m_nMode, 1);
  EXPECT_EQ(ally->m_nState, 1);
  EXPECT_EQ(ally->m_nDirection, 2) << "turned toward the player";
  EXPECT_LT(ally->m_fVX, 0.0f);
}

TEST_F(EnemyBehaviour, AnIdleAllyOnItsSlotStandsStill) {
  GEnemy* ally = spawnBesidePlayer(55, 0.0f);
  ally->m_lpAttackInfo.reset();
  // Placing the ally exactly on its idle point makes it stop and return to state 0, even though it
  // was moving.
  const QZLVector2 slot = idleFormationPoint(player().m_nAim, 0, player().m_fX, player().m_fY);
  set3DPosition(*ally, ally->m_info, slot.x, slot.y);
  ally->m_fVX = 1.0f;
  think(*ally, 1);
  EXPECT_EQ(ally->m_nState, 0);
  EXPECT_FLOAT_EQ(ally->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(ally->m_info.m_fBaseVY, 0.0f);
}

TEST_F(EnemyBehaviour, HostileAlliesTurnOnThePlayer) {
  // With allies hostile, the player becomes the target, even though an enemy stands 40 pixels
  // closer than the player's 250.
  sd().m_game.m_bAlliesHostile = true;
  GEnemy* ally = spawnBesidePlayer(55, -250.0f);
  ally->m_lpAttackInfo.reset();
  spawnOnLine(6, ally->m_fX - 40.0f, playerLine());
  think(*ally, 1);
  EXPECT_EQ(ally->m_lpTarget, &player());
  EXPECT_EQ(ally->m_nDirection, 6);
}

TEST_F(EnemyBehaviour, AReinforcementFacesItsTargetAndLeavesWhenItsAnimationEnds) {
  GEnemy* reinforcement = spawnBesidePlayer(40, 0.0f);
  reinforcement->m_lpAttackInfo.reset();
  // The target is straight up, 100 pixels away on the depth axis, so the reinforcement turns to
  // direction 4. It stays alive until its animation is forced to the end.
  GEnemy* target = spawnOnLine(6, reinforcement->m_fX, playerLine() - 100.0f);
  think(*reinforcement, 1);
  EXPECT_EQ(reinforcement->m_lpTarget, target);
  EXPECT_EQ(reinforcement->m_nDirection, 4);
  EXPECT_TRUE(reinforcement->m_bAlive);
  ASSERT_NE(reinforcement->getSequence(), nullptr);
  reinforcement->getSequence()->setToEnd();
  think(*reinforcement, 1);
  EXPECT_FALSE(reinforcement->m_bAlive);
}

TEST_F(EnemyBehaviour, AnAllyGeneratorWithNobodyToFightDisappears) {
  // Alone, the ally generator disappears on its first call. With an opponent 100 pixels away, it
  // stays.
  GEnemy* nest = spawnBesidePlayer(74, 0.0f);
  think(*nest, 1);
  EXPECT_FALSE(nest->m_bAlive);
  GEnemy* another = spawnBesidePlayer(74, 0.0f);
  spawnOnLine(6, another->m_fX + 100.0f, playerLine());
  think(*another, 1);
  EXPECT_TRUE(another->m_bAlive);
}

TEST_F(EnemyBehaviour, AHunterHomesOnTheNearestOpponentOrStays) {
  // With nothing to hunt, the hunter stays still. Once an ally appears 150 pixels to its left, it
  // moves left.
  GEnemy* hunter = spawnBesidePlayer(75, 0.0f);
  think(*hunter, 1);
  EXPECT_FLOAT_EQ(hunter->m_fVX, 0.0f);
  spawnOnLine(55, hunter->m_fX - 150.0f, playerLine());
  think(*hunter, 1);
  EXPECT_LT(hunter->m_fVX, 0.0f);
}

// ---- Timed attackers ----

TEST_F(EnemyBehaviour, AMarkerSavesThePlayersSpotOnTheFirstFrameOfItsWait) {
  GEnemy* marker = spawnBesidePlayer(13, -150.0f);
  // Wait of 10. One manual step puts the wait at elapsed 1, so the following call is the one that
  // saves the spot and lays the single mark.
  givePattern(*marker, 0, 10);
  marker->m_lpAttackInfo->m_cntWaitForNext.update(1);
  think(*marker, 1);
  EXPECT_EQ(marker->m_nState, 20);
  const QZLVector2 saved = marker->getSavedPoint();
  EXPECT_FLOAT_EQ(saved.x, player().m_fX);
  EXPECT_FLOAT_EQ(saved.y, playerLine());
  ASSERT_EQ(effectsOfType(2).size(), 1u);
  EXPECT_FLOAT_EQ(effectsOfType(2)[0]->m_fX, player().m_fX);
  // Only on that frame.
  marker->m_lpAttackInfo->m_cntWaitForNext.update(1);
  think(*marker, 1);
  EXPECT_EQ(effectsOfType(2).size(), 1u);
}

TEST_F(EnemyBehaviour, AFinishedWaitOfTwoFramesDoesNotMarkAgain) {
  GEnemy* marker = spawnBesidePlayer(14, -150.0f);
  // update(2) on a wait of 2 leaves it finished, yet with elapsed 1. Three more calls must still
  // lay no mark, so the first-frame check cannot rest on elapsed alone.
  givePattern(*marker, 0, 2);
  marker->m_lpAttackInfo->m_cntWaitForNext.update(2);
  ASSERT_TRUE(marker->m_lpAttackInfo->m_cntWaitForNext.isFinished());
  ASSERT_EQ(marker->m_lpAttackInfo->m_cntWaitForNext.m_nElapsed, 1);
  think(*marker, 3);
  EXPECT_TRUE(effectsOfType(2).empty());
}

TEST_F(EnemyBehaviour, AMarkerReturnsToRestWhenItsAnimationEnds) {
  GEnemy* marker = spawnBesidePlayer(13, -150.0f);
  givePattern(*marker, 0, 10);
  // State 20 lasts until its animation ends, and the marker then returns to state 0.
  marker->setState(20);
  think(*marker, 1);
  EXPECT_EQ(marker->m_nState, 20);
  ASSERT_NE(marker->getSequence(), nullptr);
  marker->getSequence()->setToEnd();
  think(*marker, 1);
  EXPECT_EQ(marker->m_nState, 0);
}

TEST_F(EnemyBehaviour, AMarkerWithoutAttackInformationIsReportedAndSkipsItsMark) {
  GEnemy* marker = spawnBesidePlayer(13, -150.0f);
  // With no pattern, the step reports the null pointer once and skips the mark instead of
  // stopping.
  marker->m_lpAttackInfo.reset();
  think(*marker, 1);
  EXPECT_TRUE(effectsOfType(2).empty());
  const std::vector<std::string> reports = testing_support::reportedTexts();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "..\\..\\..\\src\\GEMAlgorithm:GEnemyManager::algorithm(553):lpInfo is null");
}

TEST_F(EnemyBehaviour, ACrossMarkerMarksThePlayersCentreAndItsFourNeighbours) {
  // The five marks are laid in the order centre, left, centre, right, centre. Only their x offsets
  // are checked, and the saved height is the player's own y rather than its ground line.
  GEnemy* rider = spawnBesidePlayer(21, -150.0f);
  givePattern(*rider, 0, 10);
  rider->m_lpAttackInfo->m_cntWaitForNext.update(1);
  think(*rider, 1);
  const std::vector<GEffect*> marks = effectsOfType(2);
  ASSERT_EQ(marks.size(), 5u);
  const float dx[] = {0.0f, -kTile, 0.0f, kTile, 0.0f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(marks[i]->m_fX, player().m_fX + dx[i]);
  EXPECT_FLOAT_EQ(rider->getSavedPoint().y, player().m_fY);
}

TEST_F(EnemyBehaviour, ABeamerLaysItsColumnOnTheFirstFrameOfItsWait) {
  // The column has one mark for every 32 pixels of the beam picture's height. The marks start one
  // tile below the bottom of the hit rectangle, each a tile lower than the last, and each carries
  // a 40-frame timer.
  GEnemy* beamer = spawnBesidePlayer(112, -150.0f);
  givePattern(*beamer, 0, 10);
  beamer->m_lpAttackInfo->m_cntWaitForNext.update(1);
  think(*beamer, 1);
  EXPECT_EQ(beamer->m_nState, 20);
  const QZLSequence* beam = sd().m_imageSets.findSequence(4, 23);
  ASSERT_NE(beam, nullptr);
  const auto count = static_cast<std::size_t>(beam->getFrames()[0].m_rcSource.h / 32.0f);
  const std::vector<GEffect*> column = effectsOfType(2);
  ASSERT_EQ(column.size(), count);
  const QZLRect hit = beamer->getHitRect();
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_FLOAT_EQ(column[i]->m_fX, beamer->m_fX);
    EXPECT_FLOAT_EQ(column[i]->m_fY, hit.y + hit.h + 32.0f + 32.0f * static_cast<float>(i));
    ASSERT_NE(column[i]->m_lpTimer, nullptr);
    EXPECT_EQ(column[i]->m_lpTimer->getLimit(), 40);
  }
}

TEST_F(EnemyBehaviour, ABiterChasesThroughItsWaitAndThenBites) {
  // Start wait 2, wait 3. Call 1 does nothing, calls 2 and 3 chase the player, and call 4 finishes
  // the wait and enters state 20. Forcing each animation to its end then steps 20 to 56 to 57, and
  // from 57 the wait restarts and the biter returns to state 0.
  GEnemy* biter = spawnBesidePlayer(68, -150.0f);
  givePattern(*biter, 2, 3);
  think(*biter, 1);
  EXPECT_FLOAT_EQ(biter->m_fVX, 0.0f) << "nothing before the start wait ends";
  think(*biter, 1);
  EXPECT_EQ(biter->m_nState, 0);
  EXPECT_GT(biter->m_fVX, 0.0f) << "chasing the player";
  think(*biter, 1);
  EXPECT_EQ(biter->m_nState, 0);
  think(*biter, 1);
  EXPECT_EQ(biter->m_nState, 20) << "the wait is over";
  const int states[] = {56, 57};
  for (const int next : states) {
    biter->getSequence()->setToEnd();
    think(*biter, 1);
    EXPECT_EQ(biter->m_nState, next);
  }
  biter->getSequence()->setToEnd();
  think(*biter, 1);
  EXPECT_FALSE(biter->m_lpAttackInfo->m_cntWaitForNext.isFinished()) << "from 57 the wait starts over";
  think(*biter, 1);
  EXPECT_EQ(biter->m_nState, 0);
}

TEST_F(EnemyBehaviour, AnAmbusherSpringsOutAtAPlayerWithinTwoHundredPixels) {
  // At 205 pixels the player is out of range, and 10 pixels closer it is in. Springing out turns
  // on both hit flags. After 51 calls in state 56 the lurker draws back, and on returning to 0
  // both flags are cleared again.
  GEnemy* lurker = spawnBesidePlayer(62, -205.0f);
  lurker->m_fY = player().m_fY;
  lurker->m_nFlags &= ~std::uint32_t{QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToShot};
  think(*lurker, 1);
  EXPECT_EQ(lurker->m_nState, 0);
  lurker->m_fX += 10.0f;
  think(*lurker, 1);
  EXPECT_EQ(lurker->m_nState, 20);
  EXPECT_NE(lurker->m_nFlags & QZLObjectFlag::HitToPlayer, 0u);
  EXPECT_NE(lurker->m_nFlags & QZLObjectFlag::HitToShot, 0u);
  lurker->getSequence()->setToEnd();
  think(*lurker, 1);
  EXPECT_EQ(lurker->m_nState, 56);
  // MARINE: 1 + 50 frames in the open, then it draws back.
  think(*lurker, 51);
  EXPECT_EQ(lurker->m_nState, 57);
  lurker->getSequence()->setToEnd();
  think(*lurker, 1);
  EXPECT_EQ(lurker->m_nState, 0);
  EXPECT_EQ(lurker->m_nFlags & (QZLObjectFlag::HitToPlayer | QZLObjectFlag::HitToShot), 0u);
}

// ---- Other movers and the common tail ----

TEST_F(EnemyBehaviour, AFloaterDropsOnceThePlayerComesWithinTwoHundredPixels) {
  // Gravity is off until the player comes within 200 pixels. Once on, it stays on even after the
  // floater moves 100 pixels further away.
  GEnemy* floater = spawnBesidePlayer(4, -205.0f);
  floater->m_nFlags &= ~std::uint32_t{QZLObjectFlag::Gravity};
  think(*floater, 1);
  EXPECT_EQ(floater->m_nFlags & QZLObjectFlag::Gravity, 0u);
  floater->m_fX += 10.0f;
  think(*floater, 1);
  EXPECT_NE(floater->m_nFlags & QZLObjectFlag::Gravity, 0u);
  floater->m_fX -= 100.0f;
  think(*floater, 1);
  EXPECT_NE(floater->m_nFlags & QZLObjectFlag::Gravity, 0u) << "for good";
}

TEST_F(EnemyBehaviour, ACornererRunsAtTwiceItsSpeedAcrossAndTurnsInDepthNearThePlayer) {
  // MARINE: s = 2.
  GEnemy* cornerer = spawnOnLine(16, player().m_fX - 100.0f, playerLine() - 60.0f);
  cornerer->m_nDirection = 6;
  think(*cornerer, 1);
  EXPECT_FLOAT_EQ(cornerer->m_fVX, 4.0f);
  cornerer->m_fX = player().m_fX - 20.0f;
  think(*cornerer, 1);
  EXPECT_EQ(cornerer->m_nDirection, 0) << "the player is further down";
  EXPECT_NEAR(cornerer->m_fVX, 0.0f, 1e-5f);
  EXPECT_NEAR(cornerer->m_info.m_fBaseVY, 2.0f, 1e-5f);
}

TEST_F(EnemyBehaviour, ACreeperBehindThePlayersBackApproachesTwiceAsFast) {
  GEnemy* creeper = spawnBesidePlayer(45, 100.0f);
  creeper->m_nFacing = -1;
  creeper->m_fVX = -3.5f;
  player().m_nAim = 6;
  think(*creeper, 1);
  // In front: at most 1 + RESIST.
  EXPECT_NEAR(creeper->m_fVX, -3.0f, 0.02f);
  creeper->m_fVX = -3.5f;
  player().m_nAim = 2;
  think(*creeper, 1);
  EXPECT_NEAR(creeper->m_fVX, -4.0f, 0.02f) << "behind its back: 2 + RESIST";
}

TEST_F(EnemyBehaviour, ACreeperRestsInTheSecondHalfOfItsBeat) {
  GEnemy* creeper = spawnBesidePlayer(45, 100.0f);
  // Sixteen manual steps of the beat put the creeper in the resting half, so the call leaves its
  // speed at 0.
  creeper->m_lpMoveIntervalCounter->update(16);
  think(*creeper, 1);
  EXPECT_FLOAT_EQ(creeper->m_fVX, 0.0f);
}

TEST_F(EnemyBehaviour, HomingEnemiesBackAwayFromAPlayerLyingDown) {
  // Against a player in state 3 the spinner backs off at 6 pixels. A standing player draws it in,
  // and in state 6 at 150 pixels, beyond the 100-pixel limit, it still comes on.
  GEnemy* spinner = spawnBesidePlayer(12, -60.0f);
  spinner->m_lpAttackInfo.reset();
  player().m_nState = 3;
  think(*spinner, 1);
  EXPECT_NEAR(spinner->m_fVX, -6.0f, 0.02f) << "away at RESIST + 4";
  player().m_nState = 0;
  spinner->m_fVX = 0.0f;
  spinner->m_info.m_fBaseVY = 0.0f;
  think(*spinner, 1);
  EXPECT_GT(spinner->m_fVX, 0.0f) << "toward the standing player";
  player().m_nState = 6;
  spinner->m_fX = player().m_fX - 150.0f;
  spinner->m_fVX = 0.0f;
  spinner->m_info.m_fBaseVY = 0.0f;
  think(*spinner, 1);
  EXPECT_GT(spinner->m_fVX, 0.0f) << "farther than 100 pixels it keeps coming";
}

TEST_F(EnemyBehaviour, ARoseDancerDrawsAFourLeafRoseAroundItsHome) {
  GEnemy* dancer = spawnBesidePlayer(34, -100.0f);
  // The radius is 100 × cos(2 × angle). At 45 degrees that is cos 90 = 0, so the dancer sits on
  // its home. The next call, at 46 degrees, uses 100 × cos 92, a small negative radius, along (cos
  // 46, sin 46).
  const QZLVector2 homePoint = *dancer->m_lpHomePoint;
  think(*dancer, 1);
  // At 45 degrees the rose passes through its home.
  EXPECT_NEAR(dancer->m_fX, homePoint.x, 1e-4f);
  EXPECT_NEAR(dancer->m_fY, homePoint.y, 1e-4f);
  EXPECT_FLOAT_EQ(dancer->m_fAngle, 46.0f);
  think(*dancer, 1);
  const float r = 100.0f * cosTable(92);
  EXPECT_NEAR(dancer->m_fX, homePoint.x + cosTable(46) * r, 1e-3f);
  EXPECT_NEAR(dancer->m_fY, homePoint.y + sinTable(46) * r, 1e-3f);
  EXPECT_NEAR(getStandingY(*dancer, dancer->m_info), dancer->m_fY, 1e-3f) << "its ground line under its feet";
}

TEST_F(EnemyBehaviour, ARoseDancerWithoutAHomeMakesOneWhereItStands) {
  give(34);
  // An enemy built directly has no home point. The first step takes the spot where it stands,
  // (120, 200), as home.
  std::unique_ptr<GEnemy> dancer = std::make_unique<GEnemy>(34);
  placeOnGround(*dancer, dancer->m_info, 120.0f, 200.0f);
  ASSERT_EQ(dancer->m_lpHomePoint, nullptr);
  think(*dancer, 1);
  ASSERT_NE(dancer->m_lpHomePoint, nullptr);
  EXPECT_FLOAT_EQ(dancer->m_lpHomePoint->x, 120.0f);
  EXPECT_FLOAT_EQ(dancer->m_lpHomePoint->y, 200.0f);
}

TEST_F(EnemyBehaviour, AShortLivedEnemyLeavesWithoutADefeatWhenItsAnimationEnds) {
  // The enemy stays alive while its animation runs and is removed once the animation ends, with no
  // defeat.
  GEnemy* flash = spawnBesidePlayer(63, -100.0f);
  think(*flash, 1);
  EXPECT_TRUE(flash->m_bAlive);
  flash->getSequence()->setToEnd();
  think(*flash, 1);
  EXPECT_FALSE(flash->m_bAlive);
}

// ---- Bosses and enemies that read their own attack items ----

class KingRoller : public EnemyBehaviour {
 protected:
  GEnemy* roller() {
    GEnemy* boss = spawnBesidePlayer(11, -150.0f);
    // A start wait that outlasts the test keeps the attack step off the
    // wait this test sets by hand.
    givePattern(*boss, 1000, 50, 6);
    return boss;
  }
};

TEST_F(KingRoller, UnhurtItLungesInDepthAtEightyPercentOfItsWait) {
  GEnemy* boss = roller();
  boss->m_nDirection = 0;
  // The wait is 50, so elapsed 39 does not trigger the lunge and elapsed 40, 80 % of it, does:
  // speed 15 down with friction 2. Hitting the lower wall then turns the boss to direction 4.
  boss->m_lpAttackInfo->m_cntWaitForNext.update(39);
  think(*boss, 1);
  EXPECT_FLOAT_EQ(boss->m_info.m_fBaseVY, 0.0f);
  boss->m_lpAttackInfo->m_cntWaitForNext.update(1);
  think(*boss, 1);
  EXPECT_FLOAT_EQ(boss->m_fFriction, 2.0f);
  EXPECT_FLOAT_EQ(boss->m_info.m_fBaseVY, 15.0f) << "down, as its direction is 0";
  boss->m_trigger.set(QZLTriggerIndex::WallDown, true);
  think(*boss, 1);
  EXPECT_EQ(boss->m_nDirection, 4);
}

TEST_F(KingRoller, OnMasterItsSecondStageRacesUpLeftInFlames) {
  // Damage stage 1 at difficulty 3 lays a flame effect on each call. It also sets 4 pixels per
  // frame up and to the left and turns on NoFriction.
  sd().m_game.m_nDifficulty = 3;
  GEnemy* boss = roller();
  boss->m_nDamageStage = 1;
  think(*boss, 2);
  EXPECT_EQ(effectsOfType(8).size(), 2u) << "one every frame";
  EXPECT_NEAR(boss->m_fVX, -4.0f * std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(boss->m_info.m_fBaseVY, -4.0f * std::sqrt(0.5f), 0.01f);
  EXPECT_NE(boss->m_nFlags & QZLObjectFlag::NoFriction, 0u);
}

TEST_F(KingRoller, OnMasterItsThirdStageSendsOutGruntsOnItemFivesBeat) {
  // Damage stage 2 releases a grunt on the 10th call and another after 10 more, matching item 5's
  // slots of 10 from givePattern. Each grunt's variant is 0 to 2 and its speed is 1 along a
  // diagonal.
  sd().m_game.m_nDifficulty = 3;
  GEnemy* boss = roller();
  boss->m_nDamageStage = 2;
  think(*boss, 9);
  EXPECT_TRUE(pending().empty());
  think(*boss, 1);
  ASSERT_EQ(pending().size(), 1u);
  GEnemy* grunt = pending()[0];
  EXPECT_EQ(grunt->m_nType, 1);
  EXPECT_GE(grunt->m_nVariant, 0);
  EXPECT_LE(grunt->m_nVariant, 2);
  EXPECT_NEAR(std::fabs(grunt->m_fVX), std::sqrt(0.5f), 1e-4f) << "speed 1 on a diagonal";
  EXPECT_NEAR(std::fabs(grunt->m_info.m_fBaseVY), std::sqrt(0.5f), 1e-4f);
  think(*boss, 10);
  EXPECT_EQ(pending().size(), 2u);
}

TEST_F(EnemyBehaviour, TheBeamPriestessSwoopsToHerRowAndLaysABeamBeforeFiring) {
  GEnemy* priestess = spawnBesidePlayer(41, -150.0f);
  // The start wait of 1000 keeps the attack step from running. The test ends the wait by hand and
  // steps the lead-in once.
  givePattern(*priestess, 1000, 5, 6);
  QZLAttackInformation& info = *priestess->m_lpAttackInfo;
  QZLCounter& leadIn = *info.getItem(0)->getCounter(2);
  info.m_cntWaitForNext.setToEnd();
  leadIn.update(1);
  const QZLVector2 from = get3DPosition(*priestess, priestess->m_info);
  // The first call enters state 20 with twice the average speed needed to reach the player's x and
  // the 3.5-tile row in 10 frames. No beam is laid yet.
  think(*priestess, 1);
  EXPECT_EQ(priestess->m_nState, 20);
  // To (the player's x, 3.5 tiles) in 10 frames.
  const float row = static_cast<float>(sd().m_setting.m_nTileSize) * 3.5f;
  EXPECT_NEAR(priestess->m_fVX, 2.0f * (player().m_fX - from.x) / 10.0f, 0.01f);
  EXPECT_NEAR(priestess->m_info.m_fBaseVY, 2.0f * (row - from.y) / 10.0f, 0.01f);
  EXPECT_TRUE(effectsOfType(2).empty());
  // Seven more manual steps reach the point two frames before the lead-in of 10 ends, where the
  // beam appears.
  leadIn.update(7);
  think(*priestess, 1);
  EXPECT_FALSE(effectsOfType(2).empty()) << "two frames before the lead-in of 10 ends";
}

TEST_F(EnemyBehaviour, AShortLeadInLaysNoBeamWhileTheWaitBeforeItRuns) {
  GEnemy* priestess = spawnBesidePlayer(41, -150.0f);
  givePattern(*priestess, 1000, 50, 6);
  // The lead-in of 2 already lies within two frames of its end at the start. While the wait of 50
  // is still running, the beam must not appear.
  priestess->m_lpAttackInfo->getItem(0)->setValue(2, 2);
  think(*priestess, 5);
  EXPECT_TRUE(effectsOfType(2).empty());
}

TEST_F(EnemyBehaviour, AParatrooperDescendsForTenFramesAndOnMapFortyNineLeavesOnTime) {
  sd().m_mapManager = QZLMapManager{};
  sd().m_mapManager.load();
  // Loading map 49 makes it the current map, which decides whether the trooper leaves.
  sd().m_mapManager.getMapFilePath(49);
  ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), 49);
  GEnemy* trooper = spawnBesidePlayer(42, -150.0f);
  givePattern(*trooper, 100, 100, 2);
  // The depth speed is zeroed before each call, so a 2 afterwards shows the descent set it again
  // on every one of the ten calls.
  for (int frame = 1; frame <= 10; ++frame) {
    trooper->m_info.m_fBaseVY = 0.0f;
    think(*trooper, 1);
    EXPECT_FLOAT_EQ(trooper->m_info.m_fBaseVY, 2.0f) << frame;
  }
  // After ten calls, item 1's interval of 10 has run out and the trooper is gone. A further call
  // no longer moves it.
  EXPECT_FALSE(trooper->m_bAlive) << "item 1's interval of 10 has run out";
  trooper->m_info.m_fBaseVY = 0.0f;
  think(*trooper, 1);
  EXPECT_FLOAT_EQ(trooper->m_info.m_fBaseVY, 0.0f);
}

TEST_F(EnemyBehaviour, AFrogHopsAtTheEndOfItsWaitOnTheGround) {
  sd().m_game.m_nDifficulty = 5;
  GEnemy* frog = spawnBesidePlayer(52, -150.0f);
  // Start wait 0, wait 3. The hop comes on the third call while on the ground, restarts the wait
  // and faces the player to the right. In the air the wait does not advance.
  givePattern(*frog, 0, 3);
  frog->m_trigger.set(QZLTriggerIndex::Ground, true);
  think(*frog, 2);
  EXPECT_FLOAT_EQ(frog->m_fVY, 0.0f);
  think(*frog, 1);
  EXPECT_FLOAT_EQ(frog->m_fVY, -8.0f);
  EXPECT_FALSE(frog->m_trigger.get(QZLTriggerIndex::Ground));
  EXPECT_EQ(frog->m_lpAttackInfo->m_cntWaitForNext.m_nElapsed, 0) << "its wait starts over";
  EXPECT_EQ(frog->m_nFacing, 1);
  think(*frog, 5);
  EXPECT_EQ(frog->m_lpAttackInfo->m_cntWaitForNext.m_nElapsed, 0) << "in the air it does nothing";
}

TEST_F(EnemyBehaviour, ASpinBladeDashesOnlyWhileItsDashTimeRuns) {
  GEnemy* blade = spawnBesidePlayer(51, -150.0f);
  givePattern(*blade, 100, 100, 2);
  // Item 1's slot-0 counter is the dash time. While it runs, the blade does not home and the
  // counter advances by one per call. Once finished, the blade drifts toward the player.
  QZLCounter& dash = *blade->m_lpAttackInfo->getItem(1)->getCounter(0);
  blade->m_fAngleSpeed = 0.0f;
  dash.reset();
  think(*blade, 1);
  EXPECT_EQ(dash.m_nElapsed, 1);
  EXPECT_FLOAT_EQ(blade->m_fVX, 0.0f) << "no homing while it dashes";
  dash.setToEnd();
  think(*blade, 1);
  EXPECT_GT(blade->m_fVX, 0.0f) << "then it drifts toward the player";
}

TEST_F(EnemyBehaviour, ASightTurnsTowardThePlayerWhileItsLeadInRuns) {
  GEnemy* sight = spawnBesidePlayer(116, -100.0f);
  givePattern(*sight, 100, 100, 1);
  // The player is 100 pixels right and 100 down, giving 45 degrees. Once the lead-in is finished,
  // moving the player leaves that angle unchanged.
  sight->m_fY = player().m_fY - 100.0f;
  think(*sight, 1);
  EXPECT_NEAR(sight->m_fAngle, 45.0f, 1e-3f);
  sight->m_lpAttackInfo->getItem(0)->getCounter(2)->setToEnd();
  sight->m_fY = player().m_fY;
  think(*sight, 1);
  EXPECT_NEAR(sight->m_fAngle, 45.0f, 1e-3f) << "it holds its aim once the lead-in is over";
}

// ---- The player's options ----

TEST_F(EnemyBehaviour, InTheBitModeTheOptionsCircleThePlayer) {
  // In bit mode the two options sit 32 pixels from the player on opposite sides, their angles 5
  // and 185 after one input step. After a second step, the first sits on the circle at 5 degrees.
  player().startSuperMode(kSuperModeBit);
  float vx = 0.0f;
  player().processInput(vx);
  const GEnemy& first = player().m_options[0];
  const GEnemy& second = player().m_options[1];
  EXPECT_NEAR(first.m_fX, player().m_fX + 32.0f, 1e-4f);
  EXPECT_NEAR(first.m_info.m_fBaseY, playerLine(), 1e-4f);
  EXPECT_NEAR(second.m_fX, player().m_fX - 32.0f, 1e-4f);
  EXPECT_FLOAT_EQ(first.m_fAngle, 5.0f) << "its spin";
  EXPECT_FLOAT_EQ(second.m_fAngle, 185.0f);
  player().processInput(vx);
  EXPECT_NEAR(first.m_fX, player().m_fX + 32.0f * cosTable(5), 1e-3f);
  EXPECT_NEAR(first.m_info.m_fBaseY, playerLine() + 32.0f * sinTable(5), 1e-3f);
}

TEST_F(EnemyBehaviour, OutsideTheBitModeTheOptionsStayPut) {
  // In triple mode an input step leaves the options where they were.
  player().startSuperMode(kSuperModeTriple);
  const float x = player().m_options[0].m_fX;
  float vx = 0.0f;
  player().processInput(vx);
  EXPECT_FLOAT_EQ(player().m_options[0].m_fX, x);
}

// ---- Helpers shared with the bosses ----

TEST_F(EnemyBehaviour, AHeldObjectSitsOnItsHolderLoweredForSomeHolders) {
  struct Case {
    std::int32_t type;
    float lowered;
  };
  // Type 57 lowers the held player by 15 and type 60 by 5, while type 6 lowers it by 0. In every
  // case the output depth is the given 80 plus 0.1.
  const Case cases[] = {{57, 15.0f}, {60, 5.0f}, {6, 0.0f}};
  for (const Case& c : cases) {
    give(c.type);
    std::unique_ptr<GEnemy> holder(enemies().create(c.type, false, 100.0f, 150.0f));
    float out = 0.0f;
    placeHeldObject(*holder, player(), 80.0f, out);
    EXPECT_FLOAT_EQ(player().m_fX, 100.0f) << c.type;
    EXPECT_FLOAT_EQ(player().m_fY, holder->m_fY + c.lowered) << c.type;
    EXPECT_FLOAT_EQ(out, 80.1f) << c.type;
  }
}

TEST_F(EnemyBehaviour, OnlyTheGrabbingBossReachesAPlayerHighUpAndStanding) {
  give(56);
  give(6);
  std::unique_ptr<GEnemy> grabber(enemies().create(56, false, 100.0f, 150.0f));
  std::unique_ptr<GEnemy> other(enemies().create(6, false, 100.0f, 150.0f));
  // The reach is 7.5 tiles on the player's line, and the bound is strict. A line one pixel short
  // is in range, but the reach itself is not, and neither is a player in state 6 or 17, or any
  // holder of another type.
  const float reach = static_cast<float>(sd().m_setting.m_nTileSize) * 7.5f;
  player().m_info.m_fBaseY = reach - 1.0f;
  player().m_nState = 0;
  EXPECT_TRUE(isPlayerInGrabRange(*grabber, player()));
  EXPECT_FALSE(isPlayerInGrabRange(*other, player()));
  player().m_nState = 6;
  EXPECT_FALSE(isPlayerInGrabRange(*grabber, player())) << "blown";
  player().m_nState = 17;
  EXPECT_FALSE(isPlayerInGrabRange(*grabber, player())) << "dead";
  player().m_nState = 0;
  player().m_info.m_fBaseY = reach;
  EXPECT_FALSE(isPlayerInGrabRange(*grabber, player()));
}

TEST_F(EnemyBehaviour, APlayerIsHeldByTheEnemyWhoseBodyBlewIt) {
  give(57);
  std::unique_ptr<GEnemy> holder(enemies().create(57, false, 100.0f, 150.0f));
  player().m_nState = 6;
  // The player is held only when blown (state 6) by this enemy's own body. Shot type -1 marks a
  // body hit, and the attacker serial must match the holder's ID.
  player().m_hitInfo.m_nAttackerSerial = holder->m_nID;
  player().m_hitInfo.m_nShotType = -1;
  EXPECT_TRUE(isPlayerHeldBy(player(), *holder));
  player().m_hitInfo.m_nShotType = 3;
  EXPECT_FALSE(isPlayerHeldBy(player(), *holder)) << "a shot, not the body";
  player().m_hitInfo.m_nShotType = -1;
  player().m_hitInfo.m_nAttackerSerial = holder->m_nID + 1;
  EXPECT_FALSE(isPlayerHeldBy(player(), *holder));
  player().m_hitInfo.m_nAttackerSerial = holder->m_nID;
  player().m_nState = 0;
  EXPECT_FALSE(isPlayerHeldBy(player(), *holder)) << "not blown";
}

TEST(ArmGroups, ItemsComeInThreesOneGroupEach) {
  // Items 0 to 14 fall into five groups of three. Any index outside that range gives -1.
  const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (int item = 0; item < 15; ++item) EXPECT_EQ(getArmGroupOfAttack(item), expected[item]) << item;
  EXPECT_EQ(getArmGroupOfAttack(15), -1);
  EXPECT_EQ(getArmGroupOfAttack(-1), -1);
}

// ---- Bad input ----

TEST_F(EnemyBehaviour, EveryTypeRunsWithoutAttackInformationOrWithAnEmptyOne) {
  // Each type 0 to 116 runs 120 full frames in three forms: with no pattern, with an empty one,
  // and with a one-item pattern whose wait is 2. The enemy count must stay below 400 on every
  // frame, which catches runaway spawning.
  for (std::int32_t type = 0; type <= 116; ++type) {
    enemies().clear();
    sd().m_objectManager.m_effectManager.reset();
    GEnemy* bare = spawnBesidePlayer(type, -120.0f);
    bare->m_lpAttackInfo.reset();
    GEnemy* empty = spawnBesidePlayer(type, 120.0f);
    givePattern(*empty, 0, 0);
    GEnemy* short1 = spawnOnLine(type, player().m_fX, playerLine() - 80.0f);
    givePattern(*short1, 0, 2, 1);
    // Generators release a rail train they lack, plain children, nothing.
    const std::int32_t children[] = {20, 38, -1};
    GEnemy* three[] = {bare, empty, short1};
    for (std::size_t i = 0; i < 3; ++i) {
      if (three[i]->m_lpGenerator == nullptr) continue;
      three[i]->m_lpGenerator->m_nChildType = children[i];
      three[i]->m_lpGenerator->m_cntStart.setLimit(5);
      three[i]->m_lpGenerator->m_cntInterval.setLimit(5);
    }
    for (int frame = 0; frame < 120; ++frame) {
      enemies().update(true, true);
      ASSERT_LT(enemies().m_lstObjects.size(), 400u) << "type " << type << " frame " << frame;
    }
  }
}

}  // namespace

namespace {

// The second stage's first map of the sample data: a rail loop on rows 10
// to 11, columns 11 to 17, with a train generator on its top straight.
TEST(EnemyBehaviourSample, TheSampleTrainGoesRoundItsLoop) {
  TestGame game;
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  // Map 12 is loaded with hits turned off, so the cars are never destroyed during the 400 frames.
  sd.setupMap(12, true);
  sd.m_game.m_bNoHit = true;
  recorder::clearBoxes();
  GEnemyManager& enemies = sd.m_objectManager.m_enemyManager;
  constexpr float kLeft = 11 * kTile;
  constexpr float kRight = 18 * kTile;
  constexpr float kTop = 8 * kTile;
  constexpr float kBottom = 12 * kTile;
  std::set<std::int32_t> serials;
  std::set<std::int32_t> directions;
  for (int frame = 0; frame < 400; ++frame) {
    enemies.update(true, true);
    for (const auto& enemy : enemies.m_lstObjects) {
      // Types 18 to 29 are counted as train cars. Only cars on the ground must stay within the
      // loop's tile bounds, and together they must face all four rail directions.
      if (enemy->m_nType < 18 || enemy->m_nType > 29) continue;
      serials.insert(enemy->m_nID);
      if (!enemy->m_trigger.get(QZLTriggerIndex::Ground)) continue;
      directions.insert(enemy->m_nDirection);
      EXPECT_GE(enemy->m_fX, kLeft) << "frame " << frame;
      EXPECT_LT(enemy->m_fX, kRight) << "frame " << frame;
      EXPECT_GE(enemy->m_fY, kTop) << "frame " << frame;
      EXPECT_LT(enemy->m_fY, kBottom) << "frame " << frame;
    }
  }
  EXPECT_EQ(serials.size(), 4u) << "the train of four cars";
  EXPECT_EQ(directions, (std::set<std::int32_t>{0, 2, 4, 6})) << "round all four sides";
  // Any report box raised during the run fails the test with its caption and text.
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
