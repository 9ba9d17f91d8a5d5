#pragma once
// A value with the counter that times it: the player's super mode, the
// corner portrait's side with its caption period.

#include <cstdint>

#include "qzllib/QZLSequence.h"

struct GTimedValue {
  GTimedValue(std::int32_t value, std::int32_t frames) : m_nValue(value), m_cntTimer(frames) {}

  std::int32_t m_nValue;
  QZLCounter m_cntTimer;
};
