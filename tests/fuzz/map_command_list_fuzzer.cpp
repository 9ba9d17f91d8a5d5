// data\maps\MapCommandList.dat of any bytes, with a small item list that
// names the usual commands: kinds by line position, items by kind.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "qzllib/QZLMapData.h"
#include "qzllib/QZLMapDataItemObject.h"
#include "qzllib/QZLText.h"

namespace {

constexpr char kItemList[] =
    "# chip id,command,type,parameters\r\n"
    "100,START,0\r\n"
    "200,ENEMY,5,-1\r\n"
    "400,ITEM,3\r\n"
    "523,NEUTRAL,23,4,-1\r\n"
    "1001,NEUTRAL,28,1,3,0,0\r\n";

struct ItemLine {
  std::int32_t chipId;
  const char* command;
  std::int32_t type;
};
constexpr ItemLine kItems[] = {
    {100, "START", 0}, {200, "ENEMY", 5}, {400, "ITEM", 3}, {523, "NEUTRAL", 23}, {1001, "NEUTRAL", 28}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/maps/MapCommandList.dat", data, size);
  run.write("data/maps/MapItemList.txt", reinterpret_cast<const std::uint8_t*>(kItemList), std::strlen(kItemList));

  QZLMapData mapData;
  mapData.loadCommandList();

  // A kind is the position of the name among the kept lines; a name that
  // only the item list used is entered as kind 0.
  const QZLLineList names = readLines(kMapCommandListPath, true);
  for (const auto& [name, kind] : mapData.getCommands()) {
    require(kind >= 0);
    if (kind > 0) {
      require(static_cast<std::size_t>(kind) < names.size());
      require(names[static_cast<std::size_t>(kind)] == name);
    }
  }
  require(mapData.getItems().size() == std::size(kItems));
  for (const ItemLine& line : kItems) {
    const QZLMapDataItem* item = mapData.getItem(line.chipId);
    require(item != nullptr && item->getPrototype() != nullptr);
    require(item->getPrototype()->m_nType == line.type);
    require(item->getCommand() == mapData.getCommandKind(line.command));
    require(item->getIntParams().size() == item->getStringParams().size());
  }
  return 0;
}
