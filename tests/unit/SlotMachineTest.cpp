// The slot machine of maps 25 and 65 and its boss: the strips, spinning and
// stopping reels, stop buttons hit by shots, the payouts by the symbols
// shown, the drawing, the boss's rise, fall, tipping and revivals, the fight
// played to the stage clear, and the bad data that must neither crash nor
// report every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GArmManager.h"
#include "GClearScene.h"
#include "GEnemy.h"
#include "GItem.h"
#include "GSceneType.h"
#include "GSlotManager.h"
#include "GStaticData.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// Maps 25 and 65 are the two rooms that hold the machine.
constexpr int kSlotRoom = 25;
constexpr int kOtherSlotRoom = 65;
// Where the in-game routine draws the machine on a room that does not
// scroll: the world point (5 tiles, 0).
constexpr int kMachineX = 160;
constexpr int kMachineY = 0;
// 21 symbols of 48 pixels make the 1008-pixel strip of each reel, so a place p shows the symbol at
// index p / 48.
constexpr int kSymbolHeight = 48;

// The expected symbol at each strip index, for reels 0, 1 and 2. The payout rows and the drawing
// test read symbols from this table, for example reel 0 at index 2 shows a 3.
constexpr std::int32_t kStrips[3][21] = {
    {6, 0, 3, 1, 5, 2, 1, 6, 0, 3, 1, 4, 2, 1, 6, 0, 3, 1, 4, 2, 1},
    {0, 2, 1, 3, 5, 0, 1, 3, 6, 2, 1, 3, 4, 0, 2, 1, 3, 4, 0, 1, 3},
    {0, 3, 0, 1, 5, 2, 3, 1, 6, 3, 0, 1, 4, 2, 3, 0, 1, 4, 2, 3, 1},
};

// The machine in room 25 with the room emptied. Its constructor passes an optional prepare step
// through to TestGame, to run before the game starts.
class SlotMachine : public ::testing::Test {
 protected:
  explicit SlotMachine(const TestGame::Prepare& prepare = {}) : m_game(prepare) {}

  // The scene must be the game scene before the map is set up, and the seed must be set before the
  // shuffle, so every test starts from the same reel places.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kSlotRoom, true);
    // The machine alone: the room's boss and everything else leave.
    enemies().clear();
    sd().m_objectManager.m_itemManager.clear();
    sd().m_objectManager.m_shotManager.clear();
    sd().m_game.m_nDifficulty = 1;
    seedRandom(2024);
    // The shuffle draws one random number per reel, reel 0 first.
    machine().shuffleReels();
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GSlotManager& machine() { return enemies().m_slotManager; }
  // Checked access: a reel number outside 0 to 2 throws.
  GSlotReel& reel(int r) { return machine().m_aReels.at(static_cast<std::size_t>(r)); }

  // Every reel spinning at the given places; the buttons where the
  // in-game routine draws them.
  void spinAt(int p0, int p1, int p2) {
    // Start sets every reel spinning; the places are overwritten afterwards, so the start does not
    // undo them.
    machine().start();
    reel(0).m_nPos = p0;
    reel(1).m_nPos = p1;
    reel(2).m_nPos = p2;
    // Drawing is what sets the button rectangles, so shots can be aimed only after this.
    machine().draw(kMachineX, kMachineY);
    // The setup draw is cleared so that drawing tests see only their own calls.
    recorder::clearCalls();
  }
  // A shot of the player whose hit rectangle is centred on the button.
  GShot* shotOn(int r, std::int32_t type = 0) {
    // Aims at the middle of the button as placed by the last draw.
    const QZLRect& button = reel(r).m_rcButton;
    return shotCentredOn(button.x + button.w / 2.0f, button.y + button.h / 2.0f, type);
  }
  // Creates a player-owned shot with direction 4, then moves it so that its hit rectangle, not its
  // origin, is centred on (cx, cy). For example, a hit centre 10 pixels right of cx moves m_fX 10
  // to the left.
  GShot* shotCentredOn(float cx, float cy, std::int32_t type) {
    GShot* shot = sd().m_objectManager.m_shotManager.create(0, type, sd().m_objectManager.m_player.m_nID, 4, cx, cy);
    EXPECT_NE(shot, nullptr);
    if (shot == nullptr) return nullptr;
    const QZLRect hit = shot->getHitRect();
    shot->m_fX += cx - (hit.x + hit.w / 2.0f);
    shot->m_fY += cy - (hit.y + hit.h / 2.0f);
    return shot;
  }
  // The three buttons shot in one call.
  bool shootAll(std::int32_t type = 0) {
    for (int r = 0; r < 3; ++r) shotOn(r, type);
    return machine().checkStopButtons();
  }
  // Item types in list order, which is the order in which the payout created them.
  std::vector<std::int32_t> itemTypes() {
    std::vector<std::int32_t> out;
    for (const auto& item : sd().m_objectManager.m_itemManager.m_lstObjects) out.push_back(item->m_nType);
    return out;
  }
  std::vector<GEnemy*> enemiesOfType(std::int32_t type) {
    std::vector<GEnemy*> out;
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nType == type) out.push_back(enemy.get());
    }
    return out;
  }
  // The pictures drawn, by the file they were loaded from.
  static std::vector<recorder::Call> drawsOf(const std::string& name, const std::string& picture) {
    std::vector<recorder::Call> out;
    for (const recorder::Call& call : recorder::callsNamed(name)) {
      // drawImageAt takes the image handle as argument 2, drawImageRotated as argument 4.
      const std::size_t handleArg = name == "drawImageAt" ? 2 : 4;
      if (recorder::imagePath(static_cast<int>(call.args[handleArg])).find(picture) != std::string::npos) {
        out.push_back(call);
      }
    }
    return out;
  }

  TestGame m_game;
};

// --- The reels ---

TEST_F(SlotMachine, TheReelsHoldTheirStripsAndSizesAndRestWithTheirCountersFinished) {
  // A manager built on its own, outside any room, shows the resting state the constructor gives.
  const GSlotManager fresh;
  for (int r = 0; r < 3; ++r) {
    const GSlotReel& reel = fresh.m_aReels.at(static_cast<std::size_t>(r));
    EXPECT_EQ(reel.m_nLength, 1008);
    EXPECT_EQ(reel.m_nSymbolHeight, 48);
    EXPECT_FALSE(reel.m_bSpinning);
    EXPECT_EQ(reel.m_nSpeed, 0);
    EXPECT_FLOAT_EQ(reel.m_rcButton.w, 49.0f);
    EXPECT_FLOAT_EQ(reel.m_rcButton.h, 14.0f);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(reel.m_aSymbols.at(static_cast<std::size_t>(i)).m_nSymbol, kStrips[r][i]);
    EXPECT_GE(reel.m_nPos, 0);
    EXPECT_LT(reel.m_nPos, 1008);
    // Never stopped by a shot, it still shows the symbol under its place.
    EXPECT_EQ(reel.m_nCurrent, reel.m_nPos / 48);
  }
  // Both counters have a limit of 50 and start finished, so no timer or start delay runs until
  // start.
  EXPECT_EQ(fresh.m_cntStartDelay.getLimit(), 50);
  EXPECT_TRUE(fresh.m_cntStartDelay.isFinished());
  EXPECT_EQ(fresh.m_cntTimer.getLimit(), 50);
  EXPECT_TRUE(fresh.m_cntTimer.isFinished());
}

