#pragma once
// The event boxes of the current map, in file order. A box file holds one
// box a line: x,y,w,h,eventIndex in tiles.

#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZLEventBox.h"

// The box file of a map without boxes of its own; expected to hold none.
inline constexpr char kNullEventBoxPath[] = "data\\maps\\NULL_EventBox.txt";

class QZLEventBoxManager {
 public:
  QZLEventBoxManager();
  virtual ~QZLEventBoxManager();
  QZLEventBoxManager(const QZLEventBoxManager&) = delete;
  QZLEventBoxManager& operator=(const QZLEventBoxManager&) = delete;

  void load(const std::string& path);
  void clear();

  // The first active box, in file order, whose tiles hold the tile of the
  // point (x, y) in pixels (the tile index truncated toward zero); none
  // when no box does.
  QZLEventBox* findBox(float tileSize, float x, float y);

  const std::vector<std::unique_ptr<QZLEventBox>>& getBoxes() const { return m_vecBoxes; }

 private:
  std::vector<std::unique_ptr<QZLEventBox>> m_vecBoxes;
};
