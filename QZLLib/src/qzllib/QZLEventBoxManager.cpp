/*
 * Holds the event boxes of a map, read one per comma-separated line, and finds the active box at a
 * world point. load drops every box first; findBox turns the point into a tile by the tile size
 * and answers the first active box, in file order, that contains it.
 */
#include "qzllib/QZLEventBoxManager.h"

#include <cmath>
#include <cstdlib>

#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"
#include "qzllib/QZLTexts.h"

namespace {

bool isCommentLine(const std::string& line) {
  return line.empty() || line[0] == '#' || line[0] == '/' || line[0] == ';';
}

}  // namespace

bool QZLEventBox::contains(double column, double row) const {
  // In double, so a box reaching past the 32-bit range, or a point far
  // outside the map, compares without overflow; NaN matches nothing.
  return m_nX <= column && column < static_cast<double>(m_nX) + m_nW && m_nY <= row &&
         row < static_cast<double>(m_nY) + m_nH;
}

QZLEventBoxManager::QZLEventBoxManager() = default;

QZLEventBoxManager::~QZLEventBoxManager() { clear(); }

void QZLEventBoxManager::load(const std::string& path) {
  clear();
  const QZLLineList lines = readLines(path, false);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (isCommentLine(line)) continue;
    const std::vector<std::string> fields = split(line, ",");
    if (fields.size() < 5) {
      // The line number counts from 0 and includes comment lines; the short line is skipped and
      // loading goes on.
      QZLError(false, qzltext::kEventBoxTooFewArguments, static_cast<int>(n), line.c_str());
      continue;
    }
    auto box = std::make_unique<QZLEventBox>();
    box->m_nX = std::atoi(fields[0].c_str());
    box->m_nY = std::atoi(fields[1].c_str());
    box->m_nW = std::atoi(fields[2].c_str());
    box->m_nH = std::atoi(fields[3].c_str());
    box->m_nEventIndex = std::atoi(fields[4].c_str());
    box->m_bActive = true;
    m_vecBoxes.push_back(std::move(box));
  }
}

void QZLEventBoxManager::clear() { m_vecBoxes.clear(); }

QZLEventBox* QZLEventBoxManager::findBox(float tileSize, float x, float y) {
  // trunc goes toward zero: with tile size 32, x 40 is column 1 and x -10 is column 0, so points
  // just left of the map still fall in column 0.
  const double column = std::trunc(x / tileSize);
  const double row = std::trunc(y / tileSize);
  for (const auto& box : m_vecBoxes) {
    if (box->m_bActive && box->contains(column, row)) return box.get();
  }
  return nullptr;
}
