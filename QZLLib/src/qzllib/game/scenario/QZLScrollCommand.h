#pragma once
// A SCROLL script line: how the view moves and for how many frames.

#include <cstdint>

#include "qzllib/QZLSequence.h"
#include "qzllib/game/scenario/QZLScenarioCommand.h"

struct QZLScrollCommand {
  std::int32_t m_nMode = QZLScrollMode::CONSTANT;
  std::int32_t m_nValue = 0;
  float m_fFactor = 1.0f;
  std::int32_t m_anStart[2] = {0, 0};
  std::int32_t m_anCurrent[2] = {0, 0};
  QZLCounter m_cnt;                     // its limit is the frame count
  std::int32_t m_anValues[2] = {0, 0};  // the line's two values after the frame count
};
