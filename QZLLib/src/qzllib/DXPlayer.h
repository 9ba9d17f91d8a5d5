#pragma once
// The base of the player object. It keeps its own copy of the 14 logical
// buttons, refreshed only by the scenes in which the player is steered, so
// that "pressed" means pressed since the last refresh, not since the pad's
// previous frame.

#include <array>
#include <bitset>
#include <cstdint>

#include "qzllib/DXPadInput.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"

// The player's record in m_lpExtra. Nothing reads it.
struct DXPlayerRecord : QZLObjectExtra {
  std::array<std::int32_t, 3> m_anValues{1, 0, 0};
};

class DXPlayer : public QZLShootingObject {
 public:
  DXPlayer();

  // The attacker may be absent; the kind of death is read from the
  // player's own record of its last hit.
  virtual void die(QZLShootingObject* attacker) = 0;
  virtual void damage(float amount, QZLShootingObject* attacker, bool invulnerable, int hitState) = 0;
  virtual void draw() = 0;

  // previous = current, then current = the pad's current states.
  void updateButtons(const DXPadInput& pad);
  bool isButtonDown(int button) const;
  bool isButtonTriggered(int button) const;

  std::bitset<DXPadInput::kButtonCount> m_bsButtons;
  std::bitset<DXPadInput::kButtonCount> m_bsPreviousButtons;
  // Two spare timers of the player base; the player's own logic keeps its
  // named timers itself.
  QZLCounter m_cntA;
  QZLCounter m_cntB;
};
