/*
 * Holds one camera under tag 0: adding replaces and frees any earlier one, and getting reports
 * through QZLError and answers null when none was added.
 */
#include "qzllib/QZLScrollManager.h"

#include "qzllib/QZLError.h"

void QZLScrollManager::addScroller(std::unique_ptr<QZLScroller> scroller) {
  m_mapScrollers[0] = std::move(scroller);
}

QZLScroller* QZLScrollManager::getScroller() const {
  const auto it = m_mapScrollers.find(0);
  QZLError(it != m_mapScrollers.end(), "%s:invalid scroll tag:%d", "QZLScrollManager::getScroller", 0);
  return it == m_mapScrollers.end() ? nullptr : it->second.get();
}
