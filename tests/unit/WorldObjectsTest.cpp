/*
 * Unit tests for the world's object manager and its helper services, run on sample map 1 emptied
 * of its objects. The World fixture starts a TestGame and empties the first stage. Each test then
 * creates objects through the enemy, item and neutral managers, moves them, and checks draw order,
 * formation points and geometry helpers. The recorder captures platform drawing calls and message
 * boxes, so draws and reported errors are checked as data. The last test checks that the base
 * QZLObjectManager owns both its live and its pending list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GEffect.h"
#include "GEnemy.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLObjectManager.h"
#include "qzllib/QZLObjectTypes.h"

namespace {

using testing_support::setupEmptyFirstStage;
using testing_support::TestGame;

// The sample map 1, emptied of its objects.
class World : public ::testing::Test {
 protected:
  // The game must start before the stage can be emptied. The message boxes are cleared last, so
  // box checks see only what the test itself raised.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    setupEmptyFirstStage(sd());
    recorder::clearBoxes();
  }

  GStaticData& sd() { return m_game.hub(); }
  GObjectManager& objects() { return sd().m_objectManager; }
  GPlayer& player() { return objects().m_player; }

  TestGame m_game;
};

TEST_F(World, ObjectsOnOneGroundLineAreDrawnPlayerEnemiesItemsNeutralsInListOrder) {
  GNeutral* neutral = objects().m_neutralManager.create(0, 100.0f, 100.0f);
  GItem* item = objects().m_itemManager.create(1, 100.0f, 100.0f);
  GEnemy* enemyA = objects().m_enemyManager.create(6, true, 100.0f, 100.0f);
  GEnemy* enemyB = objects().m_enemyManager.create(7, true, 100.0f, 100.0f);
  GEnemy* front = objects().m_enemyManager.create(8, true, 100.0f, 100.0f);
  for (QZLShootingObject* object : std::vector<QZLShootingObject*>{neutral, item, enemyA, enemyB, &player()}) {
    sd().get3DInfo(object)->m_fBaseY = 200.0f;
  }
  front->m_info.m_fBaseY = 150.0f;
  const std::vector<QZLShootingObject*> expected = {front, &player(), enemyA, enemyB, item, neutral};
  EXPECT_EQ(objects().getDrawOrder(), expected);
}

// Neutral type 33 is placed 500 pixels below the player's ground line, yet it must still come out
// as the first image drawn.
TEST_F(World, AFloorStainIsDrawnBeforeEverythingEvenWithALargerGroundLine) {
  GNeutral* stain = objects().m_neutralManager.create(33, 100.0f, 100.0f);
  stain->m_info.m_fBaseY = player().m_info.m_fBaseY + 500.0f;
  const QZLSequence* sequence = stain->getSequence();
  ASSERT_NE(sequence, nullptr);
  const double handle = sd().m_imageSets.getImageHandle(sequence->getCurrentFrame().m_nImageIndex);
  // Only the calls made by this draw are counted. The stain is recognised by its image handle in
  // argument 4.
  recorder::clearCalls();
  objects().draw();
  int stainCalls = 0;
  int firstImage = -1;
  const auto& calls = recorder::calls();
  for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
    if (calls[i].name != "drawImageRotated") continue;
    if (firstImage < 0) firstImage = i;
    if (calls[i].args[4] == handle) ++stainCalls;
  }
  ASSERT_GE(firstImage, 0);
  EXPECT_EQ(calls[firstImage].args[4], handle);
  // Once, not again in its place of the depth order.
  EXPECT_EQ(stainCalls, 1);
}

// Type 9 has no floor record: get3DInfo returns null and raises a message box naming the function
// and the type value.
TEST_F(World, AnObjectOfAnotherTypeHasNoFloorRecordAndIsReported) {
  GEnemy* odd = objects().m_enemyManager.create(6, true, 100.0f, 100.0f);
  odd->m_nObjectType = 9;
  EXPECT_EQ(sd().get3DInfo(odd), nullptr);
  ASSERT_FALSE(recorder::boxes().empty());
  EXPECT_NE(recorder::boxes().back().text.find("GStaticData::get3DInfo"), std::string::npos);
  EXPECT_NE(recorder::boxes().back().text.find("that type's operation is not found:9:lpObject->getObjectType()"),
            std::string::npos);
}

// The map is keyed by tile number. The sums spell out the looked-up keys, e.g. 147 + 32 + 3 = 182
// gives shape 4. Key 134 is absent, so count is used instead of at, which would throw.
TEST_F(World, TheTileShapeMapHoldsTenShapesForEachOfFiveBases) {
  EXPECT_EQ(objects().m_mapTileShape.size(), 50u);
  EXPECT_EQ(objects().m_mapTileShape.at(129), 0);
  EXPECT_EQ(objects().m_mapTileShape.at(139 + 3), 3);
  EXPECT_EQ(objects().m_mapTileShape.at(147 + 32 + 3), 4);
  EXPECT_EQ(objects().m_mapTileShape.at(320 + 32 + 2), 5);
  EXPECT_EQ(objects().m_mapTileShape.at(328 + 32 + 4), 7);
  EXPECT_EQ(objects().m_mapTileShape.at(129 + 32 + 1), 9);
  EXPECT_EQ(objects().m_mapTileShape.count(129 + 5), 0u);
  EXPECT_EQ(objects().m_cntStageClear.getLimit(), 200);
}

// Keys 10 to 15 take slots in asking order. The outward step is 32 × (1 + 0.2n): 32, 38.4, … 64
// for n = 0..5. The sideways offset cycles through five columns, -60 to 60, so key 15 is back at
// -60.
TEST_F(World, IdleFormationSlotsSpreadAcrossAndStepOutwards) {
  // Aim 6 (right): the idle direction is 6 x 45 + 270 = 540, that is 180.
  player().m_nAim = 6;
  player().m_fX = 500.0f;
  player().m_fY = 300.0f;
  struct Slot {
    int key;
    float out;     // along 180 degrees: -x
    float across;  // along 270 degrees: -y
  };
  const Slot slots[] = {{10, 32.0f, -60.0f}, {11, 38.4f, -30.0f}, {12, 44.8f, 0.0f},
                        {13, 51.2f, 30.0f},  {14, 57.6f, 60.0f},  {15, 64.0f, -60.0f}};
  for (const Slot& slot : slots) {
    // The point is the player's position minus the offsets, because the idle direction is 180
    // degrees (minus x) and "across" runs along 270 degrees (minus y).
    const QZLVector2 p = objects().getIdleFormationPoint(player(), slot.key);
    EXPECT_NEAR(p.x, 500.0f - slot.out, 1e-3) << slot.key;
    EXPECT_NEAR(p.y, 300.0f - slot.across, 1e-3) << slot.key;
  }
  // Asking again keeps the slot; attacking frees it for the others.
  const QZLVector2 again = objects().getIdleFormationPoint(player(), 11);
  EXPECT_NEAR(again.x, 500.0f - 38.4f, 1e-3);
  // Key 10 attacking gives up idle slot 0, so key 11 moves in from 38.4 to 32.
  objects().getAttackFormationPoint(player(), 10, 600.0f, 300.0f);
  const QZLVector2 moved = objects().getIdleFormationPoint(player(), 11);
  EXPECT_NEAR(moved.x, 500.0f - 32.0f, 1e-3);
  // clear also empties the formation list, not only the object lists.
  objects().clear();
  EXPECT_TRUE(objects().m_lstFormation.empty());
}

TEST_F(World, AttackFormationSlotsFaceTheTarget) {
  // The target is 100 pixels to the right along the same row.
  const QZLVector2 p = objects().getAttackFormationPoint(player(), 1, player().m_fX + 100.0f, player().m_fY);
  // Slot 0: 32 pixels toward the target and 20 to its negative side.
  EXPECT_NEAR(p.x, player().m_fX + 32.0f, 1e-3);
  EXPECT_NEAR(p.y, player().m_fY - 20.0f, 1e-3);
}

// An index outside either table (20 or -1 for the 13-entry one, 5 for the 5-entry one) yields that
// table's entry 0.
TEST(WorldServices, NeighbourOffsetsAndTheirFirstEntryForAnyOtherIndex) {
  TestGame game;
  EXPECT_FLOAT_EQ(getNeighbourOffset13(20).y, -64.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset13(20).x, 0.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset13(-1).y, -64.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset13(4).x, -64.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset13(12).y, 64.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset5(2).y, -32.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset5(3).x, 32.0f);
  EXPECT_FLOAT_EQ(getNeighbourOffset5(5).x, 0.0f);
}

// The quarter boundaries: 135 already belongs to 2 and 45 to 0, while 44.9 is still 6. A negative
// angle (-90) is handled like 270.
TEST(WorldServices, AngleToDirectionPicksTheQuarter) {
  struct Case {
    float angle;
    int direction;
  };
  const Case cases[] = {{90.0f, 0}, {134.9f, 0}, {135.0f, 2}, {180.0f, 2}, {270.0f, 4},
                        {0.0f, 6},  {359.0f, 6}, {45.0f, 0},  {-90.0f, 4}, {44.9f, 6}};
  for (const Case& c : cases) EXPECT_EQ(angleToDirection(c.angle), c.direction) << c.angle;
}

// Both enemies start at x 100. The distance 47 is within the reach of 48, and 49 is beyond it.
TEST_F(World, OutOfReachComparesTheDistanceWithOneAndAHalfHalfWidths) {
  GEnemy* a = objects().m_enemyManager.create(6, true, 100.0f, 100.0f);
  GEnemy* b = objects().m_enemyManager.create(6, true, 100.0f, 100.0f);
  a->m_rcHit.w = 32.0f;
  b->m_rcHit.w = 32.0f;
  // Reach: (16 + 16) x 1.5 = 48.
  b->m_fX = 147.0f;
  EXPECT_FALSE(isOutOfReach(*a, *b));
  b->m_fX = 149.0f;
  EXPECT_TRUE(isOutOfReach(*a, *b));
}

// Only the horizontal speed and the ground-line speed are zeroed; the height speed of -4 is left
// as it was.
TEST_F(World, HomingStopsWithinReachOfTheTargetButKeepsTheHeightSpeed) {
  GEnemy* enemy = objects().m_enemyManager.create(6, true, 100.0f, 100.0f);
  enemy->m_fVX = 3.0f;
  enemy->m_info.m_fBaseVY = 2.0f;
  enemy->m_fVY = -4.0f;
  QZLHomingParam param;
  param.accel = 0.5f;
  param.maxSpeed = 4.0f;
  param.mode = 1;
  param.active = true;
  // Limit 4 + RESIST 2 + 10: a target 15 pixels away is close enough.
  homingStep(*enemy, enemy->m_info, param, enemy->m_fX + 15.0f, enemy->m_info.m_fBaseY);
  EXPECT_FLOAT_EQ(enemy->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(enemy->m_info.m_fBaseVY, 0.0f);
  EXPECT_FLOAT_EQ(enemy->m_fVY, -4.0f);
  // With the target 100 pixels away, the step accelerates towards it again.
  homingStep(*enemy, enemy->m_info, param, enemy->m_fX + 100.0f, enemy->m_info.m_fBaseY);
  EXPECT_GT(enemy->m_fVX, 0.0f);
}

// Starting on the right edge, a trail moving right leaves nothing behind.
TEST_F(World, ATrailRunsToTheEdgeOfTheViewAndNoFurther) {
  const QZLRect view = sd().getViewRect();
  objects().spawnTrail(view.x + view.w, view.y + 100.0f, 1.0f, 0.0f);
  EXPECT_TRUE(objects().m_effectManager.m_lstObjects.empty());
  objects().spawnTrail(view.x + view.w - 100.0f, view.y + 100.0f, 3.0f, 0.0f);
  // 32-pixel steps: 68, 36 and 4 pixels from the edge.
  EXPECT_EQ(objects().m_effectManager.m_lstObjects.size(), 3u);
  objects().m_effectManager.reset();
  // With no direction the trail never leaves the view, and it stops at 50 effects.
  objects().spawnTrail(view.x + 100.0f, view.y + 100.0f, 0.0f, 0.0f);
  EXPECT_EQ(objects().m_effectManager.m_lstObjects.size(), 50u);
}

TEST_F(World, OnlyOpenFloorIsAFreeCell) {
  // Sample map 1: row 8 is open floor at column 5, the left wall at column 0,
  // the player-only barrier (30) at column 33 of row 9 is open for the others.
  EXPECT_FALSE(isCellOccupied(5 * 32 + 1.0f, 8 * 32 + 1.0f));
  EXPECT_TRUE(isCellOccupied(1.0f, 8 * 32 + 1.0f));
  // The +1 puts each test point inside its 32-pixel cell rather than on a border.
  EXPECT_FALSE(isCellOccupied(33 * 32 + 1.0f, 9 * 32 + 1.0f));
  EXPECT_TRUE(isCellOccupied(33 * 32 + 1.0f, 3 * 32 + 1.0f));
  // Beyond the right edge the grid is solid.
  EXPECT_TRUE(isCellOccupied(50 * 32.0f, 8 * 32.0f));
}

// A counter with limit 3 counts 1, stays at 1 while frozen, then 2, then wraps to 0 without
// reporting finished.
TEST_F(World, ARepeatingCounterStandsStillWhileTheGameIsStopped) {
  QZLCounter counter(3);
  tickCounterUnlessFrozen(counter);
  EXPECT_EQ(counter.m_nElapsed, 1);
  sd().m_game.m_bFreeze = true;
  tickCounterUnlessFrozen(counter);
  EXPECT_EQ(counter.m_nElapsed, 1);
  sd().m_game.m_bFreeze = false;
  tickCounterUnlessFrozen(counter);
  tickCounterUnlessFrozen(counter);
  EXPECT_FALSE(counter.isFinished());
  EXPECT_EQ(counter.m_nElapsed, 0);
}

TEST_F(World, HitBoxesAreDrawnOnlyWhileSwitchedOn) {
  GEnemy* enemy = objects().m_enemyManager.create(6, true, player().m_fX, player().m_fY);
  recorder::clearCalls();
  // Hit boxes are switched off, so no rectangle is drawn.
  objects().drawHitBox(enemy, &enemy->m_info, 1);
  EXPECT_EQ(recorder::countCalls("drawRect"), 0);
  sd().m_game.m_bShowHitBox = true;
  objects().drawHitBox(enemy, &enemy->m_info, 1);
  const auto rects = recorder::callsNamed("drawRect");
  // Two rectangles are expected: yellow first, then red. They are drawn with blending set to alpha
  // 100 and then put back to none at 255.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].args[4], double(packColor(255, 255, 0)));
  EXPECT_EQ(rects[1].args[4], double(packColor(255, 0, 0)));
  const auto blends = recorder::callsNamed("setBlendMode");
  ASSERT_EQ(blends.size(), 2u);
  EXPECT_EQ(blends[0].args, (std::vector<double>{double(kBlendAlpha), 100}));
  EXPECT_EQ(blends[1].args, (std::vector<double>{double(kBlendNone), 255}));
}

// A manager of counted objects: the base deletes what both lists hold.
struct Counted {
  explicit Counted(int& live) : m_live(live) { ++m_live; }
  ~Counted() { --m_live; }
  int& m_live;
};

// The update only moves pending objects into the live list, which is all the test needs.
class CountedManager : public QZLObjectManager<Counted> {
 public:
  void update(bool, bool) override { mergePending(); }
};

// clear must destroy both lists' objects. A merge appends the pending object at the end of the
// live list and empties the pending list. Leaving the scope destroys what is left.
TEST(ObjectManagerBase, ClearDeletesTheLiveAndThePendingObjects) {
  int live = 0;
  {
    CountedManager manager;
    manager.add(std::make_unique<Counted>(live));
    manager.addPending(std::make_unique<Counted>(live));
    EXPECT_EQ(live, 2);
    manager.clear();
    EXPECT_EQ(live, 0);
    manager.add(std::make_unique<Counted>(live));
    Counted* late = manager.addPending(std::make_unique<Counted>(live));
    manager.update(true, true);
    EXPECT_EQ(manager.m_lstObjects.back().get(), late);
    EXPECT_TRUE(manager.m_lstPending.empty());
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
