/*
 * Loads block definitions from block files into numbered block sets, cuts the tile sheet into one
 * image per tile, and draws the visible part of the terrain table. load must run first: it clears
 * the old state, reads set 0 from the block file, whose GENERAL section also sets the sheet
 * layout, and then cuts the tiles with that layout. addPlayerBlockSet appends further sets.
 * Lookups by set number or a missing terrain table fall back to shared empty objects instead of
 * failing.
 */
#include "qzllib/QZLBlockManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "qzllib/QZLError.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLText.h"
#include "qzllib/QZLTexts.h"

namespace {


// A sheet that claims more tiles than any picture can hold would only cut
// empty handles; the count is capped so that bad numbers cannot stall or
// overflow the start-up.
constexpr std::int64_t kMaxTileImages = 1 << 16;

const QZLBlockSet& emptyBlockSet() {
  // A function-local static, so the reference handed out stays valid for the rest of the program.
  static const QZLBlockSet empty;
  return empty;
}

const QZLIntTable& emptyTable() {
  static const QZLIntTable empty;
  return empty;
}

bool isCommentLine(const std::string& line) {
  return line.empty() || line[0] == '#' || line[0] == '/' || line[0] == ';';
}

// Float to int toward zero, held inside the int range so that a wild camera
// offset cannot make the conversion undefined.
std::int64_t truncateClamped(float value) {
  // NaN compares false with everything, so the clamp alone would pass it on; it is mapped to 0
  // first.
  if (std::isnan(value)) return 0;
  // 1e15 lies far inside the 64-bit range, so the cast after the clamp is always defined.
  constexpr float kLimit = 1.0e15f;
  return static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

// Set 0 exists from construction, so load's read into set 0 always finds it.
QZLBlockManager::QZLBlockManager() { m_vecBlockSets.emplace_back(); }

QZLBlockManager::~QZLBlockManager() = default;

void QZLBlockManager::load(std::unique_ptr<QZLSprite> tileSprite, DXImageHandle tileImage) {
  m_lpTileSprite.reset();
  for (QZLBlockSet& set : m_vecBlockSets) set.clear();
  deleteIntTable(m_lpTerrain);
  // Read before the tiles are cut because it sets m_nBlocksPerLine, which cutTiles divides by.
  loadBlockFile(kBlockFilePath, 0);
  m_lpTileSprite = std::move(tileSprite);
  cutTiles(tileImage);
}

void QZLBlockManager::cutTiles(DXImageHandle tileImage) {
  m_vecTileImages.clear();
  const std::int32_t t = m_nTileSize;
  // A tile size below 1 leaves no tiles and keeps the division below from dividing by zero.
  if (t < 1) return;
  int imageWidth = 0;
  int imageHeight = 0;
  getImageSize(tileImage, &imageWidth, &imageHeight);
  // Only whole tile rows count: a sheet 256 high with 32-pixel tiles has 8 rows, and at 16 per
  // line that makes 128 tiles, numbered left to right, then down.
  const std::int64_t rows = imageHeight / t;
  const std::int64_t perLine = m_nBlocksPerLine;
  // In 64 bits the product cannot overflow before the cap is applied.
  const std::int64_t count = std::min(perLine * rows, kMaxTileImages);
  if (count <= 0 || perLine < 1) return;
  for (std::int64_t n = 0; n < count; ++n) {
    // Tile n sits at column n % perLine and row n / perLine: with 16 per line and t 32, tile 35 is
    // cut at (96, 64). The margins from the block file do not enter here, only in storeTileSource.
    const int x = static_cast<int>(n % perLine * t);
    const int y = static_cast<int>(n / perLine * t);
    m_vecTileImages.push_back(deriveSubImage(x, y, t, t, tileImage));
  }
}

int QZLBlockManager::addPlayerBlockSet() {
  m_vecBlockSets.emplace_back();
  // The new set's number is its place in the vector, handed back for later calls.
  const int set = static_cast<int>(m_vecBlockSets.size()) - 1;
  loadBlockFile(kPlayerBlockFilePath, set);
  return set;
}

bool QZLBlockManager::checkSetIndex(int set, const char* function, int line) const {
  const int count = static_cast<int>(m_vecBlockSets.size());
  const bool inside = set >= 0 && set < count;
  // Reports a set outside [0, count) with the caller's function and line; the bool lets the caller
  // return at once.
  QZLError(inside, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE, function, line, set, 0, count);
  return inside;
}

void QZLBlockManager::clearSet(int set) {
  if (!checkSetIndex(set, "QZLBlockManager::clearSet", __LINE__)) return;
  m_vecBlockSets[static_cast<std::size_t>(set)].clear();
}

void QZLBlockManager::loadBlockFile(const std::string& path, int set) {
  if (!checkSetIndex(set, "QZLBlockManager::loadBlockFile", __LINE__)) return;
  QZLBlockSet& blocks = m_vecBlockSets[static_cast<std::size_t>(set)];
  blocks.clear();
  const QZLLineList lines = readLines(path, false);
  bool inGeneral = false;
  bool hasBlocksPerLine = false;
  // -1 while no section is open, and again after a section's ID line.
  std::int32_t kind = -1;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    const int lineNumber = static_cast<int>(index);
    if (isCommentLine(line)) continue;
    // Matched exactly before the general bracket test, so [GENERAL] is never looked up as a block
    // kind.
    if (line == "[GENERAL]") {
      inGeneral = true;
      continue;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      inGeneral = false;
      const std::string name = line.substr(1, line.size() - 2);
      const std::int32_t found = findBlockType(name.c_str());
      // An unknown name is reported and kind is left as it was, so a following ID line belongs to
      // the last known section if that is still open.
      if (found < 0) {
        QZLError(false, qzltext::kBadBlockName, path.c_str(), lineNumber, line.c_str());
        continue;
      }
      kind = found;
      continue;
    }
    // Only the first two pieces are used; anything after a second '=' is ignored.
    const std::vector<std::string> parts = split(line, "=");
    if (parts.size() < 2) {
      QZLError(false, qzltext::kBadBlockInfo, path.c_str(), lineNumber, line.c_str());
      continue;
    }
    const std::string& key = parts[0];
    const std::string& value = parts[1];
    if (inGeneral) {
      if (key == "NUMBER_OF_BLOCKS_PER_LINE") {
        hasBlocksPerLine = true;
        // atoi reads a non-number as 0, which the check below rejects.
        const std::int32_t perLine = std::atoi(value.c_str());
        // Every tile's place on the sheet divides by it.
        if (perLine < 1) {
          QZLError(false, qzltext::kBadBlockInfo, path.c_str(), lineNumber, line.c_str());
          continue;
        }
        m_nBlocksPerLine = perLine;
      } else if (key == "LEFT_TOP_MERGIN") {
        const std::vector<std::string> xy = split(value, ",");
        if (xy.size() < 2) {
          QZLError(false, qzltext::kBadLeftTopVector, path.c_str(), lineNumber, line.c_str());
          continue;
        }
        m_fLeftTopMarginX = static_cast<float>(std::atof(xy[0].c_str()));
        m_fLeftTopMarginY = static_cast<float>(std::atof(xy[1].c_str()));
      } else if (key == "INTERVAL_MERGIN") {
        const std::vector<std::string> xy = split(value, ",");
        if (xy.size() < 2) {
          QZLError(false, qzltext::kBadIntervalVector, lineNumber, line.c_str());
          continue;
        }
        m_fIntervalMarginX = static_cast<float>(std::atof(xy[0].c_str()));
        m_fIntervalMarginY = static_cast<float>(std::atof(xy[1].c_str()));
      }
      continue;
    }
    // Outside GENERAL only an ID line under an open section counts; other keys are skipped without
    // a report.
    if (kind < 0 || key != "ID") continue;
    for (const std::string& piece : split(value, ",")) {
      const std::int32_t chipID = std::atoi(piece.c_str());
      // Example: ID=3,4,5 under [SLOPE_L] defines three SLOPE_L chips. A chip id named again later
      // in the file takes the later kind, and a bad piece reads as id 0.
      blocks[chipID] = std::make_unique<QZLBlock>(kind, chipID);
    }
    // Closes the section, so a second ID line under the same header is ignored.
    kind = -1;
  }
  // Without the key, m_nBlocksPerLine keeps the value it had before this file.
  if (!hasBlocksPerLine) QZLError(false, "%s", qzltext::kMissingBlocksPerLine);
}

const QZLBlockSet& QZLBlockManager::getBlockSet(int set) const {
  // A set outside the range answers the empty set without a report, unlike the methods that use
  // checkSetIndex.
  if (set < 0 || set >= static_cast<int>(m_vecBlockSets.size())) return emptyBlockSet();
  return m_vecBlockSets[static_cast<std::size_t>(set)];
}

const QZLBlock* QZLBlockManager::findBlock(std::int32_t chipID) const {
  return ::findBlock(getCurrentBlockSet(), chipID);
}

const QZLIntTable& QZLBlockManager::getTerrainTable() const {
  return m_lpTerrain ? *m_lpTerrain : emptyTable();
}

QZLRect QZLBlockManager::getMapRect(std::int32_t tileSize) const {
  const QZLIntTable& table = getTerrainTable();
  // In 64 bits: a long map of large tiles can be more pixels than an int holds.
  const std::int64_t t = tileSize;
  // Example: 200 columns of 32-pixel tiles give a width of 6400.
  return QZLRect{0.0f, 0.0f, static_cast<float>(table.getGridWidth() * t),
                 static_cast<float>(table.getRowCount() * t)};
}

void QZLBlockManager::storeTileSource(std::int32_t chipID) {
  // Writes the source rectangle of the first frame of the tile sprite's entry for this chip; with
  // no sprite, entry, sequence or frame nothing changes.
  if (!m_lpTileSprite) return;
  QZLSpriteEntry* entry = m_lpTileSprite->getEntry(m_nTileSpriteKey);
  QZLSequence* sequence = entry == nullptr ? nullptr : entry->getSequence(0);
  if (sequence == nullptr || sequence->getFrames().empty()) return;
  const std::int64_t t = m_nTileSize;
  // Divides by m_nBlocksPerLine; draw only calls this once it is at least 1.
  const std::int64_t i = chipID % m_nBlocksPerLine;
  const std::int64_t j = chipID / m_nBlocksPerLine;
  // In 64 bits: a sheet line and an id from the data can be of any size.
  const float x = m_fIntervalMarginX * static_cast<float>(i) + static_cast<float>(i * t) + m_fLeftTopMarginX;
  // Example: 16 per line, t 32, chip 35, interval (2, 2), left-top (1, 1): i 3, j 2, x = 6 + 96 +
  // 1 = 103, y = 4 + 64 + 1 = 69.
  const float y = m_fIntervalMarginY * static_cast<float>(j) + static_cast<float>(j * t) + m_fLeftTopMarginY;
  // Truncation toward zero drops the fraction of a fractional margin.
  sequence->getFrames()[0].m_rcSource = QZLRect{static_cast<float>(truncateClamped(x)),
                                                 static_cast<float>(truncateClamped(y)), static_cast<float>(t),
                                                 static_cast<float>(t)};
}

void QZLBlockManager::draw(const QZLScroller& scroller) {
  const std::int32_t t = m_nTileSize;
  if (t < 1 || !m_lpTerrain || m_nBlocksPerLine < 1) return;
  const QZLIntTable& table = *m_lpTerrain;
  const QZLRect& world = scroller.getWorldRect();
  const QZLRect& screen = scroller.getScreenRect();
  const float ox = world.x;
  const float oy = world.y;
  // A zoom of 0 is taken as 0.01, so tiles still get a scale other than 0.
  const float zoom = scroller.m_fZoom == 0.0f ? 0.01f : scroller.m_fZoom;
  const float tf = static_cast<float>(t);
  // The first column at the screen's left: with ox -100 and t 32, -ox / t is 3.125, so c0 is 3.
  const std::int64_t c0 = truncateClamped(-ox / tf);
  const std::int64_t r0 = truncateClamped(-oy / tf);
  // One more column than fit covers a cell cut by the right edge: width 640 with t 32 gives 20 +
  // c0 + 1.
  const std::int64_t columnEnd = truncateClamped(screen.w) / t + c0 + 1;
  const std::int64_t rowEnd = truncateClamped(screen.h) / t + r0 + 1;
  const std::int64_t width = table.getGridWidth();
  const std::int64_t rows = table.getRowCount();
  // Negative starts are raised to 0 and both loops stop at the table's width and row count.
  for (std::int64_t c = std::max<std::int64_t>(c0, 0); c < width && c < columnEnd; ++c) {
    for (std::int64_t r = std::max<std::int64_t>(r0, 0); r < rows && r < rowEnd; ++r) {
      const std::int32_t id = table.getCell(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r));
      const QZLBlock* block = findBlock(id);
      if (block == nullptr) {
        // A set without a definition of 0 still treats 0 as open floor.
        if (id != 0) {
          const std::string text = format("unknown block id[%d]", id);
          if (m_unknownIdReports.admit(text)) QZLError(false, "%s", text.c_str());
        }
        continue;
      }
      // Id 0 and EMPTY_DRAW_FRONT cells draw nothing even when they have a definition.
      if (id == 0 || block->m_nBlockType == QZLBlockType::EMPTY_DRAW_FRONT) continue;
      // A negative id has no place on the sheet.
      if (id < 0) continue;
      // Rewrites the shared frame's source for this chip; it runs even when the handle check below
      // then skips the draw.
      storeTileSource(id);
      // An id beyond the cut tiles is skipped without a report.
      if (static_cast<std::size_t>(id) >= m_vecTileImages.size()) continue;
      // The tile's centre on screen, scaled by zoom: c 3, t 32, ox -100, zoom 1 gives 96 - 100 +
      // 16 = 12.
      const float cx = (static_cast<float>(t * c) + ox + static_cast<float>(t / 2)) * zoom;
      const float cy = (static_cast<float>(t * r) + oy + static_cast<float>(t / 2)) * zoom;
      drawImageRotated(static_cast<int>(truncateClamped(cx)), static_cast<int>(truncateClamped(cy)), zoom, 0.0,
                       m_vecTileImages[static_cast<std::size_t>(id)], true, false);
    }
  }
}
