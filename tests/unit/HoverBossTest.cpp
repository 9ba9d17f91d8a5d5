// The hovering boss (type 61): its home, the charge at home, the glides
// beside and above the player, the chase, its states by item, the fight in
// its own room of the sample data through its items to its defeat, and the
// patterns it cannot read.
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
#include "GSceneType.h"
#include "GShot.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/action/QZLMoveTools.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TestGame;

constexpr int kHoverRoom = 41;
constexpr float kResist = 2.0f;  // RESIST of the sample's data\General.txt

class HoverBoss : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    m_game.useBossRooms("hover");
    sd().setupMap(kHoverRoom, true);
    enemies().clear();
    sd().m_objectManager.m_effectManager.reset();
    placeOnGround(player(), player().m_info, 250.0f, 200.0f);
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  GEffectManager& effects() { return sd().m_objectManager.m_effectManager; }

  // Replaces type 61's pattern: the waits and the items given, in a ring.
  void givePattern(int waitForStart, int waitForNext, const std::vector<std::string>& items) {
    std::vector<std::string> lines = {"[61]", "WaitForStart=" + std::to_string(waitForStart),
                                      "WaitForNext=" + std::to_string(waitForNext)};
    std::string order = "Order=";
    for (std::size_t i = 0; i < items.size(); ++i) {
      lines.push_back("i" + std::to_string(i) + "," + items[i]);
      order += (i == 0 ? "i" : ",i") + std::to_string(i);
    }
    lines.push_back(order);
    parseAttackInformation(enemies().m_mapAttackInfo, lines);
  }
  // A boss made as the manager makes it, owned by the test, in the given item.
  std::unique_ptr<GEnemy> make(std::int32_t item, float x = 400.0f, float y = 250.0f) {
    std::unique_ptr<GEnemy> boss(enemies().create(61, false, x, y));
    boss->m_nAttackType = item;
    return boss;
  }
  static QZLAttackInformation& info(GEnemy& boss) { return *boss.m_lpAttackInfo; }
  static QZLCounter& leadIn(GEnemy& boss) { return *info(boss).getItem(boss.m_nAttackType)->getCounter(2); }
  static QZLVector2 floorPoint(const GEnemy& boss) { return QZLVector2{boss.m_fX, boss.m_info.m_fBaseY}; }
  // The velocity and braking that bring the boss to rest on the target
  // after n frames: speed 2d / n toward it, braking 2d / n^2.
  static void expectGlide(const GEnemy& boss, const QZLVector2& from, const QZLVector2& to, int n) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float speed = 2.0f * d / static_cast<float>(n);
    EXPECT_NEAR(boss.m_fVX, dx / d * speed, 0.01f);
    EXPECT_NEAR(boss.m_info.m_fBaseVY, dy / d * speed, 0.01f);
    // The library measures d with its fast length, a little short.
    const float braking = 2.0f * d / static_cast<float>(n * n);
    EXPECT_NEAR(boss.m_fFriction, braking, braking * 0.005f);
  }
  static void stop(GEnemy& boss) { set3DVelocity(boss, boss.m_info, QZLVector2{0.0f, 0.0f}); }
  static bool moving(const GEnemy& boss) { return boss.m_fVX != 0.0f || boss.m_info.m_fBaseVY != 0.0f; }

  TestGame m_game;
};

TEST_F(HoverBoss, ItsHomeIsTheCentreOfColumnTenRowThree) {
  const QZLVector2 home = getEnemy61Home();
  EXPECT_FLOAT_EQ(home.x, 336.0f);
  EXPECT_FLOAT_EQ(home.y, 112.0f);
}

