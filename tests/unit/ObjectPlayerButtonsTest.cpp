#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/DXPadInput.h"
#include "qzllib/DXPlayer.h"

namespace {

class TestPlayer : public DXPlayer {
 public:
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
  void die(QZLShootingObject*) override {}
  void damage(float, QZLShootingObject*, bool, int) override {}
  void draw() override {}
};

// One frame as the game scene sees it: the pad samples the platform, then
// the scene copies the pad into the player.
void gameFrame(DXPadInput& pad, DXPlayer& player, int padBits) {
  recorder::setPadBits(padBits);
  pad.update();
  player.updateButtons(pad);
}

TEST(PlayerBase, IsThePlayerObjectOfTypeZeroWithItsRecord) {
  const TestPlayer player;
  EXPECT_EQ(player.m_nType, 0);
  EXPECT_EQ(player.getObjectType(), QZLObjectType::PLAYER);
  const auto* record = dynamic_cast<const DXPlayerRecord*>(player.m_lpExtra.get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_anValues, (std::array<std::int32_t, 3>{1, 0, 0}));
  for (int i = 0; i < DXPadInput::kButtonCount; ++i) {
    EXPECT_FALSE(player.isButtonDown(i)) << i;
    EXPECT_FALSE(player.isButtonTriggered(i)) << i;
  }
}

TEST(PlayerBase, SharesTheSerialCountWithOtherObjects) {
  const TestPlayer a;
  const TestPlayer b;
  EXPECT_EQ(b.m_nID, a.m_nID + 1);
}

TEST(PlayerButtons, HeldButtonTriggersOnlyInItsFirstFrame) {
  DXPadInput pad;
  TestPlayer player;
  const std::vector<int> bits = {0, kPadButton1, kPadButton1, kPadButton1, 0};
  const std::vector<bool> down = {false, true, true, true, false};
  const std::vector<bool> triggered = {false, true, false, false, false};
  for (std::size_t frame = 0; frame < bits.size(); ++frame) {
    gameFrame(pad, player, bits[frame]);
    EXPECT_EQ(player.isButtonDown(4), down[frame]) << frame;
    EXPECT_EQ(player.isButtonTriggered(4), triggered[frame]) << frame;
  }
}

TEST(PlayerButtons, EveryButtonFollowsItsOwnPadBit) {
  struct Case {
    int button;
    int bit;
  };
  const Case cases[] = {{0, kPadUp},         {1, kPadDown},        {2, kPadLeft},        {3, kPadRight},
                        {4, kPadButton1},    {5, kPadButton2},     {6, kPadButton3},     {7, kPadButton4},
                        {8, kPadButton5},    {9, kPadButton6},     {10, kPadButton7},    {11, kPadButton8},
                        {12, kPadButton9},   {13, kPadButton10}};
  for (const Case& c : cases) {
    DXPadInput pad;
    TestPlayer player;
    gameFrame(pad, player, c.bit);
    for (int i = 0; i < DXPadInput::kButtonCount; ++i) {
      EXPECT_EQ(player.isButtonDown(i), i == c.button) << "bit " << c.bit << " button " << i;
      EXPECT_EQ(player.isButtonTriggered(i), i == c.button) << "bit " << c.bit << " button " << i;
    }
  }
}

TEST(PlayerButtons, PressesCountFromTheLastRefreshNotThePadsLastFrame) {
  DXPadInput pad;
  TestPlayer player;
  gameFrame(pad, player, kPadButton2);  // X held at the last refresh
  // Two frames in which the scene does not refresh the player; the pad still
  // samples, and Z is pressed in the first of them.
  recorder::setPadBits(kPadButton1 | kPadButton2);
  pad.update();
  pad.update();
  EXPECT_FALSE(pad.isTriggered(4));  // the pad saw Z in the frame before
  player.updateButtons(pad);
  EXPECT_TRUE(player.isButtonTriggered(4));   // new since the last refresh
  EXPECT_FALSE(player.isButtonTriggered(5));  // held then and now
  EXPECT_TRUE(player.isButtonDown(5));
}

TEST(PlayerButtons, CopyKeepsItsStatesWhileNotRefreshed) {
  DXPadInput pad;
  TestPlayer player;
  gameFrame(pad, player, kPadRight);
  recorder::setPadBits(0);
  pad.update();
  EXPECT_TRUE(player.isButtonDown(3));
  EXPECT_TRUE(player.isButtonTriggered(3));
}

}  // namespace
