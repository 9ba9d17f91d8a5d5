// The grabbing boss (type 56) with its attack cycle, grabs and slams, and
// the leaping boss (type 60) with its leaps, hops, tongue and punishments:
// fights stepped frame by frame with a fixed seed, their boss rooms played
// to the stage clear, and the bad inputs that must neither crash nor leave
// the player stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TestGame;

constexpr int kGrabberRoom = 56;
constexpr int kLeaperRoom = 41;
constexpr int kRightHand = 9;
constexpr int kLeftHand = 6;

// ---- The attack cycle ----

TEST(AttackCycle, TheCycleRunsInTheOrderItsItemsWereAddedAndWrapsToTheStart) {
  GAttackCycle cycle;
  EXPECT_FALSE(cycle.add(10));
  EXPECT_FALSE(cycle.add(11));
  EXPECT_FALSE(cycle.add(12));
  EXPECT_FALSE(cycle.add(13));
  EXPECT_TRUE(cycle.add(11)) << "an item already listed is not added again";
  ASSERT_EQ(cycle.m_vecItems, (std::vector<std::int32_t>{10, 11, 12, 13}));
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(cycle.current());
    cycle.advance();
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 11, 12, 13, 10, 11}));
}

TEST(AttackCycle, ACycleThatDoesNotLoopStaysWhereItIs) {
  GAttackCycle cycle;
  cycle.add(6);
  cycle.add(3);
  cycle.m_bLoop = false;
  cycle.advance();
  EXPECT_EQ(cycle.current(), 6);
}

TEST(AttackCycle, APositionOutsideTheListReadsMinusOne) {
  GAttackCycle cycle;
  EXPECT_EQ(cycle.current(), -1) << "empty";
  cycle.add(10);
  cycle.m_nPos = 1;
  EXPECT_EQ(cycle.current(), -1);
  cycle.m_nPos = -1;
  EXPECT_EQ(cycle.current(), -1);
}

// ---- The clamp of the leap target ----

TEST(ClampPointToRect, ACoordinateIsHeldToTheRectanglesWholePixels) {
  const QZLRect room{64.0f, 64.0f, 512.0f, 320.0f};
  struct Case {
    float x, y, ex, ey;
  };
  const Case cases[] = {
      {10.0f, 500.0f, 64.0f, 383.0f},   // below the start, at or beyond the end
      {700.0f, 20.0f, 575.0f, 64.0f},   //
      {576.0f, 384.0f, 575.0f, 383.0f}, // exactly start + size
      {575.5f, 383.5f, 575.5f, 383.5f}, // inside the last pixel
      {64.0f, 64.0f, 64.0f, 64.0f},     // the start itself
      {300.0f, 200.0f, 300.0f, 200.0f},
  };
  for (const Case& c : cases) {
    const QZLVector2 p = clampPointToRect(room, c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.ex) << c.x;
    EXPECT_FLOAT_EQ(p.y, c.ey) << c.y;
  }
}

// ---- Shared fixture ----

class BossFight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(1, true);
    enemies().clear();
    sd().m_objectManager.m_effectManager.reset();
    sd().m_objectManager.m_shotManager.clear();
    sd().m_game.m_nDifficulty = 1;
    seedRandom(1234);
    player().reset();
    player().m_lpDamageCounter->finish();
    recorder::clearBoxes();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // Replaces the type's pattern with these lines (a header is added).
  void givePattern(std::int32_t type, const std::vector<std::string>& lines) {
    std::vector<std::string> all = {"[" + std::to_string(type) + "]"};
    all.insert(all.end(), lines.begin(), lines.end());
    parseAttackInformation(enemies().m_mapAttackInfo, all);
  }
  GEnemy& spawn(std::int32_t type, float x, float y) {
    GEnemy* enemy = enemies().create(type, true, x, y);
    enemies().mergePending();
    return *enemy;
  }
  void standPlayer(float x, float y) {
    placeOnGround(player(), player().m_info, x, y);
    player().m_trigger.set(QZLTriggerIndex::Ground, true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) enemies().update(true, true);
  }
  int effectsOfType(std::int32_t type) {
    int count = 0;
    for (const auto& e : sd().m_objectManager.m_effectManager.m_lstObjects) count += e->m_nType == type ? 1 : 0;
    for (const auto& e : sd().m_objectManager.m_effectManager.m_lstPending) count += e->m_nType == type ? 1 : 0;
    return count;
  }
  int shotsOf(std::int32_t parentType) {
    int count = 0;
    for (const auto& s : sd().m_objectManager.m_shotManager.m_lstObjects) count += s->m_nParentType == parentType;
    for (const auto& s : sd().m_objectManager.m_shotManager.m_lstPending) count += s->m_nParentType == parentType;
    return count;
  }
  static GEnemy& arm(GEnemy& boss, int i) { return *boss.m_lpvecArmManagers.at(0)->getArm(i); }
  static QZLAttackItem& item(GEnemy& boss, int i) { return *boss.m_lpAttackInfo->getItem(i); }
  void expectNoReports() {
    for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }

  TestGame m_game;
};

