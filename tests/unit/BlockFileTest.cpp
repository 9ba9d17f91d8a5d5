/*
 * Tests the block manager from file to screen: loading block files into numbered sets that map
 * chip ids to block kinds, cutting a tile sheet into tile images, and drawing the visible part of
 * a terrain grid through a scroller. Fixture and sample files are copied into a temporary working
 * folder. Reports are read back as recorder message boxes, which are cleared before the load under
 * test so only its own reports are compared. BlockDraw then builds a hand-made set, grid, image
 * list and sprite, so each recorded draw call can be compared argument by argument. The last tests
 * cover the free functions on grids and block kinds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLText.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempWorkDir;

// The report texts in Shift-JIS, as the data files are written.
const std::string kBadName = "\x83\x75\x83\x8D\x83\x62\x83\x4E\x96\xBC\x82\xAA\x95\x73\x90\xB3";
const std::string kBadInfo = "\x83\x75\x83\x8D\x83\x62\x83\x4E\x8F\xEE\x95\xF1\x95\x73\x90\xB3";
const std::string kBadVector = "\x83\x78\x83\x4E\x83\x67\x83\x8B\x90\xDD\x92\xE8\x82\xAA\x95\x73\x90\xB3";
// The missing-line report wraps the key name in the same encoding. A load that opens no file also
// posts it.
const std::string kNoBlocksPerLine =
    "\x95\x4B\x97\x76\x82\xC8\x83\x66\x81\x5B\x83\x5E\x81\x69"
    "NUMBER_OF_BLOCKS_PER_LINE"
    "\x81\x6A\x82\xAA\x91\xB6\x8D\xDD\x82\xB5\x82\xC8\x82\xA2";

std::vector<std::string> boxTexts() {
  std::vector<std::string> texts;
  for (const recorder::Box& box : recorder::boxes()) texts.push_back(box.text);
  return texts;
}

// Chip id -> kind of a set, for comparing whole sets.
std::map<std::int32_t, std::int32_t> kindsOf(const QZLBlockSet& set) {
  // Besides collecting the kinds, each entry's own chip id must equal its key in the set.
  std::map<std::int32_t, std::int32_t> kinds;
  for (const auto& [id, block] : set) {
    EXPECT_EQ(block->m_nChipID, id);
    kinds[id] = block->m_nBlockType;
  }
  return kinds;
}

// A plain 24-bit BMP of the given size, for the tile sheet.
void writeBmp(const TempWorkDir& dir, const std::string& name, int w, int h) {
  // Rows are padded to four bytes: width 256 gives 768 bytes per row, width 10 gives 30 rounded up
  // to 32. Then come the 14-byte file header and 40-byte info header (offset 54), little-endian
  // fields, one plane of 24 bits, no compression, and every pixel byte set to 0x40.
  const int rowSize = (w * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(rowSize * h);
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "BM";
  put(54 + imageSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(w), 4);
  put(static_cast<std::uint32_t>(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  bytes += std::string(imageSize, '\x40');
  dir.write(name, bytes);
}

class BlockFile : public ::testing::Test {
 protected:
  // A fixture file copied into the working folder under the given name.
  void copyFixture(const std::string& fixture, const std::string& as) {
    const fs::path target = fs::path(m_dir.path()) / as;
    fs::create_directories(target.parent_path());
    // Overwriting lets the same target name be reused for each case in a loop.
    fs::copy_file(fs::path(SORVEN_FIXTURES_DIR) / "terrain" / fixture, target, fs::copy_options::overwrite_existing);
  }
  void copySample(const std::string& relative) {
    const fs::path target = fs::path(m_dir.path()) / relative;
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(SORVEN_SOURCE_DIR) / relative, target, fs::copy_options::overwrite_existing);
  }
  // Boxes are cleared between the copy and the load, so only this load's reports remain. The file
  // always goes into set 0.
  void loadFixture(const std::string& fixture) {
    copyFixture(fixture, "blocks.txt");
    recorder::clearBoxes();
    m_blocks.loadBlockFile("blocks.txt", 0);
  }

  TempWorkDir m_dir;
  QZLBlockManager m_blocks;
};

TEST_F(BlockFile, NewManagerHasOneEmptySetAndTheLibraryDefaults) {
  EXPECT_EQ(m_blocks.getBlockSetCount(), 1);
  EXPECT_TRUE(m_blocks.getBlockSet(0).empty());
  EXPECT_EQ(m_blocks.m_nCurrentSet, 0);
  // Before any file is read, the tile size is 1 and a line holds 256 blocks.
  EXPECT_EQ(m_blocks.m_nTileSize, 1);
  EXPECT_EQ(m_blocks.m_nBlocksPerLine, 256);
  EXPECT_EQ(m_blocks.getTerrain(), nullptr);
  EXPECT_EQ(m_blocks.m_lpTileSprite, nullptr);
}

TEST_F(BlockFile, EverySectionNameDefinesItsKindAndGeneralValuesAreRead) {
  // In the every-kind fixture, each kind k is defined at id k, with four blocks per line and the
  // four margins checked below.
  loadFixture("every-kind.txt");
  std::map<std::int32_t, std::int32_t> expected;
  for (int kind = 0; kind < QZLBlockType::kCount; ++kind) expected[kind] = kind;
  EXPECT_EQ(kindsOf(m_blocks.getBlockSet(0)), expected);
  EXPECT_EQ(m_blocks.m_nBlocksPerLine, 4);
  EXPECT_FLOAT_EQ(m_blocks.m_fLeftTopMarginX, 1.5f);
  EXPECT_FLOAT_EQ(m_blocks.m_fLeftTopMarginY, 2.0f);
  EXPECT_FLOAT_EQ(m_blocks.m_fIntervalMarginX, 3.0f);
  EXPECT_FLOAT_EQ(m_blocks.m_fIntervalMarginY, 4.25f);
  EXPECT_TRUE(recorder::boxes().empty());
  // Open kinds pass every way, all others none.
  EXPECT_TRUE(m_blocks.getBlockSet(0).at(8)->m_bPassLeft);
  EXPECT_FALSE(m_blocks.getBlockSet(0).at(9)->m_bPassUp);
}

struct BadFileCase {
  const char* fixture;
  std::map<std::int32_t, std::int32_t> kinds;
  std::int32_t blocksPerLine;
  std::vector<std::string> reports;
};

// Each case uses a fresh manager, so nothing carries over between fixtures. A zero or negative
// line width is reported and leaves the default of 256, id -2 is accepted, and no case sets the
// left-top margin.
TEST_F(BlockFile, BadFilesAreReportedAndLoadWhatTheyCan) {
  const std::string path = "blocks.txt";
  const BadFileCase cases[] = {
      {"no-kind.txt", {}, 8, {}},
      {"ids-before-sections.txt", {{0, 0}, {1, 1}}, 8, {}},
      {"zero-per-line.txt",
       {{1, 1}},
       256,
       {path + ":[line:    1] " + kBadInfo + " :NUMBER_OF_BLOCKS_PER_LINE=0",
        path + ":[line:    2] " + kBadInfo + " :NUMBER_OF_BLOCKS_PER_LINE=-3"}},
      {"bad-lines.txt",
       {{0, 0}, {1, 1}, {-2, 1}},
       8,
       {path + ":[line:    2] " + kBadVector + " :LEFT_TOP_MERGIN=5", "[line:    3] " + kBadVector + " :INTERVAL_MERGIN=7",
        path + ":[line:    5] " + kBadName + " : [WALL]", path + ":[line:    7] " + kBadInfo + " :[SLOPE_L",
        path + ":[line:    8] " + kBadInfo + " :no equals here"}},
      {"no-blocks-per-line.txt", {{1, 1}}, 256, {kNoBlocksPerLine}},
  };
  for (const BadFileCase& c : cases) {
    QZLBlockManager blocks;
    copyFixture(c.fixture, path);
    recorder::clearBoxes();
    blocks.loadBlockFile(path, 0);
    EXPECT_EQ(kindsOf(blocks.getBlockSet(0)), c.kinds) << c.fixture;
    EXPECT_EQ(blocks.m_nBlocksPerLine, c.blocksPerLine) << c.fixture;
    EXPECT_EQ(boxTexts(), c.reports) << c.fixture;
    EXPECT_FLOAT_EQ(blocks.m_fLeftTopMarginX, 0.0f) << c.fixture;
  }
}

TEST_F(BlockFile, MissingFileGivesNoBlocksAndBothReports) {
  // The missing file gives two reports: the open failure, then the missing line width, since
  // nothing set it.
  m_blocks.loadBlockFile("data\\maps\\Missing.txt", 0);
  EXPECT_TRUE(m_blocks.getBlockSet(0).empty());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot open file[data\\maps\\Missing.txt]", kNoBlocksPerLine}));
}

TEST_F(BlockFile, LoadingIntoASetEmptiesItFirstAndLaterIdsReplaceEarlierOnes) {
  loadFixture("every-kind.txt");
  // Loading into set 0 again drops the ten earlier ids. Id 3 is first EMPTY, then redefined under
  // BLOCK, and the later definition wins: {3: BLOCK, 7: EMPTY}.
  m_dir.writeLines("again.txt", {"[GENERAL]", "NUMBER_OF_BLOCKS_PER_LINE=8", "[EMPTY]", "ID=7,3", "[BLOCK]", "ID=3"});
  m_blocks.loadBlockFile("again.txt", 0);
  EXPECT_EQ(kindsOf(m_blocks.getBlockSet(0)), (std::map<std::int32_t, std::int32_t>{{3, 1}, {7, 0}}));
  m_blocks.clearSet(0);
  EXPECT_TRUE(m_blocks.getBlockSet(0).empty());
}

TEST_F(BlockFile, SetIndexOutsideTheListIsReportedAndChangesNothing) {
  loadFixture("every-kind.txt");
  // Set 3 and set -1 are both outside the one-set list: each call posts one report, and set 0
  // keeps its ten blocks.
  m_blocks.loadBlockFile("blocks.txt", 3);
  m_blocks.clearSet(-1);
  EXPECT_EQ(recorder::boxes().size(), 2u);
  EXPECT_EQ(m_blocks.getBlockSet(0).size(), 10u);
  EXPECT_TRUE(m_blocks.getBlockSet(3).empty()) << "a set that does not exist reads as empty";
}

TEST_F(BlockFile, SampleBlockFilesLoadCleanlyWithEveryKindInBothSets) {
  copySample("data/maps/Block000.txt");
  copySample("data/maps/BlockPlayer.txt");
  m_blocks.m_nTileSize = 32;
  // With no sprite and no sheet, load reads only the sample block file into set 0.
  // addPlayerBlockSet then adds the player's set and returns its index, 1.
  m_blocks.load(nullptr, -1);
  EXPECT_EQ(m_blocks.addPlayerBlockSet(), 1);
  EXPECT_TRUE(recorder::boxes().empty()) << (boxTexts().empty() ? "" : boxTexts().front());
  EXPECT_EQ(m_blocks.m_nBlocksPerLine, 8);
  for (int set = 0; set < 2; ++set) {
    std::set<std::int32_t> kinds;
    for (const auto& [id, block] : m_blocks.getBlockSet(set)) kinds.insert(block->m_nBlockType);
    EXPECT_EQ(kinds.size(), 10u) << "set " << set;
    ASSERT_NE(m_blocks.getBlockSet(set).count(0), 0u);
    EXPECT_EQ(m_blocks.getBlockSet(set).at(0)->m_nBlockType, QZLBlockType::EMPTY);
    EXPECT_EQ(m_blocks.getBlockSet(set).at(1)->m_nBlockType, QZLBlockType::BLOCK) << "beyond the sides";
  }
  // The player's barrier and everyone else's.
  EXPECT_EQ(m_blocks.getBlockSet(0).at(30)->m_nBlockType, QZLBlockType::EMPTY);
  EXPECT_EQ(m_blocks.getBlockSet(1).at(30)->m_nBlockType, QZLBlockType::BLOCK);
  EXPECT_EQ(m_blocks.getBlockSet(0).at(31)->m_nBlockType, QZLBlockType::BLOCK);
  EXPECT_EQ(m_blocks.getBlockSet(1).at(31)->m_nBlockType, QZLBlockType::EMPTY);
}

TEST_F(BlockFile, SampleLayerHoldsEveryKindAndOnlyDefinedIds) {
  copySample("data/maps/Block000.txt");
  copySample("data/maps/BlockPlayer.txt");
  copyFixture("terrain-kinds.csv", "terrain-kinds.csv");
  m_blocks.load(nullptr, -1);
  m_blocks.addPlayerBlockSet();
  // The layer is 14 rows of 30 ids, and every id must resolve in both sets.
  const std::unique_ptr<QZLIntTable> layer = readIntTable("terrain-kinds.csv");
  ASSERT_EQ(layer->getRowCount(), 14);
  EXPECT_EQ(layer->getGridWidth(), 30);
  for (int set = 0; set < 2; ++set) {
    std::set<std::int32_t> kinds;
    for (const QZLIntRow& row : layer->rows) {
      EXPECT_EQ(row.size(), 30u);
      for (const std::int32_t id : row) {
        const QZLBlock* block = findBlock(m_blocks.getBlockSet(set), id);
        ASSERT_NE(block, nullptr) << "id " << id << " in set " << set;
        kinds.insert(block->m_nBlockType);
      }
    }
    EXPECT_EQ(kinds.size(), 10u) << "set " << set;
  }
}

TEST_F(BlockFile, LoadCutsTheTileSheetAndForgetsTheOldTerrain) {
  copySample("data/maps/Block000.txt");
  writeBmp(m_dir, "tiles.bmp", 256, 256);
  const DXImageHandle sheet = loadImageFile("tiles.bmp");
  // loadImageFile gives -1 on failure, which would leave nothing to cut.
  ASSERT_NE(sheet, -1);
  m_blocks.m_nTileSize = 32;
  m_blocks.setTerrain(std::make_unique<QZLIntTable>());
  m_blocks.load(std::make_unique<QZLSprite>(), sheet);
  // load drops the terrain set before it. The sample's eight blocks per line on a 256 by 256 sheet
  // with 32-pixel tiles give 8 × 8 = 64 distinct tiles.
  EXPECT_EQ(m_blocks.getTerrain(), nullptr);
  ASSERT_NE(m_blocks.m_lpTileSprite, nullptr);
  ASSERT_EQ(m_blocks.getTileImages().size(), 64u);
  std::set<DXImageHandle> distinct(m_blocks.getTileImages().begin(), m_blocks.getTileImages().end());
  EXPECT_EQ(distinct.size(), 64u);
  EXPECT_EQ(distinct.count(-1), 0u);
  int w = 0;
  int h = 0;
  getImageSize(m_blocks.getTileImages()[9], &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
}

TEST_F(BlockFile, TileSheetWiderThanTheLineCutsEmptyTilesPastItsEdge) {
  m_dir.writeLines("data/maps/Block000.txt", {"[GENERAL]", "NUMBER_OF_BLOCKS_PER_LINE=10", "[EMPTY]", "ID=0"});
  writeBmp(m_dir, "tiles.bmp", 256, 64);
  m_blocks.m_nTileSize = 32;
  // Only 256 / 32 = 8 tiles fit across the sheet, but a line holds 10, so columns 8 and 9 of each
  // row are -1. Two rows give 20 entries, and entry 10 starts row 1.
  m_blocks.load(nullptr, loadImageFile("tiles.bmp"));
  const std::vector<DXImageHandle>& tiles = m_blocks.getTileImages();
  ASSERT_EQ(tiles.size(), 20u);
  EXPECT_NE(tiles[7], -1);
  EXPECT_EQ(tiles[8], -1);
  EXPECT_EQ(tiles[9], -1);
  EXPECT_NE(tiles[10], -1);
}

TEST_F(BlockFile, NothingIsCutWithoutASheetOrWithABadTileSize) {
  copySample("data/maps/Block000.txt");
  writeBmp(m_dir, "tiles.bmp", 64, 64);
  // A tile size of zero, a negative one, or one larger than the 64-pixel sheet cuts no tiles, and
  // so does a missing sheet.
  for (const std::int32_t tileSize : {0, -32, 65}) {
    m_blocks.m_nTileSize = tileSize;
    m_blocks.load(nullptr, loadImageFile("tiles.bmp"));
    EXPECT_TRUE(m_blocks.getTileImages().empty()) << "tile size " << tileSize;
  }
  m_blocks.m_nTileSize = 32;
  m_blocks.load(nullptr, -1);
  EXPECT_TRUE(m_blocks.getTileImages().empty());
}

class BlockDraw : public BlockFile {
 protected:
  void SetUp() override {
    loadFixture("every-kind.txt");
    // Ids 99 and -5 are added as BLOCK kinds that have no cut tile among the 16 handles 100..115.
    // The 4 by 4 grid mixes open kinds, these ids, and the undefined ids 12 and -1.
    m_blocks.m_vecBlockSets[0][99] = std::make_unique<QZLBlock>(QZLBlockType::BLOCK, 99);
    m_blocks.m_vecBlockSets[0][-5] = std::make_unique<QZLBlock>(QZLBlockType::BLOCK, -5);
    m_blocks.m_nTileSize = 32;
    for (int n = 0; n < 16; ++n) m_blocks.m_vecTileImages.push_back(100 + n);
    auto table = std::make_unique<QZLIntTable>();
    table->rows = {{0, 1, 8, 2}, {5, 0, 12, -5}, {9, 3, -1, 99}, {1, 1, 1, 1}};
    m_blocks.setTerrain(std::move(table));
    auto sprite = std::make_unique<QZLSprite>();
    auto sequence = std::make_unique<QZLSequence>();
    sequence->addImageFrame(QZLImageFrame{0, QZLRect{}, 1, ""});
    sprite->setEntry(0, std::make_unique<QZLSpriteEntry>(std::move(sequence)));
    m_blocks.m_lpTileSprite = std::move(sprite);
    recorder::clearCalls();
    recorder::clearBoxes();
  }
  // Each entry holds one drawImageRotated call's arguments: centre x, centre y, zoom, angle, image
  // handle, then two more values.
  std::vector<std::vector<double>> drawn() {
    std::vector<std::vector<double>> args;
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) args.push_back(call.args);
    return args;
  }
};

TEST_F(BlockDraw, VisibleTilesAreDrawnCentredExceptOpenAndUndrawnKinds) {
  // With this camera, a cell's centre is drawn at (column × 32 + 16 − 40, row × 32 + 16 − 8).
  // Columns 1..3 and rows 0..2 fall in view: ids 1, 2 and 3 are drawn as images 101..103, ids 0
  // and 8 are open kinds, ids -5 and 99 have no image, and ids 12 and -1 are undefined and
  // reported.
  const QZLScroller camera(QZLRect{0, 0, 64, 64}, QZLRect{-40, -8, 128, 128});
  m_blocks.draw(camera);
  EXPECT_EQ(drawn(), (std::vector<std::vector<double>>{
                         {8, 8, 1, 0, 101, 1, 0}, {8, 72, 1, 0, 103, 1, 0}, {72, 8, 1, 0, 102, 1, 0}}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"unknown block id[12]", "unknown block id[-1]"}));
  // The last defined tile's place on the sheet, margins included, even
  // though its picture lies beyond the cut tiles.
  const QZLRect source = m_blocks.m_lpTileSprite->getSequence(0, -1)->getFrames()[0].m_rcSource;
  // Id 99 sits in column 3, row 24 of a four-wide sheet, so y = 2 + 24 × (32 + 4.25) = 872.
  EXPECT_EQ(source.x, 106.0f);
  EXPECT_EQ(source.y, 872.0f);
  EXPECT_EQ(source.w, 32.0f);
}

TEST_F(BlockDraw, ZoomScalesPositionsAndTiles) {
  QZLScroller camera(QZLRect{0, 0, 32, 32}, QZLRect{0, 0, 128, 128});
  camera.m_fZoom = 2.0f;
  m_blocks.draw(camera);
  // Positions are the cell centre times the zoom: id 5 at column 0, row 1 centres at (16, 48) and
  // is drawn at (32, 96) with scale 2.
  EXPECT_EQ(drawn(), (std::vector<std::vector<double>>{{32, 96, 2, 0, 105, 1, 0}, {96, 32, 2, 0, 101, 1, 0}}));
}

TEST_F(BlockDraw, NoTerrainOrAnEmptyOneDrawsNothing) {
  const QZLScroller camera(QZLRect{0, 0, 640, 448}, QZLRect{0, 0, 640, 448});
  m_blocks.setTerrain(std::make_unique<QZLIntTable>());
  m_blocks.draw(camera);
  m_blocks.setTerrain(nullptr);
  m_blocks.draw(camera);
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(recorder::boxes().empty());
  // With no terrain, the map rectangle is zero by zero.
  EXPECT_EQ(m_blocks.getMapRect(32).w, 0.0f);
  EXPECT_EQ(m_blocks.getMapRect(32).h, 0.0f);
}

TEST_F(BlockDraw, MapRectangleTakesItsWidthFromTheFirstRow) {
  auto table = std::make_unique<QZLIntTable>();
  table->rows = {{1, 1, 1}, {1, 1, 1, 1, 1}};
  table->width = 5;
  m_blocks.setTerrain(std::move(table));
  // Width comes from the first row, 3 × 32 = 96, and ignores the table's width field of 5. Height
  // is 2 rows × 32 = 64.
  const QZLRect map = m_blocks.getMapRect(32);
  EXPECT_EQ(map.x, 0.0f);
  EXPECT_EQ(map.w, 96.0f);
  EXPECT_EQ(map.h, 64.0f);
}

TEST_F(BlockDraw, MapRectangleOfALongMapOfLargeTilesIsNotCutTo32Bits) {
  auto table = std::make_unique<QZLIntTable>();
  table->rows.assign(40000, QZLIntRow{1, 1});
  m_blocks.setTerrain(std::move(table));
  // 40000 × 65536 = 2,621,440,000, more than a signed 32-bit int holds; the width is 2 × 65536.
  const QZLRect map = m_blocks.getMapRect(65536);
  EXPECT_EQ(map.w, 131072.0f);
  EXPECT_EQ(map.h, 40000.0f * 65536.0f);
}

// Thirty-three frames a second for ten minutes.
constexpr int kTenMinutesOfFrames = 20000;

TEST_F(BlockDraw, AnUnknownIdShownForTenMinutesIsReportedAFewTimesThenCountedAtTheNextMap) {
  QZLLog log;
  const QZLScroller camera(QZLRect{0, 0, 64, 64}, QZLRect{-40, -8, 128, 128});
  for (int frame = 0; frame < kTenMinutesOfFrames; ++frame) m_blocks.draw(camera);
  // Three failed checks per id, each logged twice by the error routine.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"unknown block id[12]", "unknown block id[-1]",
                                                  "unknown block id[12]", "unknown block id[-1]",
                                                  "unknown block id[12]", "unknown block id[-1]"}));
  const std::string during = m_dir.read("qzllib-log.txt");
  // Six reports, each logged twice, make twelve lines over 20000 frames.
  EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 12);
  // Replacing the terrain writes one summary per id, -1 before 12, and resets the limit for the
  // next map.
  m_blocks.setTerrain(std::make_unique<QZLIntTable>());
  const std::string after = m_dir.read("qzllib-log.txt");
  EXPECT_LT(after.size(), 1000000u);
  EXPECT_EQ(after.substr(during.size()),
            "unknown block id[-1] (came 20000 times; only the first 3 were reported)\r\n"
            "unknown block id[12] (came 20000 times; only the first 3 were reported)\r\n");
  // The next map that shows it reports it again.
  recorder::clearBoxes();
  auto table = std::make_unique<QZLIntTable>();
  table->rows = {{12}};
  m_blocks.setTerrain(std::move(table));
  m_blocks.draw(QZLScroller(QZLRect{0, 0, 64, 64}, QZLRect{0, 0, 32, 32}));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"unknown block id[12]"});
}

struct CellCase {
  int column, row, expected;
};

// The grid is ragged: rows of 3, 2 and 3. A negative column, a column past the first row's width,
// or a gap in a short row reads 1 (solid), while a negative row or a row past the last reads 0
// (open).
TEST(ChipGrid, CellsBeyondTheSidesAreSolidAndBeyondNearAndFarOpen) {
  QZLIntTable table;
  table.rows = {{7, 8, 9}, {4, 5}, {1, 2, 3}};
  const CellCase cases[] = {
      {-1, 0, 1}, {0, -1, 0}, {3, 2, 1}, {0, 3, 0}, {2, 1, 1}, {1, 1, 5}, {2, 2, 3},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(table.getCell(c.column, c.row), c.expected) << c.column << "," << c.row;
  }
  EXPECT_TRUE(isInsideGrid(2, 1, table)) << "inside the width even where the row is short";
  EXPECT_FALSE(isInsideGrid(3, 0, table));
  EXPECT_FALSE(isInsideGrid(0, 3, table));
  QZLIntTable empty;
  EXPECT_EQ(empty.getGridWidth(), 0);
  // An empty table reads 0 at (0, 0): its row 0 is past the last row.
  EXPECT_EQ(empty.getCell(0, 0), 0);
  EXPECT_FALSE(isInsideGrid(0, 0, empty));
  clearIntTable(table);
  EXPECT_EQ(table.getRowCount(), 0);
  EXPECT_EQ(table.width, 0);
  auto owned = std::make_unique<QZLIntTable>();
  // deleteIntTable frees the table and leaves the pointer null.
  deleteIntTable(owned);
  EXPECT_EQ(owned, nullptr);
}

struct SurfaceCase {
  int kind, a, expected;
};

TEST(BlockKinds, SurfaceHeightsOfEveryKind) {
  const SurfaceCase cases[] = {
      {QZLBlockType::SLOPE_L_HALF_A, 10, 5},  {QZLBlockType::SLOPE_L_HALF_B, 10, 21}, {QZLBlockType::SLOPE_R_HALF_A, 10, 11},
      {QZLBlockType::SLOPE_R_HALF_B, 10, 27}, {QZLBlockType::SLOPE_L, 10, 10},        {QZLBlockType::SLOPE_R, 10, 22},
      {QZLBlockType::SLOPE_L, -4, 0},         {QZLBlockType::SLOPE_L, 40, 32},        {QZLBlockType::SLOPE_R, -4, 32},
      {QZLBlockType::EMPTY, 10, 0},           {QZLBlockType::EMPTY_DRAW_FRONT, 10, 0}, {QZLBlockType::BLOCK, 10, 32},
      {QZLBlockType::THROUGH_UP, 10, 32},
  };
  for (const SurfaceCase& c : cases) {
    // At size 32 and a = 10: SLOPE_L gives 10 and SLOPE_R gives 32 − 10. The half slopes give 10 /
    // 2, 16 + 5, 16 − 5 and 32 − 5. A negative a reads as 0 and 40 reads as 32, as the three
    // clamped cases show.
    EXPECT_EQ(getBlockSurfaceHeight(c.kind, c.a, 32), c.expected) << "kind " << c.kind << " a " << c.a;
  }
}

TEST(BlockKinds, SlopeSignsAndNames) {
  // Kinds 2, 3 and 6 slope with sign -1, and kinds 4, 5 and 7 with sign 1. Every kind's name maps
  // back to its number.
  const int signs[QZLBlockType::kCount] = {0, 0, -1, -1, 1, 1, -1, 1, 0, 0};
  for (int kind = 0; kind < QZLBlockType::kCount; ++kind) {
    EXPECT_EQ(getBlockSlopeSign(kind), signs[kind]) << kind;
    EXPECT_EQ(isSlopeBlockType(kind), kind >= 2 && kind <= 7) << kind;
    EXPECT_EQ(findBlockType(getBlockTypeName(kind)), kind);
  }
  EXPECT_EQ(findBlockType("block"), -1) << "names are compared exactly";
  EXPECT_EQ(findBlockType("BLOCK "), -1);
  QZLIntTable table;
  table.rows = {{6, 55, -1}};
  QZLBlockSet set;
  set[6] = std::make_unique<QZLBlock>(QZLBlockType::SLOPE_L, 6);
  // Id 6 is a SLOPE_L chip and gives -1. The undefined id 55 and the cell in row 1, outside the
  // one-row grid, both give 0.
  EXPECT_EQ(getChipSlopeSign(0, 0, table, set), -1);
  EXPECT_EQ(getChipSlopeSign(1, 0, table, set), 0) << "an id without a definition";
  EXPECT_EQ(getChipSlopeSign(0, 1, table, set), 0) << "outside the grid";
}

}  // namespace
