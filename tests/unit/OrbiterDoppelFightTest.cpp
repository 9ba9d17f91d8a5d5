// The doppel (type 81) and the orbiting bosses (types 0 and 110) fought in
// their boss rooms of the sample data: where they go, how they turn, the
// warnings they show, their attack items in order with the shots of each,
// their defeat and the stage clear; and the fights without attack
// information, without arms, with an arm type that has no pattern, and
// with arms whose parent dies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GShot.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TestGame;

// The rooms of the sample campaign: the orbiter is the final boss, the
// march king and the doppel guard mid-boss rooms.
constexpr int kOrbiterRoom = 106;
constexpr int kMarchKingRoom = 63;
constexpr int kDoppelRoom = 91;
constexpr float kTile = 32.0f;
constexpr int kMarineDifficulty = 1;

class OrbiterDoppelFight : public ::testing::Test {
 protected:
  void enter(int map) {
    ASSERT_TRUE(m_game.start());
    sd().m_game.m_nDifficulty = kMarineDifficulty;
    enemies().applyDifficulty();
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(map, true);
    sd().m_game.m_bNoHit = true;
    seedRandom(2024);
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GEffectManager& effects() { return sd().m_objectManager.m_effectManager; }
  GShotManager& shots() { return sd().m_objectManager.m_shotManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  QZLVector2 playerCentre() { return QZLVector2{player().m_fX, player().m_fY}; }
  QZLVector2 playerFeet() { return QZLVector2{player().m_fX, player().m_info.m_fBaseY}; }

  GEnemy* boss() {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nSide == 2) return enemy.get();
    }
    return nullptr;
  }
  int countEnemies(std::int32_t type) {
    int n = 0;
    for (const auto& enemy : enemies().m_lstObjects) n += enemy->m_nType == type ? 1 : 0;
    return n;
  }
  // One frame of the enemies alone: physics, behaviour, arms, contact.
  void step() { enemies().update(true, true); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  std::vector<GEffect*> effectsOfType(std::int32_t type) {
    std::vector<GEffect*> out;
    for (const auto& e : effects().m_lstObjects) {
      if (e->m_nType == type) out.push_back(e.get());
    }
    for (const auto& e : effects().m_lstPending) {
      if (e->m_nType == type) out.push_back(e.get());
    }
    return out;
  }
  std::vector<GShot*> allShots() {
    std::vector<GShot*> out;
    for (const auto& s : shots().m_lstObjects) out.push_back(s.get());
    for (const auto& s : shots().m_lstPending) out.push_back(s.get());
    return out;
  }
  // Lines of marks step along a direction normalised with the fast inverse
  // square root, so their marks sit a few hundredths off the exact line.
  static bool hasEffectAt(const std::vector<GEffect*>& list, float x, float y, float tolerance = 0.01f) {
    for (const GEffect* e : list) {
      if (std::fabs(e->m_fX - x) < tolerance && std::fabs(e->m_fY - y) < tolerance) return true;
    }
    return false;
  }
  static const QZLCounter& waitOf(GEnemy& enemy) { return enemy.m_lpAttackInfo->m_cntWaitForNext; }
  // Steps until the boss's current item becomes the one given; false when
  // it does not come within the frames.
  bool stepUntilItem(GEnemy& enemy, std::int32_t item, int frames = 3000) {
    for (int i = 0; i < frames && enemy.m_nAttackType != item; ++i) step();
    return enemy.m_nAttackType == item;
  }
  bool gaugeDrawn() {
    for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
      if (call.args[4] == double(packColor(250, 250, 200))) return true;
    }
    return false;
  }

  TestGame m_game;
};

// ---- The doppel ----

