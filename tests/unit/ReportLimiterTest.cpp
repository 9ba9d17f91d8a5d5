// Reports that can come every frame: each text reaches the log a few times
// per period, then once more with how often it came.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLReportLimiter.h"

namespace {

using testing_support::TempWorkDir;

TEST(ReportLimiter, LetsEachTextThroughItsLimitThenOnlyCountsIt) {
  QZLReportLimiter limiter(3);
  int admittedA = 0;
  int admittedB = 0;
  for (int i = 0; i < 10; ++i) {
    admittedA += limiter.admit("a") ? 1 : 0;
    if (i < 2) admittedB += limiter.admit("b") ? 1 : 0;
  }
  EXPECT_EQ(admittedA, 3);
  EXPECT_EQ(admittedB, 2);
}

TEST(ReportLimiter, EndOfPeriodLogsTheCountOfEveryTextThatWasHeldBackAndStartsAgain) {
  TempWorkDir dir;
  QZLLog log;
  QZLReportLimiter limiter(3);
  for (int i = 0; i < 10; ++i) limiter.admit("unknown block id[7]");
  limiter.admit("once");
  limiter.endPeriod();
  EXPECT_EQ(dir.read("qzllib-log.txt"), "unknown block id[7] (came 10 times; only the first 3 were reported)\r\n");
  // A new period lets the text through again and has nothing to count yet.
  EXPECT_TRUE(limiter.admit("unknown block id[7]"));
  limiter.endPeriod();
  EXPECT_EQ(dir.read("qzllib-log.txt"), "unknown block id[7] (came 10 times; only the first 3 were reported)\r\n");
}

TEST(ReportLimiter, LastPeriodIsCountedWhenTheLimiterGoes) {
  TempWorkDir dir;
  QZLLog log;
  {
    QZLReportLimiter limiter(1);
    limiter.admit("x");
    limiter.admit("x");
  }
  EXPECT_EQ(dir.read("qzllib-log.txt"), "x (came 2 times; only the first 1 were reported)\r\n");
}

}  // namespace