TEST_F(HoverBoss, ItIsMadeWithItsOwnFrictionAndOneGunThatIsOut) {
  const std::unique_ptr<GEnemy> boss = make(0);
  EXPECT_TRUE(boss->m_bOwnFriction);
  EXPECT_EQ(boss->m_nSide, 2);
  ASSERT_EQ(boss->m_lpvecArmManagers.size(), 1u);
  ASSERT_EQ(boss->m_lpvecArmManagers[0]->getArmCount(), 1);
  EXPECT_EQ(boss->m_lpvecArmManagers[0]->getArm(0)->m_nType, 103);
}

TEST_F(HoverBoss, TheChargeStartsAtHomeFollowsTheBossThroughItsWaitAndStopsTheFrameAfter) {
  givePattern(1, 10, {"5,2,5,1"});
  const std::unique_ptr<GEnemy> boss = make(0);
  const QZLVector2 start = floorPoint(*boss);
  enemies().doEnemy61(*boss);
  // The first frame of the wait: the charge starts on the boss and it sets
  // off home over half the wait.
  EXPECT_TRUE(effects().m_charge.m_bActive);
  EXPECT_FLOAT_EQ(effects().m_charge.m_fX, boss->m_fX);
  EXPECT_FLOAT_EQ(effects().m_charge.m_fY, boss->m_fY);
  expectGlide(*boss, start, getEnemy61Home(), 5);
  EXPECT_EQ(boss->m_nState, 0);
  for (int frame = 2; frame <= 9; ++frame) {
    boss->m_fX += 7.0f;
    boss->m_fY -= 3.0f;
    stop(*boss);
    enemies().doEnemy61(*boss);
    EXPECT_TRUE(effects().m_charge.m_bActive) << frame;
    EXPECT_FLOAT_EQ(effects().m_charge.m_fX, boss->m_fX) << frame;
    EXPECT_FLOAT_EQ(effects().m_charge.m_fY, boss->m_fY) << frame;
    EXPECT_FALSE(moving(*boss)) << "the glide home is set once, frame " << frame;
  }
  // The last frame of the wait leaves the charge where it was; the wait
  // ends in this frame's attack step.
  const QZLVector2 last{boss->m_fX, boss->m_fY};
  boss->m_fX += 7.0f;
  enemies().doEnemy61(*boss);
  EXPECT_TRUE(effects().m_charge.m_bActive);
  EXPECT_FLOAT_EQ(effects().m_charge.m_fX, last.x);
  EXPECT_EQ(boss->m_nState, 0);
  EXPECT_TRUE(info(*boss).m_cntWaitForNext.isFinished());
  enemies().doEnemy61(*boss);
  EXPECT_FALSE(effects().m_charge.m_bActive);
  EXPECT_EQ(boss->m_nState, 20);
}

TEST_F(HoverBoss, WithItsOwnFrictionItComesToRestAtHome) {
  givePattern(1, 20, {"5,2,5,1"});
  GEnemy* boss = enemies().create(61, true, 200.0f, 250.0f);
  const QZLVector2 start = floorPoint(*boss);
  const QZLVector2 home = getEnemy61Home();
  const float d = vectorLength(subtractVector(home, start));
  for (int frame = 0; frame < 10 + 3; ++frame) enemies().update(true, true);
  // The arrival speed brings it to rest within a frame's share of the way.
  EXPECT_FALSE(moving(*boss));
  EXPECT_NEAR(boss->m_fX, home.x, d / 10.0f + 1.0f);
  EXPECT_NEAR(boss->m_info.m_fBaseY, home.y, d / 10.0f + 1.0f);
}

struct StateCase {
  std::int32_t item;
  int waiting;
  int firing;  // -1: the state is left as it was
};

