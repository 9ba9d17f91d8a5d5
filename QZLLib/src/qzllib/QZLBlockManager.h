#pragma once
// The terrain of the current map: the block sets that say what each chip id
// is, the tile pictures cut from the tile sheet, and the chip grid itself.
// Drawing and collision use the current set; the player's step switches to
// its own set around its terrain move.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "qzllib/QZLBlock.h"
#include "qzllib/QZLIntTable.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLReportLimiter.h"
#include "qzllib/QZLSprite.h"

class QZLScroller;

class QZLBlockManager {
 public:
  static constexpr const char* kBlockFilePath = "data\\maps\\Block000.txt";
  static constexpr const char* kPlayerBlockFilePath = "data\\maps\\BlockPlayer.txt";

  QZLBlockManager();
  ~QZLBlockManager();
  QZLBlockManager(const QZLBlockManager&) = delete;
  QZLBlockManager& operator=(const QZLBlockManager&) = delete;

  // Start-up: takes the tile sheet's sprite, forgets all blocks and the
  // terrain, reads data\maps\Block000.txt into set 0 and cuts the tiles.
  void load(std::unique_ptr<QZLSprite> tileSprite, DXImageHandle tileImage);
  // Appends a set read from data\maps\BlockPlayer.txt; returns its index.
  int addPlayerBlockSet();
  // Empties the set, then fills it from the file.
  void loadBlockFile(const std::string& path, int set);
  void clearSet(int set);

  // The visible tiles of the terrain under the camera.
  void draw(const QZLScroller& scroller);
  // (0, 0, width * T, rows * T) of the terrain, width from row 0.
  QZLRect getMapRect(std::int32_t tileSize) const;

  // The map set-up hands over each map's terrain layer; the reports of the
  // old map's unknown ids are counted up in the log.
  void setTerrain(std::unique_ptr<QZLIntTable> terrain) {
    m_unknownIdReports.endPeriod();
    m_lpTerrain = std::move(terrain);
  }
  const QZLIntTable* getTerrain() const { return m_lpTerrain.get(); }
  // The terrain, or an empty grid while no map is set up.
  const QZLIntTable& getTerrainTable() const;

  void setCurrentSet(int set) { m_nCurrentSet = set; }
  int getCurrentSet() const { return m_nCurrentSet; }
  int getBlockSetCount() const { return static_cast<int>(m_vecBlockSets.size()); }
  // A set by index; an index without a set gives an empty set.
  const QZLBlockSet& getBlockSet(int set) const;
  const QZLBlockSet& getCurrentBlockSet() const { return getBlockSet(m_nCurrentSet); }
  // The definition of a chip id in the current set, or null.
  const QZLBlock* findBlock(std::int32_t chipID) const;

  const std::vector<DXImageHandle>& getTileImages() const { return m_vecTileImages; }

  std::vector<QZLBlockSet> m_vecBlockSets;
  std::int32_t m_nCurrentSet = 0;
  std::vector<DXImageHandle> m_vecTileImages;
  std::unique_ptr<QZLSprite> m_lpTileSprite;
  std::int32_t m_nTileSize = 1;
  std::unique_ptr<QZLIntTable> m_lpTerrain;
  std::int32_t m_nBlocksPerLine = 256;
  float m_fLeftTopMarginX = 0.0f;
  float m_fLeftTopMarginY = 0.0f;
  float m_fIntervalMarginX = 0.0f;
  float m_fIntervalMarginY = 0.0f;
  std::int32_t m_nTileSpriteKey = 0;

 private:
  // An unknown id is met on every frame that shows it: the report reaches
  // the log a few times per map, then once more with its count.
  QZLReportLimiter m_unknownIdReports;

  void cutTiles(DXImageHandle tileImage);
  bool checkSetIndex(int set, const char* function, int line) const;
  // Stores the tile's place on the sheet in the tileset sprite's entry.
  void storeTileSource(std::int32_t chipID);
};
