#include "qzllib/QZLMapManager.h"

#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"

void QZLMapManager::load(const std::string& path) {
  // Base paths are taken as they stand: a stray blank makes that map's files
  // missing, which the readers then report.
  for (std::string& line : readLines(path, true)) m_vecMapList.push_back(std::move(line));
  m_nCurrentMapIndex = 0;
}

std::string QZLMapManager::getMapFilePath(std::int32_t index) {
  const std::int32_t count = getMapCount();
  if (index < 0 || index >= count) {
    QZLError(false, "QZLMapManager::getMapFilePath -> Out of bounds [index=%d, mapList.size()=%d]", index, count);
    return {};
  }
  m_nCurrentMapIndex = index;
  return m_vecMapList[static_cast<std::size_t>(index)];
}
