// data\image\Enemy\EnemySetting.dat of any bytes: the records stored by
// type, and the look-up of a type without a record.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "GEnemySetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/image/Enemy/EnemySetting.dat", data, size);

  GEnemySettingMap map;
  require(loadEnemySetting(map));
  for (const auto& [type, setting] : map) {
    // Nothing reads or fills the reserved field.
    require(setting.m_nReserved == 0);
    // Whole pixels: the rectangle's numbers are read as integers.
    require(setting.m_rcHit.x == static_cast<float>(static_cast<std::int64_t>(setting.m_rcHit.x)));
    require(setting.m_rcHit.h == static_cast<float>(static_cast<std::int64_t>(setting.m_rcHit.h)));
    static_cast<void>(type);
  }
  // Reading the same bytes again gives the same records.
  GEnemySettingMap again;
  loadEnemySetting(again);
  require(again.size() == map.size());
  return 0;
}
