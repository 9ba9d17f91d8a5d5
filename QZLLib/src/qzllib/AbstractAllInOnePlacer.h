#pragma once
// Turns a map's object layer into objects: it walks the cells row by row,
// turns each cell into a position and hands every map item to the
// operation of its command kind. The game decides what each creates.

#include <cstdint>
#include <string>
#include <vector>

#include "qzllib/QZLIntTable.h"
#include "qzllib/QZLVector2.h"

class QZLMapData;
class QZLMapDataItemObject;

class AbstractAllInOnePlacer {
 public:
  AbstractAllInOnePlacer() = default;
  AbstractAllInOnePlacer(float xOffset, float yOffset) : m_fXOffset(xOffset), m_fYOffset(yOffset) {}
  virtual ~AbstractAllInOnePlacer() = default;
  AbstractAllInOnePlacer(const AbstractAllInOnePlacer&) = delete;
  AbstractAllInOnePlacer& operator=(const AbstractAllInOnePlacer&) = delete;

  // After the whole layer: the player onto its start point.
  virtual void placePlayer() = 0;
  virtual void placeEnemy(const QZLMapDataItemObject& prototype, float x, float y, std::int32_t firstParam) = 0;
  virtual void placeNeutral(const QZLMapDataItemObject& prototype, float x, float y, std::int32_t param1,
                            std::int32_t param0, const std::vector<std::int32_t>& params) = 0;
  virtual void placeOther(const QZLMapDataItemObject& prototype, float x, float y) = 0;
  virtual void placeItem(const QZLMapDataItemObject& prototype, float x, float y) = 0;

  // Places the objects of one map's layer: cells of 100 and more name map
  // items, everything below places nothing.
  void place(std::int32_t mapIndex, const QZLIntTable& objects, std::int32_t tileSize, const QZLMapData& mapData);
  // The point of a cell: its top-left corner moved by the offsets.
  QZLVector2 getCellPosition(std::int32_t row, std::int32_t column, std::int32_t tileSize) const;

  // In the order the scan meets them: start point 0 is the first of the
  // top row.
  std::vector<QZLVector2> m_vecStartPoints;
  // Those of the map item being placed.
  std::vector<std::int32_t> m_vecIntParams;
  // Only refreshed for map items with more than six parameters.
  std::vector<std::string> m_vecStringParams;
  float m_fXOffset = 16.0f;
  float m_fYOffset = -15.0f;
};
