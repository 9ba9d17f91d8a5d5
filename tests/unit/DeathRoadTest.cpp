// What follows a death in play, driven frame by frame with the R key held:
// the respawn and its death record, the roads out of a game over (the
// game-over event or a second-chance map chosen by the killer), what holds
// them back, the player's step during an event, and the gatekeeper map's
// overlay flag.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "GEventScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TestGame;

// A fixture map of open floor without objects.
constexpr int kOpenMap = 5;

// Every test starts in the game scene on the open fixture map, with a reset player and no message
// boxes left over from start-up.
class DeathRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    enter(kSceneGame);
    recorder::clearBoxes();
  }

  void enter(int scene) {
    sd().m_sceneManager.changeScene(scene);
    // The map is set up after the scene change. The player is then reset and the game-over flag
    // cleared, so each entry starts from a live player.
    sd().setupMap(kOpenMap, true);
    player().reset();
    sd().m_game.m_bGameOver = false;
  }

  // What the attacking code writes before it hurts the player, then a hit
  // far past the last HP.
  void killBy(int attackerType, int variant, int shotType, int serial) {
    GHitInfo& hit = player().m_hitInfo;
    hit.m_nAttackerType = attackerType;
    hit.m_nAttackerVariant = variant;
    hit.m_nShotType = shotType;
    hit.m_nAttackerSerial = serial;
    // The attacker pointer is null, so the killer is known only from the hit info written above.
    player().damage(1000.0f, nullptr, true, 3);
  }

  void holdR(bool down) { recorder::setKeyDown(kKeyR, down); }

  bool textDrawn(const std::string& text, int x, int y) {
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.text == text && call.args[0] == x && call.args[1] == y) return true;
    }
    return false;
  }

  // Number of death records the hub holds.
  std::size_t deaths() { return sd().m_vecDeathRecords.size(); }
  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  TestGame m_game;
};

// --- Respawn ----------------------------------------------------------------------

struct RespawnCase {
  const char* name;
  int scene;
  // Lives left after one death, starting from 3: the game scene takes one, free play takes none.
  int livesAfter;
};

class DeathRespawn : public DeathRoad, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(DeathRespawn, HeldRBringsThePlayerBackAndRecordsTheDeathOnce) {
  enter(GetParam().scene);
  GGame& game = sd().m_game;
  game.m_nLives = 3;
  game.m_nScore = 777;
  game.m_nDifficulty = 4;
  game.m_cntScoreDrain.reset();
  killBy(12, 1, 4, -1);
  // Three frames without R leave the player dead and nothing recorded.
  m_game.frames(3);
  ASSERT_FALSE(player().m_bAlive);
  ASSERT_EQ(deaths(), 0u) << "nothing is recorded before R";

  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  holdR(true);
  m_game.frame();
  EXPECT_TRUE(player().m_bAlive) << "back in the frame R is first held";
  EXPECT_EQ(player().m_nState, 0);
  m_game.frames(5);
  holdR(false);
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));

  ASSERT_EQ(deaths(), 1u) << "holding R on records one death";
  const GDeathRecord& record = sd().m_vecDeathRecords.back();
  EXPECT_EQ(record.m_nKillerType, 12);
  EXPECT_EQ(record.m_nKillerColor, 1);
  EXPECT_EQ(record.m_nShotType, 4);
  EXPECT_EQ(record.m_nKillerId, -1);
  // The record takes map, score and difficulty from the game at the moment of respawn, and the
  // killer fields from the hit info. Serial -1 gives killer id -1.
  EXPECT_EQ(record.m_nMap, kOpenMap);
  EXPECT_EQ(record.m_llScore, 777);
  EXPECT_EQ(record.m_nDifficulty, 4);
  EXPECT_GE(record.m_llTime, before);
  EXPECT_LE(record.m_llTime, after);
  EXPECT_TRUE(player().m_bAlive);
  EXPECT_FLOAT_EQ(player().m_fHP, player().m_fMaxHP);
  // The respawn clears the hit info, so the attacker type is back to -1.
  EXPECT_EQ(player().m_hitInfo.m_nAttackerType, -1);
  EXPECT_EQ(game.m_nLives, GetParam().livesAfter) << "the respawn takes no life of its own";
  EXPECT_FALSE(game.m_bGameOver);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeathRespawn,
                         ::testing::Values(RespawnCase{"Game", kSceneGame, 2},
                                           RespawnCase{"FreePlay", kSceneFreePlay, 3}),
                         [](const auto& info) { return info.param.name; });

