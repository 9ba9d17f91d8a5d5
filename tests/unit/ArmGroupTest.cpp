// The arm groups of the bosses: the arms each parent type gets and where
// they stand, rings, rows and two-bone arms, hovering hands, waiting and
// reviving, the per-frame rules by parent type, their drawing, and groups
// whose parent or arms are missing.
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
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TestGame;

// Where make() places every parent; expected arm positions below are written as offsets from this
// point.
constexpr float kPx = 320.0f;
constexpr float kPy = 200.0f;

class ArmGroup : public ::testing::Test {
 protected:
  // The program is started before the scene changes; enemies and effects are cleared so only the
  // parents made here exist, and the boxes and calls of the set-up are dropped so they count
  // against no test.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(1, true);
    enemies().clear();
    sd().m_objectManager.m_effectManager.clear();
    player().m_fX = 300.0f;
    player().m_fY = 180.0f;
    player().m_info.m_fBaseY = 210.0f;
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // A parent made as the enemy manager makes it, at (320, 200), owned here.
  std::unique_ptr<GEnemy> make(std::int32_t type) {
    // The enemy is made by the manager but returned to the test, which deletes it when the pointer
    // goes out of scope.
    return std::unique_ptr<GEnemy>(enemies().create(type, false, kPx, kPy));
  }
  static GArmManager& group(GEnemy& parent, std::size_t k = 0) {
    // at() throws for a missing group, so a parent with fewer groups fails the test instead of
    // reading past the vector.
    return static_cast<GArmManager&>(*parent.m_lpvecArmManagers.at(k));
  }
  static std::vector<std::int32_t> armTypes(const GArmManager& g) {
    std::vector<std::int32_t> out;
    for (const GEnemy* arm : g.m_vecArms) out.push_back(arm->m_nType);
    return out;
  }
  // Replaces the pattern of the type with one item of the given values.
  void givePattern(std::int32_t type, const std::string& item, const std::vector<std::string>& keys = {}) {
    // givePattern(47, "swing,5,1,1,1", {"WaitForNext=10"}) parses the lines "[47]",
    // "WaitForNext=10", "swing,5,1,1,1", replacing type 47's pattern.
    std::vector<std::string> lines = {"[" + std::to_string(type) + "]"};
    for (const std::string& key : keys) lines.push_back(key);
    lines.push_back(item);
    parseAttackInformation(enemies().m_mapAttackInfo, lines);
  }
  std::vector<GEffect*> effectsOfType(std::int32_t type) {
    std::vector<GEffect*> out;
    GEffectManager& effects = sd().m_objectManager.m_effectManager;
    for (const auto& e : effects.m_lstObjects) {
      if (e->m_nType == type) out.push_back(e.get());
    }
    // Both the live and the pending list are searched, so an effect counts whether or not it has
    // reached the live list yet.
    for (const auto& e : effects.m_lstPending) {
      if (e->m_nType == type) out.push_back(e.get());
    }
    return out;
  }
  static void finishWaits(GEnemy& enemy) {
    // The ASSERT returns only from this helper; the test goes on, marked failed.
    ASSERT_NE(enemy.m_lpAttackInfo, nullptr);
    // Finishing both waits makes the parent count as not waiting, since either wait running is
    // waiting.
    enemy.m_lpAttackInfo->m_cntWaitForStart.finish();
    enemy.m_lpAttackInfo->m_cntWaitForNext.finish();
  }
  // The bottom of the hit rectangle on the ground line.
  static void expectFeetOnLine(const GEnemy& arm) {
    const QZLRect hit = arm.getHitOffset();
    // The centre is at m_fY and the picture's top half a height above it, so the hit rectangle's
    // bottom lies at m_fY + hit.y + hit.h - height / 2.
    EXPECT_FLOAT_EQ(arm.m_info.m_fBaseY, arm.m_fY + hit.y + hit.h - arm.m_fHeight / 2.0f) << arm.m_nType;
  }

  TestGame m_game;
};

// --- Rings and rows ---

TEST(ArmRing, TheRingAngleIsTheArmsShareOfATurnPlusThePhaseTurnedOnceBack) {
  // No program is started here, so the tables are built by hand.
  initSinCosTables();
  GArmManager g;
  g.m_fRingPhase = 300.0f;
  // Arm 3 of 6 with phase 300: 3 * 60 + 300 = 480, one turn back gives 120.
  EXPECT_FLOAT_EQ(g.getRingAngle(3, 6), 120.0f);
  EXPECT_FLOAT_EQ(g.getRingAngle(0, 6), 300.0f);
  g.m_fRingPhase = 0.0f;
  EXPECT_FLOAT_EQ(g.getRingAngle(0, 6), 0.0f);
  // With no phase, arm 5 of 6 is 5 * 60 = 300.
  EXPECT_FLOAT_EQ(g.getRingAngle(5, 6), 300.0f);
  EXPECT_FLOAT_EQ(g.getRingAngle(1, 3), 120.0f);
}

TEST(ArmRing, TheRingOffsetIsAFlatEllipseBelowTheCentre) {
  initSinCosTables();
  GArmManager g;
  g.m_fRingPhase = 2.5f;  // 60 + 2.5: truncated to 62 degrees
  const QZLVector2 offset = g.getRingOffset(1, 6);
  // An ellipse 50 wide and 25 deep, pushed 30 down; at phase 0 arm 0 sits at (50, 30).
  EXPECT_FLOAT_EQ(offset.x, 50.0f * cosTable(62));
  EXPECT_FLOAT_EQ(offset.y, 25.0f * sinTable(62) + 30.0f);
  g.m_fRingPhase = 0.0f;
  EXPECT_FLOAT_EQ(g.getRingOffset(0, 6).x, 50.0f);
  EXPECT_FLOAT_EQ(g.getRingOffset(0, 6).y, 30.0f);
}

TEST(ArmRing, ARingPointSpacesTheArmsByWholeDegreesAndTurnsByThePhase) {
  initSinCosTables();
  const QZLVector2 c{100.0f, 50.0f};
  // 1 x 360 / 7 = 51 whole degrees, plus a quarter turn.
  const QZLVector2 p = getRingPoint(1, 7, 0.25f, c, 250.0f, 0.3f);
  EXPECT_FLOAT_EQ(p.x, 100.0f + 250.0f * cosTable(141));
  EXPECT_FLOAT_EQ(p.y, 50.0f + 250.0f * 0.3f * sinTable(141));
  // The share is cut to whole degrees before the phase is added: 51 + 0.9.
  EXPECT_FLOAT_EQ(getRingPoint(1, 7, 0.0025f, c, 250.0f, 0.3f).x, 100.0f + 250.0f * cosTable(51));
}

TEST_F(ArmGroup, TheOrbitersFiveGroupsHoldTwentyTenEightFourAndTwoArmsOfTheirOwnTypes) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  ASSERT_EQ(orbiter->m_lpvecArmManagers.size(), 5u);
  const int counts[] = {20, 10, 8, 4, 2};
  for (std::size_t k = 0; k < 5; ++k) {
    const GArmManager& g = group(*orbiter, k);
    EXPECT_EQ(g.m_lpParent, orbiter.get());
    EXPECT_EQ(g.m_nIndex, static_cast<int>(k));
    // ASSERT so the loop below never runs over a group of the wrong size.
    ASSERT_EQ(g.getArmCount(), counts[k]);
    for (const GEnemy* arm : g.m_vecArms) {
      // Group k's arms are of type 104 + k: 104 for the twenty, 108 for the pair.
      EXPECT_EQ(arm->m_nType, 104 + static_cast<int>(k));
      EXPECT_EQ(arm->m_lpTarget, orbiter->m_lpTarget);
      expectFeetOnLine(*arm);
    }
  }
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(ArmGroup, TheOrbitersLastGroupStandsInARowTwoHundredPixelsEitherSide) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  const GArmManager& row = group(*orbiter, 4);
  // Arm 0 stands on the left and arm 1 on the right, level with the body.
  EXPECT_FLOAT_EQ(row.getArm(0)->m_fX, kPx - 200.0f);
  EXPECT_FLOAT_EQ(row.getArm(1)->m_fX, kPx + 200.0f);
  EXPECT_FLOAT_EQ(row.getArm(0)->m_fY, kPy);
  EXPECT_FLOAT_EQ(row.getArm(1)->m_fY, kPy);
}

