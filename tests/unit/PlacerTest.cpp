/*
 * Checks how the object placer turns a layer of cell values into start points, enemies (with or
 * without a spawn generator), neutrals such as gates and exits, and items, each at its cell's
 * centre plus any offset. The fixture starts a test game and loads the command list with the
 * fixture item list. It makes map 2 current at difficulty 1 and pending start index 0. It also
 * clears the recorder's message boxes, through which reports of bad data are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GEnemy.h"
#include "GItem.h"
#include "GNeutral.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLMapData.h"
#include "qzllib/QZLText.h"

namespace {

using testing_support::TestGame;

// An object layer of the given rows.
QZLIntTable layer(const std::vector<QZLIntRow>& rows) {
  QZLIntTable table;
  for (const QZLIntRow& row : rows) addIntRow(row, table);
  return table;
}

class Placer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    const std::string items = (std::filesystem::path(SORVEN_FIXTURES_DIR) / "maps-world" / "MapItemList.txt").string();
    m_mapData.loadCommandList("data\\maps\\MapCommandList.dat", items);
    // Any map without rules of its own.
    sd().m_mapManager.getMapFilePath(2);
    sd().m_game.m_nDifficulty = 1;
    sd().m_nPendingStartIndex = 0;
    // Cleared last so only reports from the placement under test are counted.
    recorder::clearBoxes();
  }

  // Map 2 with 32-pixel tiles: column c, row r lands at (32c + 16, 32r + 16).
  void place(const std::vector<QZLIntRow>& rows) { sd().m_placer.place(2, layer(rows), 32, m_mapData); }

  GStaticData& sd() { return m_game.hub(); }
  GObjectManager& objects() { return sd().m_objectManager; }
  // Needs at least one enemy or neutral placed; front() on an empty list is undefined.
  GEnemy& firstEnemy() { return *objects().m_enemyManager.m_lstObjects.front(); }
  GNeutral& firstNeutral() { return *objects().m_neutralManager.m_lstObjects.front(); }

  TestGame m_game;
  QZLMapData m_mapData;
};

// Id 100 marks a start point. Points are taken row by row, left to right: (48, 48), (112, 48),
// then (16, 80); pending index 0 puts the player on the first.
TEST_F(Placer, TheLeftOfTwoStartsInARowIsStartZeroAndCellsTurnIntoTheirCentres) {
  place({{0, 0, 0, 0}, {0, 100, 0, 100}, {100, 0, 0, 0}});
  const std::vector<QZLVector2>& points = sd().m_placer.m_vecStartPoints;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FLOAT_EQ(points[0].x, 48.0f);
  EXPECT_FLOAT_EQ(points[0].y, 48.0f);
  EXPECT_FLOAT_EQ(points[1].x, 112.0f);
  EXPECT_FLOAT_EQ(points[2].x, 16.0f);
  EXPECT_FLOAT_EQ(points[2].y, 80.0f);
  EXPECT_FLOAT_EQ(objects().m_player.m_fX, 48.0f);
  EXPECT_FLOAT_EQ(objects().m_player.m_fY, 48.0f);
}

// The arguments are row, column, tile size. 40000 * 65536 is about 2.6e9, past the 32-bit signed
// limit, so the product needs a wider type; at that size neighbouring floats are 256 apart, so the
// check is about magnitude, not the few pixels of offset.
TEST_F(Placer, CellsOfALongMapOfLargeTilesAreNotCutTo32Bits) {
  const QZLVector2 p = sd().m_placer.getCellPosition(40000, 3, 65536);
  EXPECT_FLOAT_EQ(p.x, 3.0f * 65536.0f + 16.0f);
  EXPECT_FLOAT_EQ(p.y, 40000.0f * 65536.0f - 15.0f);
}

// Index 1 with a single point, and index -1, both fall back to point 0: x 48, then x 80.
TEST_F(Placer, AStartIndexBeyondThePointsUsesPointZero) {
  sd().m_nPendingStartIndex = 1;
  place({{0, 100, 0}});
  EXPECT_FLOAT_EQ(objects().m_player.m_fX, 48.0f);
  sd().m_nPendingStartIndex = -1;
  place({{0, 0, 100}});
  EXPECT_FLOAT_EQ(objects().m_player.m_fX, 80.0f);
}

// Points sit at x 16 and 80; index 1 takes the second.
TEST_F(Placer, TheStartPointComesFromThePendingIndex) {
  sd().m_nPendingStartIndex = 1;
  place({{100, 0, 100}});
  EXPECT_FLOAT_EQ(objects().m_player.m_fX, 80.0f);
}

// With a train, the children follow its order and the spawn limit equals its length, 4; nothing is
// reported.
TEST_F(Placer, AGeneratorWithATrainTakesItsChildrenInOrder) {
  place({{600, 100}});
  ASSERT_NE(firstEnemy().m_lpGenerator, nullptr);
  const GGeneratorInfo& generator = *firstEnemy().m_lpGenerator;
  EXPECT_EQ(generator.m_nChildType, 20);
  EXPECT_EQ(generator.m_nVariant, 0);
  EXPECT_EQ(generator.m_nDirection, 2);
  EXPECT_EQ(generator.m_cntStart.getLimit(), 10);
  EXPECT_EQ(generator.m_cntInterval.getLimit(), 30);
  EXPECT_EQ(generator.m_vecChildren, (std::vector<std::int32_t>{20, 21, 21, 23}));
  EXPECT_EQ(generator.m_cntSpawns.getLimit(), 4);
  EXPECT_TRUE(recorder::boxes().empty());
}

struct CountCase {
  const char* name;
  int difficulty;
  int spawns;
  int interval;
};

class PlacerGeneratorCount : public Placer, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PlacerGeneratorCount, ScalesTheCountAndTheIntervalByDifficulty) {
  sd().m_game.m_nDifficulty = GetParam().difficulty;
  place({{601, 100}});
  const GGeneratorInfo& generator = *firstEnemy().m_lpGenerator;
  EXPECT_EQ(generator.m_cntSpawns.getLimit(), GetParam().spawns);
  EXPECT_EQ(generator.m_cntInterval.getLimit(), GetParam().interval);
}

// Across the listed difficulties the spawns rise from 5 to 15 and the interval falls from 60 to 3;
// difficulty 3 has no case.
INSTANTIATE_TEST_SUITE_P(Difficulties, PlacerGeneratorCount,
                         ::testing::Values(CountCase{"Novice", 0, 5, 60}, CountCase{"Marine", 1, 10, 30},
                                           CountCase{"Captain", 2, 11, 20}, CountCase{"GoddessOfWar", 4, 12, 7},
                                           CountCase{"TheGreatOne", 5, 15, 3}),
                         [](const auto& info) { return info.param.name; });

// Without a train no children are listed, and the count and interval are the entry's own 10 and
// 30.
TEST_F(Placer, AGeneratorWithFiveParametersKeepsItsOwnCount) {
  place({{602, 100}});
  const GGeneratorInfo& generator = *firstEnemy().m_lpGenerator;
  EXPECT_EQ(generator.m_cntSpawns.getLimit(), 10);
  EXPECT_EQ(generator.m_cntInterval.getLimit(), 30);
  EXPECT_TRUE(generator.m_vecChildren.empty());
}

// The bad letter is reported once, naming the function and the value, and is then read as F,
// giving 20, 20, 23.
TEST_F(Placer, AnUnknownTrainLetterIsReportedAndCountsAsF) {
  place({{603, 100}});
  const GGeneratorInfo& generator = *firstEnemy().m_lpGenerator;
  EXPECT_EQ(generator.m_vecChildren, (std::vector<std::int32_t>{20, 20, 23}));
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("GObjectPlacer::placeEnemy"), std::string::npos);
  EXPECT_NE(recorder::boxes()[0].text.find("that type's operation is not found:88:strTrains.at(i)"), std::string::npos);
}

// Enemies enter the list in scan order, so the 207 with direction 7 is at the front.
TEST_F(Placer, AnEnemyTakesItsDirectionFromTheFirstParameterUpToSeven) {
  place({{207, 206, 100}});
  const auto& enemies = objects().m_enemyManager.m_lstObjects;
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies.front()->m_nDirection, 7);
  EXPECT_EQ(enemies.back()->m_nDirection, 0);
}

// Row 2 only supplies the start point; the enemy's cell centre is (48, 48), and the enemy is
// placed 480 higher on the screen.
TEST_F(Placer, AnEnemyOfType33StartsOneWindowHeightAboveItsCell) {
  place({{0, 0}, {0, 233}, {100, 0}});
  const GEnemy& enemy = firstEnemy();
  EXPECT_FLOAT_EQ(enemy.m_fX, 48.0f);
  EXPECT_FLOAT_EQ(enemy.m_fY, 48.0f - 480.0f);
  // Its ground line stays on its cell.
  EXPECT_GT(enemy.m_info.m_fBaseY, 48.0f);
}

// With the mode reset by hand, a second placement leaves it at 0: the darkening happens on the
// first placement only.
TEST_F(Placer, AnEnemyOfType80DarkensTheMap) {
  place({{280, 100}});
  EXPECT_EQ(objects().m_effectManager.m_dark.m_nMode, 1);
  objects().m_effectManager.m_dark.m_nMode = 0;
  place({{280, 100}});
  EXPECT_EQ(objects().m_effectManager.m_dark.m_nMode, 0);
}

// Cell (0, 0) centres at (16, 16); direction index 2 adds 16 to both and gives direction 4.
TEST_F(Placer, AGateWithDirectionIndexTwoStandsHalfATileRightAndDown) {
  place({{502, 100}});
  const GNeutral& gate = firstNeutral();
  EXPECT_FLOAT_EQ(gate.m_fX, 16.0f + 16.0f);
  EXPECT_FLOAT_EQ(gate.m_fY, 16.0f + 16.0f);
  EXPECT_EQ(gate.m_nDirection, 4);
  EXPECT_EQ(gate.m_nNextMap, 5);
  EXPECT_EQ(gate.m_nNextScene, 3);
  EXPECT_EQ(gate.m_nStartIndex, 1);
  EXPECT_EQ(gate.m_nClearMode, 4);
}

// Expected offset from the cell centre, direction and links for one neutral id.
struct NeutralCase {
  const char* name;
  int id;
  float dx;
  float dy;
  int direction;
  int nextScene;
  int nextMap;
  int startIndex;
};

class PlacerNeutral : public Placer, public ::testing::WithParamInterface<NeutralCase> {};

TEST_P(PlacerNeutral, TakesOffsetDirectionAndParameters) {
  place({{GetParam().id, 100}});
  const GNeutral& neutral = firstNeutral();
  EXPECT_FLOAT_EQ(neutral.m_fX, 16.0f + GetParam().dx);
  EXPECT_FLOAT_EQ(neutral.m_fY, 16.0f + GetParam().dy);
  EXPECT_EQ(neutral.m_nDirection, GetParam().direction);
  EXPECT_EQ(neutral.m_nNextScene, GetParam().nextScene);
  EXPECT_EQ(neutral.m_nNextMap, GetParam().nextMap);
  EXPECT_EQ(neutral.m_nStartIndex, GetParam().startIndex);
  EXPECT_EQ(neutral.m_nClearMode, -1);
  EXPECT_TRUE(recorder::boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Neutrals, PlacerNeutral,
                         ::testing::Values(NeutralCase{"TallGateFacingRight", 503, -16.0f, -16.0f, 6, -1, -1, -1},
                                           NeutralCase{"DirectionIndexOutsideTheFour", 504, 0.0f, 0.0f, 0, 3, 7, -1},
                                           NeutralCase{"NoParametersLeadNowhere", 505, 0.0f, 0.0f, 0, -1, -1, -1},
                                           NeutralCase{"ExitWithItsStartPoint", 1003, 16.0f, -16.0f, 0, 3, 3, 1}),
                         [](const auto& info) { return info.param.name; });

struct ArenaItemCase {
  const char* name;
  int map;
  int difficulty;
  std::size_t items;
};

class PlacerArenaItems : public Placer, public ::testing::WithParamInterface<ArenaItemCase> {};

// The row holds three items and a start point; on map 106 above Marine only one item is placed,
// otherwise all three are.
TEST_P(PlacerArenaItems, TheLastArenaGivesNoHealsAboveMarine) {
  sd().m_mapManager.getMapFilePath(GetParam().map);
  sd().m_game.m_nDifficulty = GetParam().difficulty;
  place({{400, 409, 401, 100}});
  EXPECT_EQ(objects().m_itemManager.m_lstObjects.size(), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Maps, PlacerArenaItems,
                         ::testing::Values(ArenaItemCase{"Map106OnCaptain", 106, 2, 1},
                                           ArenaItemCase{"Map106OnMarine", 106, 1, 3},
                                           ArenaItemCase{"OtherMapOnCaptain", 105, 2, 3}),
                         [](const auto& info) { return info.param.name; });

// Each id-150 cell raises its own report and is skipped; the item and start point around them are
// still placed.
TEST_F(Placer, AnIdWithoutMapItemIsReportedPerCellAndSkipped) {
  place({{150, 100, 150}, {400, 0, 0}});
  EXPECT_EQ(recorder::boxes().size(), 2u);
  EXPECT_NE(recorder::boxes()[0].text.find("Out of bounds objectMap [150]"), std::string::npos);
  EXPECT_EQ(objects().m_itemManager.m_lstObjects.size(), 1u);
  EXPECT_EQ(sd().m_placer.m_vecStartPoints.size(), 1u);
}

// Nothing is placed for 99, 1 or 101, and nothing is reported; only the start point 100 is used.
TEST_F(Placer, IdsBelowOneHundredAndOtherItemsPlaceNothing) {
  place({{99, 1, 101, 100}});
  EXPECT_TRUE(objects().m_enemyManager.m_lstObjects.empty());
  EXPECT_TRUE(objects().m_itemManager.m_lstObjects.empty());
  EXPECT_TRUE(objects().m_neutralManager.m_lstObjects.empty());
  EXPECT_TRUE(recorder::boxes().empty());
}

// The first row fixes the width at four cells: the short row 1 still gives its start point, and
// the 400 in column 5 of row 2 is dropped.
TEST_F(Placer, RowsShorterThanTheFirstAreEmptyPastTheirEnd) {
  place({{0, 0, 0, 0}, {100}, {0, 0, 0, 0, 0, 400}});
  EXPECT_EQ(sd().m_placer.m_vecStartPoints.size(), 1u);
  // Row 2 is longer than row 0: its cells past column 3 do not exist.
  EXPECT_TRUE(objects().m_itemManager.m_lstObjects.empty());
}

// With no id 100 the player keeps its x of 321, but its depth speed is still zeroed and one report
// names placePlayer.
TEST_F(Placer, WithoutStartPointThePlayerStaysAndTheReportNamesTheList) {
  GPlayer& player = objects().m_player;
  player.m_fX = 321.0f;
  player.m_info.m_fBaseVY = 2.0f;
  place({{206, 0}});
  EXPECT_FLOAT_EQ(player.m_fX, 321.0f);
  EXPECT_FLOAT_EQ(player.m_info.m_fBaseVY, 0.0f);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("GObjectPlacer::placePlayer"), std::string::npos);
  EXPECT_NE(recorder::boxes()[0].text.find("startPoints is null"), std::string::npos);
}

// Items 401 and 400 come out as types 1 and 0 in scan order, and the 207 of row 1 is the last
// enemy.
TEST_F(Placer, ObjectsEnterTheirListsInScanOrder) {
  place({{401, 206, 400}, {207, 100, 0}});
  const auto& items = objects().m_itemManager.m_lstObjects;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items.front()->m_nType, 1);
  EXPECT_EQ(items.back()->m_nType, 0);
  EXPECT_EQ(objects().m_enemyManager.m_lstObjects.back()->m_nDirection, 7);
}

}  // namespace
