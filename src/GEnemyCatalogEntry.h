#pragma once
// One line of data\image\Enemy\ImageList.txt: how the gallery, the lab and
// the R.I.P. list name and picture an enemy type.

#include <cstdint>
#include <string>
#include <vector>

struct GEnemyCatalogEntry {
  std::int32_t m_nEnemyType = -1;  // negative: an entry the gallery always shows
  std::int32_t m_nColor = -1;
  std::int32_t m_nShotType = -1;
  std::int32_t m_nCode = -1;  // the raw code when it is none of the table's
  std::int32_t m_nPortraitId = -1;
  std::int32_t m_nPictureId = -1;
  std::string m_strName;
  std::vector<std::string> m_vecCaptionLines;
};
