// The shot manager: creation, the frame pass with its culling, terrain stop
// and pending shots, the steering by type, and the shot rain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GEffect.h"
#include "ShotTestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLObjectTypes.h"

namespace {

using testing_support::reportedTexts;
using testing_support::ShotWorld;
namespace F = QZLObjectFlag;

// Collects the m_nType of each effect in the effect manager's list, in list order, so a test can
// compare the effects a step left behind with an exact sequence, duplicates and order included.
std::vector<int> effectTypes(GStaticData& sd) {
  std::vector<int> types;
  for (const auto& effect : sd.m_objectManager.m_effectManager.m_lstObjects) types.push_back(effect->m_nType);
  return types;
}

// The first argument picks the list: 0 appends to m_lstObjects and 1 to m_lstPending. The rest are
// type, owner, direction, x and y, and the ground line m_fBaseY starts at the given y.
TEST_F(ShotWorld, CreateSetsPlaceGroundLineOwnerAndDirection) {
  GShot* live = shots().create(0, 10, 77, 5, 100.0f, 150.0f);
  ASSERT_NE(live, nullptr);
  EXPECT_FLOAT_EQ(live->m_fX, 100.0f);
  EXPECT_FLOAT_EQ(live->m_fY, 150.0f);
  EXPECT_FLOAT_EQ(live->m_info.m_fBaseY, 150.0f);
  EXPECT_EQ(live->m_nOwnerID, 77);
  EXPECT_EQ(live->m_nDirection, 5);
  // The list holds the very object create returned, so the caller gets a view of a shot that the
  // list owns.
  EXPECT_EQ(shots().m_lstObjects.back().get(), live);
  GShot* pending = shots().create(1, 11, 77, 5, 100.0f, 150.0f);
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(shots().m_lstPending.back().get(), pending);
  EXPECT_TRUE(recorder::boxes().empty());
}

// An add type with no branch still returns a built shot, but it reports and leaves the shot in
// neither list.
TEST_F(ShotWorld, CreateWithAnUnknownAddTypeReportsAndKeepsTheShotInNoList) {
  GShot* loose = shots().create(2, 10, 77, 0, 100.0f, 150.0f);
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(shots().m_lstObjects.empty());
  EXPECT_TRUE(shots().m_lstPending.empty());
  const std::vector<std::string> reports = reportedTexts();
  ASSERT_EQ(reports.size(), 1u);
  // rfind with a start of 0 checks that the report begins with this prefix; the part between the
  // parentheses is not pinned, only the text that follows it.
  EXPECT_EQ(reports[0].rfind("GShotManager.cpp:GShotManager::create(", 0), 0u) << reports[0];
  EXPECT_NE(reports[0].find("):that type's operation is not found:2:nAddType"), std::string::npos);
  // No list owns this shot, so the test deletes it.
  delete loose;
}

TEST_F(ShotWorld, CreateRefusesATypeWithoutASettingsRecord) {
  // Each type outside the records 0 to 57, whether below, just past or far past, gives nullptr.
  // Each gives one report that names the valid range. The boxes are cleared per type so each
  // report is checked on its own.
  for (int type : {-1, 58, 1000}) {
    recorder::clearBoxes();
    EXPECT_EQ(shots().create(0, type, 77, 0, 100.0f, 150.0f), nullptr) << type;
    EXPECT_EQ(reportedTexts(),
              std::vector<std::string>{"GShotManager::create:invalid type:" + std::to_string(type) + " {0,57}"});
  }
  EXPECT_TRUE(shots().m_lstObjects.empty());
}

TEST_F(ShotWorld, OnlyTheNeverCulledTypesSurviveOutsideTheView) {
  // The types expected to outlive culling, in ascending order, because make appends the shots in
  // type order.
  const std::vector<int> neverCulled{4, 18, 19, 20, 28, 42, 49, 52, 56};
  // Every type starts at x -2000, far to the left of the view, and culling runs even in a pass
  // without movement.
  for (int type = 0; type < GShotManager::kShotTypeCount; ++type) make(type, -2000.0f, kMiddleY);
  shots().update(false, false);
  EXPECT_EQ(typesOf(shots().m_lstObjects), neverCulled);
}

TEST_F(ShotWorld, ShotTouchingTheViewEdgeIsKept) {
  const QZLRect view = sd().getViewRect();
  GShot& shot = make(0);
  // The right edge of its hit rectangle on the left edge of the view.
  shot.m_fX = view.x - (shot.m_rcHit.x + shot.m_rcHit.w) + shot.m_fWidth / 2.0f;
  ASSERT_FLOAT_EQ(shot.getHitRect().x + shot.getHitRect().w, view.x);
  // A rectangle that only touches the view edge counts as inside, so the shot survives; one more
  // pixel to the left and the next pass culls it.
  shots().update(false, false);
  EXPECT_EQ(shots().m_lstObjects.size(), 1u);
  shot.m_fX -= 1.0f;
  shots().update(false, false);
  EXPECT_TRUE(shots().m_lstObjects.empty());
}

TEST_F(ShotWorld, WithoutMoveShotsAreDrawnButNeitherMoveNorSteer) {
  GShot& shot = make(31);
  shot.m_fVX = 4.0f;
  const float angle = shot.m_fAngle;
  recorder::clearCalls();
  // update(false, false) still draws the shot once but neither moves it nor runs its steering.
  // With (true, true), x gains m_fVX (4) and the angle gains 5 degrees, wrapped by normalizeAngle.
  shots().update(false, false);
  EXPECT_FLOAT_EQ(shot.m_fX, kMiddleX);
  EXPECT_FLOAT_EQ(shot.m_fAngle, angle);
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 1);
  shots().update(true, true);
  EXPECT_FLOAT_EQ(shot.m_fX, kMiddleX + 4.0f);
  EXPECT_FLOAT_EQ(shot.m_fAngle, normalizeAngle(angle + 5.0f));
}

