// The slot machine's cabinet as the sample data makes it: the game draws
// the reels first and the cabinet over them from the machine's top-left
// corner, so the cabinet must hide the strips everywhere but in the reel
// windows, and must show where the stop buttons are while no button is
// drawn (the game draws a button only on a stopped reel).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "DataText.h"
#include "Generator.h"
#include "ScratchFolder.h"
#include "StyleBook.h"

namespace assetgen {
namespace {

constexpr Rgb kKey{255, 0, 255};  // the colour key of the slot machine's image set

// Where the game draws the machine's parts, from its top-left corner: reel r
// centred at (48 + 96 r, 71) with symbols of 48 pixels that roll a whole
// symbol past the one in the window; stop button r at ({22, 119, 215}[r],
// 107), 49 x 14. The window is where the reel's background (80 x 48) lies.
constexpr int kReelX0 = 48, kReelStep = 96, kReelY = 71, kSymbol = 48;
constexpr int kWindowW = 80, kWindowH = 48;
constexpr int kButtonX[3] = {22, 119, 215};
constexpr int kButtonY = 107, kButtonW = 49, kButtonH = 14;

class SampleSlotFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_out.path().empty());
    StyleBook styles;
    styles.loadFolder(std::string(SORVEN_SOURCE_DIR) + "/tools/assets");
    const PathMapper paths(std::string(SORVEN_SOURCE_DIR) + "/data", m_out.path());
    Generator generator(paths, styles);
    generator.collectImageSets();
    m_frame = generator.paintCollected("data\\image\\slot\\frame1.png");
    ASSERT_TRUE(m_frame.has_value()) << "the cabinet is made by the generator";
  }
  bool seeThrough(int x, int y) const { return m_frame->get(x, y) == kKey; }

  ScratchFolder m_out;
  std::optional<Canvas> m_frame;
};

TEST_F(SampleSlotFrame, OnlyTheReelWindowsShowTheStrips) {
  // The lowest symbol reaches a whole symbol and a half below the middle of
  // its window, at the most a symbol less one pixel further down.
  const int lowest = kReelY + kSymbol + (kSymbol - 1) + kSymbol / 2;
  ASSERT_GT(m_frame->height(), lowest);
  for (int r = 0; r < 3; ++r) {
    const int cx = kReelX0 + kReelStep * r;
    const int wx = cx - kWindowW / 2, wy = kReelY - kWindowH / 2;
    for (int y = 0; y <= lowest; ++y) {
      for (int x = cx - kSymbol / 2; x < cx + kSymbol / 2; ++x) {
        const bool window = x >= wx && x < wx + kWindowW && y >= wy && y < wy + kWindowH;
        ASSERT_EQ(seeThrough(x, y), window) << "reel " << r << " at " << x << "," << y;
      }
    }
    for (int y = wy; y < wy + kWindowH; ++y) {
      for (int x = wx; x < wx + kWindowW; ++x) ASSERT_TRUE(seeThrough(x, y)) << "window " << r << " at " << x << "," << y;
    }
  }
}

TEST_F(SampleSlotFrame, EachStopButtonHasAHousingWhereTheButtonLights) {
  // The cabinet's own colour, beside the first window at the buttons' height.
  const Rgb cabinet = m_frame->get(8, kButtonY + kButtonH / 2);
  ASSERT_NE(cabinet, kKey);
  for (int r = 0; r < 3; ++r) {
    int plain = 0;
    int clear = 0;
    // The button and a rim of three pixels round it.
    for (int y = kButtonY - 3; y < kButtonY + kButtonH + 3; ++y) {
      for (int x = kButtonX[r] - 3; x < kButtonX[r] + kButtonW + 3; ++x) {
        plain += m_frame->get(x, y) == cabinet ? 1 : 0;
        clear += seeThrough(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(plain, 0) << "button " << r << " is not marked on the cabinet";
    EXPECT_EQ(clear, 0) << "button " << r;
  }
}

}  // namespace
}  // namespace assetgen