TEST_F(ArmGroup, TheOrbitersOtherGroupsStandOnOneEllipseFiveHundredWideAndHundredFiftyDeep) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  const GArmManager& four = group(*orbiter, 3);
  for (int i = 0; i < 4; ++i) {
    const int a = i * 90;
    // Arm i of four at i * 90 degrees on an ellipse of radius 250 across and 250 * 0.3 = 75 down.
    EXPECT_FLOAT_EQ(four.getArm(i)->m_fX, kPx + 250.0f * cosTable(a)) << i;
    EXPECT_FLOAT_EQ(four.getArm(i)->m_fY, kPy + 250.0f * 0.3f * sinTable(a)) << i;
  }
  EXPECT_FLOAT_EQ(four.getArm(1)->m_fY - kPy, 75.0f);
  const GArmManager& twenty = group(*orbiter, 0);
  // Arm 7 of twenty: 7 * 360 / 20 = 126 degrees.
  EXPECT_FLOAT_EQ(twenty.getArm(7)->m_fX, kPx + 250.0f * cosTable(126));
}

TEST_F(ArmGroup, TheOrbitersActiveGroupTurnsWithTheBodyAndPutsTheLayoutPointOnTheGroundLine) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  orbiter->m_fAngle = 90.0f;  // a quarter turn
  orbiter->m_nAttackType = 4;  // group 1 is active
  GArmManager& g = group(*orbiter, 1);
  std::vector<float> heights;
  // Each arm's height above its ground line is taken before the frame, to show the frame keeps it.
  for (const GEnemy* arm : g.m_vecArms) heights.push_back(arm->m_info.m_fBaseY - arm->m_fY);
  g.algorithm();
  for (int i = 0; i < g.getArmCount(); ++i) {
    const GEnemy& arm = *g.getArm(i);
    // Ten arms 36 degrees apart plus the body's 90, wrapped: arm 8 is 288 + 90 = 378, so 18.
    const int a = (i * 36 + 90) % 360;
    EXPECT_FLOAT_EQ(arm.m_fX, kPx + 250.0f * cosTable(a)) << i;
    // The point becomes the ground line; the arm keeps its height above it.
    EXPECT_FLOAT_EQ(arm.m_info.m_fBaseY, kPy + 250.0f * 0.3f * sinTable(a)) << i;
    EXPECT_FLOAT_EQ(arm.m_info.m_fBaseY - arm.m_fY, heights[static_cast<std::size_t>(i)]) << i;
    // The body's item 4 gives this group's arms item 1.
    EXPECT_EQ(arm.m_nAttackType, 1) << i;
  }
}

TEST_F(ArmGroup, OnlyTheGroupOfTheBodysItemTakesItsItemsShare) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  // Item 8 belongs to group 2; after every group runs, only group 2's arms hold item 2 and all
  // others hold 0.
  orbiter->m_nAttackType = 8;
  for (std::size_t k = 0; k < 5; ++k) group(*orbiter, k).algorithm();
  for (std::size_t k = 0; k < 5; ++k) {
    for (const GEnemy* arm : group(*orbiter, k).m_vecArms) EXPECT_EQ(arm->m_nAttackType, k == 2 ? 2 : 0) << k;
  }
}

TEST_F(ArmGroup, TheOrbitersDeadArmsComeBackOnlyWhileTheirGroupIsActiveAndTheBodyDoesNotWait) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  GArmManager& g = group(*orbiter, 4);  // type 108: a move-interval counter of 500
  GEnemy& arm = *g.getArm(0);
  // A limit of 3 lets a revival happen within a few frames.
  arm.m_lpMoveIntervalCounter->setLimit(3);
  arm.m_bAlive = false;
  arm.m_fHP = 0.0f;
  orbiter->m_nAttackType = 0;  // another group's item
  finishWaits(*orbiter);
  // Five frames while another group is active revive nothing.
  for (int frame = 0; frame < 5; ++frame) g.algorithm();
  EXPECT_FALSE(arm.m_bAlive);
  orbiter->m_nAttackType = 13;
  orbiter->m_lpAttackInfo->m_cntWaitForNext.reset();  // waiting before its item
  for (int frame = 0; frame < 5; ++frame) g.algorithm();
  EXPECT_FALSE(arm.m_bAlive);
  // While the body waits the counter does not even start.
  EXPECT_EQ(arm.m_lpMoveIntervalCounter->m_nElapsed, 0);
  orbiter->m_lpAttackInfo->m_cntWaitForNext.finish();
  g.algorithm();
  g.algorithm();
  EXPECT_FALSE(arm.m_bAlive);
  g.algorithm();
  // With the wait finished the counter runs: alive on the third frame, with the limit of 3.
  EXPECT_TRUE(arm.m_bAlive);
  EXPECT_FLOAT_EQ(arm.m_fHP, 0.8f * arm.m_fMaxHP);
}

TEST_F(ArmGroup, TheFirstGroupsArmsRememberTheBodysCentreInItsThirdItem) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  finishWaits(*orbiter);
  GArmManager& g = group(*orbiter, 0);
  orbiter->m_nAttackType = 1;
  // Item 1 saves no point; item 2 does.
  g.algorithm();
  EXPECT_EQ(g.getArm(0)->m_lpSavedPoint, nullptr);
  orbiter->m_nAttackType = 2;
  g.algorithm();
  for (const GEnemy* arm : g.m_vecArms) {
    ASSERT_NE(arm->m_lpSavedPoint, nullptr);
    // The saved point is the body's centre at that frame.
    EXPECT_FLOAT_EQ(arm->m_lpSavedPoint->x, kPx);
    EXPECT_FLOAT_EQ(arm->m_lpSavedPoint->y, kPy);
  }
}

TEST_F(ArmGroup, AnOrbiterGroupOfAnIndexOutsideTheFiveIsReportedAndGetsNoArms) {
  const std::unique_ptr<GEnemy> orbiter = make(0);
  recorder::clearBoxes();
  for (const int index : {5, -1}) {
    GArmManager g;
    g.setup(orbiter.get(), index);
    EXPECT_EQ(g.getArmCount(), 0);
    EXPECT_EQ(g.m_lpParent, orbiter.get());
  }
  // Two boxes per bad index: box 0 names index 5 and box 3 names -1, each against the range {0,5}.
  ASSERT_EQ(recorder::boxes().size(), 4u);
  EXPECT_NE(recorder::boxes()[0].text.find("GArmManager::setup"), std::string::npos);
  EXPECT_NE(recorder::boxes()[0].text.find("index out of bounds:5 {0,5}"), std::string::npos);
  EXPECT_NE(recorder::boxes()[3].text.find("index out of bounds:-1 {0,5}"), std::string::npos);
}

// --- The arms of each parent type ---

struct ArmsCase {
  const char* name;
  std::int32_t parent;
  std::vector<std::int32_t> types;
};