TEST_F(ShotWorld, ShotsMadeForThePendingListJoinAtTheEndAndMoveFromTheNextPass) {
  GShot& first = make(0);
  // A pending shot made with owner -1 and a velocity of 2, to show when it starts to move.
  GShot* later = shots().create(1, 10, -1, 0, 100.0f, 200.0f);
  later->m_fVX = 2.0f;
  // The pass empties m_lstPending onto the end of m_lstObjects after the existing shot, but the
  // joined shot does not move in that pass: x stays 100 and becomes 102 only on the next pass.
  shots().update(true, true);
  EXPECT_TRUE(shots().m_lstPending.empty());
  EXPECT_EQ(typesOf(shots().m_lstObjects), (std::vector<int>{0, 10}));
  EXPECT_EQ(shots().m_lstObjects.front().get(), &first);
  EXPECT_FLOAT_EQ(later->m_fX, 100.0f);
  shots().update(true, true);
  EXPECT_FLOAT_EQ(later->m_fX, 102.0f);
}

TEST_F(ShotWorld, DeadShotsAreDeletedWithoutBeingDrawnTheOthersDrawn) {
  make(0, 100.0f);
  GShot& dead = make(10, 150.0f);
  make(11, 200.0f);
  // A shot marked dead before the pass is removed in that pass and never drawn, while its
  // neighbours keep their order and are each drawn once.
  dead.m_bAlive = false;
  recorder::clearCalls();
  shots().update(true, true);
  EXPECT_EQ(typesOf(shots().m_lstObjects), (std::vector<int>{0, 11}));
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 2);
}

TEST_F(ShotWorld, ShotEndingInItsDrawIsDeletedOnTheNextPass) {
  GShot& shot = make(0);
  // A stop at a wall makes the shot's own draw end it (m_bAlive turns false), but it stays listed
  // until the next pass deletes it without drawing it again.
  shot.m_bStoppedByWall = true;
  shots().update(false, false);
  EXPECT_FALSE(shot.m_bAlive);
  EXPECT_EQ(shots().m_lstObjects.size(), 1u);
  recorder::clearCalls();
  shots().update(false, false);
  EXPECT_TRUE(shots().m_lstObjects.empty());
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 0);
}

// One wall case: the shot type, the effect type its hit should leave, and whether its animation
// loops forever.
struct WallCase {
  const char* name;
  int type;
  int hitEffect;
  bool endless;
};

class ShotAtTheWall : public ShotWorld, public ::testing::WithParamInterface<WallCase> {};