// ---- The grabbing boss ----

// Fourteen items, every grab and slam of three phases: item i has the
// shot interval given, shot count 3, lead-in 4 and one salvo.
std::vector<std::string> grabberPattern(const std::string& order, int waitForNext = 10, int interval = 5) {
  std::vector<std::string> lines = {"WaitForStart=0", "WaitForNext=" + std::to_string(waitForNext)};
  for (int i = 0; i <= 17; ++i) {
    lines.push_back("i" + std::to_string(i) + "," + std::to_string(interval) + ",3,4,1");
  }
  lines.push_back("Order=" + order);
  return lines;
}

class GrabberFight : public BossFight {
 protected:
  // The boss stands at the top middle of the room; the player well in the
  // front half, out of the mortar's reach.
  GEnemy& spawnGrabber() {
    GEnemy& boss = spawn(56, 336.0f, 112.0f);
    boss.m_lpAttackInfo->m_cntWaitForStart.finish();
    return boss;
  }
};

TEST_F(GrabberFight, AThirtyFrameWaitDrawsTheHandOutFifteenFramesAndMarksThePlayerOnTheFifteenth) {
  givePattern(56, grabberPattern("i1,i2", 30));
  standPlayer(300.0f, 330.0f);
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 1;
  GEnemy& hand = arm(boss, kRightHand);  // the cycle starts on 10: the right hand
  const float hx = hand.m_fX;
  const float hy = hand.m_fY;
  frames(1);
  // P = (boss x + 150, boss y - 10), reached after 30 / 2 frames.
  EXPECT_NEAR(hand.m_fVX, (boss.m_fX + 150.0f - hx) / 15.0f, 1e-4f);
  EXPECT_NEAR(hand.m_info.m_fBaseVY, (boss.m_fY - 10.0f - hy) / 15.0f, 1e-4f);
  const float vx = hand.m_fVX;
  frames(13);
  EXPECT_FLOAT_EQ(hand.m_fVX, vx) << "frame 14";
  EXPECT_EQ(effectsOfType(2), 0);
  frames(1);
  EXPECT_FLOAT_EQ(hand.m_fVX, 0.0f) << "frame 15";
  EXPECT_FLOAT_EQ(hand.m_info.m_fBaseVY, 0.0f);
  EXPECT_EQ(effectsOfType(2), 1);
  EXPECT_FLOAT_EQ(boss.getSavedPoint().x, player().m_fX);
  EXPECT_FLOAT_EQ(boss.getSavedPoint().y, player().m_fY);
  expectNoReports();
}