class ArmGroupTypes : public ArmGroup, public ::testing::WithParamInterface<ArmsCase> {};

// Each of these parents has exactly one group, and its arm types must come in the listed order.
TEST_P(ArmGroupTypes, EachParentTypeGetsItsArmsAtTheirAnchorsWithTheParentsTarget) {
  const std::unique_ptr<GEnemy> parent = make(GetParam().parent);
  ASSERT_EQ(parent->m_lpvecArmManagers.size(), 1u);
  const GArmManager& g = group(*parent);
  EXPECT_EQ(armTypes(g), GetParam().types);
  for (const GEnemy* arm : g.m_vecArms) EXPECT_EQ(arm->m_lpTarget, parent->m_lpTarget);
  EXPECT_TRUE(recorder::boxes().empty());
}

// The name becomes the test's suffix; the type lists compare in order, so SlotKing's two 28s must
// sit at places 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Parents, ArmGroupTypes,
    ::testing::Values(ArmsCase{"SlotKing", 32, {36, 37, 28, 28, 26}}, ArmsCase{"Wreath", 34, {35, 35, 35, 35, 35, 35}},
                      ArmsCase{"FlailKeeper", 47, {48}},
                      ArmsCase{"Grabber", 56, {58, 59, 69, 70, 72, 72, 57, 72, 72, 57}},
                      ArmsCase{"Leaper", 60, {66, 66, 66, 66, 66, 65}}, ArmsCase{"Hoverer", 61, {103}},
                      ArmsCase{"Ship", 77, {84, 84, 85, 86, 87}},
                      ArmsCase{"Tank", 78, {90, 91, 92, 93, 94, 95, 96, 97}},
                      ArmsCase{"Plane", 79, {99, 100, 100, 101, 101, 102, 102, 102, 102, 102, 102}},
                      ArmsCase{"MarchKing", 110, {111, 111, 111, 111, 111}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ArmGroup, AGroupGivenToATypeWithoutArmsStaysEmpty) {
  // Type 7 is made directly, not by the manager; a group set up on it takes no arms and reports
  // nothing.
  auto rusher = std::make_unique<GEnemy>(7);
  GArmManager g;
  g.setup(rusher.get(), 0);
  EXPECT_EQ(g.getArmCount(), 0);
  EXPECT_EQ(g.getLastArm(), nullptr);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(ArmGroup, TheSlotKingsHandsRideBesideItAndItsWheelsWaitDeadAboveTheRoom) {
  const std::unique_ptr<GEnemy> king = make(32);
  const GArmManager& g = group(*king);
  // The hands stand 80 to either side, at the body's height.
  EXPECT_FLOAT_EQ(g.getArm(0)->m_fX, kPx - 80.0f);
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, kPx + 80.0f);
  EXPECT_FLOAT_EQ(g.getArm(0)->m_fY, kPy);
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fY, kPy);
  // Wheels at tile centres 2.5, 17.5 and 4.5 times 32, that is 80, 560 and 144, 100 pixels above
  // the top, dead.
  const float wheelX[] = {2.5f * 32.0f, 17.5f * 32.0f, 4.5f * 32.0f};
  const std::int32_t directions[] = {4, 0, 6};
  for (int i = 2; i <= 4; ++i) {
    const GEnemy& wheel = *g.getArm(i);
    EXPECT_FALSE(wheel.m_bAlive) << i;
    EXPECT_FLOAT_EQ(wheel.m_fX, wheelX[i - 2]) << i;
    EXPECT_FLOAT_EQ(wheel.m_fY, -100.0f) << i;
    EXPECT_EQ(wheel.m_nDirection, directions[i - 2]) << i;
  }
}

TEST_F(ArmGroup, ADeadWheelNeverLeavesItsPlaceAboveTheRoomUntilItIsRevived) {
  const std::unique_ptr<GEnemy> king = make(32);
  GArmManager& g = group(*king);
  GEnemy& wheel = *g.getArm(2);
  wheel.m_fVY = 3.0f;
  for (int frame = 0; frame < 30; ++frame) {
    // Velocity and the ground trigger are set again each frame; the frame pins the wheel's height
    // and clears the trigger.
    wheel.m_trigger.set(QZLTriggerIndex::Ground, true);
    g.algorithm();
    EXPECT_FLOAT_EQ(wheel.m_fY, -100.0f);
    EXPECT_FALSE(wheel.m_trigger.get(QZLTriggerIndex::Ground));
  }
}

TEST_F(ArmGroup, TheSlotKingsHandsKeepItsHeightAndTheirGroundLineFollowsIt) {
  const std::unique_ptr<GEnemy> king = make(32);
  GArmManager& g = group(*king);
  for (int frame = 0; frame < 40; ++frame) {
    // The body bobs 0 to 4 pixels; the hands must match its height on the same frame.
    king->m_fY = kPy + static_cast<float>(frame % 5);
    g.algorithm();
    for (int i = 0; i <= 1; ++i) {
      EXPECT_FLOAT_EQ(g.getArm(i)->m_fY, king->m_fY);
      expectFeetOnLine(*g.getArm(i));
    }
  }
  // Steered toward their places beside the body, no faster than 32.
  const QZLVector2 v{g.getArm(1)->m_fVX, g.getArm(1)->m_info.m_fBaseVY};
  // 32.1 leaves room for float rounding above the speed of 32.
  EXPECT_LE(std::hypot(v.x, v.y), 32.1);
}

TEST_F(ArmGroup, TheWreathTurnsItsRingFiveDegreesAFrameAndHangsItsPetalsOnIt) {
  const std::unique_ptr<GEnemy> wreath = make(34);
  GArmManager& g = group(*wreath);
  EXPECT_FLOAT_EQ(g.m_fRingSpeed, 5.0f);
  for (int i = 0; i < 6; ++i) {
    // Petal i at 60 * i degrees on the ellipse of getRingOffset: 50 across, 25 down, 30 lower.
    EXPECT_FLOAT_EQ(g.getArm(i)->m_fX, kPx + 50.0f * cosTable(60 * i)) << i;
    EXPECT_FLOAT_EQ(g.getArm(i)->m_fY, kPy + 25.0f * sinTable(60 * i) + 30.0f) << i;
  }
  g.algorithm();
  EXPECT_FLOAT_EQ(g.m_fRingPhase, 5.0f);
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, kPx + 50.0f * cosTable(65));
  expectFeetOnLine(*g.getArm(1));
  // 72 frames of 5 degrees make 360, which comes back to 0.
  for (int frame = 1; frame < 72; ++frame) g.algorithm();
  EXPECT_FLOAT_EQ(g.m_fRingPhase, 0.0f);
}

TEST_F(ArmGroup, TheFlailsBallIsAHundredTimesAsTough) {
  const std::unique_ptr<GEnemy> keeper = make(47);
  const GEnemy& ball = *group(*keeper).getArm(0);
  // A type 48 made on its own gives the plain hit points to compare with.
  const GEnemy plain(48);
  EXPECT_FLOAT_EQ(ball.m_fMaxHP, plain.m_fMaxHP * 100.0f);
  EXPECT_FLOAT_EQ(ball.m_fHP, ball.m_fMaxHP);
  EXPECT_FLOAT_EQ(ball.m_fX, kPx);
  EXPECT_FLOAT_EQ(ball.m_fY, kPy);
}

