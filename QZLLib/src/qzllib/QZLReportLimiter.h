#pragma once
// Reports that can come every frame. A bad map reports the same text each
// frame it is drawn, and a log written thirty times a second fills a disk
// within hours. The limiter lets each text through a few times, counts the
// rest, and at the end of its period (the caller says when: a new map, the
// end of the run) writes one line to the log with how often the text came.

#include <map>
#include <string>

class QZLReportLimiter {
 public:
  static constexpr int kDefaultLimit = 3;

  explicit QZLReportLimiter(int nLimit = kDefaultLimit) : m_nLimit(nLimit) {}
  // Ends the last period, so that its counts reach the log.
  ~QZLReportLimiter() { endPeriod(); }
  QZLReportLimiter(const QZLReportLimiter&) = delete;
  QZLReportLimiter& operator=(const QZLReportLimiter&) = delete;

  // True for the first few times the text comes in this period: the caller
  // reports it then. Afterwards it is only counted.
  bool admit(const std::string& text);
  // Writes one log line for every text that came more often than it was let
  // through, with its count, and starts a new period.
  void endPeriod();

 private:
  int m_nLimit;
  std::map<std::string, long long> m_mapCounts;
};
