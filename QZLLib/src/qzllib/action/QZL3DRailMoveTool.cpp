/*
 * Picks the travel direction and velocity of an object riding rail panels. move reads the chip
 * under the object's position, maps it to a panel kind and passes it to getVelocity. getVelocity
 * asks getNextDirection for the new direction, which may snap the position onto the panel's centre
 * lines, and then builds the velocity from kUnit. move then writes the snapped position back, sets
 * the ground line and hands on the velocity. An unknown panel kind is reported and the direction
 * comes back unchanged.
 */
#include "qzllib/action/QZL3DRailMoveTool.h"

#include <algorithm>
#include <cmath>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLIntTable.h"
#include "qzllib/QZLShootingObject.h"

namespace {

// Indexed by direction: 0 down, 1 left, 2 up, 3 right, each of length 1.
constexpr QZLVector2 kUnit[4] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}};

// NaN becomes 0 and the value is clamped to plus or minus 1e9 before the cast, so the cast stays
// in int32 range; the cast truncates toward zero.
std::int32_t toInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 1.0e9;
  return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

// -1, 0 or 1.
int signOf(std::int32_t value) { return (value > 0) - (value < 0); }

void reportUnknown(int line, int value, const char* name) {
  QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", QZL_FILE,
           "QZL3DRailMoveTool::getNextDirection", line, value, name);
}

}  // namespace

int QZL3DRailMoveTool::getNextDirection(int direction, QZLVector2& position, int panelKind, int tileSize) {
  // A tile size under 1 would divide by zero, so the direction comes back unchanged and nothing
  // snaps.
  if (tileSize < 1) return direction;
  const std::int32_t t = tileSize;
  const std::int32_t column = toInt(position.x / static_cast<float>(t));
  const std::int32_t row = toInt(position.y / static_cast<float>(t));
  // The centre of the cell in whole pixels: with t = 32 and column 2, cx = 64 + 16 = 80; for an
  // odd t the half rounds down.
  const float cx = static_cast<float>(t * column + t / 2);
  const float cy = static_cast<float>(t * row + t / 2);
  // Less than a pixel off the centre line counts as on it.
  const int sx = signOf(toInt(position.x - t * (column + 0.5)));
  // As with sx: with t = 32, y = 79.4 gives an offset of -0.6, which truncates to 0, while y =
  // 78.5 gives -1.5, so sy is -1.
  const int sy = signOf(toInt(position.y - t * (row + 0.5)));
  bool snapX = false;
  bool snapY = false;
  int next = direction;
  // Only the straights and dead ends use this; each corner reports any other direction in its own
  // default.
  const bool validDirection = direction >= 0 && direction <= 3;

  switch (panelKind) {
    case 0:  // horizontal straight
      // Down or right becomes right, up or left becomes left, and y snaps onto the row's centre
      // line.
      if (validDirection) next = (direction == 0 || direction == 3) ? 3 : 1;
      else reportUnknown(__LINE__, direction, "nCurrentDirection");
      snapY = true;
      break;
    case 1:  // vertical straight
      // Down or left becomes down, up or right becomes up, and x snaps onto the column's centre
      // line.
      if (validDirection) next = direction <= 1 ? 0 : 2;
      else reportUnknown(__LINE__, direction, "nCurrentDirection");
      snapX = true;
      break;
    case 2:  // corner joining right and down
      switch (direction) {
        case 0: next = 0; snapX = true; break;
        // Moving left, the turn down comes only once the object is left of the centre; until then
        // it keeps going left on the centre row.
        case 1:
          if (sx < 0) { next = 0; snapX = snapY = true; }
          else { next = 1; snapY = true; }
          break;
        // Moving up, the turn right comes only once the object is above the centre.
        case 2:
          if (sy < 0) { next = 3; snapX = snapY = true; }
          else { next = 2; snapX = true; }
          break;
        case 3: next = 3; snapY = true; break;
        default: reportUnknown(__LINE__, direction, "nCurrentDirection"); break;
      }
      break;
    case 3:  // corner joining left and down
      switch (direction) {
        case 0: next = 0; snapX = true; break;
        case 1: next = 1; snapY = true; break;
        case 2:
          if (sy < 0) { next = 1; snapX = snapY = true; }
          else { next = 2; snapX = true; }
          break;
        case 3:
          if (sx > 0) { next = 0; snapY = true; }
          else next = 3;
          break;
        default: reportUnknown(__LINE__, direction, "nCurrentDirection"); break;
      }
      break;
    case 4:  // corner joining left and up
      switch (direction) {
        // Moving down, the turn left comes at or past the centre (sy >= 0), where the other
        // corners test strictly.
        case 0:
          if (sy >= 0) { next = 1; snapX = snapY = true; }
          else { next = 0; snapX = true; }
          break;
        case 1: next = 1; snapY = true; break;
        case 2: next = 2; snapX = true; break;
        case 3:
          // Moving right, the object keeps going right until it reaches the centre, then goes up.
          next = sx < 0 ? 3 : 2;
          snapY = true;
          break;
        default: reportUnknown(__LINE__, direction, "nCurrentDirection"); break;
      }
      break;
    case 5:  // corner joining right and up
      switch (direction) {
        case 0:
          if (sy >= 0) { next = 3; snapX = snapY = true; }
          else { next = 0; snapX = true; }
          break;
        case 1:
          if (sx < 0) { next = 2; snapX = snapY = true; }
          else { next = 1; snapY = true; }
          break;
        case 2: next = 2; snapX = true; break;
        case 3: next = 3; snapY = true; break;
        default: reportUnknown(__LINE__, direction, "nCurrentDirection"); break;
      }
      break;
    case 6:  // dead end open downward: back down once past the centre
      // Above the centre, any direction turns back down with both axes snapped; below it, the
      // panel acts as a vertical straight.
      if (sy < 0) { next = 0; snapX = snapY = true; break; }
      if (validDirection) next = direction <= 1 ? 0 : 2;
      else reportUnknown(__LINE__, direction, "nCurrentDirection");
      snapX = true;
      break;
    case 7:  // dead end open upward
      if (sy > 0) { next = 2; snapX = snapY = true; break; }
      if (validDirection) next = direction <= 1 ? 0 : 2;
      else reportUnknown(__LINE__, direction, "nCurrentDirection");
      snapX = true;
      break;
    case 8:  // dead end open to the right
      // Left of the centre, any direction turns right; otherwise the panel acts as a horizontal
      // straight.
      if (sx < 0) { next = 3; snapX = snapY = true; break; }
      if (validDirection) next = (direction == 0 || direction == 3) ? 3 : 1;
      else reportUnknown(__LINE__, direction, "nCurrentDirection");
      snapY = true;
      break;
    case 9:  // dead end open to the left
      if (sx > 0) { next = 1; snapX = snapY = true; break; }
      if (validDirection) next = (direction == 0 || direction == 3) ? 3 : 1;
      else reportUnknown(__LINE__, direction, "nCurrentDirection");
      snapY = true;
      break;
    default:
      // The direction stays as given and the position is not snapped.
      reportUnknown(__LINE__, panelKind, "nRailPanelType");
      break;
  }
  // Snapping uses the centre of the cell found at the start, so where both axes snap, the object
  // lands on that cell's centre point.
  if (snapX) position.x = cx;
  if (snapY) position.y = cy;
  return next;
}