TEST_F(SlotMachine, ShufflingDrawsEachReelsPlaceInReelOrder) {
  seedRandom(1234);
  std::vector<std::int32_t> expected;
  // The expected places are taken straight from the same stream: nextRandom() % 1008, one per reel
  // in order.
  for (int r = 0; r < 3; ++r) expected.push_back(nextRandom() % 1008);
  // Reseeding with the same value makes the shuffle draw exactly those numbers.
  seedRandom(1234);
  machine().shuffleReels();
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(reel(r).m_nPos, expected[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(reel(r).m_nCurrent, expected[static_cast<std::size_t>(r)] / 48) << r;
  }
}

TEST_F(SlotMachine, StartSpinsEveryReelAtFifteenAndRestartsTheTimer) {
  machine().start();
  for (int r = 0; r < 3; ++r) {
    EXPECT_TRUE(reel(r).m_bSpinning);
    EXPECT_EQ(reel(r).m_nSpeed, 15);
  }
  EXPECT_TRUE(machine().m_cntStartDelay.isFinished());
  EXPECT_FALSE(machine().m_cntTimer.isFinished());
  EXPECT_EQ(machine().m_cntTimer.m_nElapsed, 0);
  // With a limit of 50, the 49th update leaves the timer running and the 50th finishes it.
  for (int i = 0; i < 49; ++i) machine().update();
  EXPECT_FALSE(machine().m_cntTimer.isFinished());
  machine().update();
  EXPECT_TRUE(machine().m_cntTimer.isFinished());
}

TEST_F(SlotMachine, AReelAt1007SpinningAtFifteenMovesToFourteen) {
  machine().start();
  reel(0).m_nPos = 1007;
  reel(1).m_nPos = 0;
  reel(2).m_bSpinning = false;
  reel(2).m_nPos = 500;
  machine().update();
  // Places wrap around the 1008-pixel strip: 1007 + 15 = 1022, and 1022 - 1008 = 14.
  EXPECT_EQ(reel(0).m_nPos, 14);
  EXPECT_EQ(reel(1).m_nPos, 15);
  // A stopped reel does not move.
  EXPECT_EQ(reel(2).m_nPos, 500);
}

TEST_F(SlotMachine, NothingTurnsWhileTheGameStandsStill) {
  machine().start();
  reel(0).m_nPos = 100;
  sd().m_game.m_bPause = true;
  machine().update();
  EXPECT_EQ(reel(0).m_nPos, 100);
  EXPECT_EQ(machine().m_cntTimer.m_nElapsed, 0);
  sd().m_game.m_bPause = false;
  machine().update();
  // After the pause ends, one update moves the reel by its speed: 100 + 15 = 115.
  EXPECT_EQ(reel(0).m_nPos, 115);
}

TEST_F(SlotMachine, TheResultWaitsForEveryReelAndForTheStartDelay) {
  spinAt(0, 0, 0);
  EXPECT_EQ(machine().getResult(), -1);
  reel(0).m_bSpinning = false;
  reel(1).m_bSpinning = false;
  EXPECT_EQ(machine().getResult(), -1);
  reel(2).m_bSpinning = false;
  reel(0).m_nCurrent = 4;
  reel(1).m_nCurrent = 4;
  reel(2).m_nCurrent = 4;
  // Index 4 shows a 5 on all three strips, so the result is 5.
  EXPECT_EQ(machine().getResult(), 5);
  // An unfinished start delay holds the result back at -1, and the stop buttons do not react.
  machine().m_cntStartDelay.reset();
  EXPECT_EQ(machine().getResult(), -1);
  EXPECT_FALSE(machine().checkStopButtons());
}

// --- Stop buttons ---

TEST_F(SlotMachine, AReelStoppedAtAHundredSnapsToNinetySixAndShowsItsThirdSymbol) {
  spinAt(100, 300, 500);
  GShot* shot = shotOn(0);
  EXPECT_TRUE(machine().checkStopButtons());
  EXPECT_FALSE(reel(0).m_bSpinning);
  // A stop snaps down to the start of the symbol it is in: 100 / 48 = 2, and 2 × 48 = 96.
  EXPECT_EQ(reel(0).m_nPos, 96);
  EXPECT_EQ(reel(0).m_nCurrent, 2);
  EXPECT_EQ(reel(0).m_aSymbols.at(2).m_nSymbol, 3);
  EXPECT_FALSE(shot->m_bAlive) << "a pellet vanishes on the button";
  EXPECT_TRUE(reel(1).m_bSpinning);
  EXPECT_TRUE(reel(2).m_bSpinning);
  EXPECT_TRUE(itemTypes().empty());
}

TEST_F(SlotMachine, TheButtonsSitUnderTheReelsOfTheMachine) {
  machine().draw(kMachineX, kMachineY);
  // After a draw at (160, 0) the buttons are at machine offsets 22, 119 and 215, all at y 107.
  const float xs[] = {182.0f, 279.0f, 375.0f};
  for (int r = 0; r < 3; ++r) {
    EXPECT_FLOAT_EQ(reel(r).m_rcButton.x, xs[r]) << r;
    EXPECT_FLOAT_EQ(reel(r).m_rcButton.y, 107.0f) << r;
    EXPECT_FLOAT_EQ(reel(r).m_rcButton.w, 49.0f) << r;
    EXPECT_FLOAT_EQ(reel(r).m_rcButton.h, 14.0f) << r;
  }
}

TEST_F(SlotMachine, TheButtonsStayWhereTheShotsAreWhenTheCameraHasScrolled) {
  QZLScroller* camera = sd().m_scrollManager.getScroller();
  ASSERT_NE(camera, nullptr);
  QZLRect world = camera->getWorldRect();
  world.x = -50.0f;
  world.y = -20.0f;
  camera->setWorldRect(world);
  // The world point (160, 0) is drawn at (110, -20).
  machine().draw(110, -20);
  // The buttons are kept in world coordinates: 110 - (-50) = 160 and -20 - (-20) = 0, so they
  // match the unscrolled case.
  EXPECT_FLOAT_EQ(reel(0).m_rcButton.x, 182.0f);
  EXPECT_FLOAT_EQ(reel(0).m_rcButton.y, 107.0f);
  EXPECT_FLOAT_EQ(reel(2).m_rcButton.x, 375.0f);
}

TEST_F(SlotMachine, OneShotAcrossTwoButtonsStopsBothReelsAndVanishes) {
  spinAt(100, 300, 500);
  // The first two buttons side by side under one shot.
  reel(1).m_rcButton.x = reel(0).m_rcButton.x + 49.0f;
  // The shot is centred on the shared edge and at y 114, the middle of a 14-high button at 107, so
  // it overlaps both.
  GShot* shot = shotCentredOn(reel(0).m_rcButton.x + 49.0f, 114.0f, 0);
  EXPECT_TRUE(machine().checkStopButtons());
  EXPECT_FALSE(reel(0).m_bSpinning);
  EXPECT_FALSE(reel(1).m_bSpinning);
  // Reel 1 at 300 snaps to 6 × 48 = 288.
  EXPECT_EQ(reel(1).m_nPos, 288);
  EXPECT_TRUE(reel(2).m_bSpinning);
  EXPECT_FALSE(shot->m_bAlive);
}

TEST_F(SlotMachine, AShotThatSurvivesHitsStopsAReelAndFliesOn) {
  spinAt(100, 300, 500);
  // Type 2 survives hits, so it stops the reel without being used up.
  ASSERT_FALSE(GShotManager::isVanishOnHit(2));
  GShot* shot = shotOn(1, 2);
  EXPECT_TRUE(machine().checkStopButtons());
  EXPECT_FALSE(reel(1).m_bSpinning);
  EXPECT_TRUE(shot->m_bAlive);
}

TEST_F(SlotMachine, ShootingAStoppedButtonCountsAsAHitAndChangesNothing) {
  spinAt(100, 300, 500);
  reel(0).m_bSpinning = false;
  reel(0).m_nPos = 150;
  reel(0).m_nCurrent = 7;
  shotOn(0);
  // Hitting a stopped reel's button still makes the call return true.
  EXPECT_TRUE(machine().checkStopButtons());
  EXPECT_EQ(reel(0).m_nPos, 150);
  EXPECT_EQ(reel(0).m_nCurrent, 7);
  EXPECT_TRUE(itemTypes().empty());
}

TEST_F(SlotMachine, ShotsThatCannotHitEnemiesOrAreGoneLeaveTheButtonsAlone) {
  spinAt(100, 300, 500);
  GShot* enemyShot = shotOn(0);
  // Clearing HitToEnemy leaves a shot that the buttons ignore.
  enemyShot->m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::HitToEnemy);
  GShot* deadShot = shotOn(1);
  deadShot->m_bAlive = false;
  // This third shot is far from every button.
  shotCentredOn(100.0f, 300.0f, 0);
  EXPECT_FALSE(machine().checkStopButtons());
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(reel(r).m_bSpinning) << r;
  EXPECT_TRUE(enemyShot->m_bAlive);
}

