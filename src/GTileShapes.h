#pragma once
// The rail panels of the terrain: the tile graphics that the rail riders
// read as panels, and the shape of each (0 a straight across, 1 one down,
// 2 to 5 the corners joining right and down, left and down, left and up,
// right and up, 6 to 9 the dead ends open downward, upward, to the right
// and to the left). The graphics are numbered 32 to a row, so each group of
// ten panels spans two rows of that numbering.
// Constants only: the sample-data generator paints these panels on the tile
// sheet from the same table.

#include <cstdint>

struct TileShapeCell {
  std::int32_t shape;
  std::int32_t column;
  std::int32_t row;
};

inline constexpr std::int32_t kTileShapeBases[] = {129, 139, 147, 320, 328};
inline constexpr TileShapeCell kTileShapeCells[] = {
    {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 3, 1}, {5, 2, 1}, {6, 4, 0}, {7, 4, 1}, {8, 0, 1}, {9, 1, 1},
};
inline constexpr std::int32_t kTilesPerSheetRow = 32;

// The tile graphic of a cell of the group that starts at base.
constexpr std::int32_t tileShapeGraphic(std::int32_t base, const TileShapeCell& cell) {
  return base + cell.row * kTilesPerSheetRow + cell.column;
}
