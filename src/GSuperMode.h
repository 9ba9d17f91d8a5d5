#pragma once
// The player's timed super modes, stored as the value of a GTimedValue.

#include <cstdint>

enum GSuperMode : std::int32_t {
  kSuperModeNone = -1,
  kSuperModePower = 0,
  kSuperModeSpeed = 1,
  kSuperModeTriple = 2,
  kSuperModeBit = 3,
  kSuperModeRocket = 4,
};

// Frames a super mode lasts.
inline constexpr std::int32_t kSuperModeFrames = 400;