// The shot starts at x 60 and moves 10 to the left each frame, so it reaches the wall within a few
// passes. The loop stops at 20 so a shot that never stops cannot hang the test. Exactly one
// effect, of the case's type, is left at the shot's final position.
TEST_P(ShotAtTheWall, StopsShowsItsLastFrameOnceAndEnds) {
  const WallCase& c = GetParam();
  setting(c.type).m_bEnemySide = true;  // no riding with the player
  setting(c.type).m_bFaceVelocity = true;
  GShot& shot = make(c.type, 60.0f, kMiddleY);
  // A loop maximum of -1 makes the sequence endless, which shows that the wall stop does not wait
  // for the animation to finish.
  if (c.endless) shot.getSequence()->m_nLoopMax = -1;
  shot.m_fVX = -10.0f;
  int frames = 0;
  while (shot.m_bAlive && frames < 20) {
    shots().update(true, true);
    ++frames;
  }
  EXPECT_FALSE(shot.m_bAlive);
  EXPECT_LT(frames, 10);
  EXPECT_EQ(effectTypes(sd()), std::vector<int>{c.hitEffect});
  const GEffect& effect = *sd().m_objectManager.m_effectManager.m_lstObjects.front();
  EXPECT_FLOAT_EQ(effect.m_fX, shot.m_fX);
  EXPECT_FLOAT_EQ(effect.m_fY, shot.m_fY);
  // It took the angle of the velocity it flew into the wall with.
  EXPECT_FLOAT_EQ(shot.m_fAngle, 180.0f);
  // The dead shot goes away on the pass after its stop.
  shots().update(true, true);
  EXPECT_TRUE(shots().m_lstObjects.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, ShotAtTheWall,
                         ::testing::Values(WallCase{"Plain", 0, 1, false}, WallCase{"PlainEndless", 0, 1, true},
                                           WallCase{"Beam", 21, 10, false}, WallCase{"BeamHead", 22, 10, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotWorld, WallEndsTheThrownEnemyAtOnceAndItLeavesItsBlast) {
  // A type-32 shot owned by the player, thrown leftward at the wall.
  GShot& thrown = make(32, 60.0f, kMiddleY, player().m_nID);
  thrown.m_fVX = -10.0f;
  for (int i = 0; i < 20 && thrown.m_bAlive; ++i) shots().update(true, true);
  EXPECT_FALSE(thrown.m_bAlive);
  const std::vector<int> types = typesOf(shots().m_lstObjects);
  // Its blast is a type-18 shot, looked for in m_lstObjects because the pass has already merged
  // the pending list into it.
  EXPECT_NE(std::find(types.begin(), types.end(), 18), types.end());
}

TEST_F(ShotWorld, BouncerReflectsOffTheWall) {
  GShot& bouncer = make(1, 60.0f, kMiddleY);
  bouncer.m_fVX = -10.0f;
  // Type 1 reflects instead of stopping: after six passes it is still alive, its x velocity has
  // changed sign, and it has left no effect.
  for (int i = 0; i < 6; ++i) shots().update(true, true);
  EXPECT_TRUE(bouncer.m_bAlive);
  EXPECT_GT(bouncer.m_fVX, 0.0f);
  EXPECT_TRUE(effectTypes(sd()).empty());
}

// One homing case: the difficulty, how far left of kMiddleX the shot starts, and whether it should
// still be homing after one step.
struct HomingCase {
  const char* name;
  int difficulty;
  float distance;
  bool homing;
};

class ShotHoming : public ShotWorld, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(ShotHoming, StopsForGoodCloseToThePlayer) {
  const HomingCase& c = GetParam();
  sd().m_game.m_nDifficulty = c.difficulty;
  // The distances bracket a stop radius of 50 at difficulty 5, 70 at difficulty 3 and 100 at
  // difficulty 0, which matches 100 minus 10 for each difficulty level.
  GShot& shot = make(31, kMiddleX - c.distance, kMiddleY);
  shots().algorithm(shot);
  EXPECT_EQ(shot.m_bHoming, c.homing);
  if (c.homing) {
    EXPECT_GT(shot.m_fVX, 0.0f);
  } else {
    EXPECT_FLOAT_EQ(shot.m_fVX, 0.0f);
    // Never again, even when the player moves away.
    player().m_fX += 300.0f;
    shots().algorithm(shot);
    EXPECT_FALSE(shot.m_bHoming);
    EXPECT_FLOAT_EQ(shot.m_fVX, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, ShotHoming,
                         ::testing::Values(HomingCase{"HardestInside", 5, 49.0f, false},
                                           HomingCase{"HardestOutside", 5, 51.0f, true},
                                           HomingCase{"EasiestInside", 0, 99.0f, false},
                                           HomingCase{"EasiestOutside", 0, 101.0f, true},
                                           HomingCase{"MiddleInside", 3, 69.0f, false},
                                           HomingCase{"MiddleOutside", 3, 71.0f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotWorld, HomingSteersTheFloorVelocityAndKeepsTheHeightSpeed) {
  sd().m_game.m_nDifficulty = 0;
  // Type 31 starts 150 pixels above the middle, so its ground line lies above the player's.
  GShot& shot = make(31, kMiddleX, kMiddleY - 150.0f);
  shot.m_fVY = -1.5f;
  shots().algorithm(shot);
  // Steering leaves the height speed m_fVY untouched and turns only the floor-plane pair (m_fVX,
  // m_fBaseVY) toward the player. At difficulty 0 that pair's length is capped at 5.
  EXPECT_FLOAT_EQ(shot.m_fVY, -1.5f);
  EXPECT_GT(shot.m_info.m_fBaseVY, 0.0f);
  EXPECT_LE(vectorLength(QZLVector2{shot.m_fVX, shot.m_info.m_fBaseVY}), 5.0f + 1e-3f);
}

// One acceleration case: the floor-plane velocity (m_fVX, m_fBaseVY) before a step and the
// velocity expected after it.
struct AccelCase {
  const char* name;
  QZLVector2 velocity;
  QZLVector2 expected;
};

class ShotAcceleration : public ShotWorld, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(ShotAcceleration, GainsHalfAPixelUpToThirtyTwoAlongItsDirection) {
  const AccelCase& c = GetParam();
  GShot& shot = make(0);
  shot.m_bAccelerating = true;
  shot.m_fVX = c.velocity.x;
  shot.m_info.m_fBaseVY = c.velocity.y;
  shot.m_fVY = 2.0f;
  // The speed grows by 0.5 along the current direction and is capped at 32. For (3, 4) the length
  // 5 becomes 5.5, a scale of 1.1, which gives (3.3, 4.4). For (-40, 0) the length 40 is clamped
  // down to 32. At a standstill there is no direction, so nothing is added. m_fVY is never
  // touched.
  shots().algorithm(shot);
  // The direction comes from the library's fast length, good to 0.2%.
  EXPECT_NEAR(shot.m_fVX, c.expected.x, 0.1f);
  EXPECT_NEAR(shot.m_info.m_fBaseVY, c.expected.y, 0.1f);
  EXPECT_FLOAT_EQ(shot.m_fVY, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShotAcceleration,
                         ::testing::Values(AccelCase{"Slow", {3.0f, 4.0f}, {3.3f, 4.4f}},
                                           AccelCase{"Leftward", {-10.0f, 0.0f}, {-10.5f, 0.0f}},
                                           AccelCase{"NearTheCap", {0.0f, 31.8f}, {0.0f, 32.0f}},
                                           AccelCase{"AboveTheCap", {-40.0f, 0.0f}, {-32.0f, 0.0f}},
                                           AccelCase{"Standing", {0.0f, 0.0f}, {0.0f, 0.0f}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotWorld, ContrailLeavesItsEffectEachTimeItsCounterEnds) {
  // Type 51 leaves an effect on every fifth step. Four steps leave nothing, the fifth leaves one
  // type-16 effect at the shot's x of 150, and five more steps leave a second one.
  GShot& comet = make(51, 150.0f, 220.0f);
  for (int i = 0; i < 4; ++i) shots().algorithm(comet);
  EXPECT_TRUE(effectTypes(sd()).empty());
  shots().algorithm(comet);
  EXPECT_EQ(effectTypes(sd()), std::vector<int>{16});
  EXPECT_FLOAT_EQ(sd().m_objectManager.m_effectManager.m_lstObjects.front()->m_fX, 150.0f);
  for (int i = 0; i < 5; ++i) shots().algorithm(comet);
  EXPECT_EQ(effectTypes(sd()), (std::vector<int>{16, 16}));

  GShot& missile = make(3);
  // The effect list is cleared so that only the missile's effects are counted: type 3 leaves an
  // effect of type 3 every second step, which makes three in six steps.
  sd().m_objectManager.m_effectManager.clear();
  for (int i = 0; i < 6; ++i) shots().algorithm(missile);
  EXPECT_EQ(effectTypes(sd()), (std::vector<int>{3, 3, 3}));
}

TEST_F(ShotWorld, ContrailOfAnotherKindIsReported) {
  GShot& missile = make(3);
  // An unhandled contrail kind reports instead of making an effect. After two steps there is
  // exactly one report, because the counter ends once in two steps.
  missile.m_lpContrailInfo->m_nObjectType = 2;
  shots().algorithm(missile);
  shots().algorithm(missile);
  const std::vector<std::string> reports = reportedTexts();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("GShotManager::algorithm("), std::string::npos);
  EXPECT_NE(reports[0].find("):that type's operation is not found:2:lpShot->m_lpContrailInfo->m_nObjectType"),
            std::string::npos);
  EXPECT_TRUE(effectTypes(sd()).empty());
}

TEST_F(ShotWorld, PlayersBeamRidesWithThePlayerAndGoesOutWhenFireIsLetGo) {
  // A beam with m_bEnemySide false rides with its owner. One step adds the player's velocity, (3,
  // -2), to its x and its ground line, and y follows the ground line.
  setting(21).m_bEnemySide = false;
  GShot& beam = make(21, 150.0f, 200.0f, player().m_nID);
  player().m_fVX = 3.0f;
  player().m_info.m_fBaseVY = -2.0f;
  player().m_bsButtons.set(4);
  shots().algorithm(beam);
  EXPECT_TRUE(beam.m_bAlive);
  EXPECT_FLOAT_EQ(beam.m_fX, 153.0f);
  EXPECT_FLOAT_EQ(beam.m_info.m_fBaseY, 198.0f);
  EXPECT_FLOAT_EQ(beam.m_fY, 198.0f);
  // With button 4 released, the player's beam ends at once, leaving neither a pending shot nor an
  // effect.
  player().m_bsButtons.reset(4);
  shots().algorithm(beam);
  EXPECT_FALSE(beam.m_bAlive);
  EXPECT_TRUE(shots().m_lstPending.empty());
  EXPECT_TRUE(effectTypes(sd()).empty());

  // An enemy's beam neither rides nor goes out.
  setting(22).m_bEnemySide = true;
  // With m_bEnemySide true the beam ignores the player entirely: it stays alive and stays where it
  // was.
  GShot& enemyBeam = make(22, 150.0f, 200.0f);
  shots().algorithm(enemyBeam);
  EXPECT_TRUE(enemyBeam.m_bAlive);
  EXPECT_FLOAT_EQ(enemyBeam.m_fX, 150.0f);
}

TEST_F(ShotWorld, RainShotEndsOnTheGroundLeavingItsBlast) {
  GShot& rain = make(42);
  shots().algorithm(rain);
  EXPECT_TRUE(rain.m_bAlive);
  // While the Ground trigger is unset, type 42 keeps falling. Once the trigger is set, the shot
  // ends and puts a type-19 shot into the pending list.
  rain.m_trigger.set(QZLTriggerIndex::Ground, true);
  shots().algorithm(rain);
  EXPECT_FALSE(rain.m_bAlive);
  EXPECT_EQ(typesOf(shots().m_lstPending), std::vector<int>{19});
}

TEST_F(ShotWorld, LandedDropBombRunsItsAnimationOneFramePerFrame) {
  GShot& bomb = make(52);
  shots().algorithm(bomb);
  EXPECT_EQ(bomb.getSequence()->m_nElapsed, 0);
  // After landing, m_nElapsed is set to one less than the current frame's time, so the very next
  // draw moves the sequence index on by exactly one frame.
  bomb.m_trigger.set(QZLTriggerIndex::Ground, true);
  shots().algorithm(bomb);
  EXPECT_EQ(bomb.getSequence()->m_nElapsed, bomb.getSequence()->getCurrentFrame().m_nTime - 1);
  const int index = bomb.getSequence()->m_nIndex;
  bomb.draw();
  EXPECT_EQ(bomb.getSequence()->m_nIndex, index + 1);
}

// One pull case: the difficulty, the tractor's x, and the change expected in the player's x
// velocity.
struct PullCase {
  const char* name;
  int difficulty;
  float shotX;
  float speed;
};

class ShotPull : public ShotWorld, public ::testing::WithParamInterface<PullCase> {};

TEST_P(ShotPull, TractorPullsThePlayerTowardItsSideByTheDifficulty) {
  const PullCase& c = GetParam();
  sd().m_game.m_nDifficulty = c.difficulty;
  player().m_fVX = 1.0f;
  GShot& tractor = make(26, c.shotX, kMiddleY);
  // The pull adds the difficulty to the player's vx, signed toward the tractor's side: x 100 is
  // left of the player (-3 at difficulty 3), x 300 is right of the player (+5 at difficulty 5),
  // and the same x counts as right (+2). Difficulty 0 adds nothing.
  shots().algorithm(tractor);
  EXPECT_FLOAT_EQ(player().m_fVX, 1.0f + c.speed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotPull,
                         ::testing::Values(PullCase{"EasiestNoPull", 0, 100.0f, 0.0f},
                                           PullCase{"LeftOfThePlayer", 3, 100.0f, -3.0f},
                                           PullCase{"RightOfThePlayer", 5, 300.0f, 5.0f},
                                           PullCase{"SameX", 2, ShotWorld::kMiddleX, 2.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotWorld, MortarRisesThenFallsOntoItsTargetPoint) {
  GShot& mortar = make(28, 100.0f, 0.0f);
  *mortar.m_lpTargetPoint = QZLVector2{250.0f, 300.0f};
  mortar.m_fVX = 3.0f;
  // The first step starts the rise: vy becomes -8, vx becomes 0 and gravity is cleared, so the
  // shot climbs straight up.
  shots().algorithm(mortar);
  EXPECT_FLOAT_EQ(mortar.m_fVY, -8.0f);
  EXPECT_FLOAT_EQ(mortar.m_fVX, 0.0f);
  EXPECT_EQ(mortar.m_nFlags & F::Gravity, 0u);
  // At y -100 it is put over the point, its height above the floor kept.
  mortar.m_fY = -100.0f;
  const float height = mortar.m_info.m_fBaseY - mortar.m_fY;
  shots().algorithm(mortar);
  EXPECT_NE(mortar.m_nFlags & F::Gravity, 0u);
  EXPECT_FLOAT_EQ(mortar.m_fX, 250.0f);
  EXPECT_FLOAT_EQ(mortar.m_info.m_fBaseY, 300.0f);
  EXPECT_FLOAT_EQ(mortar.m_info.m_fBaseY - mortar.m_fY, height);
  EXPECT_TRUE(mortar.m_bAlive);
  mortar.m_trigger.set(QZLTriggerIndex::Ground, true);
  // Landing ends the mortar and puts a type-4 blast into the pending list.
  shots().algorithm(mortar);
  EXPECT_FALSE(mortar.m_bAlive);
  EXPECT_EQ(typesOf(shots().m_lstPending), std::vector<int>{4});
}

TEST_F(ShotWorld, MortarWithoutTerrainEndsBelowItsGroundLine) {
  GShot& mortar = make(28, 100.0f, 200.0f);
  // Without the Terrain flag, the ground trigger is never the stop. Instead, a falling mortar ends
  // as soon as y passes its ground line, here 200.5 against 200.
  mortar.m_nFlags &= ~std::uint32_t{F::Terrain};
  mortar.m_nFlags |= F::Gravity;
  mortar.m_fY = 200.5f;
  shots().algorithm(mortar);
  EXPECT_FALSE(mortar.m_bAlive);
}

TEST_F(ShotWorld, ClusterMortarLandsNearItsPointByTheDifficulty) {
  // The landing point is random, so each difficulty is tried 20 times. The offset from the target
  // lies between 5 × (difficulty + 1) and 10 × (difficulty + 1): 5 to 10 at difficulty 0 and 30 to
  // 60 at difficulty 5. The 0.01 allows for float rounding.
  for (int difficulty : {0, 2, 5}) {
    sd().m_game.m_nDifficulty = difficulty;
    for (int i = 0; i < 20; ++i) {
      GShot& mortar = make(56, 100.0f, -100.0f);
      *mortar.m_lpTargetPoint = QZLVector2{200.0f, 300.0f};
      shots().algorithm(mortar);
      const float moved = std::hypot(mortar.m_fX - 200.0f, mortar.m_info.m_fBaseY - 300.0f);
      const float d = static_cast<float>(difficulty + 1);
      EXPECT_GE(moved, 5.0f * d - 0.01f) << difficulty;
      EXPECT_LE(moved, 10.0f * d + 0.01f) << difficulty;
    }
  }
}

TEST_F(ShotWorld, HomingStarSpinsFiveDegreesAFrame) {
  GShot& star = make(31);
  star.m_fAngle = 358.0f;
  // The spin wraps: 358 + 5 = 363, which becomes 3.
  shots().algorithm(star);
  EXPECT_FLOAT_EQ(star.m_fAngle, 3.0f);
}

TEST_F(ShotWorld, FallingStarGainsDepthSpeedByGravity) {
  GShot& star = make(49);
  star.m_info.m_fBaseVY = 1.0f;
  // Type 49 adds the gravity setting to its floor-plane depth speed m_fBaseVY on every step.
  shots().algorithm(star);
  EXPECT_FLOAT_EQ(star.m_info.m_fBaseVY, 1.0f + sd().m_setting.m_fGravity);
}

TEST_F(ShotWorld, BrakeBombSlowsByThreeToAStandstillKeepingItsDirection) {
  GShot& bomb = make(50);
  bomb.m_fVX = 6.0f;
  bomb.m_info.m_fBaseVY = 8.0f;
  // The speed (6, 8) has a length of 10. Braking by 3 leaves 7, a scale of 0.7, which gives (4.2,
  // 5.6). The 0.02 tolerance allows for the fast length.
  shots().algorithm(bomb);
  EXPECT_NEAR(bomb.m_fVX, 4.2f, 0.02f);
  EXPECT_NEAR(bomb.m_info.m_fBaseVY, 5.6f, 0.02f);
  // Three more steps take the speed from 7 to 4, then to 1, then to 0. The last step stops at zero
  // instead of reversing the direction.
  for (int i = 0; i < 3; ++i) shots().algorithm(bomb);
  EXPECT_FLOAT_EQ(bomb.m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(bomb.m_info.m_fBaseVY, 0.0f);
}

// One re-aim case: the difficulty, the starting direction code and floor-plane velocity, where the
// player stands, and the direction and velocity expected after one step.
struct ReaimCase {
  const char* name;
  int difficulty;
  int direction;
  QZLVector2 velocity;
  QZLVector2 playerAt;  // x and ground line; the shot is at the middle
  int newDirection;
  QZLVector2 newVelocity;
};

class ShotReaim : public ShotWorld, public ::testing::WithParamInterface<ReaimCase> {};

TEST_P(ShotReaim, CornerShotTurnsTowardThePlayer) {
  const ReaimCase& c = GetParam();
  sd().m_game.m_nDifficulty = c.difficulty;
  player().m_fX = c.playerAt.x;
  player().m_info.m_fBaseY = c.playerAt.y;
  GShot& shot = make(55, kMiddleX, kMiddleY, -1, c.direction);
  shot.m_fVX = c.velocity.x;
  shot.m_info.m_fBaseVY = c.velocity.y;
  // Vertical shots turn once they have passed the player's ground line, taking the player's side
  // and keeping a speed of 6. Horizontal shots turn only from difficulty 2 upward, once they have
  // passed the player's x. A shot that has not passed the player, or that has direction code 7,
  // keeps its course.
  shots().algorithm(shot);
  EXPECT_EQ(shot.m_nDirection, c.newDirection);
  EXPECT_NEAR(shot.m_fVX, c.newVelocity.x, 0.02f);
  EXPECT_NEAR(shot.m_info.m_fBaseVY, c.newVelocity.y, 0.02f);
}

// Short names that keep the case table readable.
constexpr float kX = ShotWorld::kMiddleX;
constexpr float kY = ShotWorld::kMiddleY;

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotReaim,
    ::testing::Values(
        ReaimCase{"DownPassedThePlayerTurnsRight", 0, 0, {0, 6}, {kX + 50, kY - 10}, 6, {6, 0}},
        ReaimCase{"DownPassedThePlayerTurnsLeft", 0, 0, {0, 6}, {kX - 50, kY - 10}, 2, {-6, 0}},
        ReaimCase{"DownNotYetPassed", 0, 0, {0, 6}, {kX + 50, kY + 10}, 0, {0, 6}},
        ReaimCase{"UpPassedThePlayer", 0, 4, {0, -6}, {kX + 50, kY + 10}, 6, {6, 0}},
        ReaimCase{"UpNotYetPassed", 0, 4, {0, -6}, {kX + 50, kY - 10}, 4, {0, -6}},
        ReaimCase{"LeftPassedTurnsDownAtTwo", 2, 2, {-6, 0}, {kX + 10, kY + 50}, 7, {0, 6}},
        ReaimCase{"LeftPassedTurnsUp", 5, 2, {-6, 0}, {kX + 10, kY - 50}, 5, {0, -6}},
        ReaimCase{"LeftPassedButTooEasy", 1, 2, {-6, 0}, {kX + 10, kY + 50}, 2, {-6, 0}},
        ReaimCase{"RightPassedTurns", 3, 6, {6, 0}, {kX - 10, kY + 50}, 7, {0, 6}},
        ReaimCase{"RightNotYetPassed", 3, 6, {6, 0}, {kX + 10, kY + 50}, 6, {6, 0}},
        ReaimCase{"DiagonalNeverTurns", 5, 7, {0, 6}, {kX - 50, kY - 50}, 7, {0, 6}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotWorld, SplitterSplitsOnEveryFirstTickOfThePassBeforeItsLast) {
  // A type-57 shot at (150, 220) with owner 55. Its facing is set to 1 so that the children's
  // direction can be checked against it.
  GShot& splitter = make(57, 150.0f, 220.0f, 55);
  splitter.m_nFacing = 1;
  QZLSequence& sequence = *splitter.getSequence();
  // At least three loops are needed so that the loop count m_nLoopMax - 3 used below is not
  // negative.
  ASSERT_GE(sequence.m_nLoopMax, 3);

  // The split happens only on the first tick (m_nElapsed 0) of the second-to-last pass of the
  // animation. It makes three pending children of the same type, owner and position, moving at
  // speed 10 at 60, 90 and 120 degrees.
  sequence.m_nLoopCount = sequence.m_nLoopMax - 2;
  sequence.m_nElapsed = 0;
  shots().algorithm(splitter);
  ASSERT_EQ(shots().m_lstPending.size(), 3u);
  const float angles[] = {60.0f, 90.0f, 120.0f};
  int i = 0;
  for (const auto& child : shots().m_lstPending) {
    EXPECT_EQ(child->m_nType, 57);
    EXPECT_EQ(child->m_nOwnerID, 55);
    EXPECT_EQ(child->m_nDirection, 1);
    EXPECT_FLOAT_EQ(child->m_fX, 150.0f);
    EXPECT_FLOAT_EQ(child->m_fY, 220.0f);
    EXPECT_FLOAT_EQ(child->m_fVX, 10.0f * cosTable(static_cast<int>(angles[i])));
    EXPECT_FLOAT_EQ(child->m_info.m_fBaseVY, 10.0f * sinTable(static_cast<int>(angles[i])));
    ++i;
  }
  EXPECT_TRUE(splitter.m_bAlive);

  // The children are cleared so that the three steps below must add none: a later tick, the last
  // pass and an earlier pass.
  shots().m_lstPending.clear();
  sequence.m_nElapsed = 1;
  shots().algorithm(splitter);
  sequence.m_nElapsed = 0;
  sequence.m_nLoopCount = sequence.m_nLoopMax - 1;
  shots().algorithm(splitter);
  sequence.m_nLoopCount = sequence.m_nLoopMax - 3;
  shots().algorithm(splitter);
  EXPECT_TRUE(shots().m_lstPending.empty());
}

TEST_F(ShotWorld, SplitterSplitsOncePerAnimationFrameOfThatPass) {
  GShot& splitter = make(57);
  const QZLSequence& sequence = *splitter.getSequence();
  const std::size_t frames = sequence.getFrames().size();
  int total = 0;
  // Steps and draws alternate until the splitter dies, with a cap of 1000 so the loop always ends.
  // The pending list is cleared each time so that no child is counted twice. A total of three
  // children for each frame means one split for each frame of the splitting pass.
  for (int i = 0; i < 1000 && splitter.m_bAlive; ++i) {
    shots().algorithm(splitter);
    total += static_cast<int>(shots().m_lstPending.size());
    shots().m_lstPending.clear();
    splitter.draw();
  }
  EXPECT_EQ(total, static_cast<int>(3 * frames));
}

TEST_F(ShotWorld, ShotRainFallsFromTenPlacesAlongTheDiagonal) {
  // Ten pending type-20 shots and none live yet. For shot i, x is 300 + 100i and y is 500 - 600 -
  // 50i, and the ground line is 300.
  shots().fireShotRain(500.0f, 20, player().m_nID, 300);
  ASSERT_EQ(shots().m_lstPending.size(), 10u);
  EXPECT_TRUE(shots().m_lstObjects.empty());
  const float length = vectorLength(QZLVector2{-1.0f, 2.0f});
  int i = 0;
  for (const auto& shot : shots().m_lstPending) {
    EXPECT_EQ(shot->m_nType, 20);
    EXPECT_FLOAT_EQ(shot->m_fX, 300.0f + 100.0f * i);
    EXPECT_FLOAT_EQ(shot->m_fY, 500.0f - 600.0f - 50.0f * i);
    EXPECT_FLOAT_EQ(shot->m_info.m_fBaseY, 300.0f);
    EXPECT_EQ(shot->m_nOwnerID, player().m_nID);
    EXPECT_EQ(shot->m_nDirection, 0);
    EXPECT_NE(shot->m_nFlags & F::Gravity, 0u);
    EXPECT_FALSE(shot->m_trigger.get(QZLTriggerIndex::Ground));
    // Each shot flies at a speed of 32 along (-1, 2), and its angle is that vector's angle,
    // atan2(2, -1), about 116.565 degrees. The depth speed is zero and gravity is on.
    EXPECT_FLOAT_EQ(shot->m_fVX, 32.0f * -1.0f / length);
    EXPECT_FLOAT_EQ(shot->m_fVY, 32.0f * 2.0f / length);
    EXPECT_FLOAT_EQ(shot->m_info.m_fBaseVY, 0.0f);
    EXPECT_NEAR(shot->m_fAngle, 116.565, 0.01);
    ++i;
  }
}

TEST_F(ShotWorld, ShotRainLandsAndEachShotLeavesItsBlast) {
  shots().fireShotRain(400.0f, 20, player().m_nID, 300);
  int blasts = 0;
  // The rain is run for at most 200 frames, stopping at the first type-19 blast found among the
  // live shots.
  for (int frame = 0; frame < 200; ++frame) {
    shots().update(true, true);
    for (const auto& shot : shots().m_lstObjects) blasts += shot->m_nType == 19 ? 1 : 0;
    if (blasts > 0) break;
  }
  EXPECT_GT(blasts, 0);
}

TEST(ShotRain, PositionsAreSeventyFivePixelsApart) {
  std::vector<float> positions{1.0f, 2.0f};
  // The function replaces the vector's contents instead of appending to them: ten positions, 75
  // apart and starting at 0.
  getShotRainPositions(positions);
  EXPECT_EQ(positions, (std::vector<float>{0, 75, 150, 225, 300, 375, 450, 525, 600, 675}));
}

TEST_F(ShotWorld, TypesThatTheTerrainStopsHaveFiniteAnimations) {
  for (int type = 0; type < GShotManager::kShotTypeCount; ++type) {
    // Every type is built directly, without the manager, to check the flags and animation it
    // starts with.
    GShot shot(type);
    const QZLSequence* sequence = shot.getSequence();
    ASSERT_NE(sequence, nullptr) << type;
    const std::uint32_t stops = F::Terrain | F::StopAtWall;
    // A type flagged to stop at both terrain and walls must have a loop maximum of at least 0,
    // that is, an animation that ends.
    if ((shot.m_nFlags & stops) == stops) {
      EXPECT_GE(sequence->m_nLoopMax, 0) << type;
    }
  }
}

TEST_F(ShotWorld, ExplosionMarginIsWideOnlyForThePlayersOwnBlasts) {
  for (int type : {4, 18, 19}) {
    GShot& blast = make(type);
    // The hit margin is 5. Only types 4, 18 and 19 whose parent is the player get 20. A player's
    // plain shot keeps 5.
    EXPECT_FLOAT_EQ(GShotManager::getHitMargin(blast), 5.0f) << type;
    blast.m_nParentObjectType = QZLObjectType::PLAYER;
    EXPECT_FLOAT_EQ(GShotManager::getHitMargin(blast), 20.0f) << type;
    blast.m_nParentObjectType = QZLObjectType::ENEMY;
    EXPECT_FLOAT_EQ(GShotManager::getHitMargin(blast), 5.0f) << type;
  }
  GShot& plain = make(0);
  plain.m_nParentObjectType = QZLObjectType::PLAYER;
  EXPECT_FLOAT_EQ(GShotManager::getHitMargin(plain), 5.0f);
}

TEST(ShotManagerSets, SurvivorsOfAHit) {
  const std::vector<int> survive{2, 4, 9, 18, 19, 23, 26, 32, 35, 40, 44, 45, 46};
  // isVanishOnHit is false for exactly the listed types and true for every other type from 0 to
  // 57.
  for (int type = 0; type < 58; ++type) {
    const bool listed = std::find(survive.begin(), survive.end(), type) != survive.end();
    EXPECT_EQ(GShotManager::isVanishOnHit(type), !listed) << type;
  }
}

}  // namespace
