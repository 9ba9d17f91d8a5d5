// data\maps\MapItemList.txt of any bytes against the usual command list:
// every item that is made has its prototype and matching parameter lists.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "qzllib/QZLMapData.h"
#include "qzllib/QZLMapDataItemObject.h"

namespace {

constexpr char kCommandList[] =
    "# kinds\r\nNONE\r\nBLOCK\r\nENEMY\r\nSTART\r\nITEM\r\nOTHER\r\nNEUTRAL\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/maps/MapCommandList.dat", reinterpret_cast<const std::uint8_t*>(kCommandList),
            std::strlen(kCommandList));
  run.write("data/maps/MapItemList.txt", data, size);

  QZLMapData mapData;
  mapData.loadCommandList();
  for (const auto& [chipId, item] : mapData.getItems()) {
    require(item != nullptr && item->getPrototype() != nullptr);
    require(item->getCommand() >= 0 && item->getCommand() <= 6);
    const auto& strings = item->getStringParams();
    require(item->getIntParams().size() == strings.size());
    for (const std::string& param : strings) require(param != "DUMMY");
    require(mapData.getItem(chipId) == item.get());
  }
  // Loading again gives the same table: nothing is left over from the first.
  const std::size_t count = mapData.getItems().size();
  mapData.loadMapData();
  require(mapData.getItems().size() == count);
  mapData.clearItems();
  require(mapData.getItems().empty());
  return 0;
}
