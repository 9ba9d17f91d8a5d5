#pragma once
// The choices of a SELECT script line.

#include <cstdint>
#include <utility>
#include <vector>

#include "qzllib/game/scenario/QZLScenarioCommand.h"

struct QZLSelectCommand {
  std::vector<std::pair<std::int32_t, std::int32_t>> m_vecChoices;  // (first value, second value)
  std::int32_t m_nDefault = 0;
  std::int32_t m_nKeep = 0;
  std::int32_t m_nMode = QZLSelectMode::STOP;
};