TEST_F(GrabberFight, AGrabCatchesThePlayerAndTheSlamHandsItToTheCornerPillarWithItsDamage) {
  givePattern(56, grabberPattern("i1,i2"));
  standPlayer(300.0f, 330.0f);
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 1;
  GEnemy& hand = arm(boss, kRightHand);
  GEnemy& pillar = arm(boss, 0);
  const float maxHP = player().m_fHP;

  // Wait 10, lead-in 4 (ending on frame 13), the reach of one interval of 5.
  frames(16);
  EXPECT_NE(hand.m_nState, 20);
  frames(1);
  EXPECT_EQ(hand.m_nState, 20) << "frame 17: the reach is over";
  EXPECT_NEAR(hand.m_fX, boss.getSavedPoint().x, 0.01f);
  EXPECT_NEAR(hand.m_fY, boss.getSavedPoint().y, 0.01f);
  // The hand in state 20 catches on its touch.
  frames(1);
  ASSERT_TRUE(isPlayerHeldBy(player(), hand));
  EXPECT_EQ(hand.m_nCaught, 0);
  EXPECT_EQ(player().m_nState, 6);
  const float afterCatch = player().m_fHP;
  // The hand's touch: PowerRate 1.2 of the hand x 10 x 2 (MARINE).
  EXPECT_FLOAT_EQ(afterCatch, maxHP - 24.0f);
  // The player rides on the hand, 15 px lower.
  EXPECT_FLOAT_EQ(player().m_fX, hand.m_fX);
  EXPECT_FLOAT_EQ(player().m_fY, hand.m_fY + 15.0f);

  // Close (5) and release (5): on frame 27 the held player turns the grab
  // into the cycle's slam and the cycle moves on.
  frames(8);
  EXPECT_EQ(boss.m_nAttackType, 1);
  frames(1);
  EXPECT_EQ(boss.m_nAttackType, 10);
  EXPECT_EQ(boss.m_lpAttackCycle->current(), 11);

  // Carry: the speed is set when the interval has run one frame, to
  // cover the way in the interval's time less one.
  frames(1);
  EXPECT_FLOAT_EQ(hand.m_fVX, 0.0f);
  const float fromX = hand.m_fX;
  frames(1);
  const QZLVector2 corner = tileCenter(16, 3, 32);
  EXPECT_NEAR(hand.m_fVX, (corner.x - fromX) / 4.0f, 1e-3f);
  frames(3);
  EXPECT_FLOAT_EQ(hand.m_fVX, 0.0f) << "frame 32: the carry is over";
  EXPECT_TRUE(isPlayerHeldBy(player(), hand));

  // The slam: frame 37.
  frames(4);
  EXPECT_TRUE(isPlayerHeldBy(player(), hand));
  EXPECT_FLOAT_EQ(player().m_fHP, afterCatch);
  frames(1);
  EXPECT_EQ(hand.m_nState, 0);
  EXPECT_EQ(hand.m_nCaught, -1);
  EXPECT_FALSE(isPlayerHeldBy(player(), hand));
  EXPECT_TRUE(isPlayerHeldBy(player(), pillar));
  EXPECT_EQ(player().m_hitInfo.m_nAttackerType, 58);
  EXPECT_EQ(player().m_hitInfo.m_nShotType, -1);
  // 2 x 1 (MARINE) x PowerRate 1 of the pillar x 10.
  EXPECT_FLOAT_EQ(player().m_fHP, afterCatch - 20.0f);
  EXPECT_FLOAT_EQ(player().m_fX, pillar.m_fX);
  EXPECT_FLOAT_EQ(player().m_fY, pillar.m_fY);
  EXPECT_FLOAT_EQ(player().m_info.m_fBaseY, pillar.m_info.m_fBaseY + 0.1f);
  // The hand goes back to rest beside the boss in one interval (it has
  // made the first step of the way in this frame).
  const float slamX = hand.m_fX - hand.m_fVX;
  EXPECT_NEAR(hand.m_fVX, (boss.m_fX + 100.0f - slamX) / 5.0f, 1e-3f);

  // Return, then item 8 whatever the order says.
  frames(4);
  EXPECT_EQ(boss.m_nAttackType, 10);
  frames(1);
  EXPECT_EQ(boss.m_nAttackType, 8);
  EXPECT_FLOAT_EQ(hand.m_fVX, 0.0f);
  // The pillar keeps the player until it breaks free.
  frames(3);
  EXPECT_FLOAT_EQ(player().m_fX, pillar.m_fX);
  EXPECT_TRUE(isPlayerHeldBy(player(), pillar));
  expectNoReports();
}

