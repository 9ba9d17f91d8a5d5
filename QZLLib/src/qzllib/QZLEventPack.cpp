#include "qzllib/QZLEventPack.h"

#include <utility>

#include "qzllib/QZLError.h"
#include "qzllib/QZLTexts.h"

QZLEventPack::QZLEventPack(std::int32_t packIndex) : m_nPackIndex(packIndex) {}

QZLEventPack::~QZLEventPack() = default;

QZLScenarioItem* QZLEventPack::get() {
  if (!m_bRunning) return nullptr;
  if (m_nNowIndex < 0) {
    QZLError(false, qzltext::kEventPackNegativeIndex, m_nNowIndex);
    return nullptr;
  }
  if (m_nNowIndex >= getItemCount()) return nullptr;
  return m_vecItems[static_cast<std::size_t>(m_nNowIndex)].get();
}

bool QZLEventPack::next() {
  if (!m_bRunning) return false;
  ++m_nNowIndex;
  // Past the last item the index stays one beyond it. An index that was
  // set below -1 from outside has no item to step onto either.
  if (m_nNowIndex < 0 || m_nNowIndex >= getItemCount()) {
    m_bRunning = false;
    return false;
  }
  m_vecItems[static_cast<std::size_t>(m_nNowIndex)]->reset();
  return true;
}

void QZLEventPack::addItem(std::unique_ptr<QZLScenarioItem> item) {
  if (item) m_vecItems.push_back(std::move(item));
}

void QZLEventPack::restart() {
  m_nNowIndex = 0;
  m_bRunning = true;
}