// --- Payouts ---

struct PayoutCase {
  // Used as the test's name suffix.
  const char* name;
  int index[3];  // the strip index each reel stops on
  int result;
  // How many score items (types 20 to 31) come first.
  int scoreItems;
  std::vector<std::int32_t> fixedItems;  // after the score items, in order
};

// Runs each payout row against the SlotMachine setup.
class SlotMachinePayout : public SlotMachine, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(SlotMachinePayout, TheLastStoppedReelPaysBySymbolsShown) {
  const PayoutCase& c = GetParam();
  // Somewhere inside each symbol, so the stop snaps back onto it.
  spinAt(c.index[0] * kSymbolHeight + 10, c.index[1] * kSymbolHeight + 47, c.index[2] * kSymbolHeight);
  EXPECT_TRUE(shootAll());
  EXPECT_EQ(machine().getResult(), c.result);
  const std::vector<std::int32_t> types = itemTypes();
  // The payout makes exactly the score items plus the fixed ones, nothing more.
  ASSERT_EQ(types.size(), static_cast<std::size_t>(c.scoreItems) + c.fixedItems.size());
  for (int i = 0; i < c.scoreItems; ++i) {
    EXPECT_GE(types[static_cast<std::size_t>(i)], 20) << i;
    EXPECT_LE(types[static_cast<std::size_t>(i)], 31) << i;
  }
  for (std::size_t k = 0; k < c.fixedItems.size(); ++k) {
    EXPECT_EQ(types[static_cast<std::size_t>(c.scoreItems) + k], c.fixedItems[k]) << k;
  }
  // Everything falls into the drop area from above the room.
  for (const auto& item : sd().m_objectManager.m_itemManager.m_lstObjects) {
    // The bounds match the draws in the next test: x = 144 + r % 352 gives 144 to 495, and y =
    // -100 - r % 50 gives -149 to -100.
    EXPECT_GE(item->m_fX, 144.0f);
    EXPECT_LT(item->m_fX, 496.0f);
    EXPECT_GE(item->m_info.m_fBaseY, 176.0f - 1.0f);
    EXPECT_LE(item->m_fY, -100.0f);
    EXPECT_GE(item->m_fY, -149.0f);
  }
}