// The boss draws its pillars with its own body, in its own place of the
// depth order: a player slammed onto a back pillar stands behind the boss
// and is drawn first, so the pillar's picture comes over the player's at
// the same centre (the sample pillar is open in the middle for that).
TEST_F(GrabberFight, APlayerSlammedOntoABackPillarIsDrawnThereBeforeThePillar) {
  givePattern(56, grabberPattern("i1,i2"));
  standPlayer(300.0f, 330.0f);
  // Standing well in front of the back pillars, as in its room.
  GEnemy& boss = spawn(56, 336.0f, 240.0f);
  boss.m_lpAttackInfo->m_cntWaitForStart.finish();
  boss.m_nAttackType = 1;
  GEnemy& pillar = arm(boss, 0);
  frames(37);
  ASSERT_TRUE(isPlayerHeldBy(player(), pillar));
  ASSERT_LT(player().m_info.m_fBaseY, boss.m_info.m_fBaseY);
  player().m_lpDamageCounter->finish();

  recorder::clearCalls();
  sd().m_objectManager.draw();
  auto handleOf = [&](QZLSequence* sequence) {
    return sd().m_imageSets.getImageHandle(sequence->getCurrentFrame().m_nImageIndex);
  };
  const int playerHandle = handleOf(player().getSequence());
  const int pillarHandle = handleOf(pillar.getSequence());
  int playerAt = -1;
  int pillarAt = -1;
  double playerX = 0.0;
  double pillarX = 0.0;
  const std::vector<recorder::Call>& calls = recorder::calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name != "drawImageRotated") continue;
    const int handle = static_cast<int>(calls[i].args[4]);
    if (handle == playerHandle && playerAt < 0) {
      playerAt = static_cast<int>(i);
      playerX = calls[i].args[0];
    }
    if (handle == pillarHandle && pillarAt < 0) {
      pillarAt = static_cast<int>(i);
      pillarX = calls[i].args[0];
    }
  }
  ASSERT_GE(playerAt, 0) << "the held player is drawn";
  ASSERT_GE(pillarAt, 0);
  EXPECT_LT(playerAt, pillarAt);
  EXPECT_EQ(playerX, pillarX);
  expectNoReports();
}

TEST_F(GrabberFight, AMissedGrabTakesItsSuccessorAndStillSpendsTheCyclesSlam) {
  givePattern(56, grabberPattern("i1,i3"));
  standPlayer(300.0f, 330.0f);
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 1;
  frames(6);  // marked on frame 5
  standPlayer(100.0f, 400.0f);
  frames(21);
  EXPECT_EQ(boss.m_nAttackType, 3) << "frame 27: missed";
  EXPECT_EQ(arm(boss, kRightHand).m_nState, 0);
  EXPECT_EQ(boss.m_lpAttackCycle->current(), 11);
  EXPECT_FALSE(isBlownState(player().m_nState));

  // The second grab uses the left hand and catches: its slam is the
  // cycle's second entry.
  frames(27);
  ASSERT_TRUE(isPlayerHeldBy(player(), arm(boss, kLeftHand)));
  EXPECT_EQ(boss.m_nAttackType, 11);
  EXPECT_EQ(boss.m_lpAttackCycle->current(), 12);
  expectNoReports();
}

TEST_F(GrabberFight, AGrabWithoutASuccessorPlaysAgainAfterAMiss) {
  givePattern(56, grabberPattern("i2"));
  standPlayer(300.0f, 330.0f);
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 1;
  frames(6);
  standPlayer(100.0f, 400.0f);
  frames(21);
  EXPECT_EQ(boss.m_nAttackType, 1);
  EXPECT_EQ(boss.m_lpAttackCycle->current(), 11);
  frames(60);
  expectNoReports();
}

TEST_F(GrabberFight, APlayerNearTheBossDrawsTheMortarOnTopOfAGrab) {
  std::vector<std::string> lines = grabberPattern("i1,i2", 200);
  lines.insert(lines.end() - 1, "mortar,3,2,4,1");
  givePattern(56, lines);
  // Ground line above 7.5 tiles (240 px): the back half of the floor.
  standPlayer(200.0f, 200.0f);
  ASSERT_LT(player().m_info.m_fBaseY, 240.0f);
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 1;
  // Lead-in 4 (the interval's first step on frame 4), interval 3: fire on
  // frames 6 and 9, then the salvo is over and a new lead-in runs: 15.
  std::vector<int> fired;
  int before = 0;
  for (int frame = 1; frame <= 18; ++frame) {
    frames(1);
    const int now = shotsOf(56);
    if (now > before) fired.push_back(frame);
    before = now;
  }
  EXPECT_EQ(fired, (std::vector<int>{6, 9, 15, 18}));
  EXPECT_EQ(boss.m_nAttackType, 1) << "the grab goes on";
  // Out of the back half: no more mortar.
  standPlayer(200.0f, 330.0f);
  frames(20);
  EXPECT_EQ(shotsOf(56), before);
}

