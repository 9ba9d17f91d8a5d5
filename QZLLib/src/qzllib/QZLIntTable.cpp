/*
 * Reads map-layer tables as grids whose width is row 0's length, and empties or frees them.
 */
#include "qzllib/QZLIntTable.h"

std::int32_t QZLIntTable::getGridWidth() const {
  // An empty table has no row 0 to measure.
  if (rows.empty()) return 0;
  return static_cast<std::int32_t>(rows[0].size());
}

std::int32_t QZLIntTable::getCell(std::int32_t column, std::int32_t row) const {
  if (row < 0 || row >= getRowCount()) return 0;
  // With row 0 of length 5, column 4 passes here on a row of length 3 and gives 1 at the next
  // check.
  if (column < 0 || column >= getGridWidth()) return 1;
  const QZLIntRow& cells = rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size()) return 1;
  return cells[static_cast<std::size_t>(column)];
}

void clearIntTable(QZLIntTable& table) {
  table.rows.clear();
  table.width = 0;
}

// The rows are cleared before the table itself is freed.
void deleteIntTable(std::unique_ptr<QZLIntTable>& table) {
  if (table) clearIntTable(*table);
  table.reset();
}

bool isInsideGrid(std::int32_t column, std::int32_t row, const QZLIntTable& table) {
  return column >= 0 && column < table.getGridWidth() && row >= 0 && row < table.getRowCount();
}