TEST_F(OrbiterDoppelFight, TheDoppelStandsThroughItsFirstWaitFacingThePlayerThenMakesForTheFarSideOfTheCentre) {
  enter(kDoppelRoom);
  GEnemy* doppel = boss();
  ASSERT_NE(doppel, nullptr);
  ASSERT_EQ(doppel->m_nType, 81);
  const float x0 = doppel->m_fX;
  const QZLVector2 saved0 = doppel->getSavedPoint();
  // The wait before the first item is 60 frames: the pattern steps it in
  // each of them, and the behaviour runs before the pattern.
  steps(60);
  EXPECT_FLOAT_EQ(doppel->m_fX, x0);
  EXPECT_FLOAT_EQ(doppel->m_fVX, 0.0f);
  EXPECT_EQ(doppel->m_nState, 0);
  EXPECT_FLOAT_EQ(doppel->getSavedPoint().x, saved0.x) << "no target while the first wait runs";
  EXPECT_FLOAT_EQ(doppel->getSavedPoint().y, saved0.y);
  // The player stands level with it on its left: (180 - 90 + 22.5) / 45.
  EXPECT_EQ(doppel->m_nDirection, 2);

  step();
  EXPECT_EQ(doppel->m_nState, 1) << "far from its target it walks";
  // The target: the map centre, pushed away from the player by 100 (the
  // player is within 250 of the centre), jittered onto an ellipse 50 wide
  // and 40 deep.
  const QZLVector2 m{320.0f, 224.0f};
  const QZLVector2 v = subtractVector(m, playerCentre());
  ASSERT_LE(vectorLength(v), 250.0f);
  const QZLVector2 c{m.x + 100.0f * v.x / vectorLength(v), m.y + 100.0f * v.y / vectorLength(v)};
  const QZLVector2 t = doppel->getSavedPoint();
  const float ex = (t.x - c.x) / 50.0f;
  const float ey = (t.y - c.y) / 40.0f;
  EXPECT_NEAR(ex * ex + ey * ey, 1.0f, 1e-3f);
  // It walks toward it.
  const QZLVector2 toTarget = subtractVector(t, get3DPosition(*doppel, doppel->m_info));
  EXPECT_GT(doppel->m_fVX * toTarget.x + doppel->m_info.m_fBaseVY * toTarget.y, 0.0f);
}

// The sample's doppel calls its six copies once a fight: it opens with
// items 0 and 8 and then goes round the other nine for ever.
TEST_F(OrbiterDoppelFight, TheDoppelCallsItsCopiesOnceThenGoesRoundItsOtherItemsEachWithItsShotsPosesAndWarnings) {
  enter(kDoppelRoom);
  GEnemy* doppel = boss();
  ASSERT_NE(doppel, nullptr);
  std::vector<std::int32_t> order{doppel->m_nAttackType};
  std::map<std::int32_t, std::set<std::int32_t>> shotTypes;
  std::map<std::int32_t, std::set<int>> states;
  int helpers = 0;
  bool chargeSeen = false;
  bool rainMarksChecked = false;
  for (int frame = 0; frame < 12000 && order.size() < 21; ++frame) {
    const std::int32_t item = doppel->m_nAttackType;
    const bool firstFrameOfWait = doppel->m_lpAttackInfo->m_cntWaitForStart.isFinished() &&
                                  waitOf(*doppel).m_nElapsed == 0 && !waitOf(*doppel).isFinished();
    effects().clear();
    const int helpersBefore = countEnemies(83);
    step();
    helpers += countEnemies(83) - helpersBefore;
    // Its own shots: the copies it called shoot too.
    for (GShot* shot : allShots()) {
      if (shot->m_nOwnerID == doppel->m_nID) shotTypes[item].insert(shot->m_nType);
    }
    shots().clear();
    states[item].insert(doppel->m_nState);

    if (item == 4 && doppel->m_nAttackType == 4 && !waitOf(*doppel).isFinished()) {
      // The charge gathers on the doppel through the wait.
      EXPECT_TRUE(effects().m_charge.m_bActive);
      EXPECT_FLOAT_EQ(effects().m_charge.m_fX, doppel->m_fX);
      EXPECT_FLOAT_EQ(effects().m_charge.m_fY, doppel->m_fY);
      EXPECT_FLOAT_EQ(doppel->getSavedPoint().x, player().m_fX) << "above the player";
      EXPECT_FLOAT_EQ(doppel->getSavedPoint().y, kTile * 3.5f);
      chargeSeen = true;
    }
    if (item == 5 && doppel->m_nAttackType == 5) {
      EXPECT_FALSE(effects().m_charge.m_bActive) << "stopped once the wait before item 4 ended";
      EXPECT_FLOAT_EQ(doppel->getSavedPoint().x, playerFeet().x) << "onto the player";
      EXPECT_FLOAT_EQ(doppel->getSavedPoint().y, playerFeet().y);
    }
    if (item == 7 && firstFrameOfWait) {
      // Ten marks where the rain will come down, at the player's height.
      const std::vector<GEffect*> marks = effectsOfType(2);
      EXPECT_EQ(marks.size(), 10u);
      for (int i = 0; i < 10; ++i) EXPECT_TRUE(hasEffectAt(marks, 75.0f * i, player().m_fY)) << i;
      // The saved point is the tile (10, 3) target of the same frame.
      EXPECT_FLOAT_EQ(doppel->getSavedPoint().x, 10.0f * kTile + kTile / 2.0f);
      EXPECT_FLOAT_EQ(doppel->getSavedPoint().y, 3.0f * kTile + kTile / 2.0f);
      EXPECT_EQ(doppel->m_nDirection, 0) << "item 7 does not turn to the player";
      rainMarksChecked = true;
    }
    if (doppel->m_nAttackType != order.back()) order.push_back(doppel->m_nAttackType);
  }
  EXPECT_EQ(order, (std::vector<std::int32_t>{0, 8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 1, 2, 3, 4, 5, 6, 7, 9, 10, 1}));
  const std::map<std::int32_t, std::set<std::int32_t>> expected = {
      {0, {33}}, {1, {34}}, {2, {35}},     {3, {36}},  {4, {37, 38}}, {5, {40}},
      {6, {41}}, {7, {42}}, {8, {}},       {9, {45}},  {10, {46}},
  };
  for (const auto& [item, types] : expected) EXPECT_EQ(shotTypes[item], types) << "item " << item;
  EXPECT_EQ(helpers, 6) << "item 8 calls a helper at each of its six columns, and only once";
  EXPECT_EQ(states[9].count(56), 1u) << "item 9 strikes in state 56 once its wait is over";
  EXPECT_EQ(states[10].count(58), 1u) << "item 10 in state 58";
  EXPECT_TRUE(chargeSeen);
  EXPECT_TRUE(rainMarksChecked);
  EXPECT_TRUE(recorder::boxes().empty());
}

