#pragma once
// A table of integers read from a map layer. Rows may differ in length.
// As a chip grid (the terrain layer) its width is the length of row 0.

#include <cstdint>
#include <memory>
#include <vector>

using QZLIntRow = std::vector<std::int32_t>;

struct QZLIntTable {
  std::vector<QZLIntRow> rows;
  // The length of the row added last; the grid code takes a grid's width
  // from row 0 instead.
  std::int32_t width = 0;

  // The grid's width: the length of row 0, 0 for a table without rows.
  std::int32_t getGridWidth() const;
  std::int32_t getRowCount() const { return static_cast<std::int32_t>(rows.size()); }

  // The chip at (column, row). Beyond the near and far edges the floor is
  // open (0); beyond the left and right edges, or past the end of a short
  // row, it is solid (1).
  std::int32_t getCell(std::int32_t column, std::int32_t row) const;
};

// Every row gone, width 0.
void clearIntTable(QZLIntTable& table);
// The same, then the table itself.
void deleteIntTable(std::unique_ptr<QZLIntTable>& table);
// 0 <= column < width and 0 <= row < rows.
bool isInsideGrid(std::int32_t column, std::int32_t row, const QZLIntTable& table);
