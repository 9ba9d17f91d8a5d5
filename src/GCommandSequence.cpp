#include "GCommandSequence.h"

#include <cstddef>

void GCommandSequence::addSteps(int b0, int b1, int b2, int b3) {
  for (const int button : {b0, b1, b2, b3}) {
    auto step = std::make_unique<GCommandStep>();
    step->m_nButton = button;
    m_vecSteps.push_back(std::move(step));
  }
}

void GCommandSequence::reset() {
  m_nCurrent = 0;
  for (const auto& step : m_vecSteps) step->m_cntWindow.reset();
}

bool GCommandSequence::input(const ButtonFlags& held) {
  if (m_nCurrent < 0 || static_cast<std::size_t>(m_nCurrent) >= m_vecSteps.size()) return false;
  GCommandStep& step = *m_vecSteps[static_cast<std::size_t>(m_nCurrent)];
  const int button = step.m_nButton;
  const bool down = button >= 0 && button < DXPadInput::kButtonCount && held[static_cast<std::size_t>(button)];
  if (down) {
    ++m_nCurrent;
    if (static_cast<std::size_t>(m_nCurrent) >= m_vecSteps.size()) {
      reset();
      return true;
    }
    // The completed step's window, not the next one's: the next step's
    // window has been running since the sequence last started over.
    step.m_cntWindow.reset();
    return false;
  }
  // Only the current step's window runs, so the first button may wait for
  // ever: running out there merely starts the sequence over.
  if (step.m_cntWindow.update(1).finished) reset();
  return false;
}