// The results follow kStrips. Row {0, 8, 3} shows 6, 6 and 1 and pays as result 1. Row {0, 0, 0}
// shows 6, 0 and 0 and is the miss, result 7. Row {11, 12, 12} shows three 4s.
INSTANTIATE_TEST_SUITE_P(
    Results, SlotMachinePayout,
    ::testing::Values(PayoutCase{"ThreeZeros", {1, 0, 0}, 0, 5, {}},
                      PayoutCase{"AOneOnTheLastReel", {0, 8, 3}, 1, 3, {}},
                      PayoutCase{"ThreeTwos", {5, 1, 5}, 2, 10, {GItemType::HEAL}},
                      PayoutCase{"ThreeThrees", {2, 3, 1}, 3, 15, {}},
                      PayoutCase{"ThreeFours", {11, 12, 12}, 4, 20, {GItemType::FULL_HEAL}},
                      PayoutCase{"ThreeFives", {4, 4, 4}, 5, 30, {GItemType::BONUS, GItemType::TRIPLE}},
                      PayoutCase{"ThreeSixes", {0, 8, 8}, 6, 30, {GItemType::BONUS, GItemType::POWER}},
                      PayoutCase{"AMiss", {0, 0, 0}, 7, 0, {}}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

// Replays the random stream to predict each item. A score item draws type, depth, x and fall, in
// that order; each fixed item draws three numbers, of which the first (its depth) is not checked.
// Three 5s pay 30 score items plus BONUS and TRIPLE, 32 in all.
TEST_F(SlotMachine, EachPaidItemDrawsItsTypeThenItsDepthThenItsPlaceThenItsFall) {
  spinAt(4 * kSymbolHeight, 4 * kSymbolHeight, 4 * kSymbolHeight);
  // Shots that fly on draw nothing before the payout.
  shotOn(0, 2);
  shotOn(1, 2);
  shotOn(2, 2);
  // Predicting and paying both start from seed 77, so they read the same numbers.
  seedRandom(77);
  struct Expected {
    std::int32_t type;
    float x, y;
  };
  std::vector<Expected> expected;
  for (int i = 0; i < 30; ++i) {
    const std::int32_t type = 20 + nextRandom() % 12;
    const std::int32_t depth = 176 + nextRandom() % 192;
    const std::int32_t x = 144 + nextRandom() % 352;
    const std::int32_t fall = -100 - nextRandom() % 50;
    expected.push_back({type, static_cast<float>(x), static_cast<float>(fall)});
    (void)depth;
  }
  for (const std::int32_t type : {GItemType::BONUS, GItemType::TRIPLE}) {
    // The depth draw of a fixed item, kept only so that the following x and fall line up.
    nextRandom();
    const std::int32_t x = 144 + nextRandom() % 352;
    const std::int32_t fall = -100 - nextRandom() % 50;
    expected.push_back({type, static_cast<float>(x), static_cast<float>(fall)});
  }
  seedRandom(77);
  EXPECT_TRUE(machine().checkStopButtons());
  const auto& items = sd().m_objectManager.m_itemManager.m_lstObjects;
  // The items must come out in the predicted order, matched by type and by place.
  ASSERT_EQ(items.size(), expected.size());
  std::size_t i = 0;
  for (const auto& item : items) {
    EXPECT_EQ(item->m_nType, expected[i].type) << i;
    EXPECT_FLOAT_EQ(item->m_fX, expected[i].x) << i;
    EXPECT_FLOAT_EQ(item->m_fY, expected[i].y) << i;
    ++i;
  }
}

// One draw picks the type from {4, 52, 3}; each of the three enemies then draws depth, x and fall,
// as items do.
TEST_F(SlotMachine, AMissLetsInThreeEnemiesOfOneTypeChosenOnce) {
  spinAt(0, 0, 0);
  shotOn(0, 2);
  shotOn(1, 2);
  shotOn(2, 2);
  seedRandom(5);
  // The index is nextRandom() % 3, so the same seed always picks the same type.
  const std::int32_t type = std::vector<std::int32_t>{4, 52, 3}[static_cast<std::size_t>(nextRandom() % 3)];
  std::vector<QZLVector2> places;
  for (int i = 0; i < 3; ++i) {
    const std::int32_t depth = 176 + nextRandom() % 192;
    const std::int32_t x = 144 + nextRandom() % 352;
    const std::int32_t fall = -100 - nextRandom() % 50;
    (void)depth;
    places.push_back(QZLVector2{static_cast<float>(x), static_cast<float>(fall)});
  }
  seedRandom(5);
  EXPECT_TRUE(machine().checkStopButtons());
  EXPECT_EQ(machine().getResult(), 7);
  const std::vector<GEnemy*> dropped = enemiesOfType(type);
  ASSERT_EQ(dropped.size(), 3u);
  // The room was emptied in SetUp, so the three dropped enemies are the only ones.
  EXPECT_EQ(enemies().m_lstObjects.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(dropped[i]->m_fX, places[i].x) << i;
    EXPECT_FLOAT_EQ(dropped[i]->m_fY, places[i].y) << i;
  }
  EXPECT_TRUE(itemTypes().empty());
}

TEST_F(SlotMachine, ThreeThreesDefeatTheSmallFryOfTheRoomAndSpareTheRest) {
  std::vector<GEnemy*> fry;
  for (const std::int32_t type : {3, 4, 38, 39, 52}) fry.push_back(enemies().create(type, true, 300.0f, 250.0f));
  GEnemy* other = enemies().create(1, true, 300.0f, 250.0f);
  // Indexes 2, 3 and 1 show a 3 on reels 0, 1 and 2.
  spinAt(2 * kSymbolHeight, 3 * kSymbolHeight, 1 * kSymbolHeight);
  EXPECT_TRUE(shootAll());
  for (const GEnemy* e : fry) EXPECT_FALSE(e->m_bAlive) << e->m_nType;
  EXPECT_TRUE(other->m_bAlive);
  // Besides clearing enemies of types 3, 4, 38, 39 and 52, three 3s pay 15 items; the type 1 enemy
  // is spared.
  EXPECT_EQ(itemTypes().size(), 15u);
}

TEST_F(SlotMachine, ReelsStoppedBeforeTheCallPayNothingAgain) {
  spinAt(4 * kSymbolHeight, 4 * kSymbolHeight, 4 * kSymbolHeight);
  EXPECT_TRUE(shootAll());
  ASSERT_EQ(itemTypes().size(), 32u);
  // The reels are already stopped, so the hits count and the call returns true, but nothing is
  // paid twice.
  EXPECT_TRUE(shootAll());
  EXPECT_EQ(itemTypes().size(), 32u);
  // Reels stopped one call at a time pay once, on the last.
  sd().m_objectManager.m_itemManager.clear();
  // Stopping the reels in three separate calls pays once, in the call that stops the last one.
  spinAt(4 * kSymbolHeight, 4 * kSymbolHeight, 4 * kSymbolHeight);
  shotOn(0);
  machine().checkStopButtons();
  shotOn(1);
  machine().checkStopButtons();
  EXPECT_TRUE(itemTypes().empty());
  shotOn(2);
  machine().checkStopButtons();
  EXPECT_EQ(itemTypes().size(), 32u);
}

TEST_F(SlotMachine, LeavingTheRoomMidSpinStopsTheReelsWhereTheyStandAndPaysNothingLater) {
  spinAt(130, 300, 500);
  // Moving to another room stops the spin in place.
  sd().setupMap(1, true);
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(reel(r).m_bSpinning) << r;
  EXPECT_EQ(reel(0).m_nPos, 130);
  // 130 / 48 = 2, so the reel shows the symbol at index 2.
  EXPECT_EQ(reel(0).m_nCurrent, 2);
  EXPECT_TRUE(machine().m_cntTimer.isFinished());
  sd().setupMap(kSlotRoom, true);
  // The items are cleared so that the check sees only what the shots would pay.
  sd().m_objectManager.m_itemManager.clear();
  machine().draw(kMachineX, kMachineY);
  shootAll();
  EXPECT_TRUE(itemTypes().empty());
}

TEST_F(SlotMachine, AStrangeStoppedIndexIsReportedOnceAndPaysNothing) {
  spinAt(0, 0, 0);
  for (int r = 0; r < 3; ++r) reel(r).m_bSpinning = false;
  reel(0).m_nCurrent = 0;  // a 6: the reels are read on to reel 1
  // 30 is beyond the 21 symbols of a strip.
  reel(1).m_nCurrent = 30;
  // Asked five times, it reports only once and returns -1 each time.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(machine().getResult(), -1);
  const std::vector<std::string> texts = testing_support::reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("GSlotManager:GSlotManager::getResult("), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("):lpItem is null"), std::string::npos) << texts[0];
}

// --- Drawing ---

TEST_F(SlotMachine, TheStripRollsDownThroughTheReelWindowUnderItsOverlay) {
  // Reel 0's window is at (208, 71), offset (48, 71) from the machine. The symbol at the current
  // index is drawn at 71 plus the pixels into it; the previous index is drawn 48 below and the
  // next 48 above.
  machine().start();
  reel(0).m_nPos = 100;  // symbol index 2, 4 pixels into it
  reel(1).m_nPos = 10;   // index 0: the previous one is the last of the strip
  machine().draw(kMachineX, kMachineY);
  // Reel 0 at (208, 71): index 1 (a 0) below, 2 (a 3) in the window, 3 (a 1) above.
  const auto at = [](const std::string& picture, int x, int y) {
    for (const recorder::Call& call : drawsOf("drawImageRotated", picture)) {
      if (call.args[0] == x && call.args[1] == y) return true;
    }
    return false;
  };
  // Matches only draws at exactly that x and y.
  EXPECT_TRUE(at("symbol0", 208, 71 + 48 + 4));
  EXPECT_TRUE(at("symbol3", 208, 71 + 4));
  EXPECT_TRUE(at("symbol1", 208, 71 + 4 - 48));
  // Reel 1 at (304, 71): index 20 (a 3) below, 0 (a 0) in the window, 1 (a 2) above.
  EXPECT_TRUE(at("symbol3", 304, 71 + 48 + 10));
  EXPECT_TRUE(at("symbol0", 304, 71 + 10));
  EXPECT_TRUE(at("symbol2", 304, 71 + 10 - 48));
  // One back and one overlay per reel.
  EXPECT_EQ(drawsOf("drawImageRotated", "reel_back").size(), 3u);
  EXPECT_EQ(drawsOf("drawImageRotated", "reel_over").size(), 3u);
  // The overlay half lets the strip through.
  const std::vector<recorder::Call> blends = recorder::callsNamed("setBlendMode");
  ASSERT_GE(blends.size(), 2u);
  // Blend mode 1 at 200 for the overlay, then mode 0 at 255 to restore.
  EXPECT_EQ(blends[0].args, (std::vector<double>{1, 200}));
  EXPECT_EQ(blends[1].args, (std::vector<double>{0, 255}));
  // The frame goes over the reels, its corner on the machine's point.
  const std::vector<recorder::Call> frame = drawsOf("drawImageAt", "slot\\frame");
  // One frame, drawn unrotated at the machine's point.
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].args[0], kMachineX);
  EXPECT_EQ(frame[0].args[1], kMachineY);
}

