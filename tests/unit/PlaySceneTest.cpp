/*
 * Runs whole frames of a test game on fixture maps to check play-scene rules. These cover when
 * enemies may act, how the score drains, what the pause, freeze and stop flags hold back, exits
 * and event boxes, the free-play game-over screen and draw order. Tests press pad bits or keys
 * through the recorder, run frames, and read back the recorded draw calls and message boxes. The
 * last tests start from the title menu or the first sample map and follow the sample data into
 * play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GEnemy.h"
#include "GFreePlayScene.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GTitleScene.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLObjectTypes.h"

namespace {

using testing_support::TestGame;

// Indices of two fixture maps; the small map's exit leads to the wide one.
constexpr int kSmall = 2;
constexpr int kWide = 3;

class PlayScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    // Start-up boxes are dropped so each test sees only its own.
    recorder::clearBoxes();
  }

  // The scene entered and the map set up, as the end of a fade leaves them.
  void enter(int scene, int map) {
    sd().m_sceneManager.changeScene(scene);
    sd().setupMap(map, true);
  }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  GEnemy& firstEnemy() { return *sd().m_objectManager.m_enemyManager.m_lstObjects.front(); }

  // An enemy that glides right at one pixel a frame whenever it moves.
  GEnemy& glidingEnemy() {
    // NoFriction keeps the speed of 1 from wearing off, so each frame the enemy may move shows as
    // exactly one pixel.
    GEnemy& enemy = firstEnemy();
    enemy.m_nFlags |= QZLObjectFlag::NoFriction;
    enemy.m_fVX = 1.0f;
    return enemy;
  }

  // True when a recorded drawText call printed exactly this text with its first two arguments at
  // (x, y).
  bool textDrawn(const std::string& text, int x, int y) {
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.text == text && call.args[0] == x && call.args[1] == y) return true;
    }
    return false;
  }

  TestGame m_game;
};

// The frame after these nine is the eleventh of the map and the first to move the enemy.
TEST_F(PlayScene, GameSceneHoldsTheEnemiesForTheFirstTenFramesOfAMap) {
  enter(kSceneGame, kSmall);
  GEnemy& enemy = glidingEnemy();
  const float x = enemy.m_fX;
  // The set-up's own frame is the first of the ten.
  m_game.frames(9);
  EXPECT_FLOAT_EQ(enemy.m_fX, x);
  m_game.frame();
  EXPECT_FLOAT_EQ(enemy.m_fX, x + 1.0f);
}

// Free play has no hold: the first frame already moves the enemy.
TEST_F(PlayScene, FreePlayEnemiesActFromTheFirstFrame) {
  enter(kSceneFreePlay, kSmall);
  GEnemy& enemy = glidingEnemy();
  const float x = enemy.m_fX;
  m_game.frame();
  EXPECT_FLOAT_EQ(enemy.m_fX, x + 1.0f);
}

// Resetting the drain counter starts the 100-frame rhythm here: each 100th frame takes 5, so 12,
// 7, 2, then 2 - 5 stops at 0 and stays there.
TEST_F(PlayScene, GameSceneTakesFivePointsEveryHundredFramesNeverBelowZero) {
  enter(kSceneGame, kSmall);
  sd().m_game.m_nScore = 12;
  sd().m_game.m_cntScoreDrain.reset();
  std::int64_t previous = 12;
  for (std::int64_t score : {7, 2, 0, 0}) {
    m_game.frames(99);
    EXPECT_EQ(sd().m_game.m_nScore, previous);
    m_game.frame();
    EXPECT_EQ(sd().m_game.m_nScore, score);
    previous = score;
  }
}

TEST_F(PlayScene, FreePlayNeverDrainsTheScore) {
  enter(kSceneFreePlay, kSmall);
  sd().m_game.m_nScore = 12;
  m_game.frames(250);
  EXPECT_EQ(sd().m_game.m_nScore, 12);
}

struct StillCase {
  const char* name;
  // A pointer to one of GGame's bool members, set through sd().m_game.*flag so one test body
  // serves all three flags.
  bool GGame::*flag;
};

class PlaySceneStandsStill : public PlayScene, public ::testing::WithParamInterface<StillCase> {};

// For twelve frames the gliding enemy and an item pushed at 3 stay put, while the ten-frame hold
// still runs out and images are still drawn; clearing the flag lets the next frame move the enemy.
TEST_P(PlaySceneStandsStill, NothingMovesWhileTheFlagIsSetButTheHoldCountsOn) {
  enter(kSceneGame, kSmall);
  GEnemy& enemy = glidingEnemy();
  GItem& item = *sd().m_objectManager.m_itemManager.m_lstObjects.front();
  item.m_fVX = 3.0f;
  const float enemyX = enemy.m_fX;
  const float itemX = item.m_fX;
  sd().m_game.*GetParam().flag = true;
  recorder::clearCalls();
  m_game.frames(12);
  EXPECT_FLOAT_EQ(enemy.m_fX, enemyX);
  EXPECT_FLOAT_EQ(item.m_fX, itemX);
  EXPECT_TRUE(sd().m_cntEnemyHold.isFinished());
  // Still drawn.
  EXPECT_GT(recorder::countCalls("drawImageRegion") + recorder::countCalls("drawImageRotated"), 0);
  sd().m_game.*GetParam().flag = false;
  m_game.frame();
  EXPECT_FLOAT_EQ(enemy.m_fX, enemyX + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Flags, PlaySceneStandsStill,
                         ::testing::Values(StillCase{"Pause", &GGame::m_bPause}, StillCase{"Freeze", &GGame::m_bFreeze},
                                           StillCase{"Stop", &GGame::m_bStop}),
                         [](const auto& info) { return info.param.name; });

// Pad button 9 toggles the pause, and the following frame draws PAUSE at (297, 315); after a
// transition is requested, another press leaves the pause set.
TEST_F(PlayScene, EscapeTogglesThePauseButNotDuringAFade) {
  enter(kSceneGame, kSmall);
  recorder::setPadBits(kPadButton9);
  m_game.frame();
  EXPECT_TRUE(sd().m_game.m_bPause);
  recorder::setPadBits(0);
  m_game.frame();
  EXPECT_TRUE(textDrawn("PAUSE", 297, 315));
  sd().requestTransition(-1, -1);
  recorder::setPadBits(kPadButton9);
  m_game.frame();
  EXPECT_TRUE(sd().m_game.m_bPause);
}

// The exit used is the last type-28 neutral in the list. Standing on it changes the map within the
// same frame, with no fade and the pending start index back at -1. Of the two objects made with
// create's second argument true, only type 55 is among the side-0 enemies of the new map.
TEST_F(PlayScene, AnExitChangesTheMapAtTheEndOfItsFrameWithoutAFade) {
  enter(kSceneGame, kSmall);
  GNeutral* exit = nullptr;
  for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
    if (neutral->m_nType == 28) exit = neutral.get();
  }
  ASSERT_NE(exit, nullptr);
  // An ally comes along; the one of type 40 does not.
  sd().m_objectManager.m_enemyManager.create(55, true, player().m_fX, player().m_fY);
  sd().m_objectManager.m_enemyManager.create(40, true, player().m_fX, player().m_fY);
  placeOnGround(player(), player().m_info, exit->m_fX, exit->m_fY);
  m_game.frame();
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kWide);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneGame);
  EXPECT_TRUE(sd().m_cntFade.isFinished());
  EXPECT_FALSE(sd().m_bApplyAtOnce);
  EXPECT_EQ(sd().m_nPendingStartIndex, -1);
  // The exit named start point 1: the wide map's left one.
  EXPECT_FLOAT_EQ(player().m_fX, 3 * 32 + 16.0f);
  int allies = 0;
  for (const auto& enemy : sd().m_objectManager.m_enemyManager.m_lstObjects) {
    if (enemy->m_nSide == 0) {
      ++allies;
      EXPECT_EQ(enemy->m_nType, 55);
    }
  }
  EXPECT_EQ(allies, 1);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(PlayScene, AnEventBoxStartsItsPackOncePerMap) {
  // A box over the start cell (column 4, row 5) that plays pack 1.
  m_game.dir().writeLines("maps-world/small.txt", {"4,4,2,3,1"});
  enter(kSceneGame, kSmall);
  // One frame with the player inside the box starts the event.
  m_game.frame();
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
  // The pack's one talk waits for decide.
  m_game.frames(3);
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
  // Pad button 1 is held for one frame and released on the next, which ends the talk and clears
  // the pack.
  recorder::setPadBits(kPadButton1);
  m_game.frame();
  recorder::setPadBits(0);
  m_game.frame();
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
  // Standing on in the box does not start the played pack again.
  m_game.frames(3);
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
  // The next set-up reloads the packs: the box plays again.
  sd().setupMap(kSmall, true);
  m_game.frame();
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
}

// The same change to the title clears the freeze when leaving the game scene but keeps it when
// leaving free play.
TEST_F(PlayScene, GameSceneLeaveClearsTheFreezeAndFreePlayKeepsIt) {
  enter(kSceneGame, kSmall);
  sd().m_game.m_bFreeze = true;
  sd().m_sceneManager.changeScene(kSceneTitle);
  EXPECT_FALSE(sd().m_game.m_bFreeze);
  enter(kSceneFreePlay, kSmall);
  sd().m_game.m_bFreeze = true;
  sd().m_sceneManager.changeScene(kSceneTitle);
  EXPECT_TRUE(sd().m_game.m_bFreeze);
}

struct GiveUpCase {
  const char* name;
  int mode;
  // Whether the give-up line should be drawn under that free-play mode.
  bool giveUpLine;
};

class FreePlayGameOver : public PlayScene, public ::testing::WithParamInterface<GiveUpCase> {};

// Both lines are looked for at (100, 100); only the after-clear mode omits the give-up line.
// Holding R then makes the title the next scene, and the death records are empty.
TEST_P(FreePlayGameOver, DrawsTheGiveUpLineExceptAfterAClearAndRLeadsToTheTitle) {
  enter(kSceneFreePlay, kSmall);
  sd().getFreePlayScene()->m_nMode = GetParam().mode;
  sd().m_game.m_bGameOver = true;
  recorder::clearCalls();
  m_game.frame();
  EXPECT_TRUE(textDrawn("Game Over... Push 'R' Key", 100, 100));
  EXPECT_EQ(textDrawn("Push 'R' key to give up", 100, 100), GetParam().giveUpLine);
  recorder::setKeyDown(kKeyR, true);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, kSceneTitle);
  EXPECT_TRUE(sd().m_vecDeathRecords.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, FreePlayGameOver,
                         ::testing::Values(GiveUpCase{"BossRush", kFreePlayBossRush, true},
                                           GiveUpCase{"AfterClear", kFreePlayAfterClear, false},
                                           GiveUpCase{"AfterGameOver", kFreePlayAfterGameOver, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayScene, ShotsAndEffectsAreDrawnOverTheObjects) {
  enter(kSceneFreePlay, kSmall);
  GEnemy& enemy = firstEnemy();
  sd().m_objectManager.m_effectManager.create(5, true, enemy.m_fX, enemy.m_fY);
  ASSERT_NE(enemy.getSequence(), nullptr);
  // The image handle of the enemy's current frame, used to find the enemy's own drawImageRotated
  // call by its fifth argument.
  const double body = sd().m_imageSets.getImageHandle(enemy.getSequence()->getCurrentFrame().m_nImageIndex);
  recorder::clearCalls();
  m_game.frame();
  // The enemy's body is its picture; the effect comes after it.
  int enemyBody = -1;
  int lastImage = -1;
  const auto& calls = recorder::calls();
  for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
    if (calls[i].name != "drawImageRotated") continue;
    if (calls[i].args[4] == body) enemyBody = i;
    lastImage = i;
  }
  ASSERT_GE(enemyBody, 0);
  // Another rotated draw call must follow the enemy's body.
  EXPECT_GT(lastImage, enemyBody);
}

// The roads of the title into play, on the sample data.
struct RoadCase {
  const char* name;
  int item;
  int stage;
  int scene;
  int map;
};

class TitleRoadsIntoPlay : public ::testing::Test, public ::testing::WithParamInterface<RoadCase> {
 protected:
  TestGame m_game;
};

// All stages are marked cleared so every road can be chosen. After one decide press, frames run
// until the scene, the map and a finished fade all match, for at most 200 frames. The player must
// then be within the view's width, and 60 more frames must run with frames() returning true. Every
// message box is turned into a failure.
TEST_P(TitleRoadsIntoPlay, ReachTheirSceneAndMapWithoutAnErrorBox) {
  ASSERT_TRUE(m_game.start());
  GStaticData& sd = m_game.hub();
  sd.m_userData.m_nCleared.fill(1);
  sd.m_sceneManager.changeScene(kSceneTitle);
  auto* title = dynamic_cast<GTitleScene*>(sd.m_sceneManager.getCurrentScene());
  ASSERT_NE(title, nullptr);
  recorder::clearBoxes();
  title->m_nCursor = GetParam().item;
  title->m_nStartStage = GetParam().stage;
  recorder::setPadBits(kPadButton1);
  m_game.frame();
  recorder::setPadBits(0);
  // The current-place screen stands 90 frames, then fades for 20.
  for (int frame = 0; frame < 200; ++frame) {
    if (sd.m_sceneManager.m_nCurrentScene == GetParam().scene &&
        sd.m_mapManager.getCurrentMapIndex() == GetParam().map && sd.m_cntFade.isFinished()) {
      break;
    }
    m_game.frame();
  }
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, GetParam().scene);
  EXPECT_EQ(sd.m_mapManager.getCurrentMapIndex(), GetParam().map);
  const GPlayer& player = sd.m_objectManager.m_player;
  const QZLRect view = sd.getViewRect();
  EXPECT_TRUE(view.x <= player.m_fX && player.m_fX <= view.x + view.w);
  EXPECT_TRUE(m_game.frames(60));
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

INSTANTIATE_TEST_SUITE_P(Roads, TitleRoadsIntoPlay,
                         ::testing::Values(RoadCase{"SelectStage1", kItemSelectStage, 0, kSceneGame, 1},
                                           RoadCase{"SelectStage2", kItemSelectStage, 1, kSceneGame, 12},
                                           RoadCase{"SelectStage3", kItemSelectStage, 2, kSceneGame, 26},
                                           RoadCase{"SelectStage4", kItemSelectStage, 3, kSceneGame, 37},
                                           RoadCase{"SelectStage5", kItemSelectStage, 4, kSceneGame, 39},
                                           RoadCase{"BossRush", kItemBossRush, 0, kSceneFreePlay, 67},
                                           RoadCase{"MonsterHouse", kItemMonsterHouse, 0, kSceneFreePlay, 40},
                                           RoadCase{"EnemyChamber", kItemEnemyChamber, 0, kSceneFreePlay, 0},
                                           RoadCase{"Lab", kItemLab, 0, kSceneLab, 11}),
                         [](const auto& info) { return info.param.name; });

// Every sample map's exit leads to a map that sets up cleanly, so the
// first stage can be walked through from its first map to its boss room.
TEST(SampleMaps, TheStageMapsExitsLeadRoundToEachOther) {
  TestGame game;
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  sd.m_sceneManager.changeScene(kSceneGame);
  recorder::clearBoxes();
  sd.setupMap(1, true);
  std::vector<int> visited;
  // Each step stands the player on the last type-28 exit and runs one frame, which must change the
  // map; the walk visits 1, 5, 6, 7 and ends on 10.
  for (int step = 0; step < 4; ++step) {
    visited.push_back(sd.m_mapManager.getCurrentMapIndex());
    GNeutral* exit = nullptr;
    for (const auto& neutral : sd.m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == 28) exit = neutral.get();
    }
    ASSERT_NE(exit, nullptr) << visited.back();
    GPlayer& player = sd.m_objectManager.m_player;
    placeOnGround(player, player.m_info, exit->m_fX, exit->m_fY);
    game.frame();
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 5, 6, 7}));
  EXPECT_EQ(sd.m_mapManager.getCurrentMapIndex(), 10);
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST(SampleMaps, MapOneScrollsWithAPlayerDrivenRightUntilItsBarrier) {
  TestGame game;
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  sd.m_sceneManager.changeScene(kSceneGame);
  sd.setupMap(1, true);
  GPlayer& player = sd.m_objectManager.m_player;
  // A held Ctrl runs through the talk of the event box on the way.
  recorder::setKeyDown(kKeyLControl, true);
  float lastOffset = 0.0f;
  for (int frame = 0; frame < 250; ++frame) {
    // Set every frame so the push never wears off.
    player.m_fVX = 6.0f;
    game.frame();
    const float offset = sd.getMainScroller()->getWorldRect().x;
    // The offset is the world rectangle's x; as the player goes right it may only stay or fall.
    EXPECT_LE(offset, lastOffset);
    lastOffset = offset;
  }
  // The camera stops at the right edge of the 1280-pixel map; the player
  // stops at the barrier of column 33 that only the player meets.
  EXPECT_FLOAT_EQ(lastOffset, -640.0f);
  EXPECT_GT(player.m_fX, 900.0f);
  // The hit rectangle's right edge stays at or before 33 * 32 = 1056, where column 33 begins.
  EXPECT_LT(player.getHitRect().x + player.getHitRect().w, 33 * 32 + 1.0f);
}

}  // namespace
