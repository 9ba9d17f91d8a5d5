#pragma once
// What a chip id of the terrain means: one of ten kinds of block, defined by
// the block files, and the geometry of each kind inside its cell.

#include <cstdint>
#include <map>
#include <memory>

#include "qzllib/QZLIntTable.h"

// The kinds, by the section names of the block files, in this order.
namespace QZLBlockType {
enum Type : std::int32_t {
  EMPTY = 0,             // open floor
  BLOCK = 1,             // solid
  SLOPE_L_HALF_A = 2,    // gentle diagonal, solid to a/2 (a: pixels from the cell's left)
  SLOPE_L_HALF_B = 3,    // its partner cell, solid to a/2 + T/2
  SLOPE_R_HALF_A = 4,    // gentle diagonal the other way, solid to (T - a)/2
  SLOPE_R_HALF_B = 5,    // its partner cell, solid to T/2 + (T - a)/2
  SLOPE_L = 6,           // steep diagonal, solid to a
  SLOPE_R = 7,           // steep diagonal the other way, solid to T - a
  EMPTY_DRAW_FRONT = 8,  // open; the floor layer does not draw it
  THROUGH_UP = 9,        // one-way: passable toward smaller depth only
};
inline constexpr int kCount = 10;
}  // namespace QZLBlockType

// The section name of a kind, or null outside the ten.
const char* getBlockTypeName(std::int32_t type);
// The kind of a section name (compared exactly), or -1.
std::int32_t findBlockType(const char* name);

class QZLBlock {
 public:
  QZLBlock(std::int32_t blockType, std::int32_t chipID);
  virtual ~QZLBlock() = default;

  // Open kinds pass in every direction; nothing reads these.
  bool m_bPassLeft = false;
  bool m_bPassRight = false;
  bool m_bPassUp = false;
  bool m_bPassDown = false;
  std::int32_t m_nBlockType = QZLBlockType::EMPTY;
  std::int32_t m_nChipID = 0;
};

// A block set: chip id -> its definition.
using QZLBlockSet = std::map<std::int32_t, std::unique_ptr<QZLBlock>>;

// The definition of a chip id in a set, or null.
const QZLBlock* findBlock(const QZLBlockSet& set, std::int32_t chipID);

bool isOpenBlockType(std::int32_t type);  // EMPTY or EMPTY_DRAW_FRONT
bool isSlopeBlockType(std::int32_t type); // the six diagonal kinds
// -1 for the kinds that rise to the left, +1 to the right, 0 otherwise.
std::int32_t getBlockSlopeSign(std::int32_t type);
bool isSlopeBlock(const QZLBlock& block);

// How far the solid part of the cell reaches back from its near edge at the
// offset a across the cell (a clamped into [0, T]).
std::int32_t getBlockSurfaceHeight(const QZLBlock& block, std::int32_t a, std::int32_t tileSize);
std::int32_t getBlockSurfaceHeight(std::int32_t type, std::int32_t a, std::int32_t tileSize);

// The slope sign of the chip at a cell; 0 outside the grid or for an id
// without a definition.
std::int32_t getChipSlopeSign(std::int32_t column, std::int32_t row, const QZLIntTable& table, const QZLBlockSet& set);
