// The player's button sequences and the after-effect trigger it carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GCommandSequence.h"
#include "GRandomTrigger.h"

namespace {

// One frame of held buttons per character: digits are held buttons, '.' none.
std::vector<GCommandSequence::ButtonFlags> frames(const std::vector<std::string>& script) {
  // Each string becomes one frame. Digits set the bit of that button, and any other character is
  // ignored, so "." yields a frame with nothing held.
  std::vector<GCommandSequence::ButtonFlags> out;
  for (const std::string& frame : script) {
    GCommandSequence::ButtonFlags held;
    for (const char c : frame) {
      // c - '0' turns the digits '0' to '9' into bit indices 0 to 9.
      if (c >= '0' && c <= '9') held.set(static_cast<std::size_t>(c - '0'));
    }
    out.push_back(held);
  }
  return out;
}

struct CommandCase {
  const char* name;
  std::vector<std::string> script;
  int completedOnFrame;  // 1-based, 0 for never
};

class PlayerCommandSequence : public ::testing::TestWithParam<CommandCase> {};

// Feeds the script one frame at a time and records the 1-based frame of completion. A completion
// must happen only once and must leave the sequence back at its first step.
TEST_P(PlayerCommandSequence, CompletesOnlyWhenEachButtonFollowsWithinTenFrames) {
  const CommandCase& c = GetParam();
  GCommandSequence command;
  command.addSteps(0, 1, 3, 2);
  int completed = 0;
  const auto held = frames(c.script);
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (command.input(held[i])) {
      EXPECT_EQ(completed, 0) << "completed twice";
      completed = static_cast<int>(i) + 1;
      EXPECT_EQ(command.m_nCurrent, 0) << "starts over";
    }
  }
  EXPECT_EQ(completed, c.completedOnFrame);
}

// Runs of empty frames, used to put a gap of exactly nine or ten frames between two buttons.
const std::vector<std::string> kWait9(9, ".");
const std::vector<std::string> kWait10(10, ".");

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// At most one step advances per frame, so buttons held together still take one frame per step.
// After "0", nine empty frames put "1" on frame 11, and the command completes on frame 13. Ten
// empty frames make "1" too late, and it does not start the sequence again. Pressing "0" anew on
// frame 12 then completes on frame 15. Waits before the first button are unlimited: twenty waits
// plus four buttons complete on frame 24.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PlayerCommandSequence,
    ::testing::Values(CommandCase{"OneButtonPerFrame", {"0", "1", "3", "2"}, 4},
                      CommandCase{"HeldButtonsCountEveryFrame", {"01", "01", "23", "23"}, 4},
                      CommandCase{"WrongOrder", {"0", "3", "1", "2", "."}, 0},
                      CommandCase{"FirstButtonMayWaitForEver", join({kWait10, kWait10, {"0", "1", "3", "2"}}), 24},
                      CommandCase{"NineFramesBetweenIsInTime", join({{"0"}, kWait9, {"1", "3", "2"}}), 13},
                      CommandCase{"TenFramesBetweenIsTooLate", join({{"0"}, kWait10, {"1", "3", "2"}}), 0},
                      CommandCase{"TooLateThenAgain", join({{"0"}, kWait10, {"0", "1", "3", "2"}}), 15}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// After one matched step and one empty frame, reset must put the sequence back at its first step
// and zero the elapsed count of every step's window.
TEST(PlayerCommandSequence, ResetStartsOverWithEveryWindowRestarted) {
  GCommandSequence command;
  command.addSteps(0, 1, 2, 3);
  command.input(frames({"0"})[0]);
  command.input(frames({"."})[0]);
  ASSERT_EQ(command.m_nCurrent, 1);
  command.reset();
  EXPECT_EQ(command.m_nCurrent, 0);
  for (const auto& step : command.m_vecSteps) EXPECT_EQ(step->m_cntWindow.m_nElapsed, 0);
}

// start(1) sets the chance to 10; it is raised to 100 so every twenty-frame period fires. Over 600
// frames that gives 30 firings, at frames 20, 40 and so on up to 600. The trigger is still active
// at frame 600 and inactive after it.
TEST(PlayerRandomTrigger, StaysActiveForItsWindowAndStopsFiringAfterIt) {
  GRandomTrigger trigger;
  EXPECT_FALSE(trigger.update()) << "inactive";
  trigger.start(1);
  EXPECT_TRUE(trigger.m_bActive);
  EXPECT_EQ(trigger.m_nKind, 1);
  EXPECT_EQ(trigger.m_nChance, 10);
  trigger.m_nChance = 100;  // every period fires
  int fired = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    if (trigger.update()) {
      ++fired;
      EXPECT_EQ(frame % 20, 0) << "once a period, at its end";
    }
  }
  EXPECT_EQ(fired, 30);
  EXPECT_FALSE(trigger.m_bActive);
  EXPECT_FALSE(trigger.update());
}

}  // namespace
