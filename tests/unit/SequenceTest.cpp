/*
 * Checks how a sequence of timed image frames plays. Each update adds its step to the elapsed time
 * and moves on when the current frame's time is reached. Three flags report whether a frame ended,
 * the last frame ended, or the whole playback finished. makeSequence builds frames with only their
 * times set, and run turns each update's flags into a short string so a whole playback can be
 * compared at once. The remaining tests check the position that endless looping, finish, setToEnd,
 * reset and clone leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qzllib/QZLSequence.h"

namespace {

QZLSequence makeSequence(const std::vector<int>& times, int loopMax) {
  QZLSequence s(loopMax);
  for (const int t : times) {
    QZLImageFrame f;
    f.m_nTime = t;
    s.addImageFrame(f);
  }
  return s;
}

// One letter per flag of an update: F frame ended, L last frame ended,
// X finished; '-' for a clear flag.
std::string flagsOf(const QZLSequenceStatus& s) {
  return std::string(s.frameEnded ? "F" : "-") + (s.lastFrameEnded ? "L" : "-") + (s.finished ? "X" : "-");
}

std::vector<std::string> run(QZLSequence& s, int updates, int step = 1) {
  std::vector<std::string> trace;
  // The step defaults to one tick per update.
  for (int i = 0; i < updates; ++i) trace.push_back(flagsOf(s.update(step)));
  return trace;
}

struct TraceCase {
  const char* name;
  std::vector<int> times;
  int loopMax;
  std::vector<std::string> trace;
  int index;    // after the trace
  int elapsed;  // after the trace
};

class SequenceTraces : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SequenceTraces, FlagsOfEachUpdate) {
  const TraceCase& c = GetParam();
  QZLSequence s = makeSequence(c.times, c.loopMax);
  EXPECT_EQ(run(s, static_cast<int>(c.trace.size())), c.trace);
  EXPECT_EQ(s.m_nIndex, c.index);
  EXPECT_EQ(s.m_nElapsed, c.elapsed);
}

// In the first case, frames of 2 ticks with loopMax 2 end frame 0 on updates 2 and 6 and the last
// frame on updates 4 and 8. Only the second pass sets X, and a finished sequence keeps returning
// FLX. loopMax 0 plays once. With -1, the update after FLX starts over instead of staying
// finished. A frame of time 0 ends on the first update without using it, so frame 1 takes updates
// 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceTraces,
    ::testing::Values(
        TraceCase{"TwoFramesTwoLoopsFinishOnTheEighthUpdate",
                  {2, 2},
                  2,
                  {"---", "F--", "---", "FL-", "---", "F--", "---", "FLX", "FLX"},
                  1,
                  1},
        TraceCase{"LoopMaxZeroPlaysOnce", {2, 2}, 0, {"---", "F--", "---", "FLX", "FLX"}, 1, 1},
        TraceCase{"EndlessRestartsAfterOneFinishedUpdate",
                  {2, 2},
                  -1,
                  {"---", "F--", "---", "FLX", "---", "F--", "---", "FLX", "---"},
                  0,
                  1},
        TraceCase{"FrameOfTimeZeroEndsWithoutATick", {0, 2}, 1, {"F--", "---", "FLX"}, 1, 1}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

// After four updates the restart has not happened yet (index 1, elapsed 0). The fifth update moves
// to frame 0, counts its tick there, and restarts the total at 1.
TEST(Sequence, EndlessRestartCountsAsTheFirstTickOfFrameZero) {
  QZLSequence s = makeSequence({2, 2}, -1);
  run(s, 4);
  EXPECT_EQ(s.m_nIndex, 1);
  EXPECT_EQ(s.m_nElapsed, 0);
  EXPECT_EQ(flagsOf(s.update(1)), "---");
  EXPECT_EQ(s.m_nIndex, 0);
  EXPECT_EQ(s.m_nElapsed, 1);
  EXPECT_EQ(s.m_nTotalElapsed, 1);
}

// A step of 5 on a frame of 3 ends that frame, but the surplus 2 ticks are not carried into frame
// 1. The total still counts all 5.
TEST(Sequence, StepBeyondTheFrameDropsTheSurplus) {
  QZLSequence s = makeSequence({3, 3}, 1);
  EXPECT_EQ(flagsOf(s.update(5)), "F--");
  EXPECT_EQ(s.m_nIndex, 1);
  EXPECT_EQ(s.m_nElapsed, 0);
  EXPECT_EQ(s.m_nTotalElapsed, 5);
}

// A finished sequence returns FLX and its total stops growing. reset clears position and counters
// but keeps the two frames, so the next update ends frame 0 again.
TEST(Sequence, FinishedSequenceNoLongerMovesUntilReset) {
  QZLSequence s = makeSequence({1, 1}, 1);
  run(s, 2);
  ASSERT_TRUE(s.isFinished());
  const int total = s.m_nTotalElapsed;
  EXPECT_EQ(run(s, 3), (std::vector<std::string>{"FLX", "FLX", "FLX"}));
  EXPECT_EQ(s.m_nTotalElapsed, total);
  s.reset();
  EXPECT_FALSE(s.isFinished());
  EXPECT_EQ(s.m_nIndex, 0);
  EXPECT_EQ(s.m_nElapsed, 0);
  EXPECT_EQ(s.m_nLoopCount, 0);
  EXPECT_EQ(s.m_nTotalElapsed, 0);
  EXPECT_EQ(s.getFrames().size(), 2u);
  EXPECT_EQ(flagsOf(s.update(1)), "F--");
}

// finish raises the loop count to loopMax (3) and sets every flag, while index 0 and elapsed 2
// stay where two updates left them.
TEST(Sequence, FinishSetsAllFlagsAndKeepsThePosition) {
  QZLSequence s = makeSequence({4, 4}, 3);
  run(s, 2);
  s.finish();
  EXPECT_EQ(flagsOf(s.getStatus()), "FLX");
  EXPECT_EQ(s.m_nLoopCount, 3);
  EXPECT_EQ(s.m_nIndex, 0);
  EXPECT_EQ(s.m_nElapsed, 2);
}

// setToEnd rests on index 1 with its full time of 6. The total elapsed takes m_nTotalLength, which
// is 0 until set.
TEST(Sequence, SetToEndRestsOnTheLastFrameAtItsTime) {
  QZLSequence s = makeSequence({4, 6}, 2);
  s.setToEnd();
  EXPECT_EQ(flagsOf(s.getStatus()), "FLX");
  EXPECT_EQ(s.m_nLoopCount, 2);
  EXPECT_EQ(s.m_nIndex, 1);
  EXPECT_EQ(s.m_nElapsed, 6);
  EXPECT_EQ(s.m_nTotalElapsed, 0);  // the total length of a sequence not read from a file
  s.m_nTotalLength = 20;
  s.setToEnd();
  EXPECT_EQ(s.m_nTotalElapsed, 20);
}

// The clone keeps the image index, source rectangle, time, loopMax and total length. It drops the
// path and starts with unplayed counters, even though three updates ran on the original.
TEST(Sequence, CloneCopiesFramesWithAFreshPlayback) {
  QZLSequence s(-1);
  QZLImageFrame f;
  f.m_nImageIndex = 7;
  f.m_rcSource = QZLRect{1, 2, 3, 4};
  f.m_nTime = 5;
  f.m_strPath = "data\\image\\a.png";
  s.addImageFrame(f);
  s.m_nTotalLength = 99;
  run(s, 3);
  const auto copy = s.clone();
  ASSERT_EQ(copy->getFrames().size(), 1u);
  const QZLImageFrame& c = copy->getFrames()[0];
  EXPECT_EQ(c.m_nImageIndex, 7);
  EXPECT_EQ(c.m_rcSource.x, 1.0f);
  EXPECT_EQ(c.m_rcSource.h, 4.0f);
  EXPECT_EQ(c.m_nTime, 5);
  EXPECT_TRUE(c.m_strPath.empty());
  EXPECT_EQ(copy->m_nLoopMax, -1);
  EXPECT_EQ(copy->m_nTotalLength, 99);
  EXPECT_EQ(copy->m_nElapsed, 0);
  EXPECT_EQ(copy->m_nTotalElapsed, 0);
  EXPECT_FALSE(copy->isFinished());
}

// With no frames, update sets no flag and the index stays 0.
TEST(Sequence, UpdateWithoutFramesChangesNothing) {
  QZLSequence s(1);
  EXPECT_EQ(flagsOf(s.update(1)), "---");
  EXPECT_EQ(s.m_nIndex, 0);
}

}  // namespace
