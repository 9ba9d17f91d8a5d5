#pragma once
// A short-lived picture without collision: explosions, flashes, dust, score
// pop-ups, speech bubbles, debris. STAND-IN for its drawing: GEffect::draw
// plays every type as a plain animation; the score pop-up (4), the speech
// bubble (11), the debris box (12) and the halo (17) come later.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLShootingObject.h"

class GEffect : public QZLShootingObject {
 public:
  explicit GEffect(std::int32_t type);
  ~GEffect() override;

  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return m_nType; }
  QZLSequence* getSequence() override;

  void draw();

  QZL3DInfo m_info;
  std::unique_ptr<std::array<std::int32_t, 3>> m_lpColor;
  std::int32_t m_nNumber = 0;
  std::unique_ptr<QZLCounter> m_lpTimer;
  std::unique_ptr<std::vector<std::string>> m_lpvecLines;
  // Made by the map set-up and not yet inside the view.
  bool m_bPlacedUnseen = false;
};
