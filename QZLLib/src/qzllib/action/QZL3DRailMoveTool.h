#pragma once
// Movement along rail panels laid out in the terrain grid. Each panel kind
// keeps, turns or reverses the direction at the panel's centre line:
// 0 horizontal and 1 vertical straights, 2 to 5 corners (right-down,
// left-down, left-up, right-up), 6 to 9 dead ends open downward, upward, to
// the right and to the left. Travelling down or up a rail is travelling in
// depth.

#include <cstdint>
#include <map>

#include "qzllib/QZLVector2.h"

class QZLShootingObject;
struct QZL3DInfo;
struct QZLIntTable;

// Directions: 0 down (larger y), 1 left, 2 up, 3 right.
class QZL3DRailMoveTool {
 public:
  // Chip id -> panel kind, supplied by the game.
  using PanelMap = std::map<std::int32_t, std::int32_t>;

  // The direction after the panel under position; snaps the position onto
  // the panel's centre line where the kind says so.
  static int getNextDirection(int direction, QZLVector2& position, int panelKind, int tileSize);
  // Always 0. A negative kind sets the direction to 0 without snapping; the
  // velocity is the direction's unit vector times speed, (0, 0) for a
  // direction outside 0..3.
  static int getVelocity(int panelKind, int& direction, QZLVector2& velocity, QZLVector2& position, float speed,
                         int tileSize);
  // Always 0. Moves the object onto and along the rail under its centre;
  // nothing happens over a chip that is negative or not a panel.
  static int move(const PanelMap& panels, QZLShootingObject& obj, QZL3DInfo& info, int& direction, int tileSize,
                  const QZLIntTable& table, float speed);
};