// The number of timer updates, and the y the marker is expected to be drawn at.
struct TimerCase {
  int elapsed;
  int y;
};

class SlotMachineTimer : public SlotMachine, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SlotMachineTimer, TheTimerMarkerRunsDownAndBackUp) {
  machine().start();
  // Each update advances the timer by one after start.
  for (int i = 0; i < GetParam().elapsed; ++i) machine().update();
  ASSERT_EQ(machine().m_cntTimer.m_nElapsed, GetParam().elapsed);
  machine().draw(kMachineX, kMachineY);
  const std::vector<recorder::Call> marker = drawsOf("drawImageRotated", "slot\\timer");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].args[0], kMachineX + 295);
  // The y is truncated: at 10, v = 0.4 and 40 + 24.8 gives 64; at 49, v = 0.04 and 42.48 gives 42.
  EXPECT_EQ(marker[0].args[1], GetParam().y);
}

// v = e / 25 up to the half, then (50 - e) / 25; the marker at 40 + 62 v.
INSTANTIATE_TEST_SUITE_P(Elapsed, SlotMachineTimer,
                         ::testing::Values(TimerCase{0, 40}, TimerCase{10, 64}, TimerCase{25, 102},
                                           TimerCase{40, 64}, TimerCase{49, 42}));

TEST_F(SlotMachine, StoppedReelsShowTheirButtonsAndTheHitBoxesShowInRed) {
  spinAt(0, 0, 0);
  reel(1).m_bSpinning = false;
  sd().m_game.m_bShowHitBox = true;
  machine().draw(kMachineX, kMachineY);
  const std::vector<recorder::Call> buttons = drawsOf("drawImageAt", "slot\\button");
  ASSERT_EQ(buttons.size(), 1u);
  // Only reel 1 is stopped, so only its button picture is drawn, at offset 119 and y 107.
  EXPECT_EQ(buttons[0].args[0], kMachineX + 119);
  EXPECT_EQ(buttons[0].args[1], kMachineY + 107);
  const std::vector<recorder::Call> boxes = recorder::callsNamed("drawRect");
  // One red box per reel, whether or not it spins; the third is reel 2's button at offset 215, 49
  // by 14.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].args[0], kMachineX + 215);
  EXPECT_EQ(boxes[2].args[1], 107);
  EXPECT_EQ(boxes[2].args[2], kMachineX + 215 + 49);
  EXPECT_EQ(boxes[2].args[3], 107 + 14);
  // Red, drawn with a line width of 1.
  EXPECT_EQ(boxes[2].args[4], packColor(255, 0, 0));
  EXPECT_EQ(boxes[2].args[5], 1.0);
  const std::vector<recorder::Call> blends = recorder::callsNamed("setBlendMode");
  ASSERT_GE(blends.size(), 2u);
  // The last blend change before the reset is mode 1 at 180.
  EXPECT_EQ(blends[blends.size() - 2].args, (std::vector<double>{1, 180}));
  EXPECT_EQ(blends.back().args, (std::vector<double>{0, 255}));
}

// --- The boss ---

class SlotBoss : public SlotMachine {
 protected:
  // Adds the type 32 boss with its attack pattern and marks it as standing on the ground.
  void SetUp() override {
    SlotMachine::SetUp();
    m_boss = enemies().create(32, true, 336.0f, 208.0f);
    ASSERT_NE(m_boss, nullptr);
    ASSERT_NE(m_boss->m_lpAttackInfo, nullptr);
    m_boss->m_trigger.set(QZLTriggerIndex::Ground, true);
  }
  // Runs only the boss's type 32 routine, once per call, without a whole game frame.
  void think(int calls = 1) {
    for (int i = 0; i < calls; ++i) GEnemyManager::doEnemy32(enemies(), *m_boss);
  }
  QZLAttackInformation& info() { return *m_boss->m_lpAttackInfo; }
  // Arms 2 to 4 of the first arm manager are the wheels the revive test checks.
  GArmManager& arms() { return static_cast<GArmManager&>(*m_boss->m_lpvecArmManagers.at(0)); }
  void stopReels() {
    for (int r = 0; r < 3; ++r) reel(r).m_bSpinning = false;
  }

  GEnemy* m_boss = nullptr;
};

TEST_F(SlotBoss, ItStartsTheMachineAndPicksItsChildOnTheFrameItsFirstWaitEnds) {
  const int wait = info().m_cntWaitForStart.getLimit();
  // The boss waits 50 calls before it starts the machine.
  ASSERT_EQ(wait, 50);
  think(wait - 1);
  EXPECT_FALSE(reel(0).m_bSpinning);
  EXPECT_FLOAT_EQ(m_boss->m_fVY, 0.0f);
  seedRandom(3);
  // The child type is one draw: even gives 38, odd gives 39.
  const std::int32_t child = nextRandom() % 2 == 0 ? 38 : 39;
  seedRandom(3);
  // Reseeded so that the 50th call draws the same number as the prediction.
  think();
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(reel(r).m_bSpinning) << r;
  ASSERT_NE(m_boss->m_lpGenerator, nullptr);
  EXPECT_EQ(m_boss->m_lpGenerator->m_nChildType, child);
  // The same frame it lifts off.
  EXPECT_EQ(m_boss->m_nFlags & QZLObjectFlag::Gravity, 0u);
  EXPECT_FALSE(m_boss->m_trigger.get(QZLTriggerIndex::Ground));
}

