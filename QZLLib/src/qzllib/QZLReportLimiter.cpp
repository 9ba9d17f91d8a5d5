/*
 * Counts each text per period; endPeriod logs those counted past m_nLimit, then forgets every
 * count.
 */
#include "qzllib/QZLReportLimiter.h"

#include "qzllib/QZLLog.h"

bool QZLReportLimiter::admit(const std::string& text) {
  // A new text starts at 0, so its first arrival counts 1.
  long long& count = m_mapCounts[text];
  ++count;
  return count <= m_nLimit;
}

void QZLReportLimiter::endPeriod() {
  for (const auto& [text, count] : m_mapCounts) {
    if (count <= m_nLimit) continue;
    QZLLogPrint("%s (came %lld times; only the first %d were reported)", text.c_str(), count, m_nLimit);
  }
  m_mapCounts.clear();
}
