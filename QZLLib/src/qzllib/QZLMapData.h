#pragma once
// The map-item table: every object id that a map's object layer may hold,
// with the command kind it stands for, a prototype with its type number and
// its parameters. Read once at start-up from data\maps\MapCommandList.dat
// (the command kinds, by line position) and data\maps\MapItemList.txt.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "qzllib/QZLMapDataItem.h"

inline constexpr char kMapCommandListPath[] = "data\\maps\\MapCommandList.dat";
inline constexpr char kMapItemListPath[] = "data\\maps\\MapItemList.txt";

// The command kinds the object placer gives a meaning; every other kind
// places nothing.
enum QZLMapCommandKind : std::int32_t {
  kMapCommandEnemy = 2,
  kMapCommandPlayerStart = 3,
  kMapCommandItem = 4,
  kMapCommandOther = 5,
  kMapCommandNeutral = 6,
};

class QZLMapData {
 public:
  QZLMapData();
  virtual ~QZLMapData();
  QZLMapData(const QZLMapData&) = delete;
  QZLMapData& operator=(const QZLMapData&) = delete;

  // The command list, then the item list.
  void loadCommandList(const std::string& commandListPath = kMapCommandListPath,
                       const std::string& itemListPath = kMapItemListPath);
  void loadMapData(const std::string& itemListPath = kMapItemListPath);
  void clearItems();

  // The item of a chip id, or none.
  const QZLMapDataItem* getItem(std::int32_t chipId) const;
  // The kind of a command name, or -1 when the list does not name it.
  std::int32_t getCommandKind(const std::string& name) const;

  const std::map<std::int32_t, std::unique_ptr<QZLMapDataItem>>& getItems() const { return m_mapItems; }
  const std::map<std::string, std::int32_t>& getCommands() const { return m_mapCommands; }

 private:
  std::map<std::int32_t, std::unique_ptr<QZLMapDataItem>> m_mapItems;
  std::map<std::string, std::int32_t> m_mapCommands;
};