TEST_F(GrabberFight, APlayerWhoDiesInTheHandIsCarriedOverAndFreedByTheRespawn) {
  givePattern(56, grabberPattern("i1,i2"));
  sd().m_game.m_bInfiniteLives = true;
  standPlayer(300.0f, 330.0f);
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 1;
  player().m_fHP = 1.0f;
  frames(18);
  ASSERT_FALSE(player().m_bAlive);
  ASSERT_TRUE(isPlayerHeldBy(player(), arm(boss, kRightHand)));
  frames(25);  // through the slam: the dead player takes no second blow
  EXPECT_TRUE(isPlayerHeldBy(player(), arm(boss, 0)));
  EXPECT_FLOAT_EQ(player().m_fHP, 0.0f);
  player().reset();
  standPlayer(300.0f, 330.0f);
  frames(10);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(isPlayerHeldBy(player(), arm(boss, i))) << i;
  EXPECT_FLOAT_EQ(player().m_fX, 300.0f) << "nothing carries the player any more";
  EXPECT_EQ(player().m_nState, 0);
  expectNoReports();
}

TEST_F(GrabberFight, ABossWithoutAPatternStandsAndIsReportedOnce) {
  GEnemy& boss = spawnGrabber();
  boss.m_lpAttackInfo.reset();
  standPlayer(300.0f, 200.0f);
  frames(50);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("GEnemyManager::doEnemy56"), std::string::npos);
  EXPECT_EQ(boss.m_nAttackType, 0);
}

TEST_F(GrabberFight, ACycleItemMissingFromThePatternIsReportedOnce) {
  // Only items 0 and 1: the slam that a catch leads to is not there.
  givePattern(56, {"WaitForStart=0", "WaitForNext=10", "a,5,3,4,1", "b,5,3,4,1", "Order=a,b"});
  GEnemy& boss = spawnGrabber();
  boss.m_nAttackType = 10;
  frames(30);
  EXPECT_EQ(recorder::boxes().size(), 1u);
}

// ---- The leaping boss ----

std::vector<std::string> leaperPattern(int waitForNext, int tongueInterval = 20) {
  return {"WaitForStart=0",
          "WaitForNext=" + std::to_string(waitForNext),
          "leap,1,1,0,3",
          "hop,1,1,0,3",
          "tongue," + std::to_string(tongueInterval) + ",1,0,1",
          "spin,1,1,0,1",
          "fan,1,1,0,1",
          "spit,1,1,0,1",
          "quake,1,1,0,1",
          "brood,1,1,0,1",
          "Order=leap,hop,tongue"};
}

class LeaperFight : public BossFight {};

