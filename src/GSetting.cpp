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
  // The speeds move the player and an enemy that copies it: a value that is
  // no finite number is reported and the record's 0 stands in.
  m_fWalkMaxSpeed = readFiniteFloat("WALK_MAX_SPEED", map, 0.0f);
  m_fWalkAccel = readFiniteFloat("WALK_ACCEL", map, 0.0f);
  m_fAirMaxSpeed = readFiniteFloat("AIR_MAX_SPEED", map, 0.0f);
  m_fAirAccel = readFiniteFloat("AIR_ACCEL", map, 0.0f);
  m_fJumpSpeed = readFiniteFloat("JUMP_SPEED", map, 0.0f);
  m_fJumpAccel = readFiniteFloat("JUMP_ACCEL", map, 0.0f);

  loadSettingFile(map, "data\\maps\\MapSetting.txt");
  m_nStageLine = getSettingInt("STAGE_LINE", map);
  const std::int32_t lists = std::min(m_nStageLine, kMaxStageLists);
  for (std::int32_t i = 0; i < lists; ++i) {
    std::vector<std::int32_t> stage;
    getSettingIntList(format("STAGE0%d", i), map, stage);
    m_vecStages.push_back(std::move(stage));
  }
}