// A player dead in state 17 with empty hit info still gets a record once R is held, with killer
// type and shot type both -1.
TEST_F(DeathRoad, GivingUpIsRecordedAsADeathWithoutAKiller) {
  player().m_bAlive = false;
  player().m_nState = 17;
  player().m_hitInfo.clear();
  holdR(true);
  m_game.frame();
  holdR(false);
  ASSERT_EQ(deaths(), 1u);
  EXPECT_EQ(sd().m_vecDeathRecords[0].m_nKillerType, -1);
  EXPECT_EQ(sd().m_vecDeathRecords[0].m_nShotType, -1);
}

// --- Game over --------------------------------------------------------------------

struct RoadCase {
  const char* name;
  int killer;
  int scene;
  int map;
};

class GameOverRoad : public DeathRoad, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(GameOverRoad, KillerChoosesTheRoadAndOneDeathIsRecorded) {
  const RoadCase& c = GetParam();
  sd().m_game.m_nLives = 0;
  // Both modes start at other values, so the test can see which one the road changes.
  sd().getFreePlayScene()->m_nMode = kFreePlayBossRush;
  sd().getEventScene()->m_nMode = kEventOpening;
  killBy(c.killer, 2, -1, 9);
  ASSERT_TRUE(sd().m_game.m_bGameOver);
  recorder::clearCalls();
  m_game.frame();
  // The prompt is drawn at (100, 100) on the frame after the killing hit.
  EXPECT_TRUE(textDrawn("Game Over... Push 'R' Key", 100, 100));
  EXPECT_EQ(sd().m_nNextScene, -1) << "nothing happens before R";
  EXPECT_EQ(deaths(), 0u);

  holdR(true);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, c.scene);
  EXPECT_EQ(sd().m_nNextMap, c.map);
  if (c.scene == kSceneFreePlay) {
    EXPECT_EQ(sd().getFreePlayScene()->m_nMode, kFreePlayAfterGameOver);
  } else {
    EXPECT_EQ(sd().getEventScene()->m_nMode, kEventGameOver);
  }
  ASSERT_EQ(deaths(), 1u);
  EXPECT_EQ(sd().m_vecDeathRecords[0].m_nKillerType, c.killer);
  EXPECT_EQ(sd().m_vecDeathRecords[0].m_nKillerColor, 2);
  // The attacker serial, 9, becomes the record's killer id.
  EXPECT_EQ(sd().m_vecDeathRecords[0].m_nKillerId, 9);
  // R stays held through the fade: it asks nothing more.
  m_game.frames(10);
  holdR(false);
  EXPECT_EQ(deaths(), 1u);
  EXPECT_EQ(sd().m_nNextScene, c.scene);
}

