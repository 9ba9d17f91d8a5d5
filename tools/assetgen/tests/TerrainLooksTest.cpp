// Each stage's own terrain tiles: the looks that the style file gives to
// ranges of chip ids, and a sample sheet on which the five stages' floors
// and walls can be told apart, down to the boulders and pillars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "Generator.h"
#include "Painters.h"
#include "ScratchFolder.h"
#include "StyleBook.h"

namespace assetgen {
namespace {

constexpr int kTile = 32;
constexpr int kPerLine = 8;

struct Mean {
  float r = 0, g = 0, b = 0;
};

Mean meanOfTile(const Canvas& sheet, int id) {
  Mean m;
  const int x0 = id % kPerLine * kTile, y0 = id / kPerLine * kTile;
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const Rgb c = sheet.get(x0 + x, y0 + y);
      m.r += c.r;
      m.g += c.g;
      m.b += c.b;
    }
  }
  const float n = kTile * kTile;
  return {m.r / n, m.g / n, m.b / n};
}

float distance(Mean a, Mean b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct LookRangeCase {
  const char* word;
  std::vector<int> looksOfIds0To5;
};

TEST(TerrainLooks, RangesGiveTheirIdsALook) {
  const LookRangeCase cases[] = {
      {"2-3=waterworks", {0, 0, 1, 1, 0, 0}},
      {"4-9=citadel", {0, 0, 0, 0, 4, 4}},  // a range beyond the ids stops at the last id
      {"1-1=ruins", {0, 2, 0, 0, 0, 0}},
      {"0-5=fortress", {3, 3, 3, 3, 3, 3}},
      {"2-3=moon", {0, 0, 0, 0, 0, 0}},       // no such look: left out
      {"waterworks", {0, 0, 0, 0, 0, 0}},     // no range
      {"3=waterworks", {0, 0, 0, 0, 0, 0}},   // no range
  };
  for (const LookRangeCase& c : cases) {
    EXPECT_EQ(terrainLooks({c.word}, 6), c.looksOfIds0To5) << c.word;
  }
}

// The sample's tile sheet as the build makes it, from the style files and
// the block files of the source tree.
std::optional<Canvas> sampleSheet() {
  const ScratchFolder out;
  if (out.path().empty()) return std::nullopt;
  StyleBook styles;
  styles.loadFolder(std::string(SORVEN_SOURCE_DIR) + "/tools/assets");
  const PathMapper paths(std::string(SORVEN_SOURCE_DIR) + "/data", out.path());
  Generator generator(paths, styles);
  generator.collectImageSets();
  std::optional<Canvas> sheet = generator.paintCollected("data\\image\\common\\tiles1.png");
  return sheet;
}

TEST(TerrainLooks, EveryStageOfTheSampleSheetHasFloorAndWallsOfItsOwn) {
  const std::optional<Canvas> sheet = sampleSheet();
  ASSERT_TRUE(sheet.has_value());
  // The first stage's plain floor (8) and brick wall (1), and the same
  // places of the other four stages' ids.
  const int offsets[] = {0, 192, 224, 256, 288};
  ASSERT_GE(sheet->height(), (288 + 31) / kPerLine * kTile);
  for (const int base : {1, 8}) {
    for (std::size_t a = 0; a < std::size(offsets); ++a) {
      const Mean ma = meanOfTile(*sheet, base + offsets[a]);
      for (std::size_t b = a + 1; b < std::size(offsets); ++b) {
        EXPECT_GT(distance(ma, meanOfTile(*sheet, base + offsets[b])), 30.0f)
            << "id " << base << " looks alike in stages " << a + 1 << " and " << b + 1;
      }
    }
  }
  // Within a stage the floor and the walls stay apart, so its map reads.
  for (const int offset : offsets) {
    EXPECT_GT(distance(meanOfTile(*sheet, 1 + offset), meanOfTile(*sheet, 8 + offset)), 40.0f) << offset;
  }
}

// The first stage's ids of each stage's tiles start at these offsets; the
// campaign lays its boulders and pillars of the blocks 5, 6 and 7 (6 bears a
// metal plate), and builds the walls of 1 to 4 (bricks and a cap).
constexpr int kStageOffsets[] = {0, 192, 224, 256, 288};
constexpr int kBoulderAndPillarIds[] = {5, 6, 7};
constexpr int kWallIds[] = {1, 2, 3, 4};

Mean meanOfWalls(const Canvas& sheet, int offset) {
  Mean sum;
  for (const int id : kWallIds) {
    const Mean m = meanOfTile(sheet, id + offset);
    sum.r += m.r;
    sum.g += m.g;
    sum.b += m.b;
  }
  const float n = static_cast<float>(std::size(kWallIds));
  return {sum.r / n, sum.g / n, sum.b / n};
}

std::set<std::tuple<int, int, int>> coloursOfTile(const Canvas& sheet, int id) {
  std::set<std::tuple<int, int, int>> colours;
  const int x0 = id % kPerLine * kTile, y0 = id / kPerLine * kTile;
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      const Rgb c = sheet.get(x0 + x, y0 + y);
      colours.insert({c.r, c.g, c.b});
    }
  }
  return colours;
}

// A boulder or a pillar is of its own stage's stone and metal: in colour it
// is nearer that stage's walls than any other stage's, and none of its
// pixels shows a colour that in the first stage only the steel plate shows
// (the plate and its rivets), as the grey steel plate did in every stage.
TEST(TerrainLooks, EveryStagesBouldersAndPillarsWearItsOwnColours) {
  const std::optional<Canvas> sheet = sampleSheet();
  ASSERT_TRUE(sheet.has_value());
  std::vector<Mean> walls;
  for (const int offset : kStageOffsets) walls.push_back(meanOfWalls(*sheet, offset));

  std::set<std::tuple<int, int, int>> steel = coloursOfTile(*sheet, 6);
  for (const int id : {1, 2, 3, 4, 5, 7}) {
    for (const auto& colour : coloursOfTile(*sheet, id)) steel.erase(colour);
  }
  ASSERT_GE(steel.size(), 2u) << "the first stage's plate shows colours of its own";

  for (std::size_t stage = 0; stage < std::size(kStageOffsets); ++stage) {
    for (const int id : kBoulderAndPillarIds) {
      const int tile = id + kStageOffsets[stage];
      const Mean m = meanOfTile(*sheet, tile);
      std::size_t nearest = 0;
      for (std::size_t other = 1; other < walls.size(); ++other) {
        if (distance(m, walls[other]) < distance(m, walls[nearest])) nearest = other;
      }
      EXPECT_EQ(nearest + 1, stage + 1) << "tile " << tile << " of stage " << stage + 1;
      if (stage == 0) continue;
      int steelPixels = 0;
      const int x0 = tile % kPerLine * kTile, y0 = tile / kPerLine * kTile;
      for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
          const Rgb c = sheet->get(x0 + x, y0 + y);
          steelPixels += steel.count({c.r, c.g, c.b}) > 0 ? 1 : 0;
        }
      }
      EXPECT_EQ(steelPixels, 0) << "tile " << tile << " of stage " << stage + 1;
    }
  }
}

}  // namespace
}  // namespace assetgen
