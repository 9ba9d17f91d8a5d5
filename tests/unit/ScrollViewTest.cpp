/*
 * Checks the main scroller, which turns a target position into the world offset used for drawing.
 * clampSpan keeps the world covering the screen on one axis, and setTarget centres a target inside
 * a screen rectangle. The static data's frame runs updateViewRect and then scrollTo, the way the
 * game loop does, and returns the world rectangle's origin. The screen shake is started
 * separately; the tests expect its offset to be added after the clamp and to die out after sixteen
 * frames. The fixture writes empty list files before the static data is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/AbstractDXStaticData.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSetting.h"
#include "qzllib/QZLShootingObject.h"

namespace {

using testing_support::TempWorkDir;

// Static data with the game's camera: 640 x 448 screen and game range.
class CameraStaticData : public AbstractDXStaticData {
 public:
  CameraStaticData() {
    // Game range and screen are the same 640 x 448, so the centre point is (320, 224). An offset
    // of -x puts world x at screen 0.
    m_setting.m_rcGameRange = QZLRect{0.0f, 0.0f, 640.0f, 448.0f};
    getMainScroller()->setScreenRect(QZLRect{0.0f, 0.0f, 640.0f, 448.0f});
  }
  void initialize() override {}
  QZLSetting* getSetting() override { return &m_setting; }
  void drawFade() override {}
  void setupMap(int, bool) override {}
  void setup() override {}

  // Only the world size changes; the origin is reset to 0,0 each time.
  void setWorldSize(float w, float h) { getMainScroller()->setWorldRect(QZLRect{0.0f, 0.0f, w, h}); }
  // One game frame as the loop and the game scene run it.
  QZLVector2 frame(float tx, float ty) {
    updateViewRect();
    scrollTo(tx, ty, m_setting.m_rcGameRange);
    const QZLRect& world = getMainScroller()->getWorldRect();
    // The origin is negative when the map is scrolled right or down. For example, -680 means world
    // x 680 sits at screen x 0.
    return QZLVector2{world.x, world.y};
  }

  QZLSetting m_setting;
};

class Body : public QZLShootingObject {
 public:
  Body() : QZLShootingObject(0) {}
  void setState(int state) override { m_nState = state; }
  int getSequenceKey() override { return 0; }
  QZLSequence* getSequence() override { return nullptr; }
};

// The lists that the static data reads when it is built, present and empty.
TempWorkDir& withEmptyLists(TempWorkDir& dir) {
  for (const char* list : {"data/maps/MapCommandList.dat", "data/maps/MapItemList.txt", "data/MapFileList.txt"}) {
    dir.write(list, "");
  }
  return dir;
}

class ScrollView : public ::testing::Test {
 protected:
  TempWorkDir m_dir;
  // Placed between m_dir and m_sd because members initialise in declaration order, so the list
  // files exist before CameraStaticData is constructed.
  TempWorkDir& m_lists = withEmptyLists(m_dir);
  CameraStaticData m_sd;
};

struct ClampCase {
  float s, sl, w, wl, expected;
};

TEST(ClampSpan, KeepsTheWorldOverTheScreen) {
  // With a screen span of 640 and a world of 1600, the allowed offsets are [640 - 1600, 0] =
  // [-960, 0]. So 220 clamps to 0 and -1180 clamps to -960. A world no wider than the screen is
  // pinned at 0.
  const ClampCase cases[] = {
      {0, 640, 220, 1600, 0},       // would begin inside the screen
      {0, 640, -1180, 1600, -960},  // would end inside the screen
      {0, 640, -300, 1600, -300},   // free
      {0, 640, -960, 1600, -960},   // exactly at the right edge
      {0, 640, -200, 500, 0},       // a world narrower than the screen
      {0, 640, 100, 640, 0},        // a world exactly as wide
  };
  for (const ClampCase& c : cases) {
    EXPECT_EQ(clampSpan(c.s, c.sl, c.w, c.wl), c.expected) << "w " << c.w << " wl " << c.wl;
  }
}

TEST(Scroller, SetTargetCentresTheTargetAndGivesItsScreenPlace) {
  QZLScroller camera(QZLRect{0, 0, 640, 448}, QZLRect{0, 0, 1600, 448});
  const QZLRect centre{0, 0, 640, 448};
  // Centring 100 needs an offset of 320 - 100 = 220, which clamps to 0. Centring 1500 needs -1180,
  // which clamps to -960.
  camera.setTarget(100.0f, 200.0f, centre);
  EXPECT_EQ(camera.getWorldRect().x, 0.0f);
  camera.setTarget(1500.0f, 200.0f, centre);
  EXPECT_EQ(camera.getWorldRect().x, -960.0f);
  EXPECT_EQ(camera.getWorldRect().w, 1600.0f) << "the size stays";
  EXPECT_EQ(camera.m_vTarget.x, 1500.0f);
  // Afterwards, worldToScreen puts world x 800 at screen 320, so update has moved the offset to
  // -480.
  const QZLVector2 onScreen = camera.update(320.0f, 224.0f, 800.0f, 200.0f);
  EXPECT_EQ(onScreen.x, 320.0f);
  EXPECT_EQ(worldToScreen(QZLVector2{800.0f, 10.0f}, camera).x, 320.0f);
}

TEST_F(ScrollView, CameraHoldsAStandingPlayerWithoutSwinging) {
  m_sd.setWorldSize(1600.0f, 448.0f);
  for (int frame = 0; frame < 4; ++frame) {
    // Centring 1000 gives 320 - 1000 = -680, inside [-960, 0]. The same value on every frame shows
    // the camera does not ease or overshoot.
    const QZLVector2 offset = m_sd.frame(1000.0f, 200.0f);
    EXPECT_EQ(offset.x, -680.0f) << "frame " << frame;
    EXPECT_EQ(offset.y, 0.0f);
  }
}

TEST_F(ScrollView, CameraIsClampedAtEveryEdgeOfTheMap) {
  m_sd.setWorldSize(1600.0f, 1000.0f);
  struct EdgeCase {
    float tx, ty, ox, oy;
  };
  // Vertically the range is [448 - 1000, 0] = [-552, 0]. ty 500 gives 224 - 500 = -276, ty 50
  // gives 174 (clamped to 0), and ty 950 gives -726 (clamped to -552). Horizontally, 800 gives
  // -480.
  const EdgeCase cases[] = {
      {100.0f, 500.0f, 0.0f, -276.0f},     // left edge
      {1500.0f, 500.0f, -960.0f, -276.0f}, // right edge
      {800.0f, 50.0f, -480.0f, 0.0f},      // far edge
      {800.0f, 950.0f, -480.0f, -552.0f},  // near edge
  };
  for (const EdgeCase& c : cases) {
    const QZLVector2 offset = m_sd.frame(c.tx, c.ty);
    EXPECT_EQ(offset.x, c.ox) << c.tx << "," << c.ty;
    EXPECT_EQ(offset.y, c.oy) << c.tx << "," << c.ty;
  }
}

TEST_F(ScrollView, CameraFollowsAWalkingPlayerAtTheCentreWithoutJitter) {
  m_sd.setWorldSize(1600.0f, 448.0f);
  // Starts above 0 so the first offset, clamped to 0, passes the non-increasing check.
  float previous = 1.0f;
  for (float x = 200.0f; x <= 1500.0f; x += 4.0f) {
    const float offset = m_sd.frame(x, 200.0f).x;
    EXPECT_LE(offset, previous) << "the offset never turns back, x " << x;
    // No clamp applies in this band: the offset 320 - x reaches its limit of -960 exactly at x =
    // 1280.
    if (x >= 320.0f && x <= 1280.0f) {
      EXPECT_EQ(x + offset, 320.0f) << "drawn at the centre, x " << x;
    }
    if (x > 1280.0f) {
      EXPECT_EQ(offset, -960.0f);
    }
    previous = offset;
  }
}

TEST_F(ScrollView, ViewRectangleFollowsTheCamera) {
  m_sd.setWorldSize(1600.0f, 448.0f);
  m_sd.frame(1000.0f, 200.0f);
  m_sd.updateViewRect();
  // The view rectangle is the negated offset: world x 680 at the screen's left edge, with the
  // screen's width of 640.
  EXPECT_EQ(m_sd.getViewRect().x, 680.0f);
  EXPECT_EQ(m_sd.getViewRect().w, 640.0f);
}

TEST_F(ScrollView, ShakeIsAddedAfterTheClampAndDiesOutAfterSixteenFrames) {
  m_sd.setWorldSize(1600.0f, 448.0f);
  // Draws once to learn the sign, then reseeds so that start() draws the same number.
  seedRandom(5);
  const float sign = nextRandom() % 2 == 1 ? -1.0f : 1.0f;  // odd keeps the upward start
  seedRandom(5);
  m_sd.m_screenShake.start();
  // The expected offset starts at 3 pixels and is multiplied by -0.8 each frame: 3, -2.4, 1.92,
  // and so on. Without the shake, y would be clamped to 0 because the world is exactly as tall as
  // the screen.
  float expected = 3.0f * sign;
  for (int frame = 0; frame < 16; ++frame) {
    const QZLVector2 offset = m_sd.frame(1000.0f, 200.0f);
    EXPECT_NEAR(offset.y, expected, 1e-5f) << "frame " << frame << ": beyond the clamp at 0";
    EXPECT_EQ(offset.x, -680.0f) << "frame " << frame << ": the target stays held";
    expected *= -0.8f;
  }
  // Checked twice to show the shake stays off after it ends.
  EXPECT_EQ(m_sd.frame(1000.0f, 200.0f).y, 0.0f);
  EXPECT_EQ(m_sd.frame(1000.0f, 200.0f).y, 0.0f);
}

TEST_F(ScrollView, ShadowIsDrawnHalfTransparentAtTheGroundLineOnTheScreen) {
  m_sd.setWorldSize(1600.0f, 448.0f);
  m_sd.frame(1000.0f, 200.0f);
  m_sd.m_imageSets.addImageHandle(77);
  QZLSequence shadow;
  shadow.addImageFrame(QZLImageFrame{0, QZLRect{0, 0, 8, 4}, 10, ""});
  Body body;
  body.m_fX = 1000.9f;
  body.m_nFacing = 1;
  recorder::clearCalls();
  m_sd.drawAtObject(body, &shadow, 230.5f);
  const std::vector<recorder::Call> draws = recorder::callsNamed("drawImageRotated");
  ASSERT_EQ(draws.size(), 1u);
  // 77 is the handle added to the image sets above, and the frame uses image index 0.
  EXPECT_EQ(draws[0].args, (std::vector<double>{320, 230, 1.0, 0.0, 77, 1, 1}));
  const std::vector<recorder::Call> blends = recorder::callsNamed("setBlendMode");
  ASSERT_FALSE(blends.empty());
  // The first blend call sets alpha blending at 180 before the shadow is drawn.
  EXPECT_EQ(blends[0].args, (std::vector<double>{kBlendAlpha, 180}));
}

TEST(ScreenShake, StartsThreePixelsUpOrDownByTheRandomDraw) {
  // The first draw decides the sign: an odd draw gives -3, an even one +3.
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    seedRandom(seed);
    const bool odd = nextRandom() % 2 == 1;
    seedRandom(seed);
    QZLScreenShake shake;
    shake.start();
    EXPECT_EQ(shake.getOffset().y, odd ? -3.0f : 3.0f) << "seed " << seed;
    EXPECT_FALSE(shake.update());
  }
}

TEST(ScreenShake, UpdateReportsTheEndOnTheSixteenthStep) {
  QZLScreenShake shake;
  // Setting the offset directly skips the random draw. Only the sixteenth update returns true, and
  // it leaves the offset at 0.
  shake.m_vOffset = QZLVector2{0.0f, 3.0f};
  for (int step = 1; step < 16; ++step) EXPECT_FALSE(shake.update()) << "step " << step;
  EXPECT_TRUE(shake.update());
  EXPECT_EQ(shake.getOffset().y, 0.0f);
}

}  // namespace