TEST_F(HoverBoss, ItWaitsAndFiresInTheStatesOfItsItem) {
  givePattern(1, 10, std::vector<std::string>(8, "5,2,5,1"));
  for (const StateCase c : {StateCase{0, 0, 20}, StateCase{1, 0, 20}, StateCase{2, 0, 20}, StateCase{3, 91, 56},
                            StateCase{4, 91, 56}, StateCase{5, 91, 56}, StateCase{6, 91, 56}, StateCase{7, 0, -1}}) {
    const std::unique_ptr<GEnemy> boss = make(c.item);
    info(*boss).m_cntWaitForStart.finish();
    boss->m_nState = 123;
    enemies().doEnemy61(*boss);
    EXPECT_EQ(boss->m_nState, c.waiting) << c.item;
    info(*boss).m_cntWaitForNext.finish();
    boss->m_nState = 123;
    enemies().doEnemy61(*boss);
    EXPECT_EQ(boss->m_nState, c.firing < 0 ? 123 : c.firing) << c.item;
  }
}

TEST_F(HoverBoss, ItemsSevenAndAboveNeitherMoveNorAttack) {
  givePattern(1, 10, std::vector<std::string>(8, "5,2,5,1"));
  const std::unique_ptr<GEnemy> boss = make(7);
  for (int i = 0; i < 20; ++i) enemies().doEnemy61(*boss);
  EXPECT_EQ(info(*boss).m_cntWaitForStart.m_nElapsed, 0);
  EXPECT_FALSE(moving(*boss));
  EXPECT_FALSE(effects().m_charge.m_bActive);
}

TEST_F(HoverBoss, TheGlideAbovePlayerStopsAtAHundredAndTakesHalfTheLeadIn) {
  givePattern(1, 10, {"5,2,5,1", "5,2,5,1", "5,2,31,1"});
  struct Case {
    float playerY;
    float targetY;
  };
  // 200 px from the top would put it at 50: it stops at 100.
  for (const Case c : {Case{200.0f, 100.0f}, Case{300.0f, 150.0f}}) {
    player().m_fY = c.playerY;
    const std::unique_ptr<GEnemy> boss = make(2);
    info(*boss).m_cntWaitForStart.finish();
    info(*boss).m_cntWaitForNext.finish();
    enemies().doEnemy61(*boss);
    EXPECT_FALSE(moving(*boss)) << "lead-in not yet at 1";
    EXPECT_EQ(leadIn(*boss).m_nElapsed, 1);
    const QZLVector2 from = floorPoint(*boss);
    enemies().doEnemy61(*boss);
    // A lead-in of 31 frames gives a glide of 15.
    expectGlide(*boss, from, QZLVector2{player().m_fX, c.targetY}, 15);
    stop(*boss);
    enemies().doEnemy61(*boss);
    EXPECT_FALSE(moving(*boss)) << "the glide is set once";
  }
}

TEST_F(HoverBoss, TheGlideBesideThePlayerKeepsTheHomeHeightAndWaitsForTheWait) {
  givePattern(1, 10, {"5,2,5,1", "5,2,21,1"});
  player().m_fX = 150.0f;
  const std::unique_ptr<GEnemy> boss = make(1);
  info(*boss).m_cntWaitForStart.finish();
  // While the wait runs the lead-in stands still: no glide. The frame on
  // which the wait ends also takes the lead-in's first step.
  for (int i = 0; i < 10; ++i) enemies().doEnemy61(*boss);
  EXPECT_FALSE(moving(*boss));
  EXPECT_EQ(leadIn(*boss).m_nElapsed, 1);
  const QZLVector2 from = floorPoint(*boss);
  enemies().doEnemy61(*boss);
  expectGlide(*boss, from, QZLVector2{150.0f, getEnemy61Home().y}, 10);
  EXPECT_EQ(boss->m_nState, 20);
}

TEST_F(HoverBoss, ALeadInOfOneNeverGlidesAndOneOfTwoGlidesOnce) {
  for (const int lead : {1, 2}) {
    givePattern(1, 10, {"5,2,5,1", "5,2,5,1", "1,4," + std::to_string(lead) + ",3"});
    const std::unique_ptr<GEnemy> boss = make(2);
    info(*boss).m_cntWaitForStart.finish();
    info(*boss).m_cntWaitForNext.finish();
    int glides = 0;
    for (int i = 0; i < 40 && boss->m_nAttackType == 2; ++i) {
      stop(*boss);
      enemies().doEnemy61(*boss);
      if (moving(*boss)) ++glides;
    }
    // Three salvos, each with its own lead-in.
    EXPECT_EQ(glides, lead == 1 ? 0 : 3) << lead;
  }
}

