/*
 * Moves an object against the terrain's chip grid. moveWithTerrain builds the standing hit
 * rectangle and runs the x pass, then rebuilds the rectangle and, for a living object, runs the
 * depth pass. Each pass probes a line of cells just beyond the rectangle's leading edge with
 * scanChips, which walks cell by cell until it meets a block facing the mover. The pass then turns
 * that cell into an edge coordinate with the shared margins. collideTerrainX and collideTerrainY
 * move the position to that edge, set the wall triggers, and stop or reflect the speed.
 */
#include "qzllib/QZLTerrainCollision.h"

#include <algorithm>
#include <cmath>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLBlockManager.h"
#include "qzllib/QZLFloorPhysics.h"
#include "qzllib/QZLShootingObject.h"

namespace {

// One set of margins for all objects, read afresh by every probe.
QZLCollisionMargins g_margins;

// Chip ids from here on are markers of the map layer, never terrain.
constexpr std::int32_t kFirstNonBlockingChip = 100000;

// Toward zero, held inside a range no map reaches, so that a wild position
// cannot make the conversion undefined or the cell arithmetic overflow.
std::int32_t toInt(double value) {
  // NaN has no place in the clamp, so it reads as 0.
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 1.0e9;
  return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

// Used to round a fractional rectangle size up before an edge is computed.
bool isWhole(float value) { return std::trunc(value) == value; }

// Static, so the reference returned outlives the call.
const QZLBlockSet& emptySet() {
  static const QZLBlockSet empty;
  return empty;
}

const QZLIntTable& emptyTable() {
  static const QZLIntTable empty;
  return empty;
}

bool hasFlag(const QZLShootingObject& obj, std::uint32_t flag) { return (obj.m_nFlags & flag) != 0; }

// The neighbour the mover comes from lets the walk see only surfaces that
// face it: a cell behind another solid cell is not a surface.
bool isShadowedByNeighbour(std::int32_t column, std::int32_t row, const QZLIntTable& table, int axis, float speed,
                           const QZLBlockSet& set) {
  // A mover with no speed comes from no side, so nothing hides a cell.
  if (speed == 0.0f) return false;
  // Moving right with axis 0, the neighbour is column - 1, the cell the mover leaves behind.
  const int back = speed > 0.0f ? -1 : 1;
  const std::int32_t nc = axis == 1 ? column : column + back;
  const std::int32_t nr = axis == 1 ? row + back : row;
  const QZLBlock* neighbour = findBlock(set, table.getCell(nc, nr));
  // A neighbour that is missing or open leaves this cell exposed.
  if (neighbour == nullptr || isOpenBlockType(neighbour->m_nBlockType)) return false;
  // A one-way neighbour hides nothing from an x move, nor from a move that
  // passes through it toward smaller depth.
  if (neighbour->m_nBlockType == QZLBlockType::THROUGH_UP && (axis == 0 || speed < 0.0f)) return false;
  return true;
}

// Open blocks never stop the walk. Across x, one-way and slope blocks let it pass. In depth, a
// one-way block stops only a mover that is not heading toward smaller depth.
bool endsWalk(std::int32_t type, int axis, float speed) {
  if (isOpenBlockType(type)) return false;
  if (axis == 0) return type != QZLBlockType::THROUGH_UP && !isSlopeBlockType(type);
  return type != QZLBlockType::THROUGH_UP || speed >= 0.0f;
}

}  // namespace

const QZLCollisionMargins& getCollisionMargins() { return g_margins; }

// The copy applies to every object from its next probe on.
void setCollisionMargins(const QZLCollisionMargins& margins) { g_margins = margins; }

QZLRect getTerrainHitRect(const QZLShootingObject& obj, const QZL3DInfo& info) { return getStandingHitRect(obj, info); }

QZLChipHit scanChips(std::int32_t start, std::int32_t end, std::int32_t column, std::int32_t row,
                     const QZLIntTable& table, std::int32_t tileSize, int axis, float speed, const QZLBlockSet& set) {
  QZLChipHit result;
  if (tileSize >= 1) {
    // The walk starts on the tile boundary at or below start, with 64-bit steps so e cannot
    // overflow. With tile 16, start 37 and end 70, it visits e = 32, 48 and 64, which is three
    // cells.
    for (std::int64_t e = static_cast<std::int64_t>(tileSize) * (start / tileSize); e < end; e += tileSize) {
      // Leaving the grid ends the walk with no chip found.
      if (!isInsideGrid(column, row, table)) break;
      const std::int32_t v = table.getCell(column, row);
      const QZLBlock* block = v >= kFirstNonBlockingChip ? nullptr : findBlock(set, v);
      if (block != nullptr && !isShadowedByNeighbour(column, row, table, axis, speed, set) &&
          endsWalk(block->m_nBlockType, axis, speed)) {
        result.m_nChipID = v;
        break;
      }
      // The depth probe (axis 1) walks across columns, and the x probe walks down rows.
      if (axis == 1) {
        ++column;
      } else {
        ++row;
      }
    }
  }
  // When nothing is found, this is the cell one past the last one visited.
  result.m_nColumn = column;
  result.m_nRow = row;
  return result;
}

QZLChipHit sweepChipsX(std::int32_t length, std::int32_t tileSize, std::int32_t farX, std::int32_t top,
                       const QZLIntTable& table, const QZLBlockSet& set, bool onSlope, float speed) {
  // A tile size below 1 would divide by zero in the cell numbers below.
  if (tileSize < 1) return QZLChipHit{};
  // On a diagonal the feet sit inside the slope's cell; the shortened probe
  // keeps the slope's own wall from stopping the walk along it.
  const std::int64_t end = static_cast<std::int64_t>(top) + length - (onSlope ? 8 : 0);
  // The column is the one holding farX, and rows start at the one holding top.
  return scanChips(top, toInt(static_cast<double>(end)), farX / tileSize, top / tileSize, table, tileSize, 0, speed,
                   set);
}

QZLChipHit sweepChipsY(std::int32_t length, std::int32_t start, std::int32_t tileSize, std::int32_t farDepth,
                       const QZLIntTable& table, const QZLBlockSet& set, float speed) {
  if (tileSize < 1) return QZLChipHit{};
  const std::int64_t end = static_cast<std::int64_t>(start) + length;
  // The row is fixed at the one holding farDepth, and columns start at the one holding start.
  return scanChips(start, toInt(static_cast<double>(end)), start / tileSize, farDepth / tileSize, table, tileSize, 1,
                   speed, set);
}

void collideChipsX(const QZLRect& rect, const QZLVector2& v, const QZLIntTable& table, std::int32_t tileSize,
                   const QZLBlockSet& set, std::int32_t footColumn, std::int32_t footRow, QZLChipHit& hit) {
  const float vx = v.x;
  if (vx == 0.0f || tileSize < 1) return;
  const QZLCollisionMargins& m = g_margins;
  // The probe sits 1 pixel plus the look-ahead past the leading edge after this frame's speed: x
  // 10, width 20, speed 2 and look-ahead 0 give ceil(33) = 33.
  const std::int32_t farX = vx > 0.0f
                                ? toInt(std::ceil(rect.x + rect.w + vx + 1.0f + static_cast<float>(m.xLookAhead)))
                                : toInt(std::floor(rect.x + vx - 1.0f - static_cast<float>(m.xLookAhead)));
  const std::int32_t top = toInt(rect.y + static_cast<float>(m.xProbeTopOffset));
  const std::int32_t length = toInt(rect.h - static_cast<float>(m.xProbeHeightCut));
  bool onSlope = false;
  // The foot cell comes from the last depth pass and shows whether the mover stands on a slope.
  if (isInsideGrid(footColumn, footRow, table)) {
    const QZLBlock* foot = findBlock(set, table.getCell(footColumn, footRow));
    onSlope = foot != nullptr && isSlopeBlock(*foot);
  }
  const QZLChipHit found = sweepChipsX(length, tileSize, farX, top, table, set, onSlope, vx);
  // Chip id 0 means the walk found nothing.
  if (found.m_nChipID == 0) return;
  const QZLBlock* block = findBlock(set, found.m_nChipID);
  // Slopes and open blocks never push a mover across x.
  if (block == nullptr || isOpenBlockType(block->m_nBlockType) || isSlopeBlock(*block)) return;
  const std::int64_t t = tileSize;
  const std::int64_t c = found.m_nColumn;
  if (vx > 0.0f) {
    hit.m_nDirX = 1;
    // A fractional width would leave the right edge inside the gap.
    const float w = isWhole(rect.w) ? rect.w : rect.w + 1.0f;
    // The left edge goes so that the right edge ends wallGapRight + 1 short of the column: column
    // 5, tile 16, width 20 and gap 0 give 80 - 20 - 1 = 59.
    hit.m_nEdgeX = toInt(static_cast<float>(c * t) - w - static_cast<float>(m.wallGapRight) - 1.0f);
  } else {
    hit.m_nDirX = -1;
    // The left edge goes wallGapLeft + 1 past the column's right side: column 5, tile 16 and gap 0
    // give 97.
    hit.m_nEdgeX = toInt(static_cast<double>((c + 1) * t + m.wallGapLeft + 1));
  }
  hit.m_nColumn = found.m_nColumn;
  hit.m_nRow = found.m_nRow;
  hit.m_nChipID = found.m_nChipID;
}

void collideChipsY(const QZLRect& rect, const QZLVector2& v, const QZLIntTable& table, std::int32_t tileSize,
                   const QZLBlockSet& set, std::int32_t& footColumn, std::int32_t& footRow, QZLChipHit& hit) {
  if (tileSize < 1) return;
  const float vz = v.y;
  const QZLCollisionMargins& m = g_margins;
  // Speed 0 probes just beyond the near edge, so a standing object still
  // feels the surface it rests against.
  const std::int32_t farDepth =
      vz >= 0.0f ? toInt(std::ceil(rect.y + rect.h + vz + 1.0f + static_cast<float>(m.depthLookAheadNear)))
                 : toInt(std::floor(rect.y + vz - static_cast<float>(m.depthLookAheadFar)));
  const std::int32_t start = toInt(rect.x + static_cast<float>(m.depthProbeLeftOffset));
  const std::int32_t length = toInt(rect.w - static_cast<float>(m.depthProbeWidthCut));
  const QZLChipHit found = sweepChipsY(length, start, tileSize, farDepth, table, set, vz);
  const QZLBlock* block = found.m_nChipID == 0 ? nullptr : findBlock(set, found.m_nChipID);
  const float tf = static_cast<float>(tileSize);
  // An open block sets no hit, but the foot cell below is still updated.
  if (block != nullptr && !isOpenBlockType(block->m_nBlockType)) {
    const std::int64_t t = tileSize;
    const std::int32_t c = found.m_nColumn;
    const std::int32_t k = found.m_nRow;
    const float cx = rect.x + rect.w / 2.0f;
    // The rectangle centre's x inside the found cell, where the surface height is read.
    const std::int32_t a = toInt(cx - static_cast<float>(c * t));
    const std::int32_t height = getBlockSurfaceHeight(*block, a, tileSize);
    std::int32_t direction = vz >= 0.0f ? 1 : -1;
    // A mover already past the top of that row is pushed back, not on.
    if (static_cast<float>(k * t) < rect.y + rect.h / 2.0f) direction = -1;
    std::int32_t edge = 0;
    if (vz >= 0.0f) {
      const float h = isWhole(rect.h) ? rect.h : rect.h + 1.0f;
      // The bottom goes above the row's far side, less the gap and the surface height: row 3, tile
      // 16, gap 0, height 4 and h 20 give 64 - 4 - 20 - 1 = 39.
      edge = toInt(static_cast<float>((k + 1) * t - m.surfaceGapNear - height) - h - 1.0f);
    } else {
      // Row 3, tile 16 and gap 0 put the top at 65.
      edge = toInt(static_cast<double>((k + 1) * t + m.surfaceGapFar + 1));
    }
    // A diagonal goes on into the cell behind it. An id there that the set
    // does not define counts as solid, without becoming a definition: the
    // sets outlive the map, and what blocks must not depend on history.
    if (k >= 1 && isInsideGrid(c, k - 1, table) && getBlockSlopeSign(block->m_nBlockType) != 0) {
      const QZLBlock* upper = findBlock(set, table.getCell(c, k - 1));
      const std::int32_t upperType = upper != nullptr ? upper->m_nBlockType : QZLBlockType::BLOCK;
      edge -= getBlockSurfaceHeight(upperType, a, tileSize);
    }
    hit.m_nDirY = direction;
    hit.m_nEdgeY = edge;
    hit.m_nColumn = c;
    hit.m_nRow = k;
    hit.m_nChipID = found.m_nChipID;
  }
  // The cell under the bottom centre, written into the object's foot fields. The next x pass reads
  // it to detect slopes.
  footColumn = toInt((rect.x + rect.w / 2.0f) / tf);
  footRow = toInt((rect.y + rect.h) / tf);
}

bool collideTerrainX(QZLShootingObject& obj, const QZLRect& rect, QZLVector2& p, QZLVector2& v,
                     const QZLIntTable& table, std::int32_t tileSize, const QZLBlockSet& set, QZLChipHit& hit,
                     float bounce) {
  collideChipsX(rect, v, table, tileSize, set, obj.m_nFootColumn, obj.m_nFootRow, hit);
  // Only a block of type BLOCK moves the mover; a hit found on another type leaves position and
  // speed alone.
  const QZLBlock* block = hit.m_nDirX != 0 ? findBlock(set, hit.m_nChipID) : nullptr;
  const bool stopped = block != nullptr && block->m_nBlockType == QZLBlockType::BLOCK;
  // Both triggers are written on each call, so a wall flag left from the last call clears when
  // nothing stops the mover.
  obj.m_trigger.set(QZLTriggerIndex::WallLeft, stopped && hit.m_nDirX == -1);
  obj.m_trigger.set(QZLTriggerIndex::WallRight, stopped && hit.m_nDirX == 1);
  if (stopped) {
    // The edge is for the rectangle, so the position keeps its offset from it.
    p.x = static_cast<float>(hit.m_nEdgeX) + (p.x - rect.x);
    const bool bounces = hasFlag(obj, QZLObjectFlag::Bounce) || hasFlag(obj, QZLObjectFlag::BounceX);
    v.x = bounces ? reflectSpeed(v.x, bounce, hit.m_nDirX) : 0.0f;
  }
  return stopped;
}

bool collideTerrainY(QZLShootingObject& obj, const QZLRect& rect, QZLVector2& p, QZLVector2& v,
                     const QZLIntTable& table, std::int32_t tileSize, const QZLBlockSet& set, QZLChipHit& hit,
                     float bounce) {
  collideChipsY(rect, v, table, tileSize, set, obj.m_nFootColumn, obj.m_nFootRow, hit);
  const bool stopped = hit.m_nDirY != 0;
  obj.m_trigger.set(QZLTriggerIndex::WallDown, stopped && hit.m_nDirY == 1);
  obj.m_trigger.set(QZLTriggerIndex::WallUp, stopped && hit.m_nDirY == -1);
  if (stopped) {
    p.y = static_cast<float>(hit.m_nEdgeY) + (p.y - rect.y);
    // Depth reflects only with Bounce; BounceX affects x alone.
    v.y = hasFlag(obj, QZLObjectFlag::Bounce) ? reflectSpeed(v.y, bounce, hit.m_nDirY) : 0.0f;
  }
  return stopped;
}

bool moveWithTerrain(QZLShootingObject& obj, QZL3DInfo& info, const QZLTerrainContext& context, QZLChipHit& xHit,
                     QZLChipHit& depthHit, float bounceX, float bounceY) {
  // An object without the Terrain flag is left untouched and reports no hit.
  if (!hasFlag(obj, QZLObjectFlag::Terrain)) return false;
  const std::int32_t tileSize = context.m_nTileSize;
  if (tileSize < 1) return false;
  const QZLBlockManager* blocks = context.m_lpBlockManager;
  // Without a block manager, the walk reads an empty table and an empty set.
  const QZLIntTable& table = blocks != nullptr ? blocks->getTerrainTable() : emptyTable();
  const QZLBlockSet& set = blocks != nullptr ? blocks->getCurrentBlockSet() : emptySet();

  QZLRect rect = getTerrainHitRect(obj, info);
  // Depth position and speed are taken from the 3D record's base line.
  QZLVector2 p{obj.m_fX, info.m_fBaseY};
  QZLVector2 v{obj.m_fVX, info.m_fBaseVY};
  const bool hitX = collideTerrainX(obj, rect, p, v, table, tileSize, set, xHit, bounceX);
  obj.m_fX = p.x;
  obj.m_fVX = v.x;
  // Rebuilt so that the depth pass starts from the corrected x.
  rect = getTerrainHitRect(obj, info);
  bool hitY = false;
  // A dead object skips the depth pass, and its depth position and speed stay as they were.
  if (obj.m_bAlive) {
    hitY = collideTerrainY(obj, rect, p, v, table, tileSize, set, depthHit, bounceY);
    obj.m_fX = p.x;
    // The object keeps its height above the line.
    obj.m_fY += p.y - info.m_fBaseY;
    info.m_fBaseY = p.y;
    obj.m_fVX = v.x;
    info.m_fBaseVY = v.y;
  }
  return hitX || hitY;
}
