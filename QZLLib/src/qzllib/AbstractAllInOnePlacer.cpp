/*
 * Walks a map's object layer row by row and, for each cell value of 100 or more, looks up the map
 * item, copies its parameters into the member vectors and calls the virtual place operation for
 * the item's command. Cells of the player-start command are not placed but collected as start
 * points. placePlayer runs once after the whole scan, so the player goes onto the start points
 * found.
 */
#include "qzllib/AbstractAllInOnePlacer.h"

#include "qzllib/QZLError.h"
#include "qzllib/QZLMapData.h"
#include "qzllib/QZLMapDataItem.h"
#include "qzllib/QZLMapDataItemObject.h"

namespace {

constexpr std::int32_t kFirstMapItemId = 100;
constexpr std::size_t kStringParamThreshold = 6;

// A parameter the map item does not have reads -1: an exit then leads
// nowhere and an enemy keeps its own direction.
std::int32_t paramOr(const std::vector<std::int32_t>& params, std::size_t index) {
  return index < params.size() ? params[index] : -1;
}

}  // namespace

void AbstractAllInOnePlacer::place(std::int32_t mapIndex, const QZLIntTable& objects, std::int32_t tileSize,
                                   const QZLMapData& mapData) {
  (void)mapIndex;
  // Start points are gathered anew for each layer, so placePlayer only sees this map's.
  m_vecStartPoints.clear();
  const std::int32_t columns = objects.getGridWidth();
  for (std::int32_t row = 0; row < objects.getRowCount(); ++row) {
    const QZLIntRow& cells = objects.rows[static_cast<std::size_t>(row)];
    for (std::int32_t column = 0; column < columns; ++column) {
      // A row shorter than row 0 is empty past its end.
      if (static_cast<std::size_t>(column) >= cells.size()) break;
      const std::int32_t value = cells[static_cast<std::size_t>(column)];
      if (value < kFirstMapItemId) continue;
      const QZLMapDataItem* item = mapData.getItem(value);
      if (item == nullptr) {
        // An id with no map item is reported and the scan goes on with the next cell.
        QZLError(false, "Out of bounds objectMap [%d]", value);
        continue;
      }
      // Stored in a member before the call so that overrides can read them; each map item's copy
      // replaces the previous one's.
      m_vecIntParams = item->getIntParams();
      if (m_vecIntParams.size() > kStringParamThreshold) m_vecStringParams = item->getStringParams();
      const QZLVector2 p = getCellPosition(row, column, tileSize);
      const QZLMapDataItemObject* prototype = item->getPrototype();
      // Tested after the parameters are stored; an item without a prototype places nothing, a
      // player start included.
      if (prototype == nullptr) continue;
      switch (item->getCommand()) {
        case kMapCommandEnemy:
          placeEnemy(*prototype, p.x, p.y, paramOr(m_vecIntParams, 0));
          break;
        case kMapCommandPlayerStart:
          m_vecStartPoints.push_back(p);
          break;
        case kMapCommandItem:
          placeItem(*prototype, p.x, p.y);
          break;
        case kMapCommandOther:
          placeOther(*prototype, p.x, p.y);
          break;
        case kMapCommandNeutral:
          placeNeutral(*prototype, p.x, p.y, paramOr(m_vecIntParams, 1), paramOr(m_vecIntParams, 0), m_vecIntParams);
          break;
        default:
          break;
      }
    }
  }
  // Runs even when the layer held no start point at all.
  placePlayer();
}

QZLVector2 AbstractAllInOnePlacer::getCellPosition(std::int32_t row, std::int32_t column, std::int32_t tileSize) const {
  // In 64 bits: the cells of a long map of large tiles lie beyond an int.
  const std::int64_t t = tileSize;
  // Example: tileSize 32, row 2, column 3 with the default offsets 16 and -15 gives (3*32+16,
  // 2*32-15) = (112, 49).
  return QZLVector2{static_cast<float>(column * t) + m_fXOffset, static_cast<float>(row * t) + m_fYOffset};
}
