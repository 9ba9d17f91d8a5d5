/*
 * Sets the object up as the player with its record, then copies the pad's held states into two bit
 * sets whenever updateButtons is called.
 */
#include "qzllib/DXPlayer.h"

#include <cassert>
#include <cstddef>

DXPlayer::DXPlayer() : QZLShootingObject(0) {
  m_nObjectType = QZLObjectType::PLAYER;
  m_lpExtra = std::make_unique<DXPlayerRecord>();
}

void DXPlayer::updateButtons(const DXPadInput& pad) {
  m_bsPreviousButtons = m_bsButtons;
  for (int i = 0; i < DXPadInput::kButtonCount; ++i) {
    m_bsButtons[static_cast<std::size_t>(i)] = pad.isPressed(i);
  }
}

// Callers only ask for buttons 0 to 13; anything else reads as released
// rather than reading past the bits.
bool DXPlayer::isButtonDown(int button) const {
  assert(button >= 0 && button < DXPadInput::kButtonCount);
  if (button < 0 || button >= DXPadInput::kButtonCount) return false;
  return m_bsButtons[static_cast<std::size_t>(button)];
}

bool DXPlayer::isButtonTriggered(int button) const {
  assert(button >= 0 && button < DXPadInput::kButtonCount);
  if (button < 0 || button >= DXPadInput::kButtonCount) return false;
  // Press edge: set now and clear at the previous refresh, which may lie several pad frames back.
  return m_bsButtons[static_cast<std::size_t>(button)] && !m_bsPreviousButtons[static_cast<std::size_t>(button)];
}
