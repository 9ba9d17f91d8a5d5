// Each stage's own terrain tiles: the looks that the style file gives to
// ranges of chip ids, and a sample sheet on which the five stages' floors
// and walls can be told apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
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

}  // namespace
}  // namespace assetgen
