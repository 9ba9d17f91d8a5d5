#pragma once
// The numbered event packs of data\event\EventPack.txt. A "[n]" line starts
// pack n; every other line below it is one script line of that pack.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "qzllib/QZLEventPack.h"

class QZLEventBoxManager;

inline constexpr char kEventPackPath[] = "data\\event\\EventPack.txt";

class QZLEventPackManager {
 public:
  QZLEventPackManager();
  virtual ~QZLEventPackManager();
  QZLEventPackManager(const QZLEventPackManager&) = delete;
  QZLEventPackManager& operator=(const QZLEventPackManager&) = delete;

  // Reading the file again makes every pack playable again.
  void load(const std::string& path = kEventPackPath);
  void clear();

  // The pack stored under the index, which becomes the current index; a
  // negative index or one without a pack is reported and gives none.
  QZLEventPack* getEventPack(std::int32_t index);

  std::int32_t getCurrentIndex() const { return m_nCurrentIndex; }
  const std::map<std::int32_t, std::unique_ptr<QZLEventPack>>& getPacks() const { return m_mapPacks; }

 private:
  std::map<std::int32_t, std::unique_ptr<QZLEventPack>> m_mapPacks;
  std::int32_t m_nCurrentIndex = -1;
};

// What a map set-up does with the events: every pack read again from
// data\event\EventPack.txt, and the boxes of the map from <base>.txt, or
// from data\maps\NULL_EventBox.txt when the map has no box file.
void reloadMapEvents(QZLEventPackManager& packs, QZLEventBoxManager& boxes, const std::string& mapBasePath);

// The pack of the first active box under the point (x, y) in pixels, or
// none. A box whose pack does not exist is reported once and then left
// inactive for the rest of the map, so standing in it does not report it
// again every frame.
QZLEventPack* findEventPackAt(QZLEventBoxManager& boxes, QZLEventPackManager& packs, float tileSize, float x,
                              float y);
