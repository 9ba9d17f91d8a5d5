/*
 * Samples the pad on each update and keeps, for each of the 14 buttons, this update's and the
 * previous update's state as 0 or 1, so isTriggered can see a press edge.
 */
#include "qzllib/DXPadInput.h"

#include <cassert>

#include "platform/Platform.h"

DXPadInput::DXPadInput()
    : m_anMasks{kPadUp,      kPadDown,    kPadLeft,    kPadRight,   kPadButton1,
                kPadButton2, kPadButton3, kPadButton4, kPadButton5, kPadButton6,
                kPadButton7, kPadButton8, kPadButton9, kPadButton10} {}

void DXPadInput::update() {
  for (int i = 0; i < kButtonCount; ++i) {
    m_anPrevious[i] = m_anCurrent[i];
    const std::int32_t bits = readPadBits();
    // A button is held only when every bit of its mask is set; the pad bits are read afresh for
    // each button.
    m_anCurrent[i] = (bits & m_anMasks[i]) == m_anMasks[i] ? 1 : 0;
  }
}

bool DXPadInput::isPressed(int button) const {
  assert(button >= 0 && button < kButtonCount);
  return m_anCurrent[static_cast<std::size_t>(button)] != 0;
}

bool DXPadInput::isTriggered(int button) const {
  assert(button >= 0 && button < kButtonCount);
  return m_anCurrent[static_cast<std::size_t>(button)] != 0 &&
         m_anPrevious[static_cast<std::size_t>(button)] == 0;
}