// The doppel with a pattern of the test's own: waits and items short and
// known, so single frames can be looked at.
class DoppelFrames : public OrbiterDoppelFight {
 protected:
  void SetUp() override {
    enter(kDoppelRoom);
    m_doppel = boss();
    ASSERT_NE(m_doppel, nullptr);
    std::vector<std::string> lines = {"[81]", "WaitForStart=1", "WaitForNext=30"};
    for (int i = 0; i < 13; ++i) lines.push_back("d" + std::to_string(i) + ",5,2,5,1");
    auto map = QZLAttackInformationMap{};
    parseAttackInformation(map, lines);
    m_doppel->m_lpAttackInfo = map[81]->clone();
    clearAttackInformation(map);
  }
  GEnemy* m_doppel = nullptr;
};

TEST_F(DoppelFrames, ArrivingStopsTheFloorMotionButNotAFallAndEndsTheWalk) {
  step();  // the first wait
  m_doppel->m_nAttackType = 8;  // the fixed tile (10, 3)
  const QZLVector2 tile = tileCenter(10, 3, 32);
  set3DPosition(*m_doppel, m_doppel->m_info, tile.x + 30.0f, tile.y + 30.0f);
  m_doppel->m_fVX = 3.0f;
  m_doppel->m_info.m_fBaseVY = 1.0f;
  m_doppel->m_fVY = -4.0f;
  m_doppel->setState(1);
  sd().m_objectManager.m_enemyManager.doDoppel(*m_doppel);
  EXPECT_FLOAT_EQ(m_doppel->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(m_doppel->m_info.m_fBaseVY, 0.0f);
  EXPECT_FLOAT_EQ(m_doppel->m_fVY, -4.0f) << "the height speed goes on";
  EXPECT_EQ(m_doppel->m_nState, 0);
}

TEST_F(DoppelFrames, OnlyIdleTurnsToWalkingAndOnlyWalkingTurnsToIdle) {
  step();
  m_doppel->m_nAttackType = 8;
  const QZLVector2 tile = tileCenter(10, 3, 32);
  set3DPosition(*m_doppel, m_doppel->m_info, tile.x + 200.0f, tile.y);
  m_doppel->setState(58);
  m_doppel->m_lpAttackInfo->m_cntWaitForNext.reset();
  enemies().doDoppel(*m_doppel);
  EXPECT_EQ(m_doppel->m_nState, 58) << "an attack pose does not become a walk";
  set3DPosition(*m_doppel, m_doppel->m_info, tile.x, tile.y);
  m_doppel->setState(56);
  enemies().doDoppel(*m_doppel);
  EXPECT_EQ(m_doppel->m_nState, 56) << "nor does arriving end it";
}

TEST_F(DoppelFrames, AnItemBeyondElevenMovesAsItemZeroAndNeverAdvances) {
  m_doppel->m_nAttackType = 12;
  steps(200);
  EXPECT_EQ(m_doppel->m_nAttackType, 12);
  EXPECT_FALSE(m_doppel->m_lpAttackInfo->m_cntWaitForStart.isFinished()) << "the pattern is not stepped";
}

TEST_F(DoppelFrames, TurningTakesTheEighthOfTheCircleTowardThePlayer) {
  m_doppel->m_nAttackType = 0;
  struct Case {
    float dx;
    float dy;
    std::int32_t direction;
  };
  // Screen angle minus 90, then eighths centred on the codes.
  const Case cases[] = {{0, 100, 0}, {-100, 100, 1}, {-100, 0, 2}, {-100, -100, 3},
                        {0, -100, 4}, {100, -100, 5}, {100, 0, 6},  {100, 100, 7}};
  for (const Case& c : cases) {
    m_doppel->m_fX = player().m_fX - c.dx;
    m_doppel->m_fY = player().m_fY - c.dy;
    enemies().doDoppel(*m_doppel);
    EXPECT_EQ(m_doppel->m_nDirection, c.direction) << c.dx << "," << c.dy;
  }
  m_doppel->m_nAttackType = 4;
  enemies().doDoppel(*m_doppel);
  EXPECT_EQ(m_doppel->m_nDirection, 0) << "item 4 faces down the screen";
}

// ---- The orbiter ----

TEST_F(OrbiterDoppelFight, TheOrbiterStandsAssembledTurnsAndGlidesToAPointNearHome) {
  enter(kOrbiterRoom);
  GEnemy* orbiter = boss();
  ASSERT_NE(orbiter, nullptr);
  ASSERT_EQ(orbiter->m_nType, 0);
  ASSERT_EQ(orbiter->m_lpvecArmManagers.size(), 5u);
  const int counts[] = {20, 10, 8, 4, 2};
  for (int k = 0; k < 5; ++k) {
    const QZLArmManager& group = *orbiter->m_lpvecArmManagers[static_cast<std::size_t>(k)];
    ASSERT_EQ(group.getArmCount(), counts[k]) << k;
    for (int i = 0; i < group.getArmCount(); ++i) EXPECT_EQ(group.getArm(i)->m_nType, 104 + k);
  }
  // Items 0 to 2 turn it by 5 degrees a frame.
  steps(30);
  EXPECT_FLOAT_EQ(orbiter->m_fAngle, 150.0f);
  steps(30);

  // On the frame after the wait's first step it sets off for a point 40 to
  // 100 pixels from the centre of tile (9, 2), half as far in depth: the
  // angle is drawn first, then the distance.
  seedRandom(77);
  const float a = static_cast<float>(nextRandom() % 360);
  const double r = nextRandomReal() * 60.0 - 30.0 + 70.0;
  seedRandom(77);
  step();
  const QZLVector2 home{9.0f * kTile + 16.0f, 2.0f * kTile + 16.0f};
  const QZLVector2 p{home.x + static_cast<float>(r) * cosTable(static_cast<int>(a)),
                     home.y + 0.5f * static_cast<float>(r) * sinTable(static_cast<int>(a))};
  EXPECT_TRUE(orbiter->m_bOwnFriction);
  const QZLVector2 d = subtractVector(p, QZLVector2{orbiter->m_fX, orbiter->m_fY});
  const float length = vectorLength(d);
  // Speed 2d / n and deceleration 2d / n^2 with n = 40 / 2.
  // Lengths carry the error of the fast inverse square root (under 0.2 %).
  EXPECT_NEAR(std::hypot(orbiter->m_fVX, orbiter->m_info.m_fBaseVY), 2.0f * length / 20.0f, 0.002f * length / 10.0f);
  EXPECT_NEAR(orbiter->m_fFriction, 2.0f * length / 400.0f, 0.002f * length / 200.0f);
  EXPECT_NEAR(orbiter->m_fVX * d.y - orbiter->m_info.m_fBaseVY * d.x, 0.0f, 1e-2f) << "straight at the point";
  // The own friction is switched off as the wait ends.
  for (int i = 0; i < 60 && !orbiter->m_lpAttackInfo->m_cntWaitForNext.isFinished(); ++i) step();
  step();
  EXPECT_FALSE(orbiter->m_bOwnFriction);
}

TEST_F(OrbiterDoppelFight, TheOrbiterPlaysItsFifteenItemsInOrderChangingGroupsWithFlashes) {
  enter(kOrbiterRoom);
  GEnemy* orbiter = boss();
  ASSERT_NE(orbiter, nullptr);
  std::vector<std::int32_t> order{orbiter->m_nAttackType};
  std::map<std::int32_t, std::pair<std::size_t, std::size_t>> flashesAtChange;
  int marks4 = 0;
  std::vector<GShot*> explosions;
  int explosionCount = 0;
  bool fanChecked = false;
  bool chargeChecked = false;
  float leftmost = 1e9f;
  for (int frame = 0; frame < 4000 && order.size() < 17; ++frame) {
    const std::int32_t item = orbiter->m_nAttackType;
    const QZLCounter& wait = waitOf(*orbiter);
    const bool fanFrame = item == 12 && !wait.isFinished() && wait.m_nElapsed == 20;
    const bool chargeStart = item == 14 && !wait.isFinished() && wait.m_nElapsed == 1;
    // The frame after the wait ends only gives the friction back.
    const bool drifting = item == 14 && wait.isFinished() && !orbiter->m_lpAttackInfo->m_bWaitEnded;
    std::vector<QZLVector2> fanArms;
    if (fanFrame) {
      const QZLArmManager& fans = *orbiter->m_lpvecArmManagers[4];
      for (int i = 0; i < fans.getArmCount(); ++i) fanArms.push_back({fans.getArm(i)->m_fX, fans.getArm(i)->m_fY});
    }
    effects().clear();
    step();
    if (item == 4) {
      marks4 += static_cast<int>(effectsOfType(2).size());
      for (GShot* shot : allShots()) {
        if (shot->m_nType != 4) continue;
        ++explosionCount;
        EXPECT_FLOAT_EQ(shot->m_fX, playerFeet().x) << "where the arms marked the player";
        EXPECT_FLOAT_EQ(shot->m_fY, playerFeet().y);
      }
    }
    shots().clear();
    if (fanFrame) {
      // Three lines (difficulty 1) over 120 degrees from each arm, aimed at
      // the player; the first mark of a line lies 32 pixels out.
      const QZLArmManager& fans = *orbiter->m_lpvecArmManagers[4];
      const std::vector<GEffect*> marks = effectsOfType(2);
      for (int i = 0; i < fans.getArmCount(); ++i) {
        const QZLVector2 from = fanArms[static_cast<std::size_t>(i)];
        const float b = angleOf(normalizeVector(subtractVector(playerCentre(), from)));
        EXPECT_FLOAT_EQ(fans.getArm(i)->m_fAngle, normalizeAngle(b));
        for (const float angle : {b - 60.0f, b, b + 60.0f}) {
          QZLVector2 unit;
          unitVector(angle, unit);
          EXPECT_TRUE(hasEffectAt(marks, from.x + 32.0f * unit.x, from.y + 32.0f * unit.y, 0.25f)) << i << " " << angle;
        }
      }
      fanChecked = true;
    }
    if (chargeStart) {
      // It sets off for the centre of tile (16, 8), to arrive at the end of
      // the wait less one frame.
      const QZLVector2 d =
          subtractVector(QZLVector2{16.0f * kTile + 16.0f, 8.0f * kTile + 16.0f}, {orbiter->m_fX, orbiter->m_fY});
      EXPECT_NEAR(std::hypot(orbiter->m_fVX, orbiter->m_info.m_fBaseVY), 2.0f * vectorLength(d) / 39.0f,
                  0.004f * vectorLength(d) / 39.0f);
      chargeChecked = true;
    }
    if (drifting && orbiter->m_nAttackType == 14) {
      EXPECT_FLOAT_EQ(orbiter->m_fVX, -6.0f) << "4 a frame left after the friction of 2";
      leftmost = std::min(leftmost, orbiter->m_fX);
    }
    if (orbiter->m_nAttackType != item) {
      flashesAtChange[orbiter->m_nAttackType] = {effectsOfType(9).size(), effectsOfType(5).size()};
      order.push_back(orbiter->m_nAttackType);
    }
  }
  std::vector<std::int32_t> expectedOrder;
  for (int i = 0; i < 15; ++i) expectedOrder.push_back(i);
  expectedOrder.push_back(0);
  expectedOrder.push_back(1);
  EXPECT_EQ(order, expectedOrder);
  // A new group flashes in at each of its arms, the old one puffs out.
  EXPECT_EQ(flashesAtChange[3], std::make_pair(std::size_t{10}, std::size_t{20}));
  EXPECT_EQ(flashesAtChange[6], std::make_pair(std::size_t{8}, std::size_t{10}));
  EXPECT_EQ(flashesAtChange[9], std::make_pair(std::size_t{4}, std::size_t{8}));
  EXPECT_EQ(flashesAtChange[12], std::make_pair(std::size_t{2}, std::size_t{4}));
  EXPECT_EQ(flashesAtChange[0], std::make_pair(std::size_t{20}, std::size_t{2}));
  EXPECT_EQ(flashesAtChange[1], std::make_pair(std::size_t{0}, std::size_t{0})) << "no flash within a group";
  // A 40-frame wait has tenths of 4: ten marks, then ten explosions where
  // the ten arms of group 1 took the player's floor position.
  EXPECT_EQ(marks4, 10);
  EXPECT_EQ(explosionCount, 10);
  const QZLArmManager& bombers = *orbiter->m_lpvecArmManagers[1];
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(bombers.getArm(k)->getSavedPoint().x, playerFeet().x) << k;
  EXPECT_TRUE(fanChecked);
  EXPECT_TRUE(chargeChecked);
  EXPECT_GE(leftmost, 3.5f * kTile);
  EXPECT_TRUE(recorder::boxes().empty());
}

// ---- The march king ----

TEST_F(OrbiterDoppelFight, TheMarchKingAimsItsFirstItemChargesItsRingAndHoldsStillOverHome) {
  enter(kMarchKingRoom);
  GEnemy* king = boss();
  ASSERT_NE(king, nullptr);
  ASSERT_EQ(king->m_nType, 110);
  ASSERT_EQ(king->m_lpvecArmManagers.size(), 1u);
  const QZLArmManager& marchers = *king->m_lpvecArmManagers[0];
  ASSERT_EQ(marchers.getArmCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(marchers.getArm(i)->m_nType, 111);

  // Item 0 follows the player with its angle while its lead-in runs.
  step();
  EXPECT_FLOAT_EQ(king->m_fAngle, normalizeAngle(angleOf(subtractVector(playerCentre(), {king->m_fX, king->m_fY}))));
  // The marchers go 5 pixels a frame to the left at full life.
  const float x0 = marchers.getArm(2)->m_fX;
  step();
  EXPECT_FLOAT_EQ(marchers.getArm(2)->m_fX, x0 - 5.0f);

  ASSERT_TRUE(stepUntilItem(*king, 3));
  const QZLCounter& wait = waitOf(*king);
  bool ringChecked = false;
  bool homeChecked = false;
  for (int frame = 0; frame < 400 && king->m_nAttackType == 3; ++frame) {
    const bool halfway = !wait.isFinished() && wait.m_nElapsed == wait.getLimit() / 2;
    const bool endOfWait = wait.isFinished();
    effects().clear();
    step();
    // The physics moved it before its behaviour ran; nothing moves it after.
    const float bx = king->m_fX;
    const float by = king->m_fY;
    if (wait.m_nElapsed == 1 && !wait.isFinished()) {
      // Item 3 heads for the centre of tile (9, 2) itself, in half the wait.
      const QZLVector2 d = subtractVector(QZLVector2{9.0f * kTile + 16.0f, 2.0f * kTile + 16.0f},
                                          QZLVector2{king->m_fX, king->m_fY});
      const auto half = static_cast<float>(wait.getLimit() / 2);
      EXPECT_NEAR(std::hypot(king->m_fVX, king->m_info.m_fBaseVY), 2.0f * vectorLength(d) / half,
                  0.004f * vectorLength(d) / half);
      homeChecked = true;
    }
    if (halfway) {
      EXPECT_TRUE(effects().m_charge.m_bActive);
      EXPECT_FLOAT_EQ(effects().m_charge.m_fX, bx);
      EXPECT_FLOAT_EQ(effects().m_charge.m_fY, by);
      // 4 x 1 + 4 lines, 45 degrees apart from straight down.
      const std::vector<GEffect*> marks = effectsOfType(2);
      for (int j = 0; j < 8; ++j) {
        QZLVector2 unit;
        unitVector(90.0f + 45.0f * static_cast<float>(j), unit);
        const float x = bx + 32.0f * unit.x;
        const float y = by + 32.0f * unit.y;
        const QZLRect view = sd().getViewRect();
        if (x < view.x || x > view.x + view.w || y < view.y || y > view.y + view.h) continue;
        EXPECT_TRUE(hasEffectAt(marks, x, y, 0.25f)) << j;
      }
      ringChecked = true;
    }
    if (endOfWait) {
      EXPECT_FALSE(effects().m_charge.m_bActive) << "the charge goes as the ring is let go";
    }
  }
  EXPECT_TRUE(homeChecked);
  EXPECT_TRUE(ringChecked);
  EXPECT_FALSE(effects().m_charge.m_bActive);
}

TEST_F(OrbiterDoppelFight, TheMarchKingPlaysItsEightItemsInOrder) {
  enter(kMarchKingRoom);
  GEnemy* king = boss();
  ASSERT_NE(king, nullptr);
  std::vector<std::int32_t> order{king->m_nAttackType};
  std::map<std::int32_t, std::set<std::int32_t>> shotTypes;
  std::map<std::int32_t, std::set<std::int32_t>> called;
  for (int frame = 0; frame < 3000 && order.size() < 9; ++frame) {
    const std::int32_t item = king->m_nAttackType;
    std::set<GEnemy*> before;
    for (const auto& e : enemies().m_lstObjects) before.insert(e.get());
    step();
    for (const auto& e : enemies().m_lstObjects) {
      if (before.count(e.get()) == 0) called[item].insert(e->m_nType);
    }
    for (GShot* shot : allShots()) {
      if (shot->m_nOwnerID == king->m_nID) shotTypes[item].insert(shot->m_nType);
    }
    shots().clear();
    if (king->m_nAttackType != order.back()) order.push_back(king->m_nAttackType);
  }
  // Its quake comes last in the round.
  EXPECT_EQ(order, (std::vector<std::int32_t>{0, 1, 2, 3, 5, 6, 7, 4, 0}));
  EXPECT_EQ(shotTypes[0], std::set<std::int32_t>{10});
  EXPECT_EQ(shotTypes[3], std::set<std::int32_t>{22});
  EXPECT_EQ(shotTypes[7], std::set<std::int32_t>{31});
  EXPECT_EQ(called[1].count(115), 1u);
  EXPECT_EQ(called[2].count(112), 1u);
  EXPECT_EQ(called[4].count(113), 1u);
  EXPECT_EQ(called[5].count(116), 1u);
  EXPECT_EQ(called[6].count(114), 1u);
}

// ---- Each room to its end ----

struct RoomCase {
  int map;
  std::int32_t bossType;
  int nextScene;   // -1: nothing follows the countdown
  int stage;       // -1: unchanged
  int extraLives;
};

class OrbiterDoppelRoomEnd : public OrbiterDoppelFight, public ::testing::WithParamInterface<RoomCase> {
 protected:
  GNeutral* gate() {
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == 3) return neutral.get();
    }
    return nullptr;
  }
};