TEST_F(HoverBoss, TheChaseRunsFromTheFirstFrameOfTheWaitInTheWaitingStateNinetyOne) {
  givePattern(1, 30, {"5,2,5,1", "5,2,5,1", "5,2,5,1", "5,2,5,1"});
  const std::unique_ptr<GEnemy> boss = make(3, 400.0f, 250.0f);
  info(*boss).m_cntWaitForStart.finish();
  boss->m_fVX = 1.0f;
  boss->m_info.m_fBaseVY = -0.5f;
  const QZLVector2 from = floorPoint(*boss);
  const QZLVector2 velocity = get3DVelocity(*boss, boss->m_info);
  enemies().doEnemy61(*boss);
  EXPECT_EQ(boss->m_nState, 91);
  EXPECT_FLOAT_EQ(boss->m_fFriction, kResist);
  QZLHomingParam param;
  param.accel = kResist + 0.5f;
  param.maxSpeed = kResist + 1.0f;
  param.mode = 1;
  param.active = true;
  // Its floor point steers toward the player's centre.
  const QZLVector2 expected = steerToward(from, QZLVector2{player().m_fX, player().m_fY}, velocity, param);
  EXPECT_FLOAT_EQ(boss->m_fVX, expected.x);
  EXPECT_FLOAT_EQ(boss->m_info.m_fBaseVY, expected.y);
  EXPECT_LT(boss->m_fVX, 1.0f) << "it turns toward the player on its left";
}

TEST_F(HoverBoss, ABossWithoutItsPatternOrWithAnItemItLacksDoesNothing) {
  const std::unique_ptr<GEnemy> bare = make(0);
  bare->m_lpAttackInfo.reset();
  bare->m_nState = 5;
  for (int i = 0; i < 30; ++i) enemies().doEnemy61(*bare);
  EXPECT_EQ(bare->m_nState, 5);
  EXPECT_FALSE(moving(*bare));
  EXPECT_FALSE(effects().m_charge.m_bActive);

  const std::unique_ptr<GEnemy> lost = make(40);
  lost->m_nState = 5;
  for (int i = 0; i < 30; ++i) enemies().doEnemy61(*lost);
  EXPECT_EQ(lost->m_nState, 5);
  EXPECT_FALSE(moving(*lost));
  EXPECT_TRUE(recorder::boxes().empty());
}

// ---- The fight in its room of the sample data ----

class HoverRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    seedRandom(61);
    m_game.useBossRooms("hover");
    sd().setupMap(kHoverRoom, true);
    sd().m_game.m_bNoHit = true;
    recorder::clearBoxes();
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GEnemy* boss() {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nType == 61) return enemy.get();
    }
    return nullptr;
  }

  TestGame m_game;
};

