#include "GEventRunner.h"

#include "GStaticData.h"
#include "qzllib/QZLEventPack.h"

void GEventRunner::update() {
  if (m_lpPack == nullptr) return;
  QZLScenarioItem* item = m_lpPack->m_bRunning ? m_lpPack->get() : nullptr;
  GGame& game = hub().m_game;
  if (item == nullptr) {
    game.m_bEventRunning = false;
    m_lpPack->m_bRunning = false;
    m_lpPack = nullptr;
    return;
  }
  game.m_bEventRunning = true;
  processTalk(*item);
}

void GEventRunner::processTalk(QZLScenarioItem& item) {
  // Stand-in: no window yet; every item is passed at once.
  (void)item;
  m_lpPack->next();
}

void GEventRunner::drop() {
  m_lpPack = nullptr;
  m_bShowImage = false;
}