TEST_P(OrbiterDoppelRoomEnd, TheBossShowsItsGaugeAndItsDefeatStartsTheStageClear) {
  const RoomCase c = GetParam();
  enter(c.map);
  ASSERT_NE(boss(), nullptr);
  EXPECT_EQ(boss()->m_nType, c.bossType);
  m_game.frames(80);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_TRUE(gaugeDrawn());
  GEnemy* dying = boss();
  const std::size_t activeArms =
      c.bossType == 0 ? dying->m_lpvecArmManagers[static_cast<std::size_t>(getActiveArmGroup(*dying))]->m_vecArms.size()
      : c.bossType == 110 ? 5u
                          : 0u;
  if (gate() != nullptr) {
    EXPECT_EQ(gate()->m_nState, 0);
  }
  // The enemies alone from here, so that no explosion leaves with the view.
  GEnemy::onDefeated(*dying, nullptr);
  steps(99);
  ASSERT_TRUE(dying->m_bAlive);
  effects().clear();
  step();
  EXPECT_FALSE(dying->m_bAlive) << "gone on its hundredth dying frame";
  EXPECT_EQ(effectsOfType(8).size(), activeArms + 1) << "the body and the arms shown explode";
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished()) << "the stage clear counts down";
  EXPECT_FALSE(effects().m_charge.m_bActive);
  if (gate() != nullptr) {
    EXPECT_EQ(gate()->m_nState, 17) << "the way on opens with the room cleared";
  }
  const int lives = sd().m_game.m_nLives;
  const int stage = sd().m_game.m_nStage;
  steps(198);
  EXPECT_EQ(sd().m_nNextScene, -1);
  step();
  EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished());
  EXPECT_EQ(sd().m_nNextScene, c.nextScene);
  EXPECT_EQ(sd().m_game.m_nStage, c.stage < 0 ? stage : c.stage);
  EXPECT_EQ(sd().m_game.m_nLives, lives + c.extraLives);
}

