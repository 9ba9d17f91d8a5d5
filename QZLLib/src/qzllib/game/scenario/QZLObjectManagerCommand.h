#pragma once
// An OBJECT_MANAGER script line: a sub-command and the object it concerns.

#include <cstdint>

#include "qzllib/QZLSequence.h"
#include "qzllib/game/scenario/QZLScenarioCommand.h"
#include "qzllib/game/scenario/QZLScenarioObjectManagerObject.h"

struct QZLObjectManagerCommand {
  std::int32_t m_nSubcommand = QZLObjectManagerSubcommand::CREATE;
  std::int32_t m_nX = 0;
  std::int32_t m_nY = 0;
  QZLCounter m_cnt;  // MOVE: its limit is the frame count
  QZLScenarioObjectManagerObject m_object;
};