TEST_F(ArmGroup, TheGrabbersPartsStandOnTheirTilesAndItsHandsBesideIt) {
  const std::unique_ptr<GEnemy> grabber = make(56);
  const GArmManager& g = group(*grabber);
  struct Place {
    int i;
    float x;
    float y;
  };
  // The four parts stand on fixed tile centres, not relative to the body; the hands 100 to either
  // side and 100 below.
  for (const Place p : {Place{0, 16.5f * 32, 3.5f * 32}, Place{1, 3.5f * 32, 3.5f * 32},
                        Place{2, 16.5f * 32, 8.5f * 32}, Place{3, 3.5f * 32, 8.5f * 32},
                        Place{6, kPx - 100.0f, kPy + 100.0f}, Place{9, kPx + 100.0f, kPy + 100.0f}}) {
    EXPECT_FLOAT_EQ(g.getArm(p.i)->m_fX, p.x) << p.i;
    EXPECT_FLOAT_EQ(g.getArm(p.i)->m_fY, p.y) << p.i;
    expectFeetOnLine(*g.getArm(p.i));
  }
}

TEST_F(ArmGroup, TheTongueWaitsTenPixelsBelowTheMouth) {
  const std::unique_ptr<GEnemy> leaper = make(60);
  for (const GEnemy* link : group(*leaper).m_vecArms) {
    // Every link starts at the mouth, 10 below the body's centre.
    EXPECT_FLOAT_EQ(link->m_fX, kPx);
    EXPECT_FLOAT_EQ(link->m_fY, kPy + 10.0f);
  }
}

TEST_F(ArmGroup, TheGatekeepersPartsSitAtTheirOffsetsMirroredByTheBodysFacing) {
  struct Part {
    std::int32_t parent;
    int i;
    float dx;
    float dy;
  };
  // x is kPx - facing * dx: ship part 0 at facing 1 is 320 + 43 = 363, at facing -1 it is 277; y
  // is 200 + 34 either way.
  for (const Part p : {Part{77, 0, -43, 34}, Part{77, 4, -54, -29}, Part{78, 0, -86, 11}, Part{78, 6, 114, -41},
                       Part{79, 0, -52, 0}, Part{79, 10, 36, 105}}) {
    const std::unique_ptr<GEnemy> body = make(p.parent);
    GArmManager& g = group(*body);
    finishWaits(*body);
    for (const int facing : {-1, 1}) {
      body->setDirection(facing);
      g.algorithm();
      const GEnemy& part = *g.getArm(p.i);
      EXPECT_FLOAT_EQ(part.m_fX, kPx - static_cast<float>(facing) * p.dx) << p.parent << " " << p.i;
      EXPECT_FLOAT_EQ(part.m_fY, kPy + p.dy) << p.parent << " " << p.i;
      EXPECT_EQ(part.m_nFacing, facing);
      expectFeetOnLine(part);
    }
  }
}

TEST_F(ArmGroup, TheMarchersStartTwoHundredPixelsApartAndHurryAsTheKingWeakens) {
  const std::unique_ptr<GEnemy> king = make(110);
  GArmManager& g = group(*king);
  for (int i = 0; i < 5; ++i) {
    // The marchers start at 0, 200, 400, 600 and 800 across and 80 down, wherever the king stands.
    EXPECT_FLOAT_EQ(g.getArm(i)->m_fX, 200.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(g.getArm(i)->m_fY, 80.0f) << i;
  }
  g.algorithm();
  // A full-life king moves them 5 a frame to the left.
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, 195.0f);
  g.getArm(2)->m_bAlive = false;  // the dead march on
  king->m_fHP = 0.0f;
  g.algorithm();
  // At no life the step is 10: 195 to 185, and the dead arm 2 goes from 395 to 385.
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, 185.0f);
  EXPECT_FLOAT_EQ(g.getArm(2)->m_fX, 385.0f);
  king->m_fHP = king->m_fMaxHP / 2.0f;
  g.algorithm();
  // At half life the step is 7.5; the three steps 5, 10 and 7.5 fit 5 plus 5 times the share of
  // life lost.
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, 177.5f);
  expectFeetOnLine(*g.getArm(1));
}

TEST_F(ArmGroup, AMarcherLeavingPastTheLeftComesBackBeyondTheRight) {
  const std::unique_ptr<GEnemy> king = make(110);
  GArmManager& g = group(*king);
  g.getArm(0)->m_fX = -196.0f;
  g.algorithm();
  // -196 - 5 = -201, past -200, so the marcher wraps to the window's width plus 200.
  EXPECT_FLOAT_EQ(g.getArm(0)->m_fX, static_cast<float>(sd().m_setting.m_nWindowWidth) + 200.0f);
  g.getArm(1)->m_fX = -195.0f;
  g.algorithm();
  // -195 - 5 = -200 exactly, which does not wrap.
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, -200.0f);
}

// --- Two-bone arms ---

// A shoulder 110 pixels beside the parent's centre and 20 below it, the
// wrist 35 above the hand's centre; segments of 132-pixel pictures are 100
// long.
class TwoBoneArm : public ArmGroup {
 protected:
  void SetUp() override {
    ArmGroup::SetUp();
    m_upper = std::make_unique<GEnemy>(72);
    m_fore = std::make_unique<GEnemy>(72);
    // A 132-pixel picture makes segments 100 long, the width less 32, as the grabber's 96 to 64
    // shows.
    m_upper->getSequence()->getFrames()[0].m_rcSource.w = 132.0f;
  }
  void solve(bool left, const QZLVector2& hand) {
    // The parent centre (400, 200) puts the left shoulder at (290, 220) and the right at (510,
    // 220).
    m_group.solveTwoBoneArm(left, m_upper.get(), m_fore.get(), QZLVector2{400.0f, 200.0f}, hand);
  }
  QZLVector2 elbow(const QZLVector2& shoulder) const {
    // A segment's centre is midway between its joints, so the elbow is the shoulder reflected
    // through the upper arm's centre.
    return QZLVector2{2.0f * m_upper->m_fX - shoulder.x, 2.0f * m_upper->m_fY - shoulder.y};
  }

  GArmManager m_group;
  std::unique_ptr<GEnemy> m_upper;
  std::unique_ptr<GEnemy> m_fore;
};

TEST_F(TwoBoneArm, TheLeftElbowBendsOutwardWithBothSegmentsCentredBetweenTheirJoints) {
  // The wrist is 120 below the shoulder: half of that is 60, and with segments of 100 the elbow
  // stands 80 out, at (210, 280), a 3-4-5 triangle.
  solve(true, QZLVector2{290.0f, 375.0f});  // shoulder (290, 220), wrist (290, 340)
  EXPECT_NEAR(m_upper->m_fX, 250.0f, 0.2);
  EXPECT_NEAR(m_upper->m_fY, 250.0f, 0.2);
  EXPECT_NEAR(m_fore->m_fX, 250.0f, 0.2);
  EXPECT_NEAR(m_fore->m_fY, 310.0f, 0.2);
  EXPECT_NEAR(m_upper->m_fAngle, 143.13f, 0.2);
  // The upper arm points from shoulder to elbow, (-80, 60), at 143.13 degrees; the forearm, (80,
  // 60), at 36.87.
  EXPECT_NEAR(m_fore->m_fAngle, 36.87f, 0.2);
  const QZLVector2 e = elbow(QZLVector2{290.0f, 220.0f});
  EXPECT_NEAR(e.x, 210.0f, 0.3);
  EXPECT_NEAR(e.y, 280.0f, 0.3);
  EXPECT_NEAR(std::hypot(e.x - 290.0f, e.y - 340.0f), 100.0, 0.3);
}

