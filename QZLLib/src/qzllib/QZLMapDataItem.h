#pragma once
// One map item of data\maps\MapItemList.txt: what a chip id of a map's
// object layer creates (command kind and a prototype carrying the type
// number) and with which parameters.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QZLMapDataItemObject;

class QZLMapDataItem {
 public:
  QZLMapDataItem(std::int32_t command, std::unique_ptr<QZLMapDataItemObject> prototype,
                 std::vector<std::string> stringParams);
  ~QZLMapDataItem();
  QZLMapDataItem(const QZLMapDataItem&) = delete;
  QZLMapDataItem& operator=(const QZLMapDataItem&) = delete;

  std::int32_t getCommand() const { return m_nCommand; }
  const QZLMapDataItemObject* getPrototype() const { return m_lpPrototype.get(); }
  const std::vector<std::string>& getStringParams() const { return m_vecStringParams; }
  const std::vector<std::int32_t>& getIntParams() const { return m_vecIntParams; }

 private:
  std::vector<std::string> m_vecStringParams;
  std::int32_t m_nCommand = 0;
  std::unique_ptr<QZLMapDataItemObject> m_lpPrototype;
  // The string parameters read with atoi, position for position.
  std::vector<std::int32_t> m_vecIntParams;
};
