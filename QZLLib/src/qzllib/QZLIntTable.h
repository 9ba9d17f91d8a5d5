#pragma once
// A table of integers read from a map layer. Rows may differ in length.

#include <cstdint>
#include <vector>

using QZLIntRow = std::vector<std::int32_t>;

struct QZLIntTable {
  std::vector<QZLIntRow> rows;
  // The length of the row added last; the grid code takes a grid's width
  // from row 0 instead.
  std::int32_t width = 0;
};