int QZL3DRailMoveTool::getVelocity(int panelKind, int& direction, QZLVector2& velocity, QZLVector2& position,
                                   float speed, int tileSize) {
  // A negative kind skips getNextDirection, so nothing snaps and nothing is reported.
  if (panelKind < 0) {
    direction = 0;
  } else {
    direction = getNextDirection(direction, position, panelKind, tileSize);
  }
  // A direction that was reported as unknown has no unit vector: stand still.
  if (direction < 0 || direction > 3) {
    velocity = QZLVector2{0.0f, 0.0f};
    return 0;
  }
  const QZLVector2& unit = kUnit[direction];
  // Direction 3 at speed 2 gives (2, 0); direction 0 gives (0, 2).
  velocity = QZLVector2{unit.x * speed, unit.y * speed};
  return 0;
}

int QZL3DRailMoveTool::move(const PanelMap& panels, QZLShootingObject& obj, QZL3DInfo& info, int& direction,
                            int tileSize, const QZLIntTable& table, float speed) {
  if (tileSize < 1) return 0;
  const float t = static_cast<float>(tileSize);
  // The cell comes from the object's position itself, truncated to a column and a row.
  const std::int32_t chip = table.getCell(toInt(obj.m_fX / t), toInt(obj.m_fY / t));
  if (chip < 0) return 0;
  const auto panel = panels.find(chip);
  // In getVelocity a negative kind would only reset the direction; here it stops the move instead.
  if (panel == panels.end() || panel->second < 0) return 0;
  QZLVector2 position{obj.m_fX, obj.m_fY};
  QZLVector2 velocity;
  getVelocity(panel->second, direction, velocity, position, speed, tileSize);
  obj.m_fX = position.x;
  obj.m_fY = position.y;
  // The ground line follows the object along the rail.
  const QZLRect hit = obj.getHitOffset();
  // The bottom of the hit rectangle less half the object's height: y 100, hit.y 4, hit.h 20 and
  // height 32 give 108.
  info.m_fBaseY = obj.m_fY + hit.y + hit.h - obj.m_fHeight / 2.0f;
  // The position and the ground line are final before the velocity is handed on.
  set3DVelocity(obj, info, velocity);
  return 0;
}