// Types 38, 39 and 64 lead to free-play map 80, types 45 and 46 to map 108, and types 49 and 50 to
// map 109. Type 51 leads to map 110 and type 52 to map 107. Type 53 and no killer lead to the
// game-over event with no map.
INSTANTIATE_TEST_SUITE_P(
    Killers, GameOverRoad,
    ::testing::Values(RoadCase{"Type38", 38, kSceneFreePlay, 80}, RoadCase{"Type39", 39, kSceneFreePlay, 80},
                      RoadCase{"Type64", 64, kSceneFreePlay, 80}, RoadCase{"Type45", 45, kSceneFreePlay, 108},
                      RoadCase{"Type46", 46, kSceneFreePlay, 108}, RoadCase{"Type49", 49, kSceneFreePlay, 109},
                      RoadCase{"Type50", 50, kSceneFreePlay, 109}, RoadCase{"Type51", 51, kSceneFreePlay, 110},
                      RoadCase{"Type52", 52, kSceneFreePlay, 107}, RoadCase{"Type53", 53, kSceneEvent, -1},
                      RoadCase{"NoKiller", -1, kSceneEvent, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(DeathRoad, GameOverEventRoadEndsInTheGameOverSceneAfterTheFade) {
  sd().m_game.m_nLives = 0;
  killBy(53, 0, -1, 4);
  m_game.frame();
  holdR(true);
  // The frame where R is first held, plus nineteen more, still show the game scene. The twentieth
  // frame brings the event.
  m_game.frames(19);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneGame);
  m_game.frame();
  holdR(false);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneEvent);
  EXPECT_EQ(sd().getEventScene()->m_nMode, kEventGameOver);
  EXPECT_EQ(deaths(), 1u);
}

TEST_F(DeathRoad, GameOverWaitsForARunningFadeBeforeItAnswersR) {
  sd().m_game.m_nLives = 0;
  killBy(53, 0, -1, 4);
  // A fade started by hand keeps the game over from reading R.
  sd().requestTransition(-1, -1);
  holdR(true);
  m_game.frames(5);
  EXPECT_EQ(sd().m_nNextScene, -1);
  EXPECT_EQ(deaths(), 0u);
  // The fade that was running ends; the held R is answered then.
  m_game.frames(20);
  holdR(false);
  EXPECT_EQ(sd().m_nNextScene, kSceneEvent);
  EXPECT_EQ(deaths(), 1u);
}

TEST_F(DeathRoad, StageClearCountdownHoldsBackBothTheRespawnAndTheGameOver) {
  sd().m_game.m_nLives = 3;
  killBy(12, 0, -1, 2);
  // Restarting the stage-clear countdown while the player is dead holds back the respawn, even
  // with R held.
  sd().m_objectManager.m_cntStageClear.reset();
  holdR(true);
  m_game.frames(3);
  EXPECT_FALSE(player().m_bAlive);
  EXPECT_EQ(deaths(), 0u);

  // Forcing game over during the countdown draws no prompt, asks for no scene and records nothing.
  sd().m_game.m_bGameOver = true;
  recorder::clearCalls();
  m_game.frames(3);
  holdR(false);
  EXPECT_FALSE(textDrawn("Game Over... Push 'R' Key", 100, 100));
  EXPECT_EQ(sd().m_nNextScene, -1);
  EXPECT_EQ(deaths(), 0u);
}

// --- The player's step -------------------------------------------------------------

TEST_F(DeathRoad, PlayerStandsStillWhileAnEventRunsAndWalksAfterIt) {
  // Two frames settle the player before its x is taken.
  m_game.frames(2);
  const float x = player().m_fX;
  recorder::setPadBits(kPadRight);
  // With the event flag set, right is held on the pad but x does not change. Once the flag is
  // cleared, the same input moves the player to the right.
  sd().m_game.m_bEventRunning = true;
  m_game.frames(3);
  EXPECT_FLOAT_EQ(player().m_fX, x);
  sd().m_game.m_bEventRunning = false;
  m_game.frames(3);
  recorder::setPadBits(0);
  EXPECT_GT(player().m_fX, x);
}

// --- Gatekeeper map ---------------------------------------------------------------

TEST_F(DeathRoad, GateOverlayFlagIsSetOnTheFirstFrameWithAShipAndClearedWhenItIsGone) {
  // A map list long enough to reach the gatekeeper map.
  std::vector<std::string> list(89, "maps-world\\small");
  // 89 entries make index 88 a valid map.
  m_game.dir().writeLines("maps-world/Specials.txt", list);
  // A fresh map manager loads the written list in place of the fixture maps.
  sd().m_mapManager = QZLMapManager{};
  sd().m_mapManager.load("maps-world\\Specials.txt");
  sd().setupMap(88, true);
  sd().m_bGateKeeperOverlay = false;
  m_game.frame();
  EXPECT_FALSE(sd().m_bGateKeeperOverlay) << "no ship, no flag";

  // Enemy type 77 is created at the player's position. The flag is set on the first frame it
  // exists and stays set while it does.
  sd().m_objectManager.m_enemyManager.create(77, true, player().m_fX, player().m_fY);
  m_game.frame();
  EXPECT_TRUE(sd().m_bGateKeeperOverlay);
  m_game.frame();
  EXPECT_TRUE(sd().m_bGateKeeperOverlay);
  sd().m_objectManager.m_enemyManager.clear();
  // The flag clears on the first frame after the enemies are removed, and no message box was
  // raised along the way.
  m_game.frame();
  EXPECT_FALSE(sd().m_bGateKeeperOverlay);
  EXPECT_TRUE(recorder::boxes().empty());
}

}  // namespace
