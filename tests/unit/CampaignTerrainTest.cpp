// The terrain of every map of the sample data as a player sees it: no
// walkable cell is left undrawn (a hole in the floor), and each of the five
// stages is laid in floor and wall tiles of its own, read through the real
// block files, map list and tile sheet of the assembled data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GStaticData.h"
#include "TestWorld.h"
#include "qzllib/QZLBlock.h"
#include "qzllib/QZLText.h"

namespace {

using testing_support::TestGame;

constexpr int kOthersSet = 0;  // what drawing and everything but the player use
constexpr int kPlayerSet = 1;

class CampaignTerrain : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_game.start()); }

  GStaticData& sd() { return m_game.hub(); }
  const QZLBlock* block(int set, int id) { return findBlock(sd().m_blockManager.getBlockSet(set), id); }
  bool isWall(int set, int id) {
    const QZLBlock* b = block(set, id);
    return b != nullptr && b->m_nBlockType == QZLBlockType::BLOCK;
  }
  bool isOpen(int set, int id) {
    const QZLBlock* b = block(set, id);
    return b != nullptr && b->m_nBlockType == QZLBlockType::EMPTY;
  }

  // The terrain of a map of the list, or null when the map has none.
  std::unique_ptr<QZLIntTable> terrainOf(int map) {
    const std::vector<std::string>& list = sd().m_mapManager.getMapList();
    if (map < 0 || map >= static_cast<int>(list.size())) return nullptr;
    std::string relative = list[static_cast<std::size_t>(map)] + ".csv";
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (!m_game.dir().exists(relative)) return nullptr;
    return readIntTable(list[static_cast<std::size_t>(map)] + ".csv");
  }

  // The stage lists of the map settings: STAGEnn=map,map,...
  std::vector<std::vector<int>> stages() {
    std::vector<std::vector<int>> out;
    std::istringstream in(m_game.dir().read("data/maps/MapSetting.txt"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("STAGE", 0) != 0 || line.rfind("STAGE_LINE", 0) == 0) continue;
      std::vector<int> maps;
      std::istringstream list(line.substr(line.find('=') + 1));
      for (std::string m; std::getline(list, m, ',');) maps.push_back(std::atoi(m.c_str()));
      out.push_back(maps);
    }
    return out;
  }

  TestGame m_game;
};

TEST_F(CampaignTerrain, NoWalkableCellOfAnyMapIsLeftUndrawn) {
  const std::size_t tiles = sd().m_blockManager.getTileImages().size();
  int mapsSeen = 0;
  for (int map = 0; map < sd().m_mapManager.getMapCount(); ++map) {
    const std::unique_ptr<QZLIntTable> terrain = terrainOf(map);
    if (terrain == nullptr) continue;
    ++mapsSeen;
    for (int r = 0; r < terrain->getRowCount(); ++r) {
      for (int c = 0; c < terrain->getGridWidth(); ++c) {
        const int id = terrain->getCell(c, r);
        // Walkable for someone: anything but a wall for both sides. An id
        // without a definition blocks nobody.
        if (isWall(kOthersSet, id) && isWall(kPlayerSet, id)) continue;
        SCOPED_TRACE("map " + std::to_string(map) + " column " + std::to_string(c) + " row " + std::to_string(r) +
                     " id " + std::to_string(id));
        // The floor layer leaves out id 0, ids drawn in front (drawn by
        // nothing) and ids without a definition or a tile on the sheet.
        EXPECT_NE(id, 0);
        const QZLBlock* drawn = block(kOthersSet, id);
        ASSERT_NE(drawn, nullptr);
        EXPECT_NE(drawn->m_nBlockType, QZLBlockType::EMPTY_DRAW_FRONT);
        EXPECT_LT(static_cast<std::size_t>(id), tiles);
      }
    }
  }
  // The campaign's five stages, rest maps, special maps and dens.
  EXPECT_GE(mapsSeen, 50);
}

TEST_F(CampaignTerrain, EachStageHasFloorAndWallTilesOfItsOwn) {
  const std::vector<std::vector<int>> lists = stages();
  ASSERT_EQ(lists.size(), 5u);
  std::vector<std::set<int>> floors(lists.size()), walls(lists.size());
  for (std::size_t s = 0; s < lists.size(); ++s) {
    for (const int map : lists[s]) {
      const std::unique_ptr<QZLIntTable> terrain = terrainOf(map);
      if (terrain == nullptr) continue;
      for (const auto& row : terrain->rows) {
        for (const int id : row) {
          // Barriers (open for one side only) are shared on purpose.
          if (isOpen(kOthersSet, id) && isOpen(kPlayerSet, id)) floors[s].insert(id);
          if (isWall(kOthersSet, id) && isWall(kPlayerSet, id)) walls[s].insert(id);
        }
      }
    }
    EXPECT_FALSE(floors[s].empty()) << "stage " << s + 1;
    EXPECT_FALSE(walls[s].empty()) << "stage " << s + 1;
  }
  for (std::size_t a = 0; a < lists.size(); ++a) {
    for (std::size_t b = a + 1; b < lists.size(); ++b) {
      for (const int id : floors[a]) EXPECT_EQ(floors[b].count(id), 0u) << "floor " << id << " in stages " << a + 1 << " and " << b + 1;
      for (const int id : walls[a]) EXPECT_EQ(walls[b].count(id), 0u) << "wall " << id << " in stages " << a + 1 << " and " << b + 1;
    }
  }
}

}  // namespace