TEST_F(SlotBoss, WhileTheReelsSpinItRisesAgainstGravityUpToItsCap) {
  info().m_cntWaitForStart.finish();
  machine().start();
  // The sideways speed is set so that the routine can be seen zeroing it.
  m_boss->m_fVX = 3.0f;
  const float g = sd().m_setting.m_fGravity;
  think();
  EXPECT_FLOAT_EQ(m_boss->m_fVX, 0.0f);
  // On the first rising frame the upward speed cancels gravity plus 2.
  EXPECT_FLOAT_EQ(m_boss->m_fVY, -(g + 2.0f));
  EXPECT_EQ(m_boss->m_nFlags & QZLObjectFlag::Gravity, 0u);
  // In the air it keeps rising, never faster than GRAVITY + 10.
  for (int i = 0; i < 20; ++i) think();
  // Twenty calls are enough to reach the cap, and the speed stays there.
  EXPECT_FLOAT_EQ(m_boss->m_fVY, -(g + 10.0f));
  // Above the room it stands still, upright.
  m_boss->m_fY = -100.0f;
  m_boss->setAngle(90.0f);
  // At y -100 the boss stands still and its angle of 90 is reset to 0.
  think();
  EXPECT_FLOAT_EQ(m_boss->m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(m_boss->m_fVY, 0.0f);
  EXPECT_FLOAT_EQ(m_boss->m_fAngle, 0.0f);
}

TEST_F(SlotBoss, AboveTheRoomItBringsBackItsDeadWheelsEachTimeTheReviveLeadInEnds) {
  info().m_cntWaitForStart.finish();
  machine().start();
  m_boss->m_trigger.set(QZLTriggerIndex::Ground, false);
  m_boss->m_fY = -120.0f;
  // Item 1's counter 2 is the lead-in that paces the revivals.
  QZLCounter& leadIn = *info().getItem(1)->getCounter(2);
  const int limit = leadIn.getLimit();
  ASSERT_GT(limit, 1);
  // All three wheels start dead.
  for (int i = 2; i <= 4; ++i) ASSERT_FALSE(arms().getArm(i)->m_bAlive) << i;
  // A wheel that is alive is left as it is.
  GEnemy* alive = arms().getArm(3);
  // Wheel 3 is brought to life with 1 HP so that the revive can be seen sparing it.
  alive->m_bAlive = true;
  alive->setHP(1.0f);
  alive->m_fY = 250.0f;
  arms().getArm(2)->m_fY = 300.0f;
  arms().getArm(2)->setHP(0.0f);
  // Wheel 2 is dead and in state 17, which is the state the defeated boss is in below.
  arms().getArm(2)->setState(17);
  // One call short of the limit, no wheel is revived yet.
  think(limit - 1);
  EXPECT_FALSE(arms().getArm(2)->m_bAlive);
  // On the call that ends the lead-in, every dead wheel returns in state 0, at full HP and at y
  // -100.
  think();
  for (const int i : {2, 4}) {
    GEnemy* wheel = arms().getArm(i);
    EXPECT_TRUE(wheel->m_bAlive) << i;
    EXPECT_EQ(wheel->m_nState, 0) << i;
    EXPECT_FLOAT_EQ(wheel->m_fHP, wheel->m_fMaxHP) << i;
    EXPECT_FLOAT_EQ(wheel->m_fY, -100.0f) << i;
  }
  EXPECT_FLOAT_EQ(alive->m_fHP, 1.0f);
  EXPECT_FLOAT_EQ(alive->m_fY, 250.0f);
  // The lead-in starts again from 0, so the revivals repeat.
  EXPECT_EQ(leadIn.m_nElapsed, 0);
  EXPECT_FALSE(leadIn.isFinished());
}

TEST_F(SlotBoss, WhenTheReelsStopItFallsBackAndDoesNothingElseInTheAir) {
  info().m_cntWaitForStart.finish();
  m_boss->m_trigger.set(QZLTriggerIndex::Ground, false);
  m_boss->m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::Gravity);
  stopReels();
  // In the air with the reels stopped, the boss turns its gravity back on.
  think(5);
  EXPECT_NE(m_boss->m_nFlags & QZLObjectFlag::Gravity, 0u);
  // The wait for the next item does not run until it lands.
  EXPECT_EQ(info().m_cntWaitForNext.m_nElapsed, 0);
}

TEST_F(SlotBoss, OnTheGroundItTipsOverInTheSecondHalfOfItsWaitAttacksAndSpinsAgainWhenTheItemChanges) {
  info().m_cntWaitForStart.finish();
  stopReels();
  QZLCounter& wait = info().m_cntWaitForNext;
  const int limit = wait.getLimit();
  // The wait lasts 60 calls.
  ASSERT_EQ(limit, 60);
  // Progress 29 / 60 does not tip; 30 / 60 does, ten degrees a frame.
  think(30);
  // After 30 calls the boss is still upright; the 31st tips it by 10 degrees.
  EXPECT_FLOAT_EQ(m_boss->m_fAngle, 0.0f);
  think();
  EXPECT_FLOAT_EQ(m_boss->m_fAngle, 10.0f);
  think(30);
  // Thirty more turns of 10 would reach 310 degrees; the angle stops at 180.
  EXPECT_FLOAT_EQ(m_boss->m_fAngle, 180.0f) << "no further than upside down";
  ASSERT_EQ(m_boss->m_nAttackType, 0);
  // Item 0 plays to its end; the next item restarts the machine.
  int frames = 0;
  // The reels must stay stopped throughout item 0; the loop ends after 1000 calls at most.
  while (m_boss->m_nAttackType == 0 && frames < 1000) {
    ASSERT_FALSE(reel(0).m_bSpinning) << frames;
    think();
    ++frames;
  }
  // The next item is 3, and starting it spins the reels again.
  EXPECT_EQ(m_boss->m_nAttackType, 3) << "drop is followed by bomb";
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(reel(r).m_bSpinning) << r;
  // The three children may still be in the pending list, so both lists are counted.
  EXPECT_EQ(enemies().m_lstPending.size() + enemiesOfType(38).size() + enemiesOfType(39).size(), 3u)
      << "drop throws out three children";
}

// --- The fight, played ---

class SlotRoom : public ::testing::Test {
 protected:
  // The boss is left in place and whole game frames are run, so the machine and the boss work
  // together as in play.
  explicit SlotRoom(const TestGame::Prepare& prepare = {}) : m_game(prepare) {}

  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_game.m_nDifficulty = 1;
    sd().m_sceneManager.changeScene(kSceneGame);
    // The reels are seeded and shuffled before the room is set up.
    seedRandom(100);
    machine().shuffleReels();
    sd().setupMap(kSlotRoom, true);
    sd().m_game.m_bNoHit = true;
    recorder::clearBoxes();
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GSlotManager& machine() { return enemies().m_slotManager; }
  // The first type 32 enemy in the live list, or null if there is none.
  GEnemy* boss() {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nType == 32) return enemy.get();
    }
    return nullptr;
  }
  // True while any reel spins.
  bool spinning() {
    for (const GSlotReel& reel : machine().m_aReels) {
      if (reel.m_bSpinning) return true;
    }
    return false;
  }
  // Aims one player pellet at each button, centred by its hit rectangle as in shotCentredOn.
  void shootButtons() {
    for (const GSlotReel& reel : machine().m_aReels) {
      GShot* shot = sd().m_objectManager.m_shotManager.create(0, 0, sd().m_objectManager.m_player.m_nID, 4, 0, 0);
      ASSERT_NE(shot, nullptr);
      const QZLRect hit = shot->getHitRect();
      shot->m_fX += reel.m_rcButton.x + reel.m_rcButton.w / 2.0f - (hit.x + hit.w / 2.0f);
      shot->m_fY += reel.m_rcButton.y + reel.m_rcButton.h / 2.0f - (hit.y + hit.h / 2.0f);
      // Each shot's ground line is set 40 pixels below it.
      shot->m_info.m_fBaseY = shot->m_fY + 40.0f;
    }
  }

  TestGame m_game;
};

