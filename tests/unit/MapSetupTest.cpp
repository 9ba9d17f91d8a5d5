/*
 * Tests GStaticData::setupMap on a TestGame that has been started, switched to the fixture maps
 * and put in the game scene. setupMap looks a map up by index through m_mapManager and reads its
 * terrain and object layers, either by default names or through an .emp description. It places the
 * player and objects and points the camera. It also resets game flags and event state and applies
 * per-map rules. Results are checked through player and manager fields, through recorder boxes and
 * through the qzllib log. MapRules replaces the list with 111 entries, all naming the small map,
 * so rules keyed by map index can be reached.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GEffect.h"
#include "GEnemy.h"
#include "GFreePlayScene.h"
#include "GItem.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLFloorPhysics.h"

namespace {

using testing_support::TestGame;

// The fixture maps of tests/fixtures/maps-world, by their line in its list.
constexpr int kSmall = 2;
constexpr int kWide = 3;
constexpr int kNoStart = 4;
constexpr int kEmptyObjects = 5;
constexpr int kOutside = 6;
constexpr int kNoObjects = 7;
constexpr int kBadTerrain = 8;
constexpr int kBlanks = 9;

// Matches substrings, since box texts carry more than the part a test names.
bool anyBoxContains(const std::string& text) {
  for (const recorder::Box& box : recorder::boxes()) {
    if (box.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// Counts matching boxes so a test can demand that a report appears exactly once.
int boxesContaining(const std::string& text) {
  int count = 0;
  for (const recorder::Box& box : recorder::boxes()) count += box.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}

class MapSetup : public ::testing::Test {
 protected:
  // Boxes raised by start-up and the scene change are cleared, so each test sees only its own.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    sd().m_sceneManager.changeScene(kSceneGame);
    recorder::clearBoxes();
  }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  std::string log() { return m_game.dir().read("qzllib-log.txt"); }
  std::size_t enemyCount() { return sd().m_objectManager.m_enemyManager.m_lstObjects.size(); }
  std::size_t itemCount() { return sd().m_objectManager.m_itemManager.m_lstObjects.size(); }

  TestGame m_game;
};

TEST_F(MapSetup, PutsThePlayerOnItsStartCellAndTheCameraOnThePlayer) {
  sd().setupMap(kWide, true);
  // Start point 0 is the cell of row 7, column 30: its centre.
  EXPECT_FLOAT_EQ(player().m_fX, 30 * 32 + 16.0f);
  EXPECT_FLOAT_EQ(player().m_fY, 7 * 32 + 16.0f);
  EXPECT_FLOAT_EQ(player().m_info.m_fBaseVY, 0.0f);
  // A world of 1280 x 448 under a game range of 640 x 448: the player at
  // x 976 asks for an offset of 320 - 976, clamped to -640.
  const QZLRect world = sd().getMainScroller()->getWorldRect();
  EXPECT_FLOAT_EQ(world.x, -640.0f);
  EXPECT_FLOAT_EQ(world.y, 0.0f);
  EXPECT_FLOAT_EQ(world.w, 1280.0f);
  EXPECT_FLOAT_EQ(world.h, 448.0f);
  // The view rectangle's x is the negated world offset, 640.
  EXPECT_FLOAT_EQ(sd().getViewRect().x, 640.0f);
  // The first frames keep the camera where the set-up left it.
  m_game.frames(3);
  EXPECT_FLOAT_EQ(sd().getMainScroller()->getWorldRect().x, -640.0f);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(MapSetup, CameraHoldsAWalkingPlayerAtTheCentreOfTheGameRange) {
  sd().setupMap(kWide, true);
  // At x 700 the wanted offset is 320 - 700 = -380, inside the clamp range of 0 to -640, so the
  // camera can follow exactly.
  placeOnGround(player(), player().m_info, 700.0f, 272.0f);
  for (int frame = 0; frame < 4; ++frame) {
    m_game.frame();
    // 320 is half the 640-wide game range, so the player stays centred on every frame.
    EXPECT_FLOAT_EQ(sd().getMainScroller()->getWorldRect().x, 320.0f - player().m_fX);
  }
}

TEST_F(MapSetup, ObjectsPlacedBeyondTheFirstViewWaitUntilTheyHaveBeenSeen) {
  sd().setupMap(kWide, true);
  // The far-left item (x 80) and crate lie outside the first view (640 to 1280).
  m_game.frames(5);
  auto farItem = [this]() -> GItem* {
    for (const auto& item : sd().m_objectManager.m_itemManager.m_lstObjects) {
      // Type 1 identifies the far-left item in this map.
      if (item->m_nType == 1) return item.get();
    }
    return nullptr;
  };
  ASSERT_NE(farItem(), nullptr);
  // The player walks over to it: once seen it is an ordinary item.
  placeOnGround(player(), player().m_info, 112.0f, 272.0f);
  m_game.frames(2);
  ASSERT_NE(farItem(), nullptr);
  // Once the view has covered it, m_bPlacedUnseen is cleared.
  EXPECT_FALSE(farItem()->m_bPlacedUnseen);
  // Back at x 976 the view is 640 to 1280 again, and the item, now ordinary, is removed for being
  // outside it.
  placeOnGround(player(), player().m_info, 976.0f, 272.0f);
  m_game.frames(2);
  EXPECT_EQ(farItem(), nullptr);
  // The crate is part of the map and stays wherever the view is.
  bool crate = false;
  for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) crate = crate || neutral->m_nType == 0;
  EXPECT_TRUE(crate);
}

TEST_F(MapSetup, AnItemMadeDuringPlayOutsideTheViewIsRemovedAtOnce) {
  sd().setupMap(kWide, true);
  // With the view at 640 to 1280, x 100 is outside it. An item made during play carries no
  // placed-unseen mark, so the next frame removes it.
  sd().m_objectManager.m_itemManager.create(0, 100.0f, 272.0f);
  const std::size_t before = itemCount();
  m_game.frame();
  EXPECT_EQ(itemCount(), before - 1);
}

TEST_F(MapSetup, ClearRemovesEveryObjectAndKeepsThePlayer) {
  sd().setupMap(kSmall, true);
  ASSERT_GT(enemyCount(), 0u);
  // Starting the stage-clear counter and queueing a pending shot lets the test see clear stop and
  // drop both.
  sd().m_objectManager.m_cntStageClear.reset();
  sd().m_objectManager.m_shotManager.create(1, 0, 0, 0, 10.0f, 10.0f);
  const float x = player().m_fX;
  sd().m_objectManager.clear();
  EXPECT_EQ(enemyCount(), 0u);
  EXPECT_EQ(itemCount(), 0u);
  EXPECT_TRUE(sd().m_objectManager.m_neutralManager.m_lstObjects.empty());
  EXPECT_TRUE(sd().m_objectManager.m_effectManager.m_lstObjects.empty());
  EXPECT_TRUE(sd().m_objectManager.m_shotManager.m_lstPending.empty());
  EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished());
  EXPECT_TRUE(player().m_bAlive);
  EXPECT_FLOAT_EQ(player().m_fX, x);
}

TEST_F(MapSetup, ClearsTheFlagsAndRestartsTheEnemyHold) {
  // All four flags are set and the hold is finished, so setupMap's reset is visible.
  sd().m_game.m_bGameOver = sd().m_game.m_bPause = sd().m_game.m_bEventRunning = sd().m_game.m_bFreeze = true;
  sd().m_cntEnemyHold.finish();
  sd().setupMap(kSmall, true);
  EXPECT_FALSE(sd().m_game.m_bGameOver);
  EXPECT_FALSE(sd().m_game.m_bPause);
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
  EXPECT_FALSE(sd().m_game.m_bFreeze);
  EXPECT_FALSE(sd().m_cntEnemyHold.isFinished());
  EXPECT_EQ(sd().m_cntEnemyHold.m_nElapsed, 0);
}

TEST_F(MapSetup, AMapIndexOutsideTheListIsReportedAndNothingChanges) {
  sd().setupMap(kSmall, true);
  const std::size_t enemies = enemyCount();
  recorder::clearBoxes();
  // Index 42 is beyond the 10-entry fixture list. setupMap reports and stops before touching the
  // objects or the current index.
  sd().setupMap(42, true);
  EXPECT_TRUE(anyBoxContains("QZLMapManager::getMapFilePath -> Out of bounds [index=42, mapList.size()=10]"));
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kSmall);
  EXPECT_EQ(enemyCount(), enemies);
}

TEST_F(MapSetup, AnExitToAMapOutsideTheListLeavesThePlayOnTheCurrentMap) {
  sd().setupMap(kSmall, true);
  // With next scene -1, next map 99 and m_bApplyAtOnce, the next frame tries to move to map 99.
  // The lookup fails, the map stays, and m_bApplyAtOnce is still cleared.
  sd().m_nNextScene = -1;
  sd().m_nNextMap = 99;
  sd().m_bApplyAtOnce = true;
  m_game.frame();
  EXPECT_TRUE(anyBoxContains("Out of bounds [index=99"));
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), kSmall);
  EXPECT_FALSE(sd().m_bApplyAtOnce);
}

TEST_F(MapSetup, AMapWithoutStartPointIsReportedOnceAndLeavesThePlayerWhereItIs) {
  sd().setupMap(kSmall, true);
  const float x = player().m_fX;
  const float y = player().m_fY;
  recorder::clearBoxes();
  sd().setupMap(kNoStart, true);
  // placePlayer reports once, and the player keeps the previous map's position while the map's one
  // enemy is still placed.
  EXPECT_EQ(boxesContaining("GObjectPlacer::placePlayer"), 1);
  EXPECT_TRUE(anyBoxContains("startPoints is null"));
  EXPECT_FLOAT_EQ(player().m_fX, x);
  EXPECT_FLOAT_EQ(player().m_fY, y);
  EXPECT_EQ(enemyCount(), 1u);
  EXPECT_TRUE(m_game.frames(3));
}

struct BrokenLayerCase {
  const char* name;
  int map;
  // An empty box string means only the start-point report is expected.
  const char* box;  // besides the missing start point
};

class MapSetupBrokenLayers : public MapSetup, public ::testing::WithParamInterface<BrokenLayerCase> {};

TEST_P(MapSetupBrokenLayers, PlaceNothingReportAndKeepRunning) {
  sd().setupMap(GetParam().map, true);
  // Only the first character is checked, to tell an empty text from one to look for.
  if (GetParam().box[0] != '\0') {
    EXPECT_TRUE(anyBoxContains(GetParam().box));
  }
  EXPECT_EQ(boxesContaining("startPoints is null"), 1);
  EXPECT_EQ(enemyCount(), 0u);
  EXPECT_EQ(itemCount(), 0u);
  EXPECT_TRUE(m_game.frames(5));
}

INSTANTIATE_TEST_SUITE_P(Layers, MapSetupBrokenLayers,
                         ::testing::Values(BrokenLayerCase{"MissingObjectLayer", kNoObjects,
                                                           "Cannot open file[maps-world\\noobjects-object.csv]"},
                                           BrokenLayerCase{"ObjectLayerOfZeros", kEmptyObjects, ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MapSetup, ObjectsOutsideTheTerrainArePlacedAndPlayGoesOn) {
  sd().setupMap(kOutside, true);
  EXPECT_TRUE(recorder::boxes().empty());
  // The enemy at column 15 lies beyond the terrain and is still placed at 15 * 32 + 16 = 496
  // without a report.
  EXPECT_FLOAT_EQ(player().m_fX, 3 * 32 + 16.0f);
  ASSERT_EQ(enemyCount(), 1u);
  EXPECT_FLOAT_EQ(sd().m_objectManager.m_enemyManager.m_lstObjects.front()->m_fX, 15 * 32 + 16.0f);
  EXPECT_EQ(itemCount(), 1u);
  EXPECT_TRUE(m_game.frames(10));
}

TEST_F(MapSetup, WithoutADescriptionTheDefaultLayersAreReadAndANoteIsLogged) {
  sd().setupMap(kSmall, true);
  // With no .emp file the layers are read by the default name pattern, and the small map's terrain
  // is 12 cells wide.
  EXPECT_NE(log().find("NML:GSDMap:GStaticData::setupMap(73):No emp file found. Loading by default name "
                       "pattern.[maps-world\\small.emp]"),
            std::string::npos);
  EXPECT_EQ(sd().m_blockManager.getTerrainTable().getGridWidth(), 12);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(MapSetup, ADescriptionNamingAMissingTerrainKeepsTheDefaultAndTakesItsObjects) {
  sd().setupMap(kBadTerrain, true);
  // The description has a line without '=', so it is logged as invalid with NoEqualsSign. The
  // terrain is still the 10-wide default-named one, but the object layer the description names is
  // used.
  EXPECT_EQ(sd().m_blockManager.getTerrainTable().getGridWidth(), 10);
  // The objects came from the wide map's layer: its start point 0.
  EXPECT_FLOAT_EQ(player().m_fX, 30 * 32 + 16.0f);
  const std::string text = log();
  EXPECT_NE(text.find("WAR:GSDMap:GStaticData::setupMap(47):Invalid emp file[maps-world\\badterrain.emp]:NoEqualsSign"),
            std::string::npos);
  // Size and PlayerStartIndex are known keys.
  EXPECT_EQ(text.find("Unknown setting found"), std::string::npos);
  EXPECT_EQ(text.find("No emp file found"), std::string::npos);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(MapSetup, BlanksAroundTheEqualsSignMakeAnUnknownKey) {
  sd().setupMap(kBlanks, true);
  EXPECT_EQ(sd().m_blockManager.getTerrainTable().getGridWidth(), 11);
  // The key keeps its blanks as "Terrain ", so it is unknown. The warning is logged and the
  // 11-wide default terrain is kept.
  EXPECT_NE(log().find("WAR:GSDMap:GStaticData::setupMap(67):Unknown setting found[maps-world\\blanks.emp]:Terrain = "
                       "maps-world\\wide.csv"),
            std::string::npos);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(MapSetup, EventsAreReloadedAndTheRunnerDropsItsPackAndPicture) {
  sd().setupMap(kSmall, true);
  // Pack 0 is marked not running and handed to the runner with an image shown. A second set-up
  // reloads the packs, so pack 0 is running again and the runner holds neither pack nor image.
  QZLEventPack* pack = sd().m_eventPackManager.getEventPack(0);
  ASSERT_NE(pack, nullptr);
  pack->m_bRunning = false;
  sd().m_eventRunner.m_lpPack = pack;
  sd().m_eventRunner.m_bShowImage = true;
  sd().setupMap(kSmall, true);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
  EXPECT_FALSE(sd().m_eventRunner.m_bShowImage);
  ASSERT_NE(sd().m_eventPackManager.getEventPack(0), nullptr);
  EXPECT_TRUE(sd().m_eventPackManager.getEventPack(0)->m_bRunning);
}

// The per-map rules, on a list whose every line is the small map.
class MapRules : public MapSetup {
 protected:
  void SetUp() override {
    MapSetup::SetUp();
    // 111 entries, as in the sample list, so every map index the rules test, up to 110, is in
    // range.
    std::vector<std::string> lines(111, "maps-world\\small");
    m_game.dir().writeLines("maps-world/Long.txt", lines);
    // A fresh manager is assigned before loading, so nothing of the fixture list remains.
    sd().m_mapManager = QZLMapManager{};
    sd().m_mapManager.load("maps-world\\Long.txt");
  }

  bool playing(int music) {
    const int handle = sd().m_mixer.m_nMusicHandle;
    // True only when the mixer's current piece is the wanted one, its handle is valid and the
    // recorder saw that handle played.
    return sd().m_mixer.m_nMusicIndex == music && handle >= 0 && recorder::soundPlayCount(handle) > 0;
  }

  int effectsOfType(int type) {
    int count = 0;
    // The bool comparison adds 0 or 1.
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) count += effect->m_nType == type;
    return count;
  }
};

struct MusicCase {
  const char* name;
  int map;
  int scene;
  int music;  // -1: the music that played goes on
};

class MapMusic : public MapRules, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MapMusic, FollowsTheMapInThePlayScenesOnly) {
  // Entering the clear scene stops the music: the piece starts after it.
  sd().m_sceneManager.changeScene(GetParam().scene);
  // Music 0 starts before the set-up, so cases with no music of their own can check that it still
  // plays.
  sd().m_mixer.playMusic(0, true);
  sd().setupMap(GetParam().map, true);
  EXPECT_TRUE(playing(GetParam().music == -1 ? 0 : GetParam().music));
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapMusic,
    ::testing::Values(MusicCase{"Map72InFreePlay", 72, kSceneFreePlay, 9},
                      MusicCase{"Map72ThroughTheClearScene", 72, kSceneClear, -1},
                      MusicCase{"BossMap", 25, kSceneGame, 4}, MusicCase{"MidBossMap", 49, kSceneGame, 4},
                      MusicCase{"StageOne", 1, kSceneGame, 3}, MusicCase{"StageTwo", 12, kSceneGame, 5},
                      MusicCase{"StageThree", 26, kSceneGame, 10}, MusicCase{"StageFour", 37, kSceneGame, 7},
                      MusicCase{"StageFive", 39, kSceneGame, 6}, MusicCase{"NoMusicOfItsOwn", 5, kSceneGame, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(MapRules, ABossMapEndsTheSuperMode) {
  // The boss map 41 ends super mode, leaving m_nValue at -1.
  player().startSuperMode(1);
  sd().setupMap(41, true);
  EXPECT_EQ(player().m_superMode.m_nValue, -1);
}

TEST_F(MapRules, FirstMapsOfStagesAndFreePlayMakeTheStartEffectAtThePlayer) {
  // Each of these maps makes exactly one type-9 effect, even after earlier set-ups, so effects
  // from the last map do not remain. Map 2 makes none.
  for (int map : {0, 1, 11, 12, 26, 37, 39, 40}) {
    sd().setupMap(map, true);
    EXPECT_EQ(effectsOfType(9), 1) << map;
  }
  sd().setupMap(2, true);
  EXPECT_EQ(effectsOfType(9), 0);
}

TEST_F(MapRules, SecondChanceMapsReviveADeadPlayerWithThirtyHP) {
  // State 17 is set only so the test can see it changed. Revival leaves HP at 30 and adds no death
  // record.
  for (int map : {80, 107, 108, 109, 110}) {
    player().m_bAlive = false;
    player().m_nState = 17;
    const std::size_t deaths = sd().m_vecDeathRecords.size();
    sd().setupMap(map, true);
    EXPECT_TRUE(player().m_bAlive) << map;
    EXPECT_NE(player().m_nState, 17) << map;
    EXPECT_FLOAT_EQ(player().m_fHP, 30.0f) << map;
    EXPECT_EQ(sd().m_vecDeathRecords.size(), deaths);
  }
}

TEST_F(MapRules, RouteFlagsAreSetAndMap49MakesTheAlliesFriendly) {
  // After maps 15, 63, 49 and 41 all four route flags are set. Only 49 clears m_bAlliesHostile,
  // since 15 and 63 leave it true.
  sd().m_game.m_abRouteFlags.fill(false);
  sd().m_game.m_bAlliesHostile = true;
  sd().setupMap(15, true);
  sd().setupMap(63, true);
  EXPECT_TRUE(sd().m_game.m_bAlliesHostile);
  sd().setupMap(49, true);
  EXPECT_FALSE(sd().m_game.m_bAlliesHostile);
  sd().setupMap(41, true);
  EXPECT_EQ(sd().m_game.m_abRouteFlags, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(MapRules, Map106SweepsTheRowsAgainOnEveryEntry) {
  for (int entry = 0; entry < 2; ++entry) {
    sd().setupMap(106, true);
    // The sweep runs from row 5 down to row 0, one row every 5 frames. Frames run between the
    // entries, so the second set-up restarts a sweep already under way.
    const GEffectRowSweep& sweep = sd().m_objectManager.m_effectManager.m_rowSweep;
    EXPECT_TRUE(sweep.m_bActive);
    EXPECT_EQ(sweep.m_nRow, 5);
    EXPECT_EQ(sweep.m_nEndRow, 0);
    EXPECT_EQ(sweep.m_nRowStep, -1);
    EXPECT_EQ(sweep.m_cntInterval.getLimit(), 5);
    m_game.frames(12);
  }
}

TEST_F(MapRules, SetUpStopsARunningStageClear) {
  // Resetting the counter starts a stage clear that any set-up must end.
  sd().m_objectManager.m_cntStageClear.reset();
  sd().setupMap(2, true);
  EXPECT_TRUE(sd().m_objectManager.m_cntStageClear.isFinished());
}

TEST_F(MapRules, CarriedAlliesAppearAroundThePlayerUnlessTheyTurnedHostile) {
  // Side 0 marks an ally. Both carried entries appear within 3 of the player, the second with HP
  // equal to its maximum, and the carried list is emptied.
  sd().m_game.m_vecCarried = {GCarriedEnemy{55, 2, 40}, GCarriedEnemy{74, 0, 1000000}};
  sd().setupMap(2, true);
  std::vector<const GEnemy*> allies;
  for (const auto& enemy : sd().m_objectManager.m_enemyManager.m_lstObjects) {
    if (enemy->m_nSide == 0) allies.push_back(enemy.get());
  }
  ASSERT_EQ(allies.size(), 2u);
  EXPECT_EQ(allies[0]->m_nType, 55);
  EXPECT_EQ(allies[0]->m_nVariant, 2);
  EXPECT_EQ(allies[1]->m_fHP, allies[1]->m_fMaxHP);
  for (const GEnemy* ally : allies) {
    EXPECT_LE(std::abs(ally->m_fX - player().m_fX), 3.0f);
    EXPECT_LE(std::abs(ally->m_fY - player().m_fY), 3.0f);
  }
  EXPECT_TRUE(sd().m_game.m_vecCarried.empty());

  sd().m_game.m_vecCarried = {GCarriedEnemy{55, 0, 40}};
  // With m_bAlliesHostile set, no side-0 enemy is made, yet the carried list is still emptied.
  sd().m_game.m_bAlliesHostile = true;
  sd().setupMap(2, true);
  for (const auto& enemy : sd().m_objectManager.m_enemyManager.m_lstObjects) EXPECT_NE(enemy->m_nSide, 0);
  EXPECT_TRUE(sd().m_game.m_vecCarried.empty());
}

}  // namespace
