// The player's per-frame step: kept inside the map, locked states settled
// on the ground, and its own block set for its terrain move.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GSceneType.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLSprite.h"

namespace {

using testing_support::TempWorkDir;

constexpr int T = 32;

// A hub without data (every missing file is reported and skipped) and a
// terrain of open floor, 10 tiles wide and 6 deep.
class PlayerStep : public ::testing::Test {
 protected:
  PlayerStep() : m_log(std::make_unique<QZLLog>()), m_hub(std::make_unique<GStaticData>()) {
    m_hub->m_setting.m_nTileSize = T;
    setGrid(std::vector<std::vector<int>>(6, std::vector<int>(10, 0)));
    recorder::clearBoxes();
  }

  void setGrid(const std::vector<std::vector<int>>& rows) {
    auto table = std::make_unique<QZLIntTable>();
    for (const auto& row : rows) table->rows.push_back(QZLIntRow(row.begin(), row.end()));
    table->width = static_cast<std::int32_t>(rows.back().size());
    m_hub->m_blockManager.setTerrain(std::move(table));
  }

  GPlayer& player() { return m_hub->m_objectManager.m_player; }

  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  std::unique_ptr<GStaticData> m_hub;
};

struct EdgeCase {
  const char* name;
  float x;
  float baseY;
  float expectedX;
  float expectedBaseY;
  bool stopsX;
  bool stopsDepth;
};

class PlayerMapEdge : public PlayerStep, public ::testing::WithParamInterface<EdgeCase> {};

// The footprint runs from x - 9 to x + 10 (hit offsets 23 and 19 in a box
// of 64) and 5 pixels either side of the ground line; the map is 320 x 192.
TEST_P(PlayerMapEdge, EndsExactlyOnTheEdgeWithThatAxisStopped) {
  const EdgeCase& c = GetParam();
  GPlayer& p = player();
  p.m_fX = c.x;
  p.m_fY = 77.0f;
  p.m_info.m_fBaseY = c.baseY;
  p.m_info.m_fBaseVY = 1.5f;
  float vx = 2.5f;
  // Over: no input is read, so only the edges touch the speeds (a standing
  // player with no button held would stop itself).
  m_hub->m_game.m_bGameOver = true;

  p.algorithm(vx);

  EXPECT_FLOAT_EQ(p.m_fX, c.expectedX);
  EXPECT_FLOAT_EQ(p.m_info.m_fBaseY, c.expectedBaseY);
  EXPECT_EQ(vx, c.stopsX ? 0.0f : 2.5f);
  EXPECT_EQ(p.m_info.m_fBaseVY, c.stopsDepth ? 0.0f : 1.5f);
  EXPECT_EQ(p.m_fY, 77.0f) << "only the ground line moves in depth";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PlayerMapEdge,
    ::testing::Values(EdgeCase{"Inside", 100.0f, 100.0f, 100.0f, 100.0f, false, false},
                      EdgeCase{"PastLeft", 5.0f, 100.0f, 9.0f, 100.0f, true, false},
                      EdgeCase{"OnLeft", 9.0f, 100.0f, 9.0f, 100.0f, false, false},
                      EdgeCase{"PastRight", 315.0f, 100.0f, 310.0f, 100.0f, true, false},
                      EdgeCase{"OnRight", 310.0f, 100.0f, 310.0f, 100.0f, false, false},
                      EdgeCase{"PastNear", 100.0f, 2.0f, 100.0f, 5.0f, false, true},
                      EdgeCase{"PastFar", 100.0f, 190.0f, 100.0f, 187.0f, false, true},
                      EdgeCase{"PastLeftAndFar", -20.0f, 250.0f, 9.0f, 187.0f, true, true}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// A pose of two frames of one tick, played once, for every key the test uses.
void givePoses(GPlayer& p, const std::vector<int>& keys) {
  p.m_lpSprite = std::make_unique<QZLSprite>();
  for (const int key : keys) {
    auto sequence = std::make_unique<QZLSequence>(1);
    for (int i = 0; i < 2; ++i) {
      QZLImageFrame frame;
      frame.m_nTime = 1;
      sequence->addImageFrame(frame);
    }
    p.m_lpSprite->setEntry(key, std::make_unique<QZLSpriteEntry>(std::move(sequence)));
  }
}

TEST_F(PlayerStep, LockedStateEndsOnTheGroundOnceItsPoseHasFinished) {
  GPlayer& p = player();
  givePoses(p, {6, 16});
  p.m_fX = 100.0f;
  p.m_info.m_fBaseY = 100.0f;
  p.m_nAim = 6;
  p.m_nState = 3;
  float vx = 0.0f;

  p.algorithm(vx);
  EXPECT_EQ(p.m_nState, 3) << "in the air: the pose has not even played";

  p.m_trigger.set(QZLTriggerIndex::Ground, true);
  QZLSequence* hurt = p.getSequence();
  hurt->update(1);
  p.algorithm(vx);
  EXPECT_EQ(p.m_nState, 3) << "on the ground, pose still playing";

  hurt->update(1);
  ASSERT_TRUE(hurt->isFinished());
  p.m_trigger.set(QZLTriggerIndex::Ground, false);
  p.algorithm(vx);
  EXPECT_EQ(p.m_nState, 3) << "finished, but still in the air";

  p.m_trigger.set(QZLTriggerIndex::Ground, true);
  p.algorithm(vx);
  EXPECT_EQ(p.m_nState, 0);
  EXPECT_TRUE(p.m_bAlive);
}

TEST_F(PlayerStep, PlayerWithoutLifeLandingInALockedStateDiesOnce) {
  m_hub->m_sceneManager.m_nCurrentScene = kSceneGame;
  m_hub->m_game.m_nLives = 3;
  GPlayer& p = player();
  p.m_fX = 100.0f;
  p.m_info.m_fBaseY = 100.0f;
  p.m_fHP = 0.0f;
  p.m_nState = 47;
  p.m_trigger.set(QZLTriggerIndex::Ground, true);
  float vx = 0.0f;

  p.algorithm(vx);
  EXPECT_FALSE(p.m_bAlive);
  EXPECT_EQ(p.m_nState, 17);
  EXPECT_EQ(m_hub->m_game.m_nLives, 2);

  p.algorithm(vx);
  p.algorithm(vx);
  EXPECT_EQ(p.m_nState, 17);
  EXPECT_EQ(m_hub->m_game.m_nLives, 2) << "dying is not locked, so it happens once";
}

TEST_F(PlayerStep, LockedStateWithoutAPictureEndsAtOnce) {
  GPlayer& p = player();
  p.m_fX = 100.0f;
  p.m_info.m_fBaseY = 100.0f;
  p.m_nState = 3;
  p.m_trigger.set(QZLTriggerIndex::Ground, true);
  float vx = 0.0f;
  p.algorithm(vx);
  EXPECT_EQ(p.m_nState, 0);
}

TEST_F(PlayerStep, TerrainMoveUsesThePlayersBlockSetAndLeavesSetZeroSelected) {
  // Chip 5 is open floor for everything else and a wall for the player.
  QZLBlockManager& blocks = m_hub->m_blockManager;
  blocks.m_vecBlockSets.resize(2);
  for (int set = 0; set < 2; ++set) blocks.m_vecBlockSets[static_cast<std::size_t>(set)][0] =
      std::make_unique<QZLBlock>(QZLBlockType::EMPTY, 0);
  blocks.m_vecBlockSets[0][5] = std::make_unique<QZLBlock>(QZLBlockType::EMPTY, 5);
  blocks.m_vecBlockSets[1][5] = std::make_unique<QZLBlock>(QZLBlockType::BLOCK, 5);
  std::vector<std::vector<int>> grid(6, std::vector<int>(10, 0));
  for (auto& row : grid) row[5] = 5;
  setGrid(grid);
  m_hub->m_terrain = QZLTerrainContext{&blocks, T};
  blocks.setCurrentSet(0);

  GPlayer& p = player();
  placeOnGround(p, p.m_info, 100.0f, 120.0f);
  for (int frame = 0; frame < 40; ++frame) {
    p.m_fVX = 3.0f;
    moveWithGround(p.m_info, p, 0.0f, 0.45f);
    p.moveOnTerrain();
    EXPECT_EQ(blocks.getCurrentSet(), 0);
  }
  EXPECT_TRUE(p.m_trigger.get(QZLTriggerIndex::WallRight));
  EXPECT_LT(getTerrainHitRect(p, p.m_info).x + getTerrainHitRect(p, p.m_info).w, 5.0f * T);
}

}  // namespace
