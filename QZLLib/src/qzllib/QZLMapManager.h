#pragma once
// The map file list: map index -> base path of the map's files, and the map
// that was asked for last, which the game reads as the current map.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kMapFileListPath[] = "data\\MapFileList.txt";

class QZLMapManager {
 public:
  // Appends the base paths of the list file; the current map becomes 0.
  void load(const std::string& path = kMapFileListPath);

  // The base path of a map, which becomes the current map. An index outside
  // the list is reported and gives "" with the current map unchanged, so
  // every file of that set-up is simply missing.
  std::string getMapFilePath(std::int32_t index);

  std::int32_t getCurrentMapIndex() const { return m_nCurrentMapIndex; }
  std::int32_t getMapCount() const { return static_cast<std::int32_t>(m_vecMapList.size()); }
  const std::vector<std::string>& getMapList() const { return m_vecMapList; }

 private:
  std::vector<std::string> m_vecMapList;
  std::int32_t m_nCurrentMapIndex = 0;
};