INSTANTIATE_TEST_SUITE_P(OrbiterDoppelRooms, OrbiterDoppelRoomEnd,
                         ::testing::Values(RoomCase{kOrbiterRoom, 0, kSceneClear, 5, 0},
                                           RoomCase{kMarchKingRoom, 110, -1, -1, 0},
                                           RoomCase{kDoppelRoom, 81, -1, -1, 0}));

// ---- Bad input ----

TEST_F(OrbiterDoppelFight, ADoppelWithoutAttackInformationStandsAndIsReportedOnce) {
  enter(kDoppelRoom);
  GEnemy* doppel = boss();
  ASSERT_NE(doppel, nullptr);
  doppel->m_lpAttackInfo.reset();
  const float x0 = doppel->m_fX;
  steps(120);
  EXPECT_FLOAT_EQ(doppel->m_fX, x0);
  EXPECT_EQ(doppel->m_nState, 0);
  const std::vector<std::string> texts = testing_support::reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("GEnemyManager::doDoppel"), std::string::npos);
  EXPECT_NE(texts[0].find("lpInfo is null"), std::string::npos);
}

class OrbitingWithoutPattern : public OrbiterDoppelFight, public ::testing::WithParamInterface<int> {};

TEST_P(OrbitingWithoutPattern, TheBossDoesNothingAndNothingIsReported) {
  enter(GetParam());
  GEnemy* orbiting = boss();
  ASSERT_NE(orbiting, nullptr);
  orbiting->m_lpAttackInfo.reset();
  steps(100);
  EXPECT_FLOAT_EQ(orbiting->m_fAngle, 0.0f);
  EXPECT_FLOAT_EQ(orbiting->m_fVX, 0.0f);
  EXPECT_TRUE(recorder::boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(OrbiterDoppelRooms, OrbitingWithoutPattern, ::testing::Values(kOrbiterRoom, kMarchKingRoom));

TEST_F(OrbiterDoppelFight, AnOrbiterWithoutItsArmsStillMarksChargesAndExplodes) {
  enter(kOrbiterRoom);
  GEnemy* orbiter = boss();
  ASSERT_NE(orbiter, nullptr);
  // Groups without arms, as an orbiter built outside the manager has them,
  // and then no groups at all.
  for (auto& group : orbiter->m_lpvecArmManagers) group = std::make_unique<GArmManager>();
  for (const std::int32_t item : {4, 12, 14}) {
    orbiter->m_nAttackType = item;
    orbiter->m_lpAttackInfo->m_cntWaitForNext.reset();
    steps(150);
  }
  orbiter->m_lpvecArmManagers.clear();
  for (const std::int32_t item : {3, 4, 12, 14}) {
    orbiter->m_nAttackType = item;
    orbiter->m_lpAttackInfo->m_cntWaitForNext.reset();
    steps(150);
  }
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(OrbiterDoppelFight, AnArmTypeWithoutAPatternLeavesItsGroupIdleWhileTheFightGoesOn) {
  ASSERT_TRUE(m_game.start());
  // The arms of group 1 have no pattern: they never fire, and the body's
  // items run on past them.
  QZLAttackInformationMap& patterns = enemies().m_mapAttackInfo;
  patterns.erase(105);
  sd().setupMap(kOrbiterRoom, true);
  sd().m_game.m_bNoHit = true;
  recorder::clearBoxes();
  GEnemy* orbiter = boss();
  ASSERT_NE(orbiter, nullptr);
  EXPECT_EQ(orbiter->m_lpvecArmManagers[1]->getArm(0)->m_lpAttackInfo, nullptr);
  ASSERT_TRUE(stepUntilItem(*orbiter, 6));
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(OrbiterDoppelFight, ArmsWhoseParentDiesExplodeAndGoWithItAndTheirShotsFlyOn) {
  enter(kOrbiterRoom);
  GEnemy* orbiter = boss();
  ASSERT_NE(orbiter, nullptr);
  // Into item 1, where the twenty arms of group 0 fire.
  for (int i = 0; i < 600 && (orbiter->m_nAttackType != 1 || shots().m_lstObjects.empty()); ++i) m_game.frame();
  ASSERT_FALSE(shots().m_lstObjects.empty());
  GEnemy::onDefeated(*orbiter, nullptr);
  m_game.frames(150);
  EXPECT_EQ(boss(), nullptr);
  EXPECT_TRUE(recorder::boxes().empty());
}

}  // namespace