TEST_F(TwoBoneArm, TheRightElbowBendsTheOtherWay) {
  solve(false, QZLVector2{510.0f, 375.0f});  // shoulder (510, 220), wrist (510, 340)
  EXPECT_NEAR(m_upper->m_fX, 550.0f, 0.2);
  EXPECT_NEAR(m_upper->m_fY, 250.0f, 0.2);
  EXPECT_NEAR(m_fore->m_fX, 550.0f, 0.2);
  EXPECT_NEAR(m_fore->m_fY, 310.0f, 0.2);
  // Mirrored: the upper arm at (80, 60) is 36.87 degrees and the forearm at (-80, 60) is 143.13.
  EXPECT_NEAR(m_upper->m_fAngle, 36.87f, 0.2);
  EXPECT_NEAR(m_fore->m_fAngle, 143.13f, 0.2);
}

TEST_F(TwoBoneArm, AHandOutOfReachGetsAStraightArmAlongTheSpan) {
  const float groundUpper = m_upper->m_info.m_fBaseY;
  solve(true, QZLVector2{290.0f, 505.0f});  // 250 pixels: more than twice 100
  EXPECT_FLOAT_EQ(m_upper->m_fX, 290.0f);
  // The span of 250 is split in two: centres a quarter and three quarters down it, 220 + 62.5 and
  // 220 + 187.5.
  EXPECT_FLOAT_EQ(m_upper->m_fY, 282.5f);
  EXPECT_FLOAT_EQ(m_fore->m_fX, 290.0f);
  EXPECT_FLOAT_EQ(m_fore->m_fY, 407.5f);
  EXPECT_FLOAT_EQ(m_upper->m_fAngle, 90.0f);
  EXPECT_FLOAT_EQ(m_fore->m_fAngle, 90.0f);
  EXPECT_FLOAT_EQ(m_upper->m_info.m_fBaseY, groundUpper);  // only centres and angles change
}

TEST_F(TwoBoneArm, AHandJustBeyondTwoSegmentsGetsAStraightArmToo) {
  solve(true, QZLVector2{290.0f, 456.0f});  // 201 pixels
  EXPECT_FLOAT_EQ(m_upper->m_fX, 290.0f);
  // A span of 201: 220 + 50.25 and 220 + 150.75.
  EXPECT_FLOAT_EQ(m_upper->m_fY, 270.25f);
  EXPECT_FLOAT_EQ(m_fore->m_fY, 370.75f);
  EXPECT_FLOAT_EQ(m_fore->m_fAngle, 90.0f);
}

// The span is measured with the fast inverse square root, a little short:
// at exactly twice the segment length the arm still bends a few pixels,
// with both joints a segment apart.
TEST_F(TwoBoneArm, AHandExactlyTwoSegmentsAwayGetsAnAlmostStraightArm) {
  solve(true, QZLVector2{290.0f, 455.0f});  // 200 pixels
  EXPECT_NEAR(m_upper->m_fX, 290.0f, 3.5);
  EXPECT_NEAR(m_upper->m_fY, 270.0f, 0.1);
  EXPECT_NEAR(m_fore->m_fY, 370.0f, 0.1);
  // With the hand straight below, the two centres share their x.
  EXPECT_FLOAT_EQ(m_fore->m_fX, m_upper->m_fX);
  EXPECT_LT(m_upper->m_fX, 290.0f);  // bent outward, to the left
  EXPECT_NEAR(m_upper->m_fAngle, 90.0f, 4.0);
  // The upper and forearm angles mirror each other about the vertical, summing to 180.
  EXPECT_NEAR(m_upper->m_fAngle + m_fore->m_fAngle, 180.0f, 0.01);
  const QZLVector2 e = elbow(QZLVector2{290.0f, 220.0f});
  EXPECT_NEAR(std::hypot(e.x - 290.0f, e.y - 220.0f), 100.0, 0.5);
  EXPECT_NEAR(std::hypot(e.x - 290.0f, e.y - 420.0f), 100.0, 0.5);
}

TEST_F(ArmGroup, TheGrabbersArmsReachFromItsShouldersToItsHandsWithSegmentsOfTheirPicturesWidth) {
  const std::unique_ptr<GEnemy> grabber = make(56);
  const GArmManager& g = group(*grabber);
  // Segment length is the picture's width less 32.
  const float length = g.getArm(4)->getSequence()->getFrames()[0].m_rcSource.w - 32.0f;
  ASSERT_EQ(length, 64.0f);  // the sample's 96-pixel arm pictures
  for (const bool left : {true, false}) {
    const GEnemy& upper = *g.getArm(left ? 4 : 7);
    const GEnemy& fore = *g.getArm(left ? 5 : 8);
    const GEnemy& hand = *g.getArm(left ? 6 : 9);
    const QZLVector2 shoulder{left ? kPx - 110.0f : kPx + 110.0f, kPy + 20.0f};
    // Shoulders 110 to either side and 20 below the centre; the wrist 35 above the hand, the joint
    // reflected through the upper arm.
    const QZLVector2 wrist{hand.m_fX, hand.m_fY - 35.0f};
    const QZLVector2 joint{2.0f * upper.m_fX - shoulder.x, 2.0f * upper.m_fY - shoulder.y};
    EXPECT_NEAR(std::hypot(joint.x - shoulder.x, joint.y - shoulder.y), 64.0, 0.3) << left;
    EXPECT_NEAR(std::hypot(wrist.x - joint.x, wrist.y - joint.y), 64.0, 0.3) << left;
    // The forearm's centre lies midway between joint and wrist.
    EXPECT_NEAR(2.0f * fore.m_fX - joint.x, wrist.x, 0.3) << left;
    EXPECT_NEAR(2.0f * fore.m_fY - joint.y, wrist.y, 0.3) << left;
  }
}

// --- Hovering, waiting and reviving ---

TEST_F(ArmGroup, AHoveringHandDriftsTowardARandomPointBesideTheBodyForHalfItsInterval) {
  GArmManager g;
  GEnemy hand(57);  // a move-interval counter of 50
  const QZLVector2 p{400.0f, 150.0f};
  // The hand stands at (290, 260).
  placeOnGround(hand, hand.m_info, 290.0f, 260.0f);
  hand.m_lpMoveIntervalCounter->m_nElapsed = 1;
  seedRandom(1234);
  // Reseeding gives the same two numbers hoverArm draws: an angle of 0 to 359 and a radius of 30
  // to 59.
  const int a = nextRandom() % 360;
  const int r = 30 + nextRandom() % 30;
  seedRandom(1234);
  g.hoverArm(&hand, true, p);
  // The left hand's target lies 100 left of and 100 below the point, plus the random offset; the
  // step is the distance over 100.
  const float tx = p.x - 100.0f + static_cast<float>(r) * cosTable(a);
  const float ty = p.y + 100.0f + static_cast<float>(r) * sinTable(a);
  EXPECT_NEAR(hand.m_fVX, (tx - 290.0f) / 100.0f, 0.001);
  EXPECT_NEAR(hand.m_info.m_fBaseVY, (ty - 260.0f) / 100.0f, 0.001);
  // Each call advances the counter by one.
  EXPECT_EQ(hand.m_lpMoveIntervalCounter->m_nElapsed, 2);
  hand.m_lpMoveIntervalCounter->m_nElapsed = 24;
  g.hoverArm(&hand, true, p);
  EXPECT_NE(hand.m_fVX, 0.0f);
  // At 25 of 50 the hand stops.
  g.hoverArm(&hand, true, p);  // elapsed 25: half the interval
  EXPECT_EQ(hand.m_fVX, 0.0f);
  EXPECT_EQ(hand.m_info.m_fBaseVY, 0.0f);
  hand.m_lpMoveIntervalCounter->m_nElapsed = 49;
  g.hoverArm(&hand, true, p);
  // The fiftieth frame starts the counter over at 0.
  EXPECT_EQ(hand.m_lpMoveIntervalCounter->m_nElapsed, 0);
  EXPECT_FALSE(hand.m_lpMoveIntervalCounter->isFinished());
}

