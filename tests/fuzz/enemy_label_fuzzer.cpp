// data\image\Enemy\EnemyLabel.txt of any bytes, read by the enemy manager:
// one label per line that is not a comment, and look-ups of every type,
// inside the labels or not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GEnemyManager.h"
#include "qzllib/QZLText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/image/Enemy/EnemyLabel.txt", data, size);

  const GEnemyManager manager;
  const QZLLineList lines = readLines("data\\image\\Enemy\\EnemyLabel.txt");
  require(manager.m_vecEnemyLabel == lines);
  const auto count = static_cast<std::int32_t>(lines.size());
  for (std::int32_t type = -2; type <= count + 2 && type < 200; ++type) {
    const std::string label = manager.getEnemyLabel(type);
    if (type < 0 || type >= count) {
      require(label.empty());
    } else {
      require(label == lines[static_cast<std::size_t>(type)]);
      // A label is a line as it stands: it never holds the line's end.
      require(label.find("\r\n") == std::string::npos);
    }
  }
  return 0;
}
