#pragma once
// Terrain collision: after each frame's move, an object's standing hit
// rectangle is tested against the chip grid, first across x, then in depth,
// and pushed back out of what blocks it. Open cells never block; solid
// cells block every move; a diagonal cell blocks only in depth, below its
// diagonal; a one-way cell blocks only moves toward larger depth.

#include <cstdint>

#include "qzllib/QZLBlock.h"
#include "qzllib/QZLIntTable.h"
#include "qzllib/QZLRect.h"
#include "qzllib/QZLVector2.h"

class QZLBlockManager;
class QZLShootingObject;
struct QZL3DInfo;

// The result of one axis test; all 0 when nothing was hit. Also the result
// of the solid-object collision, which fills only the directions.
struct QZLChipHit {
  std::int32_t m_nDirX = 0;     // -1 a wall on the left, 1 on the right
  std::int32_t m_nDirY = 0;     // -1 blocked toward smaller depth, 1 toward larger
  std::int32_t m_nEdgeX = 0;    // where the mover's left side has to go
  std::int32_t m_nEdgeY = 0;    // where the mover's far (top) side has to go
  std::int32_t m_nColumn = 0;   // the cell where the test ended
  std::int32_t m_nRow = 0;
  std::int32_t m_nChipID = 0;   // the chip found, 0 for none
};

// The integers that shape the probes. The members hold the library's own
// defaults; the game sets its values once at start-up, before anything moves.
struct QZLCollisionMargins {
  std::int32_t xLookAhead = 3;           // beyond the leading x edge
  std::int32_t xProbeTopOffset = 0;      // added to the top for the x probe
  std::int32_t xProbeHeightCut = 5;      // taken off the depth for the x probe
  std::int32_t wallGapLeft = 3;          // kept to a wall on the left
  std::int32_t wallGapRight = 2;         // kept to a wall on the right
  std::int32_t depthProbeLeftOffset = 1; // added to the left for the depth probe
  std::int32_t depthProbeWidthCut = 0;   // taken off the width for the depth probe
  std::int32_t depthLookAheadNear = 3;   // beyond the near edge, moving deeper
  std::int32_t depthLookAheadFar = 8;    // beyond the far edge, moving back
  std::int32_t surfaceGapNear = 0;       // kept to a surface met moving deeper
  std::int32_t surfaceGapFar = 0;        // kept to a block met moving back
};

const QZLCollisionMargins& getCollisionMargins();
void setCollisionMargins(const QZLCollisionMargins& margins);

// What every terrain move is given: the blocks and the terrain of the map,
// and the tile size.
struct QZLTerrainContext {
  QZLBlockManager* m_lpBlockManager = nullptr;
  std::int32_t m_nTileSize = 32;
};

// The rectangle the terrain sees: the hit rectangle standing on the line.
QZLRect getTerrainHitRect(const QZLShootingObject& obj, const QZL3DInfo& info);

// Tests the frame's move against the terrain of the current block set and
// pushes the object out of it; true when either axis was stopped. Without
// the Terrain flag nothing happens. The callers pass zeroed records, which
// are left filled, and 1.0 for both bounce factors.
bool moveWithTerrain(QZLShootingObject& obj, QZL3DInfo& info, const QZLTerrainContext& context, QZLChipHit& xHit,
                     QZLChipHit& depthHit, float bounceX, float bounceY);

// The axis steps of moveWithTerrain on the floor position p = (x, ground
// line) and velocity v = (vx, depth speed); true when the axis was stopped.
bool collideTerrainX(QZLShootingObject& obj, const QZLRect& rect, QZLVector2& p, QZLVector2& v,
                     const QZLIntTable& table, std::int32_t tileSize, const QZLBlockSet& set, QZLChipHit& hit,
                     float bounce);
bool collideTerrainY(QZLShootingObject& obj, const QZLRect& rect, QZLVector2& p, QZLVector2& v,
                     const QZLIntTable& table, std::int32_t tileSize, const QZLBlockSet& set, QZLChipHit& hit,
                     float bounce);

// One probe each, one step ahead of the already moved rectangle. The x
// probe reads the mover's foot cell; the depth probe writes it.
void collideChipsX(const QZLRect& rect, const QZLVector2& v, const QZLIntTable& table, std::int32_t tileSize,
                   const QZLBlockSet& set, std::int32_t footColumn, std::int32_t footRow, QZLChipHit& hit);
void collideChipsY(const QZLRect& rect, const QZLVector2& v, const QZLIntTable& table, std::int32_t tileSize,
                   const QZLBlockSet& set, std::int32_t& footColumn, std::int32_t& footRow, QZLChipHit& hit);

// Walks down the rows of the column at farX, from top for length pixels
// (8 pixels less on a diagonal).
QZLChipHit sweepChipsX(std::int32_t length, std::int32_t tileSize, std::int32_t farX, std::int32_t top,
                       const QZLIntTable& table, const QZLBlockSet& set, bool onSlope, float speed);
// Walks along the columns of the row at farDepth, from start for length pixels.
QZLChipHit sweepChipsY(std::int32_t length, std::int32_t start, std::int32_t tileSize, std::int32_t farDepth,
                       const QZLIntTable& table, const QZLBlockSet& set, float speed);
// The cell walk: axis 0 down the rows of a column, axis 1 along the columns
// of a row; gives the cell where it ended and the chip that ended it (0 for
// none).
QZLChipHit scanChips(std::int32_t start, std::int32_t end, std::int32_t column, std::int32_t row,
                     const QZLIntTable& table, std::int32_t tileSize, int axis, float speed, const QZLBlockSet& set);
