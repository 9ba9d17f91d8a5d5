// The rail panels on the terrain sheet: every panel the rail riders follow
// is painted as track where the game cuts its tile from the sheet, and its
// rails leave the tile through exactly the sides the panel joins, so that
// panels laid side by side draw one line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataText.h"
#include "Generator.h"
#include "Painters.h"
#include "ScratchFolder.h"
#include "StyleBook.h"

namespace assetgen {
namespace {

constexpr int kTile = 32;
constexpr int kPerLine = 8;  // NUMBER_OF_BLOCKS_PER_LINE of the sample's block files
constexpr Rgb kKey{255, 0, 255};

enum Side : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

struct Panel {
  int id;
  unsigned joins;  // the sides the track leaves the tile through
  const char* what;
};

// The panels of the first group, by the shape the rail riders give each id:
// straights, corners, and dead ends open to one side.
const std::vector<Panel> kFirstGroup = {
    {129, kLeft | kRight, "straight across"}, {130, kUp | kDown, "straight down"},
    {131, kRight | kDown, "corner right-down"}, {132, kLeft | kDown, "corner left-down"},
    {164, kLeft | kUp, "corner left-up"},     {163, kRight | kUp, "corner right-up"},
    {133, kDown, "end open downward"},        {165, kUp, "end open upward"},
    {161, kRight, "end open to the right"},   {162, kLeft, "end open to the left"},
};

// Grey steel, apart from the sand, slate, gravel and wood around it.
bool isSteel(Rgb c) {
  const int high = std::max({c.r, c.g, c.b});
  const int low = std::min({c.r, c.g, c.b});
  return high - low <= 20 && high >= 100;
}

int steelAlongSide(const Canvas& sheet, int id, Side side) {
  const int x0 = id % kPerLine * kTile, y0 = id / kPerLine * kTile;
  int count = 0;
  for (int i = 0; i < kTile; ++i) {
    const int x = side == kLeft ? 0 : side == kRight ? kTile - 1 : i;
    const int y = side == kUp ? 0 : side == kDown ? kTile - 1 : i;
    count += isSteel(sheet.get(x0 + x, y0 + y)) ? 1 : 0;
  }
  return count;
}

void expectTrack(const Canvas& sheet, const Panel& panel) {
  const int x0 = panel.id % kPerLine * kTile, y0 = panel.id / kPerLine * kTile;
  ASSERT_LE(y0 + kTile, sheet.height()) << panel.id << " lies beyond the sheet";
  int seeThrough = 0;
  int steel = 0;
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      seeThrough += sheet.get(x0 + x, y0 + y) == kKey ? 1 : 0;
      steel += isSteel(sheet.get(x0 + x, y0 + y)) ? 1 : 0;
    }
  }
  EXPECT_EQ(seeThrough, 0) << panel.id << " (" << panel.what << ") is not painted all over";
  EXPECT_GE(steel, kTile) << panel.id << " (" << panel.what << ") shows no rails";
  for (const Side side : {kLeft, kRight, kUp, kDown}) {
    const int onSide = steelAlongSide(sheet, panel.id, side);
    if ((panel.joins & side) != 0) {
      // Two rails, each at least a pixel wide.
      EXPECT_GE(onSide, 2) << panel.id << " (" << panel.what << ") side " << side;
    } else {
      EXPECT_EQ(onSide, 0) << panel.id << " (" << panel.what << ") side " << side;
    }
  }
}

TEST(RailPanels, EveryShapeJoinsItsSidesOnAnOpenTile) {
  PictureRequest r;
  r.style = "terrain";
  r.params = {"32", "8", "1"};
  r.width = kTile * kPerLine;
  r.height = kTile;
  r.tileKinds.assign(166, static_cast<int>(TileKind::None));
  for (const Panel& panel : kFirstGroup) {
    r.tileKinds[static_cast<std::size_t>(panel.id)] = static_cast<int>(TileKind::Floor);
  }
  growToStyle(r);
  const Canvas sheet = paintPicture(r);
  EXPECT_EQ(sheet.height(), (165 / kPerLine + 1) * kTile) << "the sheet reaches the highest id defined";
  for (const Panel& panel : kFirstGroup) expectTrack(sheet, panel);
}

TEST(RailPanels, APanelIdThatBlocksStaysAWall) {
  PictureRequest r;
  r.style = "terrain";
  r.params = {"32", "8", "1"};
  r.tileKinds.assign(130, static_cast<int>(TileKind::None));
  r.tileKinds[129] = static_cast<int>(TileKind::Wall);
  growToStyle(r);
  const Canvas sheet = paintPicture(r);
  int steelOnEdges = 0;
  for (const Side side : {kLeft, kRight, kUp, kDown}) steelOnEdges += steelAlongSide(sheet, 129, side);
  EXPECT_EQ(steelOnEdges, 0);
  const Rgb middle = sheet.get(129 % kPerLine * kTile + 8, 129 / kPerLine * kTile + 8);
  EXPECT_GT(middle.b, middle.r) << "slate stone";
}

TEST(RailPanels, SampleSheetShowsTheRailLoopPanels) {
  const ScratchFolder out;
  ASSERT_FALSE(out.path().empty());
  StyleBook styles;
  styles.loadFolder(std::string(SORVEN_SOURCE_DIR) + "/tools/assets");
  const PathMapper paths(std::string(SORVEN_SOURCE_DIR) + "/data", out.path());
  Generator generator(paths, styles);
  generator.collectImageSets();
  const std::optional<Canvas> sheet = generator.paintCollected("data\\image\\common\\tiles1.png");
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->width(), kPerLine * kTile);
  // The straights and corners that the campaign lays its rail loops with.
  for (const Panel& panel : kFirstGroup) {
    if (panel.id == 129 || panel.id == 130 || panel.id == 131 || panel.id == 132 || panel.id == 163 ||
        panel.id == 164) {
      expectTrack(*sheet, panel);
    }
  }
}

}  // namespace
}  // namespace assetgen
