/*
 * Checks how objects move against a tile grid, using a test body, a block set in which every chip
 * id up to the kind count names the block kind with the same number, and the collision margins the
 * game sets at start-up. Each test lays out a grid with setGrid or setOpenGrid and puts the body
 * on a ground line with place. It then runs frame, which moves the body with its ground and clears
 * the two hit records before moveWithTerrain. The tests check where the body stops, its speeds,
 * its wall triggers and the hit records. The margins are global and are set in SetUp and reset in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLShootingObject.h"
#include "qzllib/QZLTerrainCollision.h"

namespace {

// Tile size in pixels, so column c spans c * 32 .. c * 32 + 31 and row r spans r * 32 .. r * 32 +
// 31.
constexpr int T = 32;

// A 32 x 48 body with a 16 x 40 hit rectangle centred on its x: its
// standing rectangle spans x - 8 .. x + 8 and ground line - 40 .. ground line.
class Body : public QZLShootingObject {
 public:
  Body() : QZLShootingObject(0) {
    m_nObjectType = QZLObjectType::ENEMY;
    m_fWidth = 32.0f;
    m_fHeight = 48.0f;
    m_rcHit = QZLRect{8.0f, 8.0f, 16.0f, 40.0f};
    // No Gravity in the tests that replace these flags, so only the x and depth moves remain; the
    // Ground trigger starts set.
    m_nFlags = QZLObjectFlag::Gravity | QZLObjectFlag::Terrain | QZLObjectFlag::NoFriction;
    m_trigger.set(QZLTriggerIndex::Ground, true);
  }
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

// The margins the game sets at start-up.
QZLCollisionMargins startUpMargins() {
  // A gap of 5 on each side puts the stop 5 + 1 pixels from a wall's face: a wall column at x 192
  // stops the right edge at 186.
  QZLCollisionMargins m;
  m.xLookAhead = 2;
  m.xProbeTopOffset = 0;
  m.xProbeHeightCut = 0;
  m.wallGapLeft = 5;
  m.wallGapRight = 5;
  m.depthProbeLeftOffset = 3;
  m.depthProbeWidthCut = 3;
  m.depthLookAheadNear = 0;
  m.depthLookAheadFar = 0;
  return m;
}

// Chip ids 0 to 9 stand for the block kind of the same number.
constexpr int O = QZLBlockType::EMPTY;
// SetUp defines id n as kind n, so these kind numbers can be written straight into the grid.
constexpr int B = QZLBlockType::BLOCK;
constexpr int U = QZLBlockType::THROUGH_UP;
constexpr int F = QZLBlockType::EMPTY_DRAW_FRONT;

class TerrainCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    setCollisionMargins(startUpMargins());
    // Without these definitions a chip would be undefined, and undefined chips never block an x
    // move, as UndefinedChipsDoNotBlockAndAreNeverAddedToTheSet shows.
    for (int kind = 0; kind < QZLBlockType::kCount; ++kind) define(kind, kind);
    context.m_lpBlockManager = &blocks;
    context.m_nTileSize = T;
  }
  // Puts the library's default margins back so the next test does not start from the start-up
  // margins.
  void TearDown() override { setCollisionMargins(QZLCollisionMargins{}); }

  void define(int id, int kind) { blocks.m_vecBlockSets[0][id] = std::make_unique<QZLBlock>(kind, id); }
  void setGrid(const std::vector<std::vector<int>>& rows) {
    auto table = std::make_unique<QZLIntTable>();
    for (const auto& row : rows) table->rows.push_back(QZLIntRow(row.begin(), row.end()));
    // The width is taken from the last row, so a layer whose short rows are not last still reports
    // the full width; an empty list leaves the width unset.
    if (!rows.empty()) table->width = static_cast<std::int32_t>(rows.back().size());
    blocks.setTerrain(std::move(table));
  }
  // A grid of open floor with the given cells filled.
  void setOpenGrid(int columns, int rows, const std::vector<std::vector<int>>& cells) {
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns), O));
    // Each cell is {column, row, chip id}, so the grid is indexed row first.
    for (const auto& cell : cells) grid[static_cast<std::size_t>(cell[1])][static_cast<std::size_t>(cell[0])] = cell[2];
    setGrid(grid);
  }
  void place(float x, float baseY) {
    info.m_fBaseY = baseY;
    body.m_fX = x;
    // The body's y is derived from the ground line, so a test only sets the line and later
    // compares m_fY against getStandingY again.
    body.m_fY = getStandingY(body, info);
  }
  // One frame as the object managers run it.
  bool frame() {
    moveWithGround(info, body, 2.0f, 0.45f);
    xHit = QZLChipHit{};
    depthHit = QZLChipHit{};
    // Returns true when the terrain stopped the move on either axis.
    return moveWithTerrain(body, info, context, xHit, depthHit, 1.0f, 1.0f);
  }
  float right() const { return getTerrainHitRect(body, info).x + getTerrainHitRect(body, info).w; }

  QZLBlockManager blocks;
  QZLTerrainContext context;
  Body body;
  QZL3DInfo info;
  QZLChipHit xHit;
  QZLChipHit depthHit;
};

// Start x 143 with right edge 151; the stop is at right edge 192 - 6 = 186, so x = 178. After 11
// frames x is 176, and the 12th frame's 179 is held to 178.
TEST_F(TerrainCollision, WalkingRightStopsSixPixelsShortOfTheWallOnTheTwelfthFrame) {
  std::vector<std::vector<int>> cells;
  for (int r = 0; r < 8; ++r) cells.push_back({6, r, B});
  setOpenGrid(10, 8, cells);
  place(143.0f, 150.0f);  // right edge at 151
  body.m_fVX = 3.0f;
  int stoppedOn = 0;
  for (int frameNumber = 1; frameNumber <= 20 && stoppedOn == 0; ++frameNumber) {
    if (frame()) stoppedOn = frameNumber;
  }
  EXPECT_EQ(stoppedOn, 12);
  EXPECT_FLOAT_EQ(right(), 6 * T - 5 - 1);
  EXPECT_FLOAT_EQ(body.m_fX, 178.0f);
  EXPECT_EQ(body.m_fVX, 0.0f);
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::WallRight));
  EXPECT_FALSE(body.m_trigger.get(QZLTriggerIndex::WallLeft));
  EXPECT_EQ(xHit.m_nDirX, 1);
  // The test expects 170 here, which is the stopped hit rectangle's left edge, x 178 - 8.
  EXPECT_EQ(xHit.m_nEdgeX, 170);
  EXPECT_EQ(xHit.m_nColumn, 6);
  EXPECT_EQ(xHit.m_nChipID, B);
  frame();
  // Against the wall the next frame's step is cut to zero again.
  EXPECT_FLOAT_EQ(body.m_fX, 178.0f) << "it stays put against the wall";
}

// Wall column 1 ends at 64, so the left edge stops at 70 and x at 78. After 10 frames x is 80, and
// the 11th frame's 77 is held to 78.
TEST_F(TerrainCollision, WalkingLeftStopsSixPixelsPastTheWallOnTheEleventhFrame) {
  std::vector<std::vector<int>> cells;
  for (int r = 0; r < 8; ++r) cells.push_back({1, r, B});
  setOpenGrid(10, 8, cells);
  place(110.0f, 150.0f);  // left edge at 102
  body.m_fVX = -3.0f;
  int stoppedOn = 0;
  for (int frameNumber = 1; frameNumber <= 20 && stoppedOn == 0; ++frameNumber) {
    if (frame()) stoppedOn = frameNumber;
  }
  EXPECT_EQ(stoppedOn, 11);
  EXPECT_FLOAT_EQ(getTerrainHitRect(body, info).x, 2 * T + 5 + 1);
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::WallLeft));
  EXPECT_EQ(xHit.m_nDirX, -1);
}

// With the library defaults the stop is 2 + 1 pixels before the face, at 189 instead of 186.
TEST_F(TerrainCollision, LibraryMarginsKeepThreePixelsToAWallOnTheRight) {
  setCollisionMargins(QZLCollisionMargins{});
  std::vector<std::vector<int>> cells;
  for (int r = 0; r < 8; ++r) cells.push_back({6, r, B});
  setOpenGrid(10, 8, cells);
  place(150.0f, 150.0f);
  body.m_fVX = 3.0f;
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(right(), 6 * T - 2 - 1);
}

TEST_F(TerrainCollision, BouncingObjectsReflectTheSpeedOffAWall) {
  struct BounceCase {
    std::uint32_t flag;
    float expectedVX;
  };
  for (const BounceCase& c : {BounceCase{QZLObjectFlag::Bounce, -3.0f}, BounceCase{QZLObjectFlag::BounceX, -3.0f},
                              BounceCase{0u, 0.0f}}) {
    std::vector<std::vector<int>> cells;
    for (int r = 0; r < 8; ++r) cells.push_back({6, r, B});
    setOpenGrid(10, 8, cells);
    body.m_nFlags = QZLObjectFlag::Terrain | QZLObjectFlag::NoFriction | c.flag;
    // Right edge 184 plus 3 passes the stop at 186, so the first frame already hits.
    place(176.0f, 150.0f);
    body.m_fVX = 3.0f;
    frame();
    EXPECT_EQ(body.m_fVX, c.expectedVX) << "flag " << c.flag;
  }
}

TEST_F(TerrainCollision, DiagonalAndOneWayCellsNeverStopAnXMove) {
  // Kinds 2 to 7 are the diagonals; none of them, and no one-way, front-drawn or empty column,
  // stops the body, so 30 steps of 3 take x from 150 to 240.
  for (const int kind : {2, 3, 4, 5, 6, 7, U, F, O}) {
    std::vector<std::vector<int>> cells;
    for (int r = 0; r < 8; ++r) cells.push_back({6, r, kind});
    setOpenGrid(12, 8, cells);
    place(150.0f, 150.0f);
    body.m_fVX = 3.0f;
    bool stopped = false;
    for (int i = 0; i < 30; ++i) stopped = frame() && xHit.m_nDirX != 0 ? true : stopped;
    EXPECT_FALSE(stopped) << "kind " << kind;
    EXPECT_FLOAT_EQ(body.m_fX, 240.0f) << "kind " << kind;
  }
}

// Row 6 starts at y 192, so the ground line stops at 191 and the y speed is cleared.
TEST_F(TerrainCollision, MovingDeeperStopsOnePixelBeforeABlockRow) {
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < 10; ++c) cells.push_back({c, 6, B});
  setOpenGrid(10, 8, cells);
  place(150.0f, 150.0f);
  info.m_fBaseVY = 3.0f;
  int stoppedOn = 0;
  for (int frameNumber = 1; frameNumber <= 30 && stoppedOn == 0; ++frameNumber) {
    if (frame()) stoppedOn = frameNumber;
  }
  EXPECT_EQ(stoppedOn, 13);
  EXPECT_FLOAT_EQ(info.m_fBaseY, 6 * T - 1);
  EXPECT_FLOAT_EQ(body.m_fY, getStandingY(body, info)) << "the object keeps its height";
  EXPECT_EQ(info.m_fBaseVY, 0.0f);
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::WallDown));
  EXPECT_EQ(depthHit.m_nDirY, 1);
  EXPECT_EQ(depthHit.m_nRow, 6);
}

TEST_F(TerrainCollision, MovingBackStopsOnePixelPastABlockRowsNearSide) {
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < 10; ++c) cells.push_back({c, 1, B});
  setOpenGrid(10, 8, cells);
  place(150.0f, 150.0f);
  info.m_fBaseVY = -3.0f;
  bool stopped = false;
  for (int i = 0; i < 40 && !stopped; ++i) stopped = frame();
  EXPECT_FLOAT_EQ(getTerrainHitRect(body, info).y, 2 * T + 1);
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::WallUp));
  EXPECT_EQ(depthHit.m_nDirY, -1);
}

// Going back, 40 steps of 3 take the line from 230 to 110 without a hit. Coming forward, it lands
// one pixel before the row at 128.
TEST_F(TerrainCollision, OneWayRowIsPassedGoingBackAndLandedOnComingForward) {
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < 10; ++c) cells.push_back({c, 4, U});
  setOpenGrid(10, 9, cells);
  place(150.0f, 230.0f);
  info.m_fBaseVY = -3.0f;
  for (int i = 0; i < 40; ++i) {
    const float before = info.m_fBaseY;
    EXPECT_FALSE(frame()) << "frame " << i;
    EXPECT_FLOAT_EQ(info.m_fBaseY, before - 3.0f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(info.m_fBaseY, 110.0f) << "through the one-way row at 128 .. 160";
  info.m_fBaseVY = 3.0f;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FLOAT_EQ(info.m_fBaseY, 4 * T - 1) << "lands on the row";
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::WallDown));
}

// A line at 127 is already just before the one-way row, so even a zero move reports a forward hit
// and holds the line there.
TEST_F(TerrainCollision, StandingStillJustBeforeAOneWayRowIsHeldThere) {
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < 10; ++c) cells.push_back({c, 4, U});
  setOpenGrid(10, 9, cells);
  place(150.0f, 127.0f);
  EXPECT_TRUE(frame());
  EXPECT_EQ(depthHit.m_nDirY, 1);
  EXPECT_FLOAT_EQ(info.m_fBaseY, 127.0f);
}

struct SlopeCase {
  int kind;
  float middleLine;  // ground line at the middle of the cell
  int upward;        // the x direction in which the diagonal rises
  float topLine;     // ground line at its high end
  float footLine;    // at its low end
};

// A diagonal cell at (4, 5) with open floor beside it and a wall row in
// front: an object standing on it walks up to its high end and back down
// past the middle to its low end, its ground line following the diagonal.
TEST_F(TerrainCollision, DiagonalsAreClimbedAndDescendedBothWays) {
  // Cell (4, 5) spans x 128..160 and y 160..192. On the full diagonal the surface at the middle is
  // 176, so the line is 175, with 159 at the high end and 191 at the low end. The half diagonals
  // span only 16 pixels of height.
  const SlopeCase cases[] = {
      {QZLBlockType::SLOPE_L, 175.0f, 1, 159.0f, 191.0f},        {QZLBlockType::SLOPE_R, 175.0f, -1, 159.0f, 191.0f},
      {QZLBlockType::SLOPE_L_HALF_A, 183.0f, 1, 175.0f, 191.0f}, {QZLBlockType::SLOPE_L_HALF_B, 167.0f, 1, 159.0f, 175.0f},
      {QZLBlockType::SLOPE_R_HALF_A, 183.0f, -1, 175.0f, 191.0f}, {QZLBlockType::SLOPE_R_HALF_B, 167.0f, -1, 159.0f, 175.0f},
  };
  for (const SlopeCase& c : cases) {
    std::vector<std::vector<int>> cells{{4, 5, c.kind}};
    for (int col = 0; col < 10; ++col) cells.push_back({col, 6, B});
    setOpenGrid(10, 8, cells);
    place(144.0f, c.middleLine);
    body.m_fVX = 2.0f * static_cast<float>(c.upward);
    // Twelve steps of 2 from x 144 reach past the cell's high end; the line must never drop back
    // and x is never stopped.
    for (int i = 0; i < 12; ++i) {
      const float before = info.m_fBaseY;
      frame();
      EXPECT_LE(info.m_fBaseY, before) << "kind " << c.kind << " climbing, frame " << i;
      EXPECT_EQ(body.m_fVX, 2.0f * static_cast<float>(c.upward)) << "kind " << c.kind << ": x is never stopped";
    }
    EXPECT_FLOAT_EQ(info.m_fBaseY, c.topLine) << "kind " << c.kind << " at the high end";
    body.m_fVX = -body.m_fVX;
    // Twenty-four steps back cross the middle and reach the low end.
    for (int i = 0; i < 24; ++i) {
      const float before = info.m_fBaseY;
      frame();
      EXPECT_GE(info.m_fBaseY, before) << "kind " << c.kind << " descending, frame " << i;
    }
    EXPECT_FLOAT_EQ(info.m_fBaseY, c.footLine) << "kind " << c.kind << " at the low end";
  }
}

TEST_F(TerrainCollision, OnTheDiagonalTheLineStaysOnePixelBeforeItsSurface) {
  std::vector<std::vector<int>> cells{{4, 5, QZLBlockType::SLOPE_L}};
  for (int col = 0; col < 10; ++col) cells.push_back({col, 6, B});
  setOpenGrid(10, 8, cells);
  place(129.0f, 190.0f);
  body.m_fVX = 1.0f;
  for (int a = 2; a <= 32; ++a) {
    frame();
    EXPECT_FLOAT_EQ(info.m_fBaseY, 6 * T - a - 1) << "a " << a;
    // The foot column follows the body's x, divided by the tile size.
    EXPECT_EQ(body.m_nFootColumn, static_cast<int>(body.m_fX) / T);
  }
}

// Undefined 100000 lets x run 20 steps from 150 to 210. 99999, once defined as a block, stops x at
// 178 as a normal wall does.
TEST_F(TerrainCollision, MarkerChipsNeverBlockButDefinedLargeIdsDo) {
  define(99999, B);
  for (const int id : {100000, 99999}) {
    std::vector<std::vector<int>> cells;
    for (int r = 0; r < 8; ++r) cells.push_back({6, r, id});
    setOpenGrid(10, 8, cells);
    place(150.0f, 150.0f);
    body.m_fVX = 3.0f;
    for (int i = 0; i < 20; ++i) frame();
    if (id == 100000) {
      EXPECT_FLOAT_EQ(body.m_fX, 210.0f);
    } else {
      EXPECT_FLOAT_EQ(body.m_fX, 178.0f);
    }
  }
}

TEST_F(TerrainCollision, LeavingTheGridSidewaysIsNeverStopped) {
  // Six columns make the grid 192 wide, and x crossing its right end, then going below zero, is
  // never stopped.
  setOpenGrid(6, 8, {});
  place(150.0f, 150.0f);
  body.m_fVX = 4.0f;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(frame());
  EXPECT_FLOAT_EQ(body.m_fX, 230.0f);
  body.m_fVX = -4.0f;
  for (int i = 0; i < 70; ++i) EXPECT_FALSE(frame());
  EXPECT_LT(body.m_fX, 0.0f);
}

TEST_F(TerrainCollision, ProbeFiveLeftOfTheGridLooksAtColumnZero) {
  setOpenGrid(6, 4, {{0, 1, B}, {0, 2, B}});
  const QZLRect rect{0.0f, 40.0f, 16.0f, 40.0f};
  QZLChipHit hit;
  std::int32_t footColumn = -1;
  std::int32_t footRow = -1;
  // The rectangle's left edge is at 0 and moves 2 left, so the probe reaches left of the grid. The
  // hit is still column 0, at edge 32 + 5 + 1 = 38.
  collideChipsX(rect, QZLVector2{-2.0f, 0.0f}, *blocks.getTerrain(), T, blocks.getCurrentBlockSet(), footColumn,
                footRow, hit);
  EXPECT_EQ(hit.m_nDirX, -1);
  EXPECT_EQ(hit.m_nColumn, 0);
  EXPECT_EQ(hit.m_nEdgeX, T + 5 + 1);
}

TEST_F(TerrainCollision, ObjectThatIsNotAliveOnlyTakesTheXStep) {
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < 10; ++c) cells.push_back({c, 6, B});
  setOpenGrid(10, 8, cells);
  place(150.0f, 190.0f);
  body.m_bAlive = false;
  info.m_fBaseVY = 3.0f;
  frame();
  EXPECT_FLOAT_EQ(info.m_fBaseY, 193.0f) << "nothing held it back";
  EXPECT_EQ(body.m_nFootColumn, -1);
  EXPECT_EQ(body.m_nFootRow, -1);
}

TEST_F(TerrainCollision, ObjectWithoutTheTerrainFlagIgnoresTheTerrain) {
  std::vector<std::vector<int>> cells;
  for (int r = 0; r < 8; ++r) cells.push_back({6, r, B});
  setOpenGrid(10, 8, cells);
  // Without Terrain the body passes into the wall column: 176 + 3 = 179.
  body.m_nFlags &= ~static_cast<std::uint32_t>(QZLObjectFlag::Terrain);
  place(176.0f, 150.0f);
  body.m_fVX = 3.0f;
  EXPECT_FALSE(frame());
  EXPECT_FLOAT_EQ(body.m_fX, 179.0f);
}

TEST_F(TerrainCollision, UndefinedChipsDoNotBlockAndAreNeverAddedToTheSet) {
  // 55 stands behind a diagonal, where the depth probe looks at the cell
  // behind the one it found.
  std::vector<std::vector<int>> cells{{4, 5, QZLBlockType::SLOPE_L}, {4, 4, 55}};
  for (int col = 0; col < 10; ++col) cells.push_back({col, 6, B});
  setOpenGrid(10, 8, cells);
  const std::size_t definitions = blocks.getCurrentBlockSet().size();
  place(144.0f, 175.0f);
  frame();
  EXPECT_EQ(depthHit.m_nChipID, QZLBlockType::SLOPE_L);
  EXPECT_FLOAT_EQ(info.m_fBaseY, 6 * T - 16 - 1 - T) << "the undefined cell behind counts as solid";
  EXPECT_EQ(blocks.getCurrentBlockSet().size(), definitions);
  // Looking up an undefined id neither adds it to the set nor finds a block.
  EXPECT_EQ(blocks.findBlock(55), nullptr);
  // The next map has 55 as a wall column: it still does not block.
  std::vector<std::vector<int>> next;
  for (int r = 0; r < 8; ++r) next.push_back({6, r, 55});
  setOpenGrid(10, 8, next);
  place(150.0f, 150.0f);
  body.m_fVX = 3.0f;
  for (int i = 0; i < 20; ++i) frame();
  // As a wall column, undefined 55 lets x run from 150 to 210.
  EXPECT_FLOAT_EQ(body.m_fX, 210.0f);
}

TEST_F(TerrainCollision, NegativeChipIdsBlockOnlyWhenDefined) {
  // Only the defined negative id stops x at 178; -4 lets it run to 210.
  define(-3, B);
  for (const int id : {-3, -4}) {
    std::vector<std::vector<int>> cells;
    for (int r = 0; r < 8; ++r) cells.push_back({6, r, id});
    setOpenGrid(10, 8, cells);
    place(150.0f, 150.0f);
    body.m_fVX = 3.0f;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(body.m_fX, id == -3 ? 178.0f : 210.0f) << "id " << id;
  }
}

TEST_F(TerrainCollision, EmptyOrMissingTerrainBlocksNothing) {
  setGrid({});
  place(150.0f, 150.0f);
  body.m_fVX = 3.0f;
  info.m_fBaseVY = 3.0f;
  EXPECT_FALSE(frame());
  // After one step of 3 from 150 the foot column is 153 / 32 = 4, even with an empty grid.
  EXPECT_EQ(body.m_nFootColumn, 153 / T);
  blocks.setTerrain(nullptr);
  EXPECT_FALSE(frame());
  context.m_lpBlockManager = nullptr;
  EXPECT_FALSE(frame());
  context.m_nTileSize = 0;
  EXPECT_FALSE(frame()) << "a tile size of 0 divides nothing";
  // Four frames of 3 from 150, each unblocked, with no terrain, no block manager and a zero tile
  // size in turn.
  EXPECT_FLOAT_EQ(body.m_fX, 162.0f);
}

TEST_F(TerrainCollision, ShortRowOfARaggedLayerIsSolidPastItsEnd) {
  std::vector<std::vector<int>> rows(8, std::vector<int>(10, O));
  // Rows 3 to 5 keep only 6 cells, so column 6 on those rows lies past their ends.
  for (int r = 3; r < 6; ++r) rows[static_cast<std::size_t>(r)].resize(6);
  setGrid(rows);
  // Reading past a short row's end gives chip id 1 rather than empty.
  EXPECT_EQ(blocks.getTerrainTable().getCell(6, 4), 1);
  place(150.0f, 180.0f);
  body.m_fVX = 3.0f;
  bool stopped = false;
  for (int i = 0; i < 20 && !stopped; ++i) stopped = frame();
  EXPECT_FLOAT_EQ(body.m_fX, 178.0f);
  EXPECT_TRUE(body.m_trigger.get(QZLTriggerIndex::WallRight));
}

}  // namespace
