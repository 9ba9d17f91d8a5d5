#pragma once
// A button sequence that performs one of the player's commands: each button
// must follow the one before within a short window.

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "qzllib/DXPadInput.h"
#include "qzllib/QZLSequence.h"

struct GCommandStep {
  QZLCounter m_cntWindow{10};  // frames left to press this step's button
  std::int32_t m_nButton = 0;  // logical button index
};

class GCommandSequence {
 public:
  using ButtonFlags = std::bitset<DXPadInput::kButtonCount>;

  // Appends four steps, each with a fresh window.
  void addSteps(int b0, int b1, int b2, int b3);
  // Back to the first step, every window restarted.
  void reset();
  // Feeds one frame of held buttons; true on the frame the last step is
  // pressed, after which the sequence starts over.
  bool input(const ButtonFlags& held);

  std::vector<std::unique_ptr<GCommandStep>> m_vecSteps;
  std::int32_t m_nCurrent = 0;
};