TEST_F(ArmGroup, TheRightHandDriftsAroundAPointOnTheRight) {
  GArmManager g;
  GEnemy hand(57);
  const QZLVector2 p{400.0f, 150.0f};
  placeOnGround(hand, hand.m_info, 500.0f, 250.0f);
  hand.m_lpMoveIntervalCounter->m_nElapsed = 1;
  seedRandom(99);
  const int a = nextRandom() % 360;
  const int r = 30 + nextRandom() % 30;
  seedRandom(99);
  g.hoverArm(&hand, false, p);
  EXPECT_NEAR(hand.m_fVX, (p.x + 100.0f + static_cast<float>(r) * cosTable(a) - 500.0f) / 100.0f, 0.001);
}

TEST_F(ArmGroup, AHandWithoutAMoveIntervalCounterGetsOneOfAFrame) {
  GArmManager g;
  GEnemy hand(7);
  // The counter is removed so hoverArm must make one, with a limit of a single frame.
  hand.m_lpMoveIntervalCounter.reset();
  g.hoverArm(&hand, true, QZLVector2{400.0f, 150.0f});
  ASSERT_NE(hand.m_lpMoveIntervalCounter, nullptr);
  EXPECT_EQ(hand.m_lpMoveIntervalCounter->getLimit(), 1);
}

TEST_F(ArmGroup, AnEnemyWaitsWhileEitherOfItsWaitsRuns) {
  // Neither a missing enemy nor one without attack information waits.
  EXPECT_FALSE(GArmManager::isArmWaiting(nullptr));
  GEnemy none(7);
  none.m_lpAttackInfo.reset();
  EXPECT_FALSE(GArmManager::isArmWaiting(&none));
  GEnemy enemy(0);
  ASSERT_NE(enemy.m_lpAttackInfo, nullptr);
  QZLAttackInformation& info = *enemy.m_lpAttackInfo;
  // Limits of 5 keep both counters running once reset.
  info.m_cntWaitForStart.setLimit(5);
  info.m_cntWaitForNext.setLimit(5);
  info.m_cntWaitForStart.reset();
  info.m_cntWaitForNext.reset();
  EXPECT_TRUE(GArmManager::isArmWaiting(&enemy));
  info.m_cntWaitForStart.finish();
  EXPECT_TRUE(GArmManager::isArmWaiting(&enemy));
  info.m_cntWaitForNext.finish();
  EXPECT_FALSE(GArmManager::isArmWaiting(&enemy));
  info.m_cntWaitForStart.reset();
  EXPECT_TRUE(GArmManager::isArmWaiting(&enemy));
}

TEST_F(ArmGroup, ADeadArmComesBackAtFourFifthsOfItsLifeWhenItsCounterRunsOut) {
  GArmManager g;
  GEnemy arm(104);  // a move-interval counter of 50
  arm.m_fX = 123.0f;
  arm.m_fY = 45.0f;
  arm.m_bAlive = false;
  arm.m_fHP = 0.0f;
  // 49 frames of a 50-frame counter are not yet enough.
  for (int frame = 0; frame < 49; ++frame) g.reviveArm(&arm);
  EXPECT_FALSE(arm.m_bAlive);
  EXPECT_TRUE(effectsOfType(9).empty());
  // The fiftieth revives it with 80 % of its life and leaves one effect of type 9 where it lay.
  g.reviveArm(&arm);
  EXPECT_TRUE(arm.m_bAlive);
  EXPECT_FLOAT_EQ(arm.m_fHP, 0.8f * arm.m_fMaxHP);
  EXPECT_EQ(arm.m_lpMoveIntervalCounter->m_nElapsed, 0);
  ASSERT_EQ(effectsOfType(9).size(), 1u);
  EXPECT_FLOAT_EQ(effectsOfType(9)[0]->m_fX, 123.0f);
  EXPECT_FLOAT_EQ(effectsOfType(9)[0]->m_fY, 45.0f);
  // A living arm is left alone.
  arm.m_fHP = 1.0f;
  g.reviveArm(&arm);
  EXPECT_FLOAT_EQ(arm.m_fHP, 1.0f);
  EXPECT_EQ(arm.m_lpMoveIntervalCounter->m_nElapsed, 0);
}

// --- The other parents' frames ---

TEST_F(ArmGroup, TheFlailIsThrownAtThePlayersFeetTwoFramesBeforeTheWaitEnds) {
  givePattern(47, "swing,5,1,1,1", {"WaitForNext=10"});
  const std::unique_ptr<GEnemy> keeper = make(47);
  GArmManager& g = group(*keeper);
  GEnemy& ball = *g.getArm(0);
  QZLCounter& wait = keeper->m_lpAttackInfo->m_cntWaitForNext;
  // Two frames before the end of the 10-frame wait.
  wait.m_nElapsed = 8;
  // A known angle shows how far each frame turns the ball.
  ball.setAngle(100.0f);
  g.algorithm();
  // Thrown at 10 pixels a frame; the wait is 80 % through, so it turns 20.
  const float dx = player().m_fX - ball.m_fX;
  const float dy = player().m_info.m_fBaseY - ball.m_fY;
  const float d = std::hypot(dx, dy);
  EXPECT_NEAR(ball.m_fVX, 10.0f * dx / d, 0.02);
  EXPECT_NEAR(ball.m_info.m_fBaseVY, 10.0f * dy / d, 0.02);
  EXPECT_FLOAT_EQ(ball.m_fAngle, 120.0f);
  EXPECT_EQ(wait.m_nElapsed, 9);
  g.algorithm();  // the wait ends here and starts over
  EXPECT_EQ(wait.m_nElapsed, 0);
  EXPECT_FALSE(wait.isFinished());
  EXPECT_FLOAT_EQ(ball.m_fAngle, 140.0f);
  g.algorithm();
  EXPECT_FLOAT_EQ(ball.m_fAngle, 150.0f);  // early in the wait: 10
}

TEST_F(ArmGroup, BetweenThrowsTheFlailCirclesTheKeeper) {
  givePattern(47, "swing,5,1,1,1", {"WaitForNext=10"});
  const std::unique_ptr<GEnemy> keeper = make(47);
  GArmManager& g = group(*keeper);
  GEnemy& ball = *g.getArm(0);
  ball.setAngle(0.0f);
  ball.m_fX = kPx;
  ball.m_fY = kPy;
  g.algorithm();
  // Toward (40 cos 0, 36 sin 0) from the centre: 2 pixels a frame more.
  EXPECT_NEAR(ball.m_fVX, 2.0f, 0.01);
  EXPECT_NEAR(ball.m_info.m_fBaseVY, 0.0f, 0.01);
}

TEST_F(ArmGroup, AFlailKeeperWithoutAPatternTurnsItsBallAndNeverThrows) {
  // With no pattern the ball turns 10 a frame: three frames make 30.
  enemies().m_mapAttackInfo.erase(47);
  const std::unique_ptr<GEnemy> keeper = make(47);
  GArmManager& g = group(*keeper);
  g.getArm(0)->setAngle(0.0f);
  for (int frame = 0; frame < 3; ++frame) g.algorithm();
  EXPECT_FLOAT_EQ(g.getArm(0)->m_fAngle, 30.0f);
}

