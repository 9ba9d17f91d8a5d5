#pragma once
// A console reporter that keeps the time of every benchmark run, so that a
// benchmark's main can print the ratios of its runs at the end: the median
// of the repetitions when there are several, else the time per iteration.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // In colour only on a terminal, so that a log of the run reads plainly.
  RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      Times& t = m_times[run.run_name.str()];
      if (run.run_type == Run::RT_Iteration) {
        t.sum += run.GetAdjustedRealTime();
        ++t.count;
      } else if (run.aggregate_name == "median") {
        t.median = run.GetAdjustedRealTime();
      }
    }
  }

  double time(const char* name) const {
    const auto it = m_times.find(name);
    if (it == m_times.end()) return 0.0;
    if (it->second.median > 0.0) return it->second.median;
    return it->second.count > 0 ? it->second.sum / it->second.count : 0.0;
  }

 private:
  struct Times {
    double sum = 0.0;
    int count = 0;
    double median = 0.0;
  };
  std::map<std::string, Times> m_times;
};