TEST_F(LeaperFight, ALeapOfAHundredPixelsFliesAtTwoAndAQuarterPixelsAFrameToTheMarkedPoint) {
  givePattern(60, leaperPattern(5));
  GEnemy& boss = spawn(60, 300.0f, 200.0f);
  standPlayer(400.0f, 200.0f);
  player().m_fY = boss.m_fY;  // the same height: 100 px straight right
  frames(2);
  EXPECT_EQ(effectsOfType(2), 1) << "the mark, on the frame the wait has run one frame";
  EXPECT_FLOAT_EQ(boss.getSavedPoint().x, 400.0f);
  frames(3);
  ASSERT_EQ(sd().m_setting.m_fGravity, 0.45f);
  EXPECT_NEAR(boss.m_fVX, 2.25f, 0.005f);
  EXPECT_NEAR(boss.m_info.m_fBaseVY, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(boss.m_fVY, -10.0f);
  EXPECT_EQ(boss.m_nState, 12);
  EXPECT_FALSE(boss.m_trigger.get(QZLTriggerIndex::Ground));
}

TEST_F(LeaperFight, TheLeapTargetStaysInsideTheRoom) {
  givePattern(60, leaperPattern(5));
  GEnemy& boss = spawn(60, 300.0f, 200.0f);
  standPlayer(10.0f, 460.0f);
  frames(2);
  EXPECT_FLOAT_EQ(boss.getSavedPoint().x, 64.0f);
  EXPECT_FLOAT_EQ(boss.getSavedPoint().y, 383.0f);
}

TEST_F(LeaperFight, ItemZeroLeapsOncePerWaitUntilItsSalvoCountEnds) {
  givePattern(60, leaperPattern(5));
  GEnemy& boss = spawn(60, 300.0f, 200.0f);
  standPlayer(400.0f, 260.0f);
  std::vector<int> leaps;
  for (int frame = 1; frame <= 16; ++frame) {
    frames(1);
    if (boss.m_fVY == -10.0f) leaps.push_back(frame);
  }
  EXPECT_EQ(leaps, (std::vector<int>{5, 10, 15}));
  EXPECT_EQ(boss.m_nAttackType, 1);
}

TEST_F(LeaperFight, OnTheGroundTheBossStopsAndFacesThePlayer) {
  givePattern(60, leaperPattern(50));
  GEnemy& boss = spawn(60, 300.0f, 200.0f);
  boss.m_fVX = 3.0f;
  standPlayer(300.0f, 380.0f);  // straight below: direction 0
  frames(1);
  ASSERT_TRUE(boss.m_trigger.get(QZLTriggerIndex::Ground));
  EXPECT_EQ(boss.m_nState, 0);
  EXPECT_FLOAT_EQ(boss.m_fVX, 0.0f);
  EXPECT_EQ(boss.m_nDirection, 0);
  standPlayer(100.0f, boss.m_info.m_fBaseY);
  player().m_fY = boss.m_fY;
  frames(1);
  EXPECT_EQ(boss.m_nDirection, 2) << "left";
}

TEST_F(LeaperFight, AHopGoesFivePixelsTheWayTheBossFaces) {
  givePattern(60, leaperPattern(1));
  GEnemy& boss = spawn(60, 300.0f, 200.0f);
  boss.m_nAttackType = 1;
  boss.m_lpAttackInfo->m_cntWaitForNext.finish();
  boss.m_nDirection = 6;  // right
  standPlayer(500.0f, boss.m_info.m_fBaseY);
  enemies().algorithm(boss);
  EXPECT_NEAR(boss.m_fVX, 5.0f, 1e-4f);
  EXPECT_NEAR(boss.m_info.m_fBaseVY, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(boss.m_fVY, -3.0f);
  EXPECT_EQ(boss.m_nState, 0);
  EXPECT_EQ(boss.m_nDirection, 6) << "then it faces the player, to the right";
  enemies().algorithm(boss);
  EXPECT_EQ(boss.m_nState, 12) << "in the air";
}

class LeaperTongue : public LeaperFight {
 protected:
  GEnemy& spawnAtTongue() {
    givePattern(60, leaperPattern(2));
    GEnemy& boss = spawn(60, 300.0f, 200.0f);
    boss.m_nAttackType = 2;
    return boss;
  }
  GEnemy& tip(GEnemy& boss) { return *boss.m_lpvecArmManagers.at(0)->getLastArm(); }
  // The player on the boss's ground line, dx to its right.
  void standBeside(const GEnemy& boss, float dx) { standPlayer(boss.m_fX + dx, boss.m_info.m_fBaseY); }
};

TEST_F(LeaperTongue, WithNoEnemyOfTheOtherSideTheTongueReachesForThePlayer) {
  GEnemy& boss = spawnAtTongue();
  standPlayer(500.0f, 500.0f);
  player().m_fY = boss.m_fY;
  // Wait 2; the lead-in of 0 ends on frame 2 with the interval's first step.
  frames(3);
  EXPECT_FLOAT_EQ(boss.getSavedPoint().x, player().m_fX);
  EXPECT_EQ(boss.m_nDirection, 6);
  EXPECT_EQ(boss.m_nState, 56);
  // Ping-pong of 1 in a frame of 20: 0.1 of 200 px toward the player.
  EXPECT_NEAR(tip(boss).m_fX, boss.m_fX + 20.0f, 0.05f);
  frames(9);
  EXPECT_NEAR(tip(boss).m_fX, boss.m_fX + 200.0f, 0.5f) << "the middle of the interval (the fast length estimate)";
}

TEST_F(LeaperTongue, TheTipCatchesThePlayerTheBodySwallowsItAndThePunishmentFollows) {
  GEnemy& boss = spawnAtTongue();
  standBeside(boss, 120.0f);
  const float hp = player().m_fHP;
  int caughtAt = 0;
  for (int frame = 1; frame <= 30 && caughtAt == 0; ++frame) {
    frames(1);
    if (tip(boss).m_nCaught == 0) caughtAt = frame;
  }
  ASSERT_GT(caughtAt, 0);
  EXPECT_TRUE(isPlayerHeldBy(player(), tip(boss)));
  const float afterTip = player().m_fHP;
  EXPECT_LT(afterTip, hp);
  // The tongue comes back: the swallow.
  for (int frame = 0; frame < 30 && !isPlayerHeldBy(player(), boss); ++frame) frames(1);
  ASSERT_TRUE(isPlayerHeldBy(player(), boss));
  EXPECT_EQ(boss.m_nState, 6);
  // getContactDamage(60): PowerRate 1.5 x 10 x 2.
  EXPECT_FLOAT_EQ(player().m_fHP, afterTip - 30.0f);
  EXPECT_EQ(player().m_hitInfo.m_nAttackerType, 60);
  // The salvo count was set finished: with its one shot done on this
  // frame, the tongue item ends at once and the cycle's first punishment,
  // 6, is next.
  EXPECT_EQ(boss.m_nAttackType, 6);
  // Held in the mouth, 5 px lower; the boss does nothing else.
  const float bossX = boss.m_fX;
  frames(20);
  EXPECT_FLOAT_EQ(player().m_fX, boss.m_fX);
  EXPECT_FLOAT_EQ(player().m_fY, boss.m_fY + 5.0f);
  EXPECT_FLOAT_EQ(boss.m_fX, bossX);
  EXPECT_EQ(boss.m_nAttackType, 6);
  EXPECT_EQ(boss.m_lpAttackInfo->m_cntWaitForNext.m_nElapsed, 0);
  // Broken free: the punishment runs.
  player().setState(0);
  standBeside(boss, -150.0f);
  // Item 6 leaps once; when its salvo ends the boss returns to item 2's
  // successor, the cycle one on and both markers clear.
  for (int frame = 0; frame < 20 && boss.m_nAttackType == 6; ++frame) frames(1);
  EXPECT_EQ(boss.m_nAttackType, 0);
  EXPECT_EQ(boss.m_lpAttackCycle->current(), 3);
  EXPECT_EQ(tip(boss).m_nCaught, -1);
  expectNoReports();
}

TEST_F(LeaperTongue, AnAllyOnTheTongueIsNoHeldPlayerButStillLeadsToThePunishment) {
  GEnemy& boss = spawnAtTongue();
  standPlayer(100.0f, 420.0f);
  tip(boss).m_nCaught = 55;
  for (int frame = 0; frame < 40 && boss.m_nAttackType == 2; ++frame) frames(1);
  EXPECT_EQ(boss.m_nAttackType, 6);
  EXPECT_FALSE(isBlownState(player().m_nState));
  EXPECT_NE(player().m_hitInfo.m_nAttackerType, 60);
}

TEST_F(LeaperTongue, APunishmentWithoutASuccessorEndsThroughThePatternAndReturnsToTheRing) {
  GEnemy& boss = spawnAtTongue();
  boss.m_lpAttackCycle->m_nPos = 1;
  boss.m_nAttackType = 3;  // spin: it ends through the pattern
  standPlayer(100.0f, 420.0f);
  for (int frame = 0; frame < 10 && boss.m_nAttackType == 3; ++frame) frames(1);
  EXPECT_EQ(boss.m_nAttackType, 0);
  EXPECT_EQ(boss.m_lpAttackCycle->current(), 4);
}

TEST_F(LeaperTongue, APlayerWhoDiesInTheMouthIsFreedByTheRespawnAndTheFightGoesOn) {
  GEnemy& boss = spawnAtTongue();
  sd().m_game.m_bInfiniteLives = true;
  standBeside(boss, 120.0f);
  player().m_fHP = 40.0f;  // the tip's touch leaves 10, the swallow kills
  for (int frame = 0; frame < 60 && !isPlayerHeldBy(player(), boss); ++frame) frames(1);
  ASSERT_TRUE(isPlayerHeldBy(player(), boss));
  EXPECT_FALSE(player().m_bAlive);
  frames(30);
  // The boss holds the dead player and waits with its punishment.
  EXPECT_EQ(boss.m_nAttackType, 6);
  EXPECT_EQ(boss.m_lpAttackInfo->m_cntWaitForNext.m_nElapsed, 0);
  EXPECT_EQ(boss.m_nState, 6);
  player().reset();
  standPlayer(100.0f, 420.0f);
  for (int frame = 0; frame < 40 && boss.m_nAttackType == 6; ++frame) frames(1);
  EXPECT_EQ(boss.m_nAttackType, 0) << "the punishment ran and the ring goes on";
  EXPECT_FLOAT_EQ(player().m_fX, 100.0f);
  EXPECT_EQ(player().m_nState, 0);
  expectNoReports();
}

TEST_F(LeaperFight, ABossWithoutAPatternStandsAndIsReportedOnce) {
  GEnemy& boss = spawn(60, 300.0f, 200.0f);
  boss.m_lpAttackInfo.reset();
  frames(50);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("GEnemyManager::doType02"), std::string::npos);
  EXPECT_NE(recorder::boxes()[0].text.find("lpInfo is null"), std::string::npos);
}

// ---- The boss rooms ----

class BossRoomPlay : public ::testing::Test {
 protected:
  void enter(int map) {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().m_game.m_nDifficulty = 1;
    sd().m_game.m_bInfiniteLives = true;
    m_game.useBossRooms("grab-leap");
    sd().setupMap(map, true);
    seedRandom(99);
    recorder::clearBoxes();
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GEnemy* boss() {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nSide == 2) return enemy.get();
    }
    return nullptr;
  }
  // Nobody presses a button: the player gets up at once after a death and
  // breaks free after 60 frames of being held.
  void play(int n) {
    GPlayer& player = sd().m_objectManager.m_player;
    for (int i = 0; i < n; ++i) {
      m_game.frame();
      m_nHeld = isBlownState(player.m_nState) ? m_nHeld + 1 : 0;
      if (!player.m_bAlive) {
        player.reset();
      } else if (m_nHeld > 60) {
        player.setState(0);
      }
    }
  }
  int m_nHeld = 0;
  void expectNoReports() {
    for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }

  TestGame m_game;
};

