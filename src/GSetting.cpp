#include "GSetting.h"

#include <algorithm>

#include "qzllib/QZLText.h"

namespace {
// A missing STAGE_LINE reads as 999; a larger count only stalls start-up,
// since nothing reads the stage lists.
constexpr std::int32_t kMaxStageLists = 999;
}  // namespace

GSetting::GSetting() {
  QZLSettingMap map;

  loadSettingFile(map, "data\\General.txt");
  readGeneralSettings(map);

  loadSettingFile(map, "data\\PlayerSetting.txt");
  m_fWalkMaxSpeed = static_cast<float>(getSettingFloat("WALK_MAX_SPEED", map));
  m_fWalkAccel = static_cast<float>(getSettingFloat("WALK_ACCEL", map));
  m_fAirMaxSpeed = static_cast<float>(getSettingFloat("AIR_MAX_SPEED", map));
  m_fAirAccel = static_cast<float>(getSettingFloat("AIR_ACCEL", map));
  m_fJumpSpeed = static_cast<float>(getSettingFloat("JUMP_SPEED", map));
  m_fJumpAccel = static_cast<float>(getSettingFloat("JUMP_ACCEL", map));

  loadSettingFile(map, "data\\maps\\MapSetting.txt");
  m_nStageLine = getSettingInt("STAGE_LINE", map);
  const std::int32_t lists = std::min(m_nStageLine, kMaxStageLists);
  for (std::int32_t i = 0; i < lists; ++i) {
    std::vector<std::int32_t> stage;
    getSettingIntList(format("STAGE0%d", i), map, stage);
    m_vecStages.push_back(std::move(stage));
  }
}
