/*
 * start arms a 600-frame window at a 10 percent chance; each update counts one frame and rolls
 * nextRandom() % 100 against the chance every 20th frame.
 */
#include "GRandomTrigger.h"

#include "qzllib/QZLRandom.h"

namespace {
constexpr std::int32_t kStartChance = 10;
}  // namespace

void GRandomTrigger::start(int kind) {
  m_nKind = kind;
  m_bActive = true;
  m_cntWindow.reset();
  m_cntPeriod.reset();
  m_nChance = kStartChance;
}

bool GRandomTrigger::update() {
  if (!m_bActive) return false;
  bool fired = false;
  if (m_cntPeriod.update(1).finished) {
    m_cntPeriod.reset();
    fired = nextRandom() % 100 < m_nChance;
  }
  if (m_cntWindow.update(1).finished) m_bActive = false;
  return fired;
}