TEST_F(BossRoomPlay, TheGrabbersRoomRunsItsWholeCycleAndItsDefeatLeadsToTheStageResult) {
  enter(kGrabberRoom);
  ASSERT_NE(boss(), nullptr);
  EXPECT_EQ(boss()->m_nType, 56);
  EXPECT_EQ(boss()->m_lpvecArmManagers.at(0)->getArmCount(), 10);
  // A player who stands still is caught by every grab: the slams come in
  // the cycle's order, each followed by item 8.
  std::vector<std::int32_t> slams;
  std::int32_t last = boss()->m_nAttackType;
  for (int i = 0; i < 1400; ++i) {
    play(1);
    const std::int32_t now = boss()->m_nAttackType;
    if (now != last && now >= 10 && now <= 13) slams.push_back(now);
    if (last >= 10 && last <= 13 && now != last) {
      EXPECT_EQ(now, 8);
    }
    last = now;
  }
  EXPECT_EQ(slams, (std::vector<std::int32_t>{10, 11, 12, 13}));
  // A player the hands cannot catch: every grab misses and the whole ring
  // comes round.
  sd().m_game.m_bNoHit = true;
  std::set<std::int32_t> items;
  for (int i = 0; i < 2500; ++i) {
    play(1);
    items.insert(boss()->m_nAttackType);
  }
  for (const std::int32_t item : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17}) {
    EXPECT_EQ(items.count(item), 1u) << item;
  }
  expectNoReports();
  GEnemy::onDefeated(*boss(), nullptr);
  play(300);
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_game.m_nStage, 3);
}

TEST_F(BossRoomPlay, TheLeapersRoomRunsLeapsHopsAndTongueAndItsDefeatLeadsOnToTheFinalBoss) {
  enter(kLeaperRoom);
  ASSERT_NE(boss(), nullptr);
  EXPECT_EQ(boss()->m_nType, 60);
  std::set<std::int32_t> items;
  for (int i = 0; i < 3000; ++i) {
    play(1);
    items.insert(boss()->m_nAttackType);
  }
  for (const std::int32_t item : {0, 1, 2}) EXPECT_EQ(items.count(item), 1u) << item;

  expectNoReports();
  GEnemy::onDefeated(*boss(), nullptr);
  play(300);
  EXPECT_EQ(sd().m_nNextScene, kSceneGame);
  EXPECT_EQ(sd().m_nNextMap, 106);
}

}  // namespace