TEST_F(ArmGroup, TheHoverersGunLivesOnlyInItsThirdAndSixthItems) {
  const std::unique_ptr<GEnemy> hoverer = make(61);
  GArmManager& g = group(*hoverer);
  for (const std::int32_t item : {0, 3, 4, 6, 2}) {
    // Items 3 and 6 keep the gun alive; 0, 4 and 2 do not. The body moves by the item so each
    // frame shows the gun following it.
    hoverer->m_nAttackType = item;
    hoverer->m_fX = kPx + static_cast<float>(item);
    g.algorithm();
    EXPECT_EQ(g.getArm(0)->m_bAlive, item == 3 || item == 6) << item;
    EXPECT_FLOAT_EQ(g.getArm(0)->m_fX, hoverer->m_fX);
    expectFeetOnLine(*g.getArm(0));
  }
}

TEST_F(ArmGroup, TheTongueRestsUnderTheMouthAndStretchesInLinksToItsTipInTheCatch) {
  const std::unique_ptr<GEnemy> leaper = make(60);
  GArmManager& g = group(*leaper);
  GEnemy& tip = *g.getLastArm();
  // The links are flagged first so the frame has to clear the flag.
  for (GEnemy* link : g.m_vecArms) link->m_nFlags |= QZLObjectFlag::HitToEnemy;
  tip.m_nCaught = 55;
  leaper->m_nAttackType = 0;
  g.algorithm();
  // The tip's catch count is handed to the body.
  EXPECT_EQ(leaper->m_nCaught, 55);
  for (const GEnemy* link : g.m_vecArms) {
    // In item 0 every link rests under the mouth, flag cleared.
    EXPECT_FLOAT_EQ(link->m_fY, kPy + 10.0f);
    EXPECT_EQ(link->m_nFlags & QZLObjectFlag::HitToEnemy, 0u);
  }
  leaper->m_nAttackType = 2;
  tip.m_fX = kPx + 120.0f;
  tip.m_fY = kPy;
  g.algorithm();
  EXPECT_NE(tip.m_nFlags & QZLObjectFlag::HitToEnemy, 0u);
  // Six parts over 120 pixels: links 20 apart from 10 beyond the mouth.
  for (int i = 0; i < 5; ++i) {
    const GEnemy& link = *g.getArm(i);
    EXPECT_NEAR(link.m_fX, kPx + 10.0f + 20.0f * static_cast<float>(i), 0.2) << i;
    EXPECT_NEAR(link.m_fY, kPy, 0.05) << i;
    EXPECT_NEAR(link.m_fAngle, 0.0f, 0.01) << i;
    EXPECT_NE(link.m_nFlags & QZLObjectFlag::HitToEnemy, 0u) << i;
    expectFeetOnLine(link);
  }
  EXPECT_FLOAT_EQ(tip.m_fX, kPx + 120.0f);
}

TEST_F(ArmGroup, TheShipsPartsTakeItemOneWhenDeadAndOnlyTheActivePartAttacks) {
  const std::unique_ptr<GEnemy> ship = make(77);
  GArmManager& g = group(*ship);
  g.getArm(2)->m_bAlive = false;
  g.algorithm();
  // With the body's first item no living part is given one; the dead part 2 takes item 1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.getArm(i)->m_nAttackType, i == 2 ? 1 : 0) << i;
}

TEST_F(ArmGroup, TheShipMarksThePlayersFeetForItsCannonThroughTheFirstFrameOfEachLeadIn) {
  givePattern(86, "cannon,5,1,0,3");
  const std::unique_ptr<GEnemy> ship = make(77);
  GArmManager& g = group(*ship);
  GEnemy& cannon = *g.getArm(3);
  ASSERT_NE(cannon.m_lpAttackInfo, nullptr);
  QZLAttackItem& item = *cannon.m_lpAttackInfo->getItem(0);
  // The body's item 4 with its wait ended; the cannon's wait and its item's counter 3 are part-way
  // through.
  ship->m_nAttackType = 4;
  ship->m_lpAttackInfo->m_bWaitEnded = true;
  cannon.m_lpAttackInfo->m_cntWaitForNext.m_nElapsed = 3;
  item.getCounter(3)->m_nElapsed = 1;
  g.algorithm();
  // The wait's end starts the cannon's item over, and the mark appears.
  EXPECT_EQ(cannon.m_lpAttackInfo->m_cntWaitForNext.m_nElapsed, 0);
  EXPECT_EQ(item.getCounter(3)->m_nElapsed, 0);
  ASSERT_EQ(effectsOfType(2).size(), 1u);
  EXPECT_FLOAT_EQ(effectsOfType(2)[0]->m_fX, player().m_fX);
  EXPECT_FLOAT_EQ(effectsOfType(2)[0]->m_fY, player().m_info.m_fBaseY);
  ASSERT_NE(cannon.m_lpSavedPoint, nullptr);
  EXPECT_FLOAT_EQ(cannon.m_lpSavedPoint->x, player().m_fX);
  EXPECT_FLOAT_EQ(cannon.m_lpSavedPoint->y, player().m_info.m_fBaseY);
  // The last salvo gets no mark.
  ship->m_lpAttackInfo->m_bWaitEnded = false;
  item.getCounter(3)->m_nElapsed = 2;
  g.algorithm();
  EXPECT_EQ(effectsOfType(2).size(), 1u);
  // Nor does any other item of the ship.
  item.getCounter(3)->m_nElapsed = 0;
  ship->m_nAttackType = 3;
  g.algorithm();
  EXPECT_EQ(effectsOfType(2).size(), 1u);
}

TEST_F(ArmGroup, TheTankMarksTheDiamondAroundThePlayersTileForItsMortarUnlessItWaits) {
  givePattern(93, "mortar,5,1,0,3");
  player().m_fX = 300.0f;  // tile (9, 5)
  player().m_fY = 180.0f;
  const std::unique_ptr<GEnemy> tank = make(78);
  GArmManager& g = group(*tank);
  tank->m_nAttackType = 5;
  g.algorithm();  // still waiting before its first item
  EXPECT_TRUE(effectsOfType(2).empty());
  finishWaits(*tank);
  g.algorithm();
  const std::vector<GEffect*> marks = effectsOfType(2);
  // Thirteen marks around the centre of tile (9, 5), (304, 176), in getNeighbourOffset13's order.
  ASSERT_EQ(marks.size(), 13u);
  for (int k = 0; k < 13; ++k) {
    const QZLVector2 offset = getNeighbourOffset13(k);
    EXPECT_FLOAT_EQ(marks[static_cast<std::size_t>(k)]->m_fX, 9.5f * 32.0f + offset.x) << k;
    EXPECT_FLOAT_EQ(marks[static_cast<std::size_t>(k)]->m_fY, 5.5f * 32.0f + offset.y) << k;
  }
  const GEnemy& mortar = *g.getArm(3);
  ASSERT_NE(mortar.m_lpSavedPoint, nullptr);
  // The mortar keeps the player's own position, not the tile centre.
  EXPECT_FLOAT_EQ(mortar.m_lpSavedPoint->x, 300.0f);
  EXPECT_FLOAT_EQ(mortar.m_lpSavedPoint->y, 180.0f);
}

