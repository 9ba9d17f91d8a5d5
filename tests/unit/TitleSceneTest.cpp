/*
 * Drives the splash and title scenes of a TestGame frame by frame: it holds pad bits through the
 * recorder, then reads back scene state, recorded draw and sound calls, and the hub's game and
 * user records. The Front fixture starts the game on the splash scene, and Title switches straight
 * to the title scene and keeps a pointer to it. Each press spends two frames, one held and one
 * released, and the timing tests count those frames. Parameterised suites cover which entries the
 * cleared counters unlock, which scene each entry requests, and when a downed player is revived
 * before the fade.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GClearScene.h"
#include "GEventScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GSplashScene.h"
#include "GStaticData.h"
#include "GTitleScene.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TestGame;

constexpr int kUp = kPadUp, kDown = kPadDown, kLeft = kPadLeft, kRight = kPadRight;
constexpr int kDecide = kPadButton1, kCancel = kPadButton2;

class Front : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test runs on a game that
  // failed to start.
  void SetUp() override { ASSERT_TRUE(m_game.start()); }

  // One frame with the pad bits held, then one with nothing held.
  void press(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
    recorder::setPadBits(0);
    m_game.frame();
  }

  // The scene running now, not the one requested; a requested change shows here only once its fade
  // has ended.
  int currentScene() { return m_game.hub().m_sceneManager.m_nCurrentScene; }

  // Counts plays of the mixer's sound effect at index; the tests use 12 for cursor moves and 11
  // for a refused entry.
  int playsOfSE(int index) { return recorder::soundPlayCount(m_game.hub().m_mixer.getSE(index)); }

  bool musicLoaded(const std::string& file) {
    for (const auto& call : recorder::callsNamed("loadSoundFile")) {
      if (call.text == "data\\music\\" + file) return true;
    }
    return false;
  }

  TestGame m_game;
};

// Frames 1 to 199 keep the first logo in state 0; frame 200 moves to the second logo and loads
// bgm08.ogg; 200 more frames reach state 2, the fade request, while the splash is still current.
TEST_F(Front, SplashShowsEachLogoTwoHundredFramesThenFadesToTheTitle) {
  auto* splash = dynamic_cast<GSplashScene*>(m_game.hub().m_sceneManager.getScene(kSceneSplash));
  ASSERT_NE(splash, nullptr);
  m_game.frames(199);
  EXPECT_EQ(splash->m_nSplashState, 0);
  m_game.frame();
  EXPECT_EQ(splash->m_nSplashState, 1);
  EXPECT_TRUE(musicLoaded("bgm08.ogg"));
  m_game.frames(200);
  EXPECT_EQ(splash->m_nSplashState, 2);
  EXPECT_EQ(currentScene(), kSceneSplash);
  // The request's own frame counts as the first of the fade's twenty.
  m_game.frames(18);
  EXPECT_EQ(currentScene(), kSceneSplash);
  // The 19th frame, plus the request's own frame, makes the fade's 20, after which the title is
  // current.
  m_game.frame();
  EXPECT_EQ(currentScene(), kSceneTitle);
}

// A decide on a logo skips it at once, but in state 2 the third decide changes nothing, and 20
// more frames complete the fade.
TEST_F(Front, DecideSkipsEachLogoAndIsIgnoredDuringTheFade) {
  auto* splash = dynamic_cast<GSplashScene*>(m_game.hub().m_sceneManager.getScene(kSceneSplash));
  press(kDecide);
  EXPECT_EQ(splash->m_nSplashState, 1);
  EXPECT_TRUE(musicLoaded("bgm08.ogg"));
  press(kDecide);
  EXPECT_EQ(splash->m_nSplashState, 2);
  press(kDecide);
  EXPECT_EQ(splash->m_nSplashState, 2);
  m_game.frames(20);
  EXPECT_EQ(currentScene(), kSceneTitle);
}

// Clearing the calls first leaves only this frame's calls; the first rotated image drawn must be
// at 320, 240 with 1.0 as its third argument.
TEST_F(Front, SplashDrawsTheLogoCentredOnTheWindow) {
  recorder::clearCalls();
  m_game.frame();
  const auto draws = recorder::callsNamed("drawImageRotated");
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].args[0], 320);
  EXPECT_EQ(draws[0].args[1], 240);
  EXPECT_EQ(draws[0].args[2], 1.0);
}

class Title : public Front {
 protected:
  void SetUp() override {
    Front::SetUp();
    // changeScene is called directly, so the title is entered with no splash and no fade.
    m_game.hub().m_sceneManager.changeScene(kSceneTitle);
    m_title = dynamic_cast<GTitleScene*>(m_game.hub().m_sceneManager.getScene(kSceneTitle));
    ASSERT_NE(m_title, nullptr);
  }

  GTitleScene* m_title = nullptr;
};

// Entering the title again from the title runs its entry once more: the score set to 1234 goes
// back to 0.
TEST_F(Title, EnteringPlaysTheTitleMusicAndClearsTheScore) {
  EXPECT_TRUE(musicLoaded("bgm00.ogg"));
  m_game.hub().m_game.m_nScore = 1234;
  m_game.hub().m_sceneManager.changeScene(kSceneTitle);
  EXPECT_EQ(m_game.hub().m_game.m_nScore, 0);
}

// Up from entry 0 wraps to the last entry, kItemExit, and down from there wraps back to 0; each of
// the three moves plays sound 12 once.
TEST_F(Title, CursorWrapsAroundTheThirteenEntriesWithTheCursorSound) {
  press(kUp);
  EXPECT_EQ(m_title->m_nCursor, kItemExit);
  EXPECT_EQ(playsOfSE(12), 1);
  press(kDown);
  EXPECT_EQ(m_title->m_nCursor, 0);
  press(kDown);
  EXPECT_EQ(m_title->m_nCursor, 1);
  EXPECT_EQ(playsOfSE(12), 3);
}

// With the cursor on entry 0, left and right change the difficulty. Each press plays sound 12,
// even the two refused at the ends: left at 0 and right at 5 leave the difficulty as it was, yet
// the count reaches 3.
TEST_F(Title, LeftAndRightChangeTheDifficultyWithinItsRange) {
  GGame& game = m_game.hub().m_game;
  game.setDifficulty(0);
  press(kLeft);
  EXPECT_EQ(game.m_nDifficulty, 0);
  press(kRight);
  EXPECT_EQ(game.m_nDifficulty, 1);
  game.setDifficulty(5);
  press(kRight);
  EXPECT_EQ(game.m_nDifficulty, 5);
  EXPECT_EQ(playsOfSE(12), 3);
}

// Stages run from 0 to 4: left at 0 stays 0, and six rights from 0 stop at 4 instead of wrapping.
TEST_F(Title, SelectStageStopsAtTheFirstAndLastStage) {
  m_title->m_nCursor = kItemSelectStage;
  press(kLeft);
  EXPECT_EQ(m_title->m_nStartStage, 0);
  for (int i = 0; i < 6; ++i) press(kRight);
  EXPECT_EQ(m_title->m_nStartStage, 4);
}

struct UnlockCase {
  const char* name;
  std::array<int, 6> cleared;
  std::vector<int> locked;
};

class TitleUnlocks : public Title, public ::testing::WithParamInterface<UnlockCase> {};

// m_nCleared holds one counter per difficulty, six in all; getLockedItems must list the
// still-locked entries in the order each case gives.
TEST_P(TitleUnlocks, LockedEntriesFollowTheClearedCounters) {
  for (int d = 0; d < 6; ++d) m_game.hub().m_userData.m_nCleared[d] = GetParam().cleared[d];
  EXPECT_EQ(m_title->getLockedItems(), GetParam().locked);
}

// A clear on difficulty 0 opens only BOSS RUSH; a clear on difficulty 1 opens all but MONSTER
// HOUSE; a clear on 2, or a counter of 3 on 5, opens every entry. With nothing cleared, the five
// listed entries stay locked.
INSTANTIATE_TEST_SUITE_P(
    Counters, TitleUnlocks,
    ::testing::Values(
        UnlockCase{"NothingCleared", {0, 0, 0, 0, 0, 0}, {kItemBossRush, kItemMonsterHouse, kItemEnemyChamber,
                                                          kItemGallery, kItemLab}},
        UnlockCase{"NoviceOpensOnlyBossRush", {1, 0, 0, 0, 0, 0}, {kItemMonsterHouse, kItemEnemyChamber,
                                                                   kItemGallery, kItemLab}},
        UnlockCase{"MarineOpensAllButMonsterHouse", {0, 1, 0, 0, 0, 0}, {kItemMonsterHouse}},
        UnlockCase{"CaptainOpensEverything", {0, 0, 1, 0, 0, 0}, {}},
        UnlockCase{"TheGreatOneOpensEverything", {0, 0, 0, 0, 0, 3}, {}}),
    [](const auto& info) { return info.param.name; });

// The lab is locked by default, so decide plays sound 11 once and starts no fade, leaving the fade
// counter finished.
TEST_F(Title, LockedEntryRefusesWithTheErrorSound) {
  m_title->m_nCursor = kItemLab;
  press(kDecide);
  EXPECT_EQ(playsOfSE(11), 1);
  EXPECT_TRUE(m_game.hub().m_cntFade.isFinished());
}

// With nothing cleared, exactly the five locked labels are drawn in packColor(80, 80, 80), in this
// order.
TEST_F(Title, LockedEntriesAreDrawnGrey) {
  recorder::clearCalls();
  m_game.frame();
  std::vector<std::string> grey;
  for (const auto& call : recorder::callsNamed("drawText")) {
    if (call.args[2] == packColor(80, 80, 80)) grey.push_back(call.text);
  }
  EXPECT_EQ(grey, (std::vector<std::string>{"BOSS RUSH", "MONSTER HOUSE", "ENEMY CHAMBER", "GALLERY", "LAB"}));
}

// The help line is the drawText call at y 460.
TEST_F(Title, HelpLineFollowsTheCursorCentredAtTheBottom) {
  m_title->m_nCursor = kItemOption;
  recorder::clearCalls();
  m_game.frame();
  const auto texts = recorder::callsNamed("drawText");
  const auto help = std::find_if(texts.begin(), texts.end(), [](const auto& c) { return c.args[1] == 460; });
  ASSERT_NE(help, texts.end());
  EXPECT_EQ(help->text, "Option");
  EXPECT_EQ(help->args[0], 292);  // 320 - (6 - 0.5) x 5 = 292.5, truncated
  // On entry 0, the difficulty entry, the help line describes the difficulty currently set, here
  // 3.
  m_title->m_nCursor = 0;
  m_game.hub().m_game.setDifficulty(3);
  recorder::clearCalls();
  m_game.frame();
  bool found = false;
  for (const auto& call : recorder::callsNamed("drawText")) found |= call.text == "x1 Damage, x2 Life, x1.4 Score";
  EXPECT_TRUE(found);
}

// The cleared mark is the rotated image at 500, 100. It appears for difficulty 2, which has a
// clear, and is gone after switching to difficulty 1, which has none.
TEST_F(Title, ClearedMarkShowsForTheDifficultyShown) {
  m_game.hub().m_userData.m_nCleared[2] = 1;
  m_game.hub().m_game.setDifficulty(2);
  recorder::clearCalls();
  m_game.frame();
  auto markDrawn = [] {
    for (const auto& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[0] == 500 && call.args[1] == 100) return true;
    }
    return false;
  };
  EXPECT_TRUE(markDrawn());
  m_game.hub().m_game.setDifficulty(1);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_FALSE(markDrawn());
}

// Cancel on the option page and decide on the credit page both return to the menu, with the cursor
// still on the entry that opened the page.
TEST_F(Title, OptionAndCreditPagesReturnToTheirEntry) {
  m_title->m_nCursor = kItemOption;
  press(kDecide);
  EXPECT_EQ(m_title->m_nState, kTitleOption);
  press(kDecide);
  EXPECT_EQ(m_title->m_nState, kTitleOption) << "decide does nothing on the option page";
  press(kDown);
  EXPECT_EQ(m_title->m_nCursor, 0) << "nothing moves on the page";
  press(kCancel);
  EXPECT_EQ(m_title->m_nState, kTitleMenu);
  EXPECT_EQ(m_title->m_nCursor, kItemOption);

  m_title->m_nCursor = kItemCredit;
  press(kDecide);
  EXPECT_EQ(m_title->m_nState, kTitleCredit);
  press(kDecide);
  EXPECT_EQ(m_title->m_nState, kTitleMenu);
  EXPECT_EQ(m_title->m_nCursor, kItemCredit);
}

// Every route flag and the hostile flag are set and the stage moved to 3 first, so each reset can
// be seen. Decide then resets them, puts the event scene in opening mode, and requests the event
// scene with next map -1.
TEST_F(Title, StartResetsTheRunAndFadesToTheOpening) {
  GGame& game = m_game.hub().m_game;
  game.m_abRouteFlags.fill(true);
  game.m_bAlliesHostile = true;
  game.m_nStage = 3;
  m_title->m_nCursor = kItemStart;
  press(kDecide);
  EXPECT_EQ(game.m_nStage, 0);
  EXPECT_FALSE(game.m_bAlliesHostile);
  EXPECT_EQ(game.m_abRouteFlags, (std::array<bool, 4>{}));
  EXPECT_EQ(m_game.hub().getEventScene()->m_nMode, kEventOpening);
  EXPECT_EQ(m_game.hub().m_nNextScene, kSceneEvent);
  EXPECT_EQ(m_game.hub().m_nNextMap, -1);
}

// Two rights pick stage 2. Decide stores that stage in the game and requests the clear scene in
// current-place mode, which is set to go on to the game scene with argument 26.
TEST_F(Title, SelectStageGoesThroughTheCurrentPlaceScreen) {
  m_title->m_nCursor = kItemSelectStage;
  press(kRight);
  press(kRight);
  press(kDecide);
  const GClearScene* clear = m_game.hub().getClearScene();
  EXPECT_EQ(clear->m_nMode, kClearCurrentPlace);
  EXPECT_EQ(clear->m_nNextScene, kSceneGame);
  EXPECT_EQ(clear->m_nNextArgument, 26);
  EXPECT_EQ(m_game.hub().m_game.m_nStage, 2);
  EXPECT_EQ(m_game.hub().m_nNextScene, kSceneClear);
}

// Decide on START begins the fade. A later down plays sound 12 once but leaves the cursor where it
// was, and the decide itself added no play of 12.
TEST_F(Title, DirectionsDuringTheFadeSoundButDoNotMove) {
  m_title->m_nCursor = kItemStart;
  press(kDecide);
  press(kDown);
  EXPECT_EQ(m_title->m_nCursor, kItemStart);
  EXPECT_EQ(playsOfSE(12), 1);
}

struct RoadCase {
  const char* name;
  int item;
  int scene;
  int map;
};

class TitleRoads : public Title, public ::testing::WithParamInterface<RoadCase> {};

// Filling every cleared counter unlocks every entry, so each decide sets the hub's next scene and
// map to the case's values.
TEST_P(TitleRoads, UnlockedEntryRequestsItsScene) {
  m_game.hub().m_userData.m_nCleared.fill(1);
  m_title->m_nCursor = GetParam().item;
  press(kDecide);
  EXPECT_EQ(m_game.hub().m_nNextScene, GetParam().scene);
  EXPECT_EQ(m_game.hub().m_nNextMap, GetParam().map);
}

INSTANTIATE_TEST_SUITE_P(Entries, TitleRoads,
                         ::testing::Values(RoadCase{"HighScoreList", kItemHighScoreList, kSceneEvent, -1},
                                           RoadCase{"BossRush", kItemBossRush, kSceneFreePlay, 67},
                                           RoadCase{"MonsterHouse", kItemMonsterHouse, kSceneFreePlay, 40},
                                           RoadCase{"EnemyChamber", kItemEnemyChamber, kSceneFreePlay, 0},
                                           RoadCase{"RestInPeace", kItemRIP, kSceneEvent, -1},
                                           RoadCase{"Gallery", kItemGallery, kSceneGallery, -1},
                                           RoadCase{"Lab", kItemLab, kSceneLab, 11}),
                         [](const auto& info) { return info.param.name; });

// The entries that start no run still bring back a player whom an earlier
// game over left lying, before their fade: lives and score stay as they are.
struct StandUpCase {
  const char* name;
  int item;
  bool alive;
  int state;
  float hp;
  bool standsUp;
};

class TitleEntriesStandThePlayerUp : public Title, public ::testing::WithParamInterface<StandUpCase> {};

TEST_P(TitleEntriesStandThePlayerUp, ADownedPlayerIsResetBeforeTheFadeAndKeepsLivesAndScore) {
  const StandUpCase& c = GetParam();
  GStaticData& sd = m_game.hub();
  sd.m_userData.m_nCleared.fill(1);
  GPlayer& player = sd.m_objectManager.m_player;
  player.m_fMaxHP = 130.0f;
  player.m_bAlive = c.alive;
  player.m_nState = c.state;
  player.m_fHP = c.hp;
  player.m_hitInfo.m_nAttackerType = 6;
  sd.m_game.m_nLives = 0;
  sd.m_game.m_nScore = 4321;
  m_title->m_nCursor = c.item;
  // Only the held frame runs, with no release frame, so the checks see the state right after
  // decide, while the fade has just begun.
  recorder::setPadBits(kDecide);
  m_game.frame();
  recorder::setPadBits(0);
  ASSERT_FALSE(sd.m_cntFade.isFinished()) << "the fade has only begun";
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, kSceneTitle);
  EXPECT_TRUE(player.m_bAlive);
  // A player that is not alive, or that is alive in state 18 as in
  // LabWithAPlayerLyingInADeadState, is set to state 0 with HP back to the 130 maximum and
  // attacker type -1. An alive player in state 0 keeps its hurt HP and its attacker.
  if (c.standsUp) {
    EXPECT_EQ(player.m_nState, 0);
    EXPECT_FLOAT_EQ(player.m_fHP, 130.0f);
    EXPECT_EQ(player.m_hitInfo.m_nAttackerType, -1);
  } else {
    EXPECT_EQ(player.m_nState, c.state);
    EXPECT_FLOAT_EQ(player.m_fHP, c.hp);
    EXPECT_EQ(player.m_hitInfo.m_nAttackerType, 6);
  }
  // Lives stay 0 and the score stays 4321, since these entries start no run.
  EXPECT_EQ(sd.m_game.m_nLives, 0);
  EXPECT_EQ(sd.m_game.m_nScore, 4321);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TitleEntriesStandThePlayerUp,
    ::testing::Values(StandUpCase{"BossRushAfterAGameOver", kItemBossRush, false, 17, 0.0f, true},
                      StandUpCase{"MonsterHouseAfterAGameOver", kItemMonsterHouse, false, 17, 0.0f, true},
                      StandUpCase{"EnemyChamberAfterAGameOver", kItemEnemyChamber, false, 17, 0.0f, true},
                      StandUpCase{"LabAfterAGameOver", kItemLab, false, 17, 0.0f, true},
                      StandUpCase{"LabWithAPlayerLyingInADeadState", kItemLab, true, 18, 60.0f, true},
                      StandUpCase{"BossRushWithAHurtPlayer", kItemBossRush, true, 0, 60.0f, false},
                      StandUpCase{"LabWithAHurtPlayer", kItemLab, true, 0, 60.0f, false}),
    [](const auto& info) { return info.param.name; });

// frame() returns false on the frame in which exit is chosen, which ends the loop; after shutdown,
// both user.sav and RIP.rip exist in the game's folder.
TEST_F(Title, ExitEndsTheLoopAfterTheFrameAndTheShutdownSavesTheRecords) {
  m_title->m_nCursor = kItemExit;
  recorder::setPadBits(kDecide);
  EXPECT_FALSE(m_game.frame());
  m_game.shutdown();
  EXPECT_TRUE(m_game.dir().exists("user.sav"));
  EXPECT_TRUE(m_game.dir().exists("RIP.rip"));
}

}  // namespace
