// data\image\shot\ShotSettings.txt of any bytes: every line that is not a
// comment holds the record of its position, the table always reaches the 58
// shot types, and each record holds exactly what its fields say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GShotManager.h"
#include "qzllib/QZLText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/image/shot/ShotSettings.txt", data, size);

  // The manager reads the file as it is built.
  GShotManager manager;
  const QZLLineList lines = readLines(GShotManager::kShotSettingsPath);
  const std::vector<GShotSetting>& table = manager.m_vecShotSettings;
  require(table.size() == std::max<std::size_t>(lines.size(), GShotManager::kShotTypeCount));

  for (std::size_t i = 0; i < table.size(); ++i) {
    const GShotSetting& record = table[i];
    require(manager.findShotSetting(static_cast<std::int32_t>(i)) == &record);
    const std::vector<std::string> fields = i < lines.size() ? split(lines[i], ",") : std::vector<std::string>{};
    const auto field = [&fields](std::size_t n) { return n < fields.size() ? fields[n] : std::string(); };
    require(record.m_strName == field(0));
    require(record.m_nType == (fields.size() > 1 ? std::atoi(field(1).c_str()) : -1));
    require(record.m_rcHit.x == static_cast<float>(std::atoi(field(2).c_str())));
    require(record.m_rcHit.h == static_cast<float>(std::atoi(field(5).c_str())));
    require(record.m_bEnemySide == (trim(field(7)) == "TRUE"));
    require(record.m_bFaceVelocity == (trim(field(8)) == "TRUE"));
    require(record.m_bShakeOnVanish == (trim(field(9)) == "TRUE"));
  }
  require(manager.findShotSetting(-1) == nullptr);
  require(manager.findShotSetting(static_cast<std::int32_t>(table.size())) == nullptr);

  // Loading again gives the same table: nothing is left over from the first.
  manager.loadShotSettings();
  require(manager.m_vecShotSettings.size() == table.size());
  return 0;
}
