#pragma once
// A WAIT script line: a frame count and two sets of object kinds.

#include <array>

#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLSequence.h"

struct QZLWaitCommand {
  // Indexed by QZLObjectType; EFFECT is always set.
  using KindSet = std::array<bool, 6>;
  static constexpr KindSet kPreset = {false, false, false, false, false, true};

  KindSet m_abKinds1 = kPreset;
  KindSet m_abKinds2 = kPreset;
  QZLCounter m_cnt;  // its limit is the frame count
};