TEST_F(HoverRoom, TheBossGoesThroughItsItemsInOrderFiringEachItemsShotsWithItsGunOutInTheThirdAndSixth) {
  ASSERT_NE(boss(), nullptr);
  GEnemy& b = *boss();
  const std::int32_t id = b.m_nID;
  GEnemy* gun = b.m_lpvecArmManagers.at(0)->getArm(0);
  std::vector<std::int32_t> items{b.m_nAttackType};
  std::map<std::int32_t, std::set<std::int32_t>> shotsByItem;
  std::set<const GShot*> seen;
  bool chargeSeen = false;
  // The enemies of a new map are held for their first ten frames.
  m_game.frames(10);
  for (int frame = 0; frame < 1400 && items.size() < 8; ++frame) {
    // An item's last firing and the step to the next item share a frame.
    const std::int32_t firing = b.m_nAttackType;
    m_game.frame();
    if (b.m_nAttackType != items.back()) items.push_back(b.m_nAttackType);
    const bool out = b.m_nAttackType == 3 || b.m_nAttackType == 6;
    ASSERT_EQ(gun->m_bAlive, out) << "item " << b.m_nAttackType << " frame " << frame;
    chargeSeen = chargeSeen || (b.m_nAttackType == 0 && sd().m_objectManager.m_effectManager.m_charge.m_bActive);
    for (const auto& shot : sd().m_objectManager.m_shotManager.m_lstObjects) {
      if (shot->m_nOwnerID != id || !seen.insert(shot.get()).second) continue;
      // What the shots leave behind: the splits of item 0's shots and the
      // explosions where shots end.
      if (shot->m_nType == 4 || (shot->m_nType == 57 && firing != 0)) continue;
      shotsByItem[firing].insert(shot->m_nType);
    }
  }
  EXPECT_EQ(items, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_TRUE(chargeSeen);
  // Item 3 fires nothing: it only sends the player's shots back.
  EXPECT_EQ(shotsByItem[0], std::set<std::int32_t>{57});
  EXPECT_EQ(shotsByItem[1], std::set<std::int32_t>{14});
  EXPECT_EQ(shotsByItem[2], std::set<std::int32_t>{51});
  EXPECT_EQ(shotsByItem.count(3), 0u);
  EXPECT_EQ(shotsByItem[4], std::set<std::int32_t>{50});
  EXPECT_EQ(shotsByItem[5], std::set<std::int32_t>{49});
  EXPECT_EQ(shotsByItem[6], std::set<std::int32_t>{48});
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(HoverRoom, TheBossGlidesHomeThenBesideThePlayerAtHomeHeight) {
  ASSERT_NE(boss(), nullptr);
  GEnemy& b = *boss();
  const GPlayer& player = sd().m_objectManager.m_player;
  const QZLVector2 home = getEnemy61Home();
  // The enemies are held for the first ten frames of the map, then the
  // first wait (60) and the wait of item 0 (40, a glide of 20) run.
  while (b.m_nAttackType == 0 && b.m_nState != 20) m_game.frame();
  EXPECT_NEAR(b.m_fX, home.x, 3.0f);
  EXPECT_NEAR(b.m_info.m_fBaseY, home.y, 3.0f);
  while (b.m_nAttackType != 1) m_game.frame();
  while (b.m_nState != 0) m_game.frame();
  while (b.m_nState != 20) m_game.frame();
  // Its lead-in of 31 frames (at most 62 on the easiest difficulty) and
  // the glide of half of it.
  for (int i = 0; i < 62 + 31; ++i) m_game.frame();
  EXPECT_NEAR(b.m_fX, player.m_fX, 20.0f);
  EXPECT_NEAR(b.m_info.m_fBaseY, home.y, 3.0f);
}

TEST_F(HoverRoom, ItsDefeatLeavesItsLastWordsAndLeadsStraightOnToTheFinalBoss) {
  ASSERT_NE(boss(), nullptr);
  m_game.frames(20);
  GEnemy::onDefeated(*boss(), nullptr);
  m_game.frames(100);
  EXPECT_TRUE(boss() == nullptr || !boss()->m_bAlive);
  bool balloon = false;
  for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) {
    balloon =
        balloon || (effect->m_nType == 11 && effect->m_lpvecLines != nullptr && effect->m_lpvecLines->size() == 2);
  }
  EXPECT_TRUE(balloon);
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
  m_game.frames(199);
  EXPECT_EQ(sd().m_nNextScene, kSceneGame);
  EXPECT_EQ(sd().m_nNextMap, 106);
  EXPECT_EQ(sd().m_game.m_nStage, 4);
}

}  // namespace
