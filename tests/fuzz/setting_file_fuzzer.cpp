// Setting files of any bytes: the reader, every typed getter on every key
// the file defines and on a key it lacks, the engine's general settings, and
// the game's settings reading the bytes as all three of its files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "GSetting.h"
#include "qzllib/QZLSetting.h"
#include "qzllib/QZLSettingFile.h"

namespace {

bool isTrue(const std::string& value) { return value == "true" || value == "TRUE" || value == "True"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/General.txt", data, size);
  run.write("data/PlayerSetting.txt", data, size);
  // Without a STAGE_LINE of its own the input would make 999 stage lists
  // every time, which would take most of the fuzzing time: a first line of
  // three lists stands in, and a STAGE_LINE of the input (later) wins.
  std::string mapSetting = "STAGE_LINE=3\r\n";
  mapSetting.append(reinterpret_cast<const char*>(data), size);
  run.write("data/maps/MapSetting.txt", reinterpret_cast<const std::uint8_t*>(mapSetting.data()),
            mapSetting.size());

  QZLSettingMap map;
  loadSettingFile(map, "data\\General.txt");
  std::vector<std::int32_t> list;
  for (const auto& [key, value] : map) {
    // Split at "=" with empty pieces dropped: neither part is empty or
    // holds an "=". (A key may begin with '#': "=#K=1" is no comment line.)
    require(!key.empty() && !value.empty());
    require(key.find('=') == std::string::npos && value.find('=') == std::string::npos);
    require(getSettingString(key, map) == value);
    require(getSettingBool(key, map) == isTrue(value));
    if (value == kMissingSettingText) require(getSettingInt(key, map) == 999);
    static_cast<void>(getSettingFloat(key, map));
    static_cast<void>(getSettingRect(key, map, QZLRect{}));
    const std::size_t before = list.size();
    getSettingIntList(key, map, list);
    require(list.size() >= before);
  }
  // No line can define a key that holds an "=".
  const std::string absent = "no=such=key";
  require(getSettingInt(absent, map) == 999);
  require(getSettingFloat(absent, map) == 999.0);
  require(!getSettingBool(absent, map));

  QZLSetting setting;
  setting.readGeneralSettings(map);
  require(setting.m_nTileSize >= 1);

  const GSetting game;
  require(game.m_nTileSize >= 1);
  require(game.m_vecStages.size() <= 999);
  return 0;
}
