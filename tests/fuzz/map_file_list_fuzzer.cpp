// data\MapFileList.txt of any bytes: the list, and look-ups inside, at the
// edges of and outside the list.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzSupport.h"
#include "qzllib/QZLMapManager.h"

// The loader's own file list is written and then loaded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/MapFileList.txt", data, size);

  QZLMapManager manager;
  manager.load();
  // After a load the current index is 0 whatever the list held, even when it is empty.
  require(manager.getCurrentMapIndex() == 0);
  const std::int32_t count = manager.getMapCount();
  for (const std::string& path : manager.getMapList()) {
    // The test requires that no empty line and no line starting with '#', '/' or ';' is ever kept
    // as a map path.
    require(!path.empty() && path[0] != '#' && path[0] != '/' && path[0] != ';');
  }

  // With a count of 5 these probe 0, 1, 4 and 5, 6, -1 and both int32 limits. With a count of 0,
  // count - 1 is -1, so every probe is out of range.
  const std::int32_t indices[] = {0, 1, count - 1, count, count + 1, -1, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
  for (const std::int32_t index : indices) {
    const std::int32_t before = manager.getCurrentMapIndex();
    const std::string path = manager.getMapFilePath(index);
    // A look-up in range returns that path and moves the current index to it. Out of range it
    // returns an empty string and leaves the index alone.
    if (index >= 0 && index < count) {
      require(path == manager.getMapList()[static_cast<std::size_t>(index)]);
      require(manager.getCurrentMapIndex() == index);
    } else {
      require(path.empty());
      require(manager.getCurrentMapIndex() == before);
    }
  }
  return 0;
}