// Each wait is a loop with a frame cap, so a boss that stalls fails on the check after the loop
// instead of hanging the test.
TEST_F(SlotRoom, TheBossSpinsTheReelsTheButtonsPayOutItFallsAndIsDefeatedToTheStageClear) {
  GEnemy* king = boss();
  ASSERT_NE(king, nullptr);
  // The boss has side 2.
  EXPECT_EQ(king->m_nSide, 2);
  // It waits, then the reels spin and it rises above the room.
  int frame = 0;
  while (!spinning() && frame < 200) {
    ASSERT_TRUE(m_game.frame());
    ++frame;
  }
  ASSERT_TRUE(spinning()) << "the boss starts the machine";
  // It rises until it is at or above y -100, within 400 frames in all.
  while (king->m_fY > -100.0f && frame < 400) {
    ASSERT_TRUE(m_game.frame());
    ++frame;
  }
  EXPECT_LE(king->m_fY, -100.0f);
  // Its wheels drop in while it waits up there.
  int revived = 0;
  for (int i = 0; i < 200 && revived == 0; ++i) {
    ASSERT_TRUE(m_game.frame());
    const QZLArmManager& arms = *king->m_lpvecArmManagers.at(0);
    for (int a = 2; a <= 4; ++a) revived += arms.getArm(a)->m_bAlive ? 1 : 0;
  }
  // All three wheels come back on the same frame.
  EXPECT_EQ(revived, 3);
  // The player shoots the three buttons; the machine pays out.
  const std::size_t itemsBefore = sd().m_objectManager.m_itemManager.m_lstObjects.size();
  const std::size_t enemiesBefore = enemies().m_lstObjects.size();
  shootButtons();
  ASSERT_TRUE(m_game.frame());
  EXPECT_FALSE(spinning());
  const int result = machine().getResult();
  ASSERT_GE(result, 0);
  // Which result comes up depends on the shuffled places and the frames run so far, so both kinds
  // of payout are accepted.
  if (result == 7) {
    EXPECT_EQ(enemies().m_lstObjects.size(), enemiesBefore + 3);
  } else {
    EXPECT_GT(sd().m_objectManager.m_itemManager.m_lstObjects.size(), itemsBefore);
  }
  // It falls back, lands and attacks; the next item spins the reels again.
  for (int i = 0; i < 600 && !spinning(); ++i) ASSERT_TRUE(m_game.frame());
  EXPECT_TRUE(spinning());
  // The machine is restarted by the change to item 3.
  EXPECT_EQ(king->m_nAttackType, 3);
  // The next round drops bombs where the player stands, then spins again.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(m_game.frame());
  // After 60 frames the second round is shot.
  shootButtons();
  ASSERT_TRUE(m_game.frame());
  EXPECT_FALSE(spinning());
  for (int i = 0; i < 600 && !spinning(); ++i) ASSERT_TRUE(m_game.frame());
  EXPECT_TRUE(spinning());
  // The item after 3 is 0 again, so the items alternate.
  EXPECT_EQ(king->m_nAttackType, 0);
  // Its gauge shows while it lives.
  ASSERT_FALSE(enemies().m_bossGauges.m_vecEntries.empty());
  // Defeated, it dies over a hundred frames and the countdown ends the stage.
  king->damage(nullptr, king->m_fHP + 1.0f);
  // More damage than its HP puts it in state 17.
  ASSERT_EQ(king->m_nState, 17);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(m_game.frame());
  EXPECT_FALSE(king->m_bAlive);
  // The stage-clear count has not finished yet when the boss disappears.
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
  for (int i = 0; i < 200 && sd().m_nNextScene != kSceneClear; ++i) ASSERT_TRUE(m_game.frame());
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  const GClearScene* clear = sd().getClearScene();
  ASSERT_NE(clear, nullptr);
  // The clear scene is set to pass on 26.
  EXPECT_EQ(clear->m_nNextArgument, 26);
  // Any message box shown during the fight fails the test.
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(SlotRoom, TheSecondSlotRoomHasItsMachineAndBossToo) {
  sd().setupMap(kOtherSlotRoom, true);
  ASSERT_NE(boss(), nullptr);
  // The boss in room 65 starts its machine within 100 frames too.
  for (int i = 0; i < 100 && !spinning(); ++i) ASSERT_TRUE(m_game.frame());
  EXPECT_TRUE(spinning());
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The advice the player is given: stand under a stop button, as close as
// the floor lets you, and fire upward. Near either end of a button or under
// its middle, in both slot rooms, the first few shots must stop that reel
// and no other.
struct UnderAButton {
  int map;
  int reel;
  // 0 is 2 pixels inside the button's left end, 1 is 2 pixels inside its right end.
  float across;  // where the player stands along the button, 0 to 1
};

class SlotRoomAdvice : public SlotRoom, public ::testing::WithParamInterface<UnderAButton> {};

TEST_P(SlotRoomAdvice, FiringUpFromTheClosestPlaceUnderAButtonStopsItsReel) {
  constexpr int kFramesPerSecond = 33;
  // Three seconds at 33 frames a second, 99 frames.
  constexpr int kFewSeconds = 3 * kFramesPerSecond;
  const UnderAButton& c = GetParam();
  // The fixture always sets up room 25 first.
  if (c.map != kSlotRoom) sd().setupMap(c.map, true);
  for (int i = 0; i < 200 && !spinning(); ++i) ASSERT_TRUE(m_game.frame());
  ASSERT_TRUE(spinning());
  // The machine alone: its boss and wheels would stand in the shots' way.
  enemies().clear();
  // One frame lets the clear take effect before the button is read.
  ASSERT_TRUE(m_game.frame());
  const QZLRect button = machine().m_aReels.at(static_cast<std::size_t>(c.reel)).m_rcButton;
  ASSERT_GT(button.w, 0.0f);

  // From the middle of the room, straight up until the floor ends.
  GPlayer& player = sd().m_objectManager.m_player;
  // For a 49-wide button, across 1 places the player at button.x + 47.
  const float x = button.x + 2.0f + (button.w - 4.0f) * c.across;
  testing_support::standStill(player, x, 300.0f);
  recorder::setPadBits(kPadUp);
  // Up is held for two seconds, so the player walks until the floor stops them.
  ASSERT_TRUE(m_game.frames(2 * kFramesPerSecond));
  const float closest = player.m_info.m_fBaseY;
  ASSERT_TRUE(m_game.frame());
  // One more frame with the same ground line proves the player has stopped.
  ASSERT_EQ(player.m_info.m_fBaseY, closest) << "the player stops at the back of the floor";
  ASSERT_LT(closest, 300.0f);
  ASSERT_NEAR(player.m_fX, x, 1.0f) << "still under the button";

  // Up held, the fire button pressed again and again.
  int frames = 0;
  while (machine().m_aReels.at(static_cast<std::size_t>(c.reel)).m_bSpinning && frames < kFewSeconds) {
    // Fire is pressed on even frames only, so every press is a new one.
    recorder::setPadBits(kPadUp | (frames % 2 == 0 ? kPadButton1 : 0));
    ASSERT_TRUE(m_game.frame());
    ++frames;
  }
  recorder::setPadBits(0);
  // Only the chosen reel has stopped; the other two still spin.
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(machine().m_aReels.at(static_cast<std::size_t>(r)).m_bSpinning, r != c.reel)
        << "reel " << r << " after " << frames << " frames";
  }
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

INSTANTIATE_TEST_SUITE_P(
    Reels, SlotRoomAdvice,
    ::testing::Values(UnderAButton{kSlotRoom, 0, 0.0f}, UnderAButton{kSlotRoom, 0, 0.5f}, UnderAButton{kSlotRoom, 0, 1.0f},
                      UnderAButton{kSlotRoom, 1, 0.0f}, UnderAButton{kSlotRoom, 1, 0.5f}, UnderAButton{kSlotRoom, 1, 1.0f},
                      UnderAButton{kSlotRoom, 2, 0.0f}, UnderAButton{kSlotRoom, 2, 0.5f}, UnderAButton{kSlotRoom, 2, 1.0f},
                      UnderAButton{kOtherSlotRoom, 0, 0.5f}, UnderAButton{kOtherSlotRoom, 1, 0.5f},
                      UnderAButton{kOtherSlotRoom, 2, 0.5f}),
    [](const ::testing::TestParamInfo<UnderAButton>& info) {
      // Across is turned into a whole percentage: 0, 50 or 100.
      return "Map" + std::to_string(info.param.map) + "Reel" + std::to_string(info.param.reel) + "At" +
             std::to_string(static_cast<int>(info.param.across * 100.0f));
    });

TEST(SlotSampleData, TheBossAndItsStrikingHandHaveTheItemsTheyPlay) {
  TempWorkDir dir(true);
  const auto log = std::make_unique<QZLLog>();
  const GEnemyManager manager;
  // The boss's pattern as loaded from the sample data.
  const QZLAttackInformation* king = manager.findAttackInformation(32);
  ASSERT_NE(king, nullptr);
  // Item 1's lead-in paces the revivals; item 3 drops the bombs.
  ASSERT_GE(king->getItemCount(), 4);
  // Item 1's value 2 must be positive, or there would be no lead-in to pace the revivals.
  EXPECT_GT(king->getItem(1)->getValue(2), 0);
  EXPECT_GE(king->m_cntWaitForNext.getLimit(), 1);
  // The order must change the item, or the reels would spin only once.
  EXPECT_NE(king->getItem(0)->m_nNext, 0);
  // The hand is type 36 and must have at least three items.
  const QZLAttackInformation* hand = manager.findAttackInformation(36);
  ASSERT_NE(hand, nullptr);
  EXPECT_GE(hand->getItemCount(), 3);
}

// --- Bad data ---

TEST_F(SlotRoom, ASlotRoomWithoutItsBossLeavesTheMachineIdleAndReportsNothing) {
  enemies().clear();
  // 120 frames is enough for a boss to have started the machine.
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(m_game.frame());
  EXPECT_FALSE(spinning());
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_TRUE(sd().m_objectManager.m_itemManager.m_lstObjects.empty());
}

TEST_F(SlotRoom, ABossWithoutItsPatternIsReportedOnceAndStandsStill) {
  GEnemy* king = boss();
  ASSERT_NE(king, nullptr);
  // Drops the boss's attack pattern.
  king->m_lpAttackInfo.reset();
  ASSERT_TRUE(m_game.frames(100));
  EXPECT_FALSE(spinning());
  const std::vector<std::string> texts = testing_support::reportedTexts();
  // The routine runs on each of the 100 frames but reports only once.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("GEnemyManager::doEnemy32"), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("lpInfo is null"), std::string::npos) << texts[0];
}

TEST_F(SlotRoom, ABossPatternWithoutItsReviveItemIsReportedOnceAndTheWheelsStayAway) {
  GEnemy* king = boss();
  ASSERT_NE(king, nullptr);
  // A pattern with one item only, so item 1, the revive lead-in, is missing.
  auto info = std::make_unique<QZLAttackInformation>();
  info->m_cntWaitForStart.setLimit(5);
  info->m_cntWaitForNext.setLimit(20);
  auto item = std::make_unique<QZLAttackItem>();
  // Slots 0 to 3 of the single item are all set to 5.
  for (int slot = 0; slot < 4; ++slot) item->setValue(slot, 5);
  info->m_vecItems.push_back(std::move(item));
  // The boss still starts the machine and rises above the room, but it cannot revive its wheels.
  king->m_lpAttackInfo = std::move(info);
  ASSERT_TRUE(m_game.frames(150));
  EXPECT_LE(king->m_fY, -100.0f);
  const QZLArmManager& arms = *king->m_lpvecArmManagers.at(0);
  for (int a = 2; a <= 4; ++a) EXPECT_FALSE(arms.getArm(a)->m_bAlive) << a;
  const std::vector<std::string> texts = testing_support::reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  // A single report for the missing item, even though it is missing on every frame.
  EXPECT_NE(texts[0].find("lpItem is null"), std::string::npos) << texts[0];
}

class SlotRoomWithoutPictures : public SlotRoom {
 protected:
  SlotRoomWithoutPictures()
      : SlotRoom([](const TempWorkDir& dir) {
          // The machine's picture list names the frame alone. The sample's
          // folders are linked in, so the two folders on the way become the
          // scratch folder's own, their other entries still linked.
          ownFolder(dir, "data/image");
          ownFolder(dir, "data/image/slot");
          dir.writeLines("data/image/slot/Sprite.txt", {"data\\image\\slot\\frame.txt"});
        }) {}

  // Writing through a linked folder would change the linked sample data. Turning the folder into a
  // real one, whose entries are links, lets later writes stay in the scratch folder.
  static void ownFolder(const TempWorkDir& dir, const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dir.path()) / relative;
    // A folder that is not a link already belongs to the scratch folder.
    if (!fs::is_symlink(folder)) return;
    const fs::path target = fs::canonical(folder);
    // Removing a symbolic link removes the link, not the folder it points to.
    fs::remove(folder);
    fs::create_directory(folder);
    // Every entry of the target is linked back in under its own name.
    for (const auto& entry : fs::directory_iterator(target)) {
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
  }
};

// Reel 0 at index 8 shows 6, 0 and 3 across its three rows, reel 1 at index 4 shows 3, 5 and 0,
// and reel 2 at index 12 shows 1, 4 and 2; between them these cover all seven symbols.
TEST_F(SlotRoomWithoutPictures, MissingPicturesAreReportedOnceEachAndTheMachineStillWorks) {
  // Places at which the three windows show all seven symbols between them.
  machine().m_aReels[0].m_nPos = 8 * kSymbolHeight;
  machine().m_aReels[1].m_nPos = 4 * kSymbolHeight;
  machine().m_aReels[2].m_nPos = 12 * kSymbolHeight;
  ASSERT_TRUE(m_game.frames(30));
  const std::size_t reports = recorder::boxes().size();
  // Keys 1 to 11: the marker, button, reel window, overlay and seven symbols.
  EXPECT_EQ(reports, 11u);
  // Thirty more frames add no reports, so each missing picture is reported only once.
  ASSERT_TRUE(m_game.frames(30));
  EXPECT_EQ(recorder::boxes().size(), reports);
  // The buttons are placed as usual even though their pictures are missing.
  EXPECT_FLOAT_EQ(machine().m_aReels[0].m_rcButton.x, 182.0f) << "the buttons are placed all the same";
}

}  // namespace
