/*
 * Maps block kind numbers to their section names and back, builds block definitions, and gives for
 * each kind how far its solid part reaches inside a cell at an offset across it. Chip lookups go
 * through a block set, a map from chip id to definition. They answer null or 0 when an id has no
 * definition or a cell lies outside the grid.
 */
#include "qzllib/QZLBlock.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by kind number, so the order has to follow the enum.
constexpr const char* kBlockTypeNames[QZLBlockType::kCount] = {
    "EMPTY",          "BLOCK",          "SLOPE_L_HALF_A", "SLOPE_L_HALF_B",   "SLOPE_R_HALF_A",
    "SLOPE_R_HALF_B", "SLOPE_L",        "SLOPE_R",        "EMPTY_DRAW_FRONT", "THROUGH_UP",
};

}  // namespace

const char* getBlockTypeName(std::int32_t type) {
  if (type < 0 || type >= QZLBlockType::kCount) return nullptr;
  return kBlockTypeNames[type];
}

std::int32_t findBlockType(const char* name) {
  for (std::int32_t type = 0; type < QZLBlockType::kCount; ++type) {
    // A linear search over the ten names; name must not be null, as strcmp reads it.
    if (std::strcmp(name, kBlockTypeNames[type]) == 0) return type;
  }
  return -1;
}

QZLBlock::QZLBlock(std::int32_t blockType, std::int32_t chipID) : m_nBlockType(blockType), m_nChipID(chipID) {
  const bool open = isOpenBlockType(blockType);
  m_bPassLeft = open;
  m_bPassRight = open;
  m_bPassUp = open;
  m_bPassDown = open;
}

const QZLBlock* findBlock(const QZLBlockSet& set, std::int32_t chipID) {
  const auto it = set.find(chipID);
  return it == set.end() ? nullptr : it->second.get();
}

bool isOpenBlockType(std::int32_t type) {
  return type == QZLBlockType::EMPTY || type == QZLBlockType::EMPTY_DRAW_FRONT;
}

bool isSlopeBlockType(std::int32_t type) {
  // Rests on the six diagonal kinds being numbered 2 to 7 in a row.
  return type >= QZLBlockType::SLOPE_L_HALF_A && type <= QZLBlockType::SLOPE_R;
}

std::int32_t getBlockSlopeSign(std::int32_t type) {
  switch (type) {
    case QZLBlockType::SLOPE_L_HALF_A:
    case QZLBlockType::SLOPE_L_HALF_B:
    case QZLBlockType::SLOPE_L:
      return -1;
    case QZLBlockType::SLOPE_R_HALF_A:
    case QZLBlockType::SLOPE_R_HALF_B:
    case QZLBlockType::SLOPE_R:
      return 1;
    default:
      return 0;
  }
}

bool isSlopeBlock(const QZLBlock& block) { return isSlopeBlockType(block.m_nBlockType); }

std::int32_t getBlockSurfaceHeight(const QZLBlock& block, std::int32_t a, std::int32_t tileSize) {
  return getBlockSurfaceHeight(block.m_nBlockType, a, tileSize);
}

std::int32_t getBlockSurfaceHeight(std::int32_t type, std::int32_t a, std::int32_t tileSize) {
  const std::int32_t t = tileSize;
  switch (type) {
    case QZLBlockType::EMPTY:
    case QZLBlockType::EMPTY_DRAW_FRONT:
      return 0;
    case QZLBlockType::BLOCK:
      return t;
    default:
      break;
  }
  // std::clamp needs lo <= hi; a tile size below 0 never reaches here from
  // the game, but must not be undefined.
  a = std::min(std::max(a, 0), std::max(t, 0));
  switch (type) {
    // Example with T 32 and a 40: a is clamped to 32, so this kind gives 16 and SLOPE_R gives 0.
    case QZLBlockType::SLOPE_L_HALF_A:
      return a / 2;
    case QZLBlockType::SLOPE_L_HALF_B:
      return a / 2 + t / 2;
    case QZLBlockType::SLOPE_R_HALF_A:
      // Integer halving truncates: T 32 and a 5 give 27 / 2 = 13.
      return (t - a) / 2;
    case QZLBlockType::SLOPE_R_HALF_B:
      return t / 2 + (t - a) / 2;
    case QZLBlockType::SLOPE_L:
      return a;
    case QZLBlockType::SLOPE_R:
      return t - a;
    default:
      // THROUGH_UP and any unknown kind end here and count as solid to the full tile, like BLOCK.
      return t;
  }
}

std::int32_t getChipSlopeSign(std::int32_t column, std::int32_t row, const QZLIntTable& table, const QZLBlockSet& set) {
  // The grid test comes first, so getCell is only asked for cells inside the table.
  if (!isInsideGrid(column, row, table)) return 0;
  const QZLBlock* block = findBlock(set, table.getCell(column, row));
  return block == nullptr ? 0 : getBlockSlopeSign(block->m_nBlockType);
}