TEST_F(ArmGroup, ThePlanesListedPartsTakeTheirItemsByLifeAndTheOthersAreLeftAlone) {
  const std::unique_ptr<GEnemy> plane = make(79);
  GArmManager& g = group(*plane);
  finishWaits(*plane);
  // Every part starts at 7, so a part the frame leaves alone still shows 7.
  for (GEnemy* part : g.m_vecArms) part->m_nAttackType = 7;
  g.getArm(3)->m_bAlive = false;
  plane->m_nAttackType = 2;
  g.algorithm();
  for (int i = 0; i < 11; ++i) {
    // Body item 2 gives the dead part 3 item 1 and the living part 4 item 0; the rest keep 7.
    const int expected = i == 3 ? 1 : i == 4 ? 0 : 7;
    EXPECT_EQ(g.getArm(i)->m_nAttackType, expected) << i;
  }
  plane->m_nAttackType = 1;
  g.algorithm();
  // Body item 1 gives parts 5 to 10 item 0 and leaves part 0 alone.
  for (const int i : {8, 9, 10, 5, 6, 7}) EXPECT_EQ(g.getArm(i)->m_nAttackType, 0) << i;
  EXPECT_EQ(g.getArm(0)->m_nAttackType, 7);
}

TEST_F(ArmGroup, TheGrabbersHandsHoverOutsideItsGrabItemsOnly) {
  const std::unique_ptr<GEnemy> grabber = make(56);
  GArmManager& g = group(*grabber);
  QZLCounter& left = *g.getArm(6)->m_lpMoveIntervalCounter;
  QZLCounter& right = *g.getArm(9)->m_lpMoveIntervalCounter;
  grabber->m_nAttackType = 10;
  g.algorithm();
  // In item 10 the hands do not hover, so their counters stay.
  EXPECT_EQ(left.m_nElapsed, 0);
  EXPECT_EQ(right.m_nElapsed, 0);
  grabber->m_nAttackType = 0;
  g.algorithm();
  // In item 0 they hover and each counter advances one.
  EXPECT_EQ(left.m_nElapsed, 1);
  EXPECT_EQ(right.m_nElapsed, 1);
}

TEST_F(ArmGroup, TheGrabbersArmsFollowItsHandsEveryFrame) {
  const std::unique_ptr<GEnemy> grabber = make(56);
  GArmManager& g = group(*grabber);
  GEnemy& hand = *g.getArm(6);
  hand.m_fX -= 20.0f;
  // Posed to where the hand is before it moves in this frame.
  const QZLVector2 wrist{hand.m_fX, hand.m_fY - 35.0f};
  grabber->m_nAttackType = 1;  // the hands are left to the grab
  g.algorithm();
  const QZLVector2 shoulder{kPx - 110.0f, kPy + 20.0f};
  const GEnemy& upper = *g.getArm(4);
  const QZLVector2 joint{2.0f * upper.m_fX - shoulder.x, 2.0f * upper.m_fY - shoulder.y};
  // The looser 0.5 allows for the pose being taken before the hand moved.
  EXPECT_NEAR(std::hypot(wrist.x - joint.x, wrist.y - joint.y), 64.0, 0.5);
}

TEST_F(ArmGroup, AGrabberItemWithoutARuleIsReportedOnceNotEveryFrame) {
  const std::unique_ptr<GEnemy> grabber = make(56);
  GArmManager& g = group(*grabber);
  // These items have rules and report nothing.
  for (const std::int32_t item : {0, 9, 13, 14, 15, 16, 17}) {
    grabber->m_nAttackType = item;
    g.algorithm();
  }
  EXPECT_TRUE(recorder::boxes().empty());
  grabber->m_nAttackType = 18;
  for (int frame = 0; frame < 10; ++frame) g.algorithm();
  // Ten frames of item 18 give a single box.
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("that type's operation is not found:18:lpParentEnemy->getAttackType()"),
            std::string::npos);
}

// --- Drawing ---

TEST_F(ArmGroup, TheWreathsRingPassesBehindItsBody) {
  const std::unique_ptr<GEnemy> wreath = make(34);
  GArmManager& g = group(*wreath);
  g.getArm(1)->m_bAlive = false;  // the ring is drawn alive or not
  // The body's image handle, to find its draw among the calls.
  const int body = sd().m_imageSets.getImageHandle(wreath->getSequence()->getCurrentFrame().m_nImageIndex);
  // Every petal shares one picture; count where they fall around the body.
  const int petal = sd().m_imageSets.getImageHandle(g.getArm(0)->getSequence()->getCurrentFrame().m_nImageIndex);
  wreath->draw();
  int before = 0;
  int after = 0;
  bool bodySeen = false;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
    // The fifth argument of the recorded call is the image handle.
    const int handle = static_cast<int>(call.args[4]);
    if (handle == body) bodySeen = true;
    if (handle == petal) (bodySeen ? after : before) += 1;
  }
  EXPECT_TRUE(bodySeen);
  EXPECT_EQ(before, 3);  // ring angles 180, 240 and 300
  EXPECT_EQ(after, 3);   // 0, 60 and 120, the dead one among them
}

TEST_F(ArmGroup, OtherGroupsDrawTheirLivingArmsOnly) {
  const std::unique_ptr<GEnemy> king = make(110);
  GArmManager& g = group(*king);
  g.getArm(0)->m_bAlive = false;
  g.draw();
  const int marcher = sd().m_imageSets.getImageHandle(g.getArm(1)->getSequence()->getCurrentFrame().m_nImageIndex);
  int drawn = 0;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
    drawn += static_cast<int>(call.args[4]) == marcher ? 1 : 0;
  }
  // Five marchers with the first dead leave four draws.
  EXPECT_EQ(drawn, 4);
}

// --- Bad input ---

TEST_F(ArmGroup, AGroupWithoutAParentOrWithEmptyPlacesDoesNothing) {
  GArmManager orphan;
  // An empty place and no parent; the calls must return without a box.
  orphan.m_vecArms.push_back(nullptr);
  orphan.algorithm();
  orphan.draw();
  // A group with no parent anchors at 0.
  EXPECT_FLOAT_EQ(orphan.getArmAnchor(0, 1).x, 0.0f);
  const std::unique_ptr<GEnemy> king = make(110);
  // An empty place in a real group is skipped as well.
  group(*king).m_vecArms.push_back(nullptr);
  group(*king).algorithm();
  group(*king).draw();
  king->drawArms();
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(ArmGroup, ABossThatDiesTakesItsArmsWithItAndTheFramesGoOn) {
  for (const std::int32_t type : {0, 32, 34, 47, 56, 60, 61, 77, 78, 79, 110}) {
    // Made through the manager, so the manager owns and removes them.
    GEnemy* boss = enemies().create(type, true, kPx, kPy);
    ASSERT_NE(boss, nullptr);
  }
  m_game.frames(3);
  for (const auto& enemy : enemies().m_lstObjects) enemy->m_bAlive = false;
  m_game.frames(2);
  // Every boss killed: two frames later the list is empty, and two more frames run without one.
  EXPECT_TRUE(enemies().m_lstObjects.empty());
  m_game.frames(2);
}

TEST_F(ArmGroup, ADyingBossKeepsItsArmsStillAndDrawnUntilItIsGone) {
  GEnemy* king = enemies().create(110, true, kPx, kPy);
  GArmManager& g = group(*king);
  const float x = g.getArm(1)->m_fX;
  GEnemy::onDefeated(*king, nullptr);
  m_game.frames(5);
  // Five frames after defeat the marcher has not moved.
  EXPECT_FLOAT_EQ(g.getArm(1)->m_fX, x);
  const int marcher = sd().m_imageSets.getImageHandle(g.getArm(1)->getSequence()->getCurrentFrame().m_nImageIndex);
  recorder::clearCalls();
  m_game.frame();
  int drawn = 0;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
    drawn += static_cast<int>(call.args[4]) == marcher ? 1 : 0;
  }
  // The next frame still draws at least one marcher.
  EXPECT_GE(drawn, 1);
}

}  // namespace
