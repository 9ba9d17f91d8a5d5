// The status bar under the play area as the frame draws it: the bar's
// colour, the gauge number, the weapon label with the super-mode timer, the
// life bar, lives and score, the death overlay, the corner portrait with its
// side and caption, and the F5 key.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GSceneType.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TestGame;

// Fixture maps: open floor, and a map 40 tiles wide for the portrait's side.
constexpr int kOpenMap = 5;
constexpr int kWideMap = 3;

// 14 rows of 32-pixel tiles in a 640 x 480 window.
constexpr int B = 448;
constexpr int W = 640;
constexpr int H = 480;

DXColor rgb(int r, int g, int b) { return packColor(r, g, b); }

class StatusBar : public ::testing::Test {
 protected:
  // start() is asserted so a failed startup ends the test before any frame runs; clearBoxes drops
  // message boxes from startup so box checks see only the test's own.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    enterMap(kOpenMap);
    recorder::clearBoxes();
  }

  // The scene changes to the game before setupMap loads the map. A maximum of 130 is the base
  // every health threshold below divides by: for example, 30 percent of 130 is 39.
  void enterMap(int map) {
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(map, true);
    GPlayer& p = player();
    p.reset();
    p.m_fMaxHP = 130.0f;
    p.setHP(130.0f);
  }

  // One frame with everything held still, so that the values set by a test
  // are the ones the status bar shows.
  void stillFrame() {
    // With m_bStop set the game stands still, so values a test wrote survive to the draw; calls
    // are cleared first so the recorder holds this frame's draws only.
    sd().m_game.m_bStop = true;
    recorder::clearCalls();
    m_game.frame();
  }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // Matches on the first two arguments, the draw position; the recorder keeps arguments as
  // doubles, so the int positions compare exactly.
  std::vector<recorder::Call> callsAt(const std::string& name, int x, int y) {
    std::vector<recorder::Call> found;
    for (const recorder::Call& call : recorder::callsNamed(name)) {
      if (call.args[0] == x && call.args[1] == y) found.push_back(call);
    }
    return found;
  }
  std::vector<recorder::Call> textsAt(int x, int y) { return callsAt("drawText", x, y); }
  // Returns the first drawRect with exactly these corners, or nothing, so a test can tell a
  // rectangle that was not drawn from one with a wrong colour.
  std::optional<recorder::Call> rect(int x1, int y1, int x2, int y2) {
    for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
      if (call.args[0] == x1 && call.args[1] == y1 && call.args[2] == x2 && call.args[3] == y2) return call;
    }
    return std::nullopt;
  }
  // Filled rectangles starting at a corner, whatever their other corner.
  std::vector<recorder::Call> filledFrom(int x1, int y1, DXColor color) {
    std::vector<recorder::Call> found;
    for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
      // Argument 4 is the colour, and argument 5 is 1.0 for a filled rectangle and 0.0 for an
      // outline.
      if (call.args[0] == x1 && call.args[1] == y1 && call.args[4] == color && call.args[5] == 1.0) {
        found.push_back(call);
      }
    }
    return found;
  }

  DXImageHandle handleOf(int set, int key) { return sd().getImageHandle(-1, set, key); }

  // Where in the frame's calls a picture of this handle was drawn.
  std::vector<std::size_t> drawsOf(DXImageHandle handle) {
    std::vector<std::size_t> found;
    const std::vector<recorder::Call>& calls = recorder::calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const std::string& name = calls[i].name;
      if (name == "drawImageRotated" && calls[i].args[4] == handle) found.push_back(i);
      if (name == "drawImageAt" && calls[i].args[2] == handle) found.push_back(i);
    }
    return found;
  }

  TestGame m_game;
};

// --- The bar ------------------------------------------------------------------

struct BarCase {
  const char* name;
  bool alive;
  int state;
  float hp;
  int red;
};

class StatusBarColour : public StatusBar, public ::testing::WithParamInterface<BarCase> {};

TEST_P(StatusBarColour, RedFollowsDeathLockAndHealth) {
  const BarCase& c = GetParam();
  player().m_bAlive = c.alive;
  player().m_nState = c.state;
  player().m_fHP = c.hp;
  stillFrame();
  // The bar covers the whole strip under the play area, 0..640 by 448..480; only its red channel
  // changes between cases.
  const auto bar = rect(0, B, W, H);
  ASSERT_TRUE(bar.has_value());
  EXPECT_EQ(bar->args[4], rgb(c.red, 5, 5));
  EXPECT_EQ(bar->args[5], 1.0) << "filled";
}

// The cases fix a precedence. Not being alive, or being in a dying state, gives red 70 whatever
// the health, and state 3 gives 100 even at 20 HP. Otherwise health picks 20 below 30 percent, 50
// below half and 5 from half up: 38/130 is about 0.29, 64/130 about 0.49, and 65/130 exactly 0.5.
INSTANTIATE_TEST_SUITE_P(
    States, StatusBarColour,
    ::testing::Values(BarCase{"Dying", false, 17, 0.0f, 70}, BarCase{"DeathStateWhileStillAlive", true, 104, 50.0f, 70},
                      BarCase{"Locked", true, 3, 130.0f, 100}, BarCase{"LockOutranksHealth", true, 3, 20.0f, 100},
                      BarCase{"BelowThirtyPercent", true, 0, 38.0f, 20},
                      // 39 / 130 in single precision lies just above 0.3.
                      BarCase{"ThirtyPercentIsNotBelow", true, 0, 39.0f, 50},
                      BarCase{"BelowHalf", true, 0, 64.0f, 50}, BarCase{"Half", true, 0, 65.0f, 5},
                      BarCase{"Full", true, 0, 130.0f, 5}),
    [](const auto& info) { return info.param.name; });

// --- Gauge number ---------------------------------------------------------------

struct GaugeCase {
  const char* name;
  int shotMode;
  float gauge1;
  float gauge2;
  const char* text;  // nullptr: nothing drawn
  DXColor color;
};

class StatusBarGauge : public StatusBar, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(StatusBarGauge, ShowsTheShotModesGaugeInItsColour) {
  const GaugeCase& c = GetParam();
  player().m_nShotMode = c.shotMode;
  player().m_fGauge1 = c.gauge1;
  player().m_fGauge2 = c.gauge2;
  stillFrame();
  // The gauge number is drawn at (32, 448); a mode without a gauge draws no text there at all.
  const auto texts = textsAt(32, B);
  if (c.text == nullptr) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, c.text);
  EXPECT_EQ(texts[0].args[2], c.color);
}

// Bullet always shows 99, plasma shows gauge 1 and fire shows gauge 2, truncated and padded to two
// characters (9.99 gives " 9", 45.7 gives "45"), in the mode's full or low colour. Plasma turns
// low below 10, as the 10 and 9.99 cases show; shot mode 3 shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, StatusBarGauge,
    ::testing::Values(GaugeCase{"Bullet", 0, 0.0f, 0.0f, "99", rgb(255, 255, 255)},
                      GaugeCase{"PlasmaFull", 1, 10.0f, 0.0f, "10", rgb(180, 100, 255)},
                      GaugeCase{"PlasmaLow", 1, 9.99f, 50.0f, " 9", rgb(255, 100, 180)},
                      GaugeCase{"PlasmaTop", 1, 99.0f, 0.0f, "99", rgb(180, 100, 255)},
                      GaugeCase{"FireFull", 2, 0.0f, 45.7f, "45", rgb(200, 100, 100)},
                      GaugeCase{"FireLow", 2, 50.0f, 3.5f, " 3", rgb(255, 0, 0)},
                      GaugeCase{"Rocket", 3, 50.0f, 50.0f, nullptr, 0}),
    [](const auto& info) { return info.param.name; });

// --- Weapon label and super-mode timer ----------------------------------------------

struct LabelCase {
  const char* name;
  int superMode;
  int shotMode;
  const char* text;  // nullptr: no label, no timer box, no icon
  DXColor color;
  int iconKey;  // -1: none
};

class StatusBarWeapon : public StatusBar, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(StatusBarWeapon, LabelIconAndTimerBoxFollowTheSuperModeThenTheShotMode) {
  const LabelCase& c = GetParam();
  // A negative super mode in a case means none is started.
  if (c.superMode >= 0) player().startSuperMode(c.superMode);
  player().m_nShotMode = c.shotMode;
  stillFrame();
  const auto texts = textsAt(80, B);
  // The timer box is an outline from (80, 448) to (180, 480) with an inner rectangle one pixel in.
  // It appears only with a running super mode that also has a label.
  const bool timerBox = c.text != nullptr && c.superMode >= 0;
  EXPECT_EQ(rect(80, B, 180, B + 32).has_value(), timerBox);
  EXPECT_EQ(rect(81, B + 1, 179, B + 31).has_value(), timerBox);
  if (c.text == nullptr) {
    EXPECT_TRUE(texts.empty());
  } else {
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].args[2], c.color);
  }
  // Each of the four icons of image set 5 is looked for at (216, 464), and only the case's own may
  // be there.
  for (int key : {3, 4, 5, 7}) {
    const auto icons = callsAt("drawImageAt", 216, B + 16);
    bool drawn = false;
    for (const recorder::Call& call : icons) drawn = drawn || call.args[2] == handleOf(5, key);
    EXPECT_EQ(drawn, key == c.iconKey) << "icon " << key;
  }
  // The icon frame is always drawn, centred where the icon's corner is.
  bool frame = false;
  for (const recorder::Call& call : callsAt("drawImageRotated", 216, B + 16)) {
    frame = frame || (call.args[4] == handleOf(5, 0) && call.args[2] == 1.0);
  }
  EXPECT_TRUE(frame);
}

// The super mode's label wins over the shot mode's, except that Bit shows the shot mode's label
// and no icon. With shot mode 3 and no mode that names it, nothing is drawn, and the timer box
// goes with the label.
INSTANTIATE_TEST_SUITE_P(
    Modes, StatusBarWeapon,
    ::testing::Values(LabelCase{"Bullet", -1, 0, "BULLET", rgb(200, 200, 200), -1},
                      LabelCase{"Plasma", -1, 1, "PLASMA", rgb(255, 0, 255), -1},
                      LabelCase{"Fire", -1, 2, "FIRE", rgb(200, 150, 0), -1},
                      LabelCase{"Power", kSuperModePower, 0, "POWER", rgb(255, 0, 0), 3},
                      LabelCase{"Speed", kSuperModeSpeed, 2, "SPEED", rgb(0, 0, 255), 4},
                      LabelCase{"Triple", kSuperModeTriple, 1, "TRIPLE", rgb(0, 255, 0), 5},
                      LabelCase{"BitShowsTheShotMode", kSuperModeBit, 1, "PLASMA", rgb(255, 0, 255), -1},
                      LabelCase{"Rocket", kSuperModeRocket, 3, "ROCKET", rgb(100, 100, 100), 7},
                      LabelCase{"BitWithAnUnknownShotMode", kSuperModeBit, 3, nullptr, 0, -1},
                      LabelCase{"NoModeWithAnUnknownShotMode", -1, 3, nullptr, 0, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(StatusBar, SuperModeTimerBarShrinksWithTheTimeLeft) {
  player().startSuperMode(kSuperModeTriple);
  stillFrame();
  const DXColor yellow = rgb(180, 180, 0);
  // filledFrom finds the yellow fill whatever its right edge, so the same lookup works as the bar
  // shrinks; at the start that edge is 179, the inner rectangle's.
  auto bars = filledFrom(81, B + 1, yellow);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].args[2], 179) << "full at the start";
  EXPECT_EQ(bars[0].args[3], B + 31);
  // The outer box is a white outline and the inner one is near white.
  EXPECT_EQ(rect(80, B, 180, B + 32)->args[5], 0.0) << "an outline";
  EXPECT_EQ(rect(80, B, 180, B + 32)->args[4], rgb(255, 255, 255));
  EXPECT_EQ(rect(81, B + 1, 179, B + 31)->args[4], rgb(250, 250, 250));

  // A quarter gone: 0.75 x 100 + 80 - 1.
  player().m_superMode.m_cntTimer.m_nElapsed = 100;
  stillFrame();
  bars = filledFrom(81, B + 1, yellow);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].args[2], 154);
}

struct BlinkCase {
  int elapsed;
  bool shown;
};

class StatusBarBlink : public StatusBar, public ::testing::WithParamInterface<BlinkCase> {};

// Inside the blink window the label shows when the elapsed count modulo 8 is 4 to 7: 281 to 283
// and 288 are off, while 284, 287 and 292 are on. 200 and 280 lie before the window and always
// show.
TEST_P(StatusBarBlink, LabelBlinksFourFramesOnFourOffInTheLastThirtyPercent) {
  player().startSuperMode(kSuperModePower);
  player().m_superMode.m_cntTimer.m_nElapsed = GetParam().elapsed;
  stillFrame();
  EXPECT_EQ(textsAt(80, B).size(), GetParam().shown ? 1u : 0u);
  // The icon does not blink.
  EXPECT_EQ(drawsOf(handleOf(5, 3)).size(), 1u);
}

// 280 of 400 leaves 0.3 in single precision, which is just above 0.3.
INSTANTIATE_TEST_SUITE_P(Elapsed, StatusBarBlink,
                         ::testing::Values(BlinkCase{200, true}, BlinkCase{280, true}, BlinkCase{281, false},
                                           BlinkCase{283, false}, BlinkCase{284, true}, BlinkCase{287, true},
                                           BlinkCase{288, false}, BlinkCase{292, true}, BlinkCase{399, true}));

// --- Life bar, lives, score ---------------------------------------------------------------

struct LifeCase {
  const char* name;
  float hp;
  int right;  // -1: "Dead" instead of a bar
  DXColor color;
};

class StatusBarLife : public StatusBar, public ::testing::WithParamInterface<LifeCase> {};

// The outline and the dark inner box are drawn at every health. The bar is any other rectangle
// starting at (241, 449), and when there is none, "Dead" is written there in red.
TEST_P(StatusBarLife, BarAboveThirtyHpElseDead) {
  const LifeCase& c = GetParam();
  player().m_fHP = c.hp;
  stillFrame();
  EXPECT_EQ(rect(240, B, 340, B + 32)->args[4], rgb(255, 255, 255));
  EXPECT_EQ(rect(240, B, 340, B + 32)->args[5], 0.0);
  EXPECT_EQ(rect(241, B + 1, 339, B + 31)->args[4], rgb(10, 10, 10));
  std::vector<recorder::Call> bars;
  for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
    if (call.args[0] == 241 && call.args[1] == B + 1 && call.args[4] != rgb(10, 10, 10)) bars.push_back(call);
  }
  const auto dead = textsAt(241, B + 1);
  if (c.right < 0) {
    EXPECT_TRUE(bars.empty());
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].text, "Dead");
    EXPECT_EQ(dead[0].args[2], rgb(255, 0, 0));
    return;
  }
  EXPECT_TRUE(dead.empty());
  ASSERT_EQ(bars.size(), 1u);
  // For example, 65/130 gives 50 + 239 = 289, 38/130 gives 29.2 and so 268, and 31 gives 23.8 and
  // so 262, still a bar, whereas 30.9 already shows Dead. The bar is blue from 30 percent and red
  // below.
  EXPECT_EQ(bars[0].args[2], c.right);
  EXPECT_EQ(bars[0].args[3], B + 31);
  EXPECT_EQ(bars[0].args[4], c.color);
}

// Right edge: HP / max x 100 + 240 - 1, truncated; max 130.
INSTANTIATE_TEST_SUITE_P(
    Health, StatusBarLife,
    ::testing::Values(LifeCase{"Full", 130.0f, 339, rgb(0, 0, 255)}, LifeCase{"Half", 65.0f, 289, rgb(0, 0, 255)},
                      LifeCase{"ThirtyPercentInSinglePrecision", 39.0f, 269, rgb(0, 0, 255)},
                      LifeCase{"BelowThirtyPercent", 38.0f, 268, rgb(255, 0, 0)},
                      LifeCase{"ThirtyOne", 31.0f, 262, rgb(255, 0, 0)}, LifeCase{"JustBelowThirtyOne", 30.9f, -1, 0},
                      LifeCase{"Empty", 0.0f, -1, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(StatusBar, LivesShowTheirIconAndCountInTwoPlaces) {
  // One lives icon, image set 0 key 6, is drawn at (400, 448), and the count after it at (432,
  // 448) keeps two columns: 3 gives "x 3" and 12 gives "x12".
  sd().m_game.m_nLives = 3;
  stillFrame();
  EXPECT_EQ(drawsOf(handleOf(0, 6)).size(), 1u);
  EXPECT_EQ(callsAt("drawImageAt", 400, B).size(), 1u);
  ASSERT_EQ(textsAt(432, B).size(), 1u);
  EXPECT_EQ(textsAt(432, B)[0].text, "x 3");
  EXPECT_EQ(textsAt(432, B)[0].args[2], rgb(255, 255, 255));
  sd().m_game.m_nLives = 12;
  stillFrame();
  EXPECT_EQ(textsAt(432, B)[0].text, "x12");
}

struct ScoreCase {
  std::int64_t score;
  const char* text;
};

class StatusBarScore : public StatusBar, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(StatusBarScore, ScoreIsRightAlignedInTenColumnsWithAllSixtyFourBits) {
  sd().m_game.m_nScore = GetParam().score;
  stillFrame();
  const auto texts = textsAt(500, B);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, GetParam().text);
  EXPECT_EQ(texts[0].args[2], rgb(255, 255, 255));
}

// Short scores are padded on the left to ten columns. 4294967301, just past 2^32, prints whole,
// and a fourteen-digit score runs past ten columns rather than being cut.
INSTANTIATE_TEST_SUITE_P(Scores, StatusBarScore,
                         ::testing::Values(ScoreCase{0, "         0"}, ScoreCase{42, "        42"},
                                           ScoreCase{4294967301LL, "4294967301"},
                                           ScoreCase{12345678901234LL, "12345678901234"}));

// --- Death overlay --------------------------------------------------------------------------

struct OverlayCase {
  const char* name;
  bool alive;
  int state;
  bool drawn;
};

class StatusBarDeathOverlay : public StatusBar, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(StatusBarDeathOverlay, CoversTheWindowCentreWhileDeadAtOpacity180) {
  player().m_bAlive = GetParam().alive;
  player().m_nState = GetParam().state;
  stillFrame();
  // The overlay is image set 0 key 10, drawn once at the window centre (320, 240) at scale 1.0,
  // straight after alpha blending is set to 180.
  const std::vector<std::size_t> draws = drawsOf(handleOf(0, 10));
  ASSERT_EQ(draws.size(), GetParam().drawn ? 1u : 0u);
  if (!GetParam().drawn) return;
  const auto& calls = recorder::calls();
  const recorder::Call& overlay = calls[draws[0]];
  EXPECT_EQ(overlay.args[0], W / 2);
  EXPECT_EQ(overlay.args[1], H / 2);
  EXPECT_EQ(overlay.args[2], 1.0);
  EXPECT_EQ(calls[draws[0] - 1].name, "setBlendMode");
  EXPECT_EQ(calls[draws[0] - 1].args, (std::vector<double>{kBlendAlpha, 180}));
}

// Not being alive draws the overlay even in state 6, and state 18 draws it while still alive;
// alive in state 0 draws none.
INSTANTIATE_TEST_SUITE_P(States, StatusBarDeathOverlay,
                         ::testing::Values(OverlayCase{"Alive", true, 0, false},
                                           OverlayCase{"NotAlive", false, 6, true},
                                           OverlayCase{"InADeathState", true, 18, true}),
                         [](const auto& info) { return info.param.name; });

// --- Corner portrait --------------------------------------------------------------------------

struct PortraitCase {
  const char* name;
  int face;
  double scale;
  int alpha;
};

class StatusBarPortrait : public StatusBar, public ::testing::WithParamInterface<PortraitCase> {};

// The sample portraits are 256 pixels (face 0), 128 (faces 1 to 5) and 64
// (the rest): each comes out 64 pixels, standing on the bar at the right.
TEST_P(StatusBarPortrait, StandsOnTheBarAtTheRightScaledAndBlended) {
  const PortraitCase& c = GetParam();
  player().m_nFaceKey = c.face;
  stillFrame();
  const std::vector<std::size_t> draws = drawsOf(handleOf(15, c.face));
  ASSERT_EQ(draws.size(), 1u);
  const auto& calls = recorder::calls();
  const std::size_t i = draws[0];
  // The portrait is placed by its centre: 608, 416 is the middle of a 64-pixel square whose right
  // edge is the window's and whose bottom is the bar's top.
  EXPECT_EQ(calls[i].args[0], W - 64 + 32);
  EXPECT_EQ(calls[i].args[1], B - 64 + 32);
  EXPECT_DOUBLE_EQ(calls[i].args[2], c.scale);
  EXPECT_EQ(calls[i].args[6], 0.0) << "not mirrored on the right";
  EXPECT_EQ(calls[i - 1].args, (std::vector<double>{kBlendAlpha, static_cast<double>(c.alpha)}));
  // A scaled-down portrait is drawn with filter mode 1, set two calls before the draw with the
  // blend mode between, and the filter is put back to 0 two calls after; unscaled portraits change
  // no filter.
  const bool smooth = c.scale < 1.0;
  EXPECT_EQ(calls[i - 2].name == "setFilterMode" && calls[i - 2].args[0] == 1.0, smooth);
  EXPECT_EQ(calls[i + 2].name == "setFilterMode" && calls[i + 2].args[0] == 0.0, smooth);
}

// Faces up to 14 are blended at 180 and those from 15 at 250. The scale brings each size to 64
// pixels: 256 × 0.25, 128 × 0.5 and 64 × 1.
INSTANTIATE_TEST_SUITE_P(Faces, StatusBarPortrait,
                         ::testing::Values(PortraitCase{"Fine", 0, 0.25, 180}, PortraitCase{"Weak", 3, 0.5, 180},
                                           PortraitCase{"Hurt", 6, 1.0, 180}, PortraitCase{"LastLiving", 14, 1.0, 180},
                                           PortraitCase{"Dying", 15, 1.0, 250}, PortraitCase{"Killed", 30, 1.0, 250}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StatusBar, NoFaceDrawsNoPortrait) {
  // Key -1 must draw none of the 36 faces of image set 15 and raise no message box.
  player().m_nFaceKey = -1;
  stillFrame();
  for (int key = 0; key < 36; ++key) EXPECT_TRUE(drawsOf(handleOf(15, key)).empty()) << key;
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(StatusBar, PortraitTallerThanThePlayAreaStandsAtTheTop) {
  QZLSequence* face = sd().getSequence(15, 0);
  ASSERT_NE(face, nullptr);
  face->getFrames().front().m_rcSource.h = 2000.0f;  // 500 pixels at a quarter
  stillFrame();
  const std::vector<std::size_t> draws = drawsOf(handleOf(15, 0));
  ASSERT_EQ(draws.size(), 1u);
  // 500 pixels is more than the 448 of the play area; a centre of 250 puts the top edge at 0
  // rather than at 448 - 500 = -52.
  EXPECT_EQ(recorder::calls()[draws[0]].args[1], 250);
}

TEST_F(StatusBar, PortraitChangesSideOnlyPastTheFarEdgeOfTheDeadBand) {
  enterMap(kWideMap);
  // m_nValue holds the side, 0 for right and 1 for left, and starts on the right so the first step
  // stays there.
  sd().m_portrait.m_nValue = 0;
  struct Step {
    float x;
    bool left;
  };
  // Left past W - 300 = 340, right again only below 300.
  for (const Step& step : {Step{200.0f, false}, Step{340.0f, false}, Step{341.0f, true}, Step{320.0f, true},
                           Step{300.0f, true}, Step{299.0f, false}, Step{500.0f, true}}) {
    player().m_fX = step.x;
    stillFrame();
    const std::vector<std::size_t> draws = drawsOf(handleOf(15, 0));
    ASSERT_EQ(draws.size(), 1u) << step.x;
    const recorder::Call& call = recorder::calls()[draws[0]];
    // On the left the portrait's centre is 32 and the draw is mirrored; on the right it is 608 and
    // not mirrored.
    EXPECT_EQ(call.args[0], step.left ? 32 : W - 32) << step.x;
    EXPECT_EQ(call.args[6], step.left ? 1.0 : 0.0) << "mirrored on the left, at x " << step.x;
    EXPECT_EQ(sd().m_portrait.m_nValue, step.left ? 1 : 0) << step.x;
  }
}

TEST_F(StatusBar, PortraitAndFaceAnimateOnlyWhileNothingIsFrozen) {
  QZLSequence* face = sd().getSequence(15, 0);
  ASSERT_NE(face, nullptr);
  // reset zeroes the sequence's elapsed count, so the two frozen frames can be shown to add
  // nothing.
  face->reset();
  stillFrame();
  stillFrame();
  EXPECT_EQ(face->m_nTotalElapsed, 0);
  sd().m_game.m_bStop = false;
  m_game.frame();
  // One tick as the portrait is drawn, one as the face is updated.
  EXPECT_EQ(face->m_nTotalElapsed, 2);
}

TEST_F(StatusBar, FaceFollowsTheHealthOnlyWhileNothingIsFrozen) {
  // Face 1 is set by hand at full health. It survives a frozen frame, and only a live frame puts
  // back face 0, the full-health face.
  player().setFaceKey(1);
  stillFrame();
  EXPECT_EQ(player().m_nFaceKey, 1);
  sd().m_game.m_bStop = false;
  m_game.frame();
  EXPECT_EQ(player().m_nFaceKey, 0) << "full health";
}

// --- Caption ------------------------------------------------------------------------------------

GEnemyCatalogEntry captioned(int portrait, std::vector<std::string> lines) {
  // A catalogue entry matched on its portrait id, carrying its caption lines in order.
  GEnemyCatalogEntry entry;
  entry.m_nPortraitId = portrait;
  entry.m_vecCaptionLines = std::move(lines);
  return entry;
}

TEST_F(StatusBar, CaptionOfTheFirstMatchingEntryTurnsEveryThousandFramesAndWraps) {
  // Entry 7 does not match face 0, and the third entry matches too but is never used, since the
  // first match wins.
  sd().m_vecEnemyCatalog = {captioned(7, {"other"}), captioned(0, {"first", "100% %s %n sure"}),
                            captioned(0, {"shadowed"})};
  sd().m_nCaptionLine = 0;
  // The caption timer is reset and the game left running, so the turn falls exactly on the
  // thousandth frame from here.
  sd().m_portrait.m_cntTimer.reset();
  sd().m_game.m_bStop = false;
  auto caption = [&] {
    const auto texts = textsAt(10, B - 32);
    // Any count other than one returns the count in brackets, so a failure shows how many captions
    // were drawn.
    return texts.size() == 1 ? texts[0].text : std::string("(") + std::to_string(texts.size()) + ")";
  };
  m_game.frames(999);
  recorder::clearCalls();
  m_game.frame();  // the thousandth: still the first line, then the turn
  EXPECT_EQ(caption(), "first");
  EXPECT_EQ(textsAt(10, B - 32)[0].args[2], rgb(255, 255, 255));
  EXPECT_EQ(sd().m_nCaptionLine, 1);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_EQ(caption(), "100% %s %n sure") << "a caption is text, never a format";
  // Frames 1002 to 1999 pass. Frame 2000 still draws the second line and then turns past the last
  // line back to 0, so frame 2001 draws the first line again.
  m_game.frames(998);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_EQ(caption(), "100% %s %n sure");
  recorder::clearCalls();
  m_game.frame();
  EXPECT_EQ(caption(), "first") << "past the last line it starts again";
  EXPECT_EQ(sd().m_nCaptionLine, 0);
}

TEST_F(StatusBar, CaptionPeriodStandsStillWhileFrozen) {
  sd().m_portrait.m_cntTimer.reset();
  // The portrait timer sets the caption's period, so two frozen frames must not move it.
  const int before = sd().m_portrait.m_cntTimer.m_nElapsed;
  stillFrame();
  stillFrame();
  EXPECT_EQ(sd().m_portrait.m_cntTimer.m_nElapsed, before);
}

TEST_F(StatusBar, EntryWithoutCaptionLinesOrNoEntryDrawsNoCaption) {
  // An entry that matches but has no lines draws nothing and resets the line index to 0; an entry
  // for another portrait leaves the index at 5.
  sd().m_vecEnemyCatalog = {captioned(0, {})};
  sd().m_nCaptionLine = 5;
  stillFrame();
  EXPECT_TRUE(textsAt(10, B - 32).empty());
  EXPECT_EQ(sd().m_nCaptionLine, 0);
  sd().m_vecEnemyCatalog = {captioned(9, {"elsewhere"})};
  sd().m_nCaptionLine = 5;
  stillFrame();
  EXPECT_TRUE(textsAt(10, B - 32).empty());
  EXPECT_EQ(sd().m_nCaptionLine, 5) << "no entry, nothing touched";
}

// --- F5 ---------------------------------------------------------------------------------------------

TEST_F(StatusBar, HeldF5LeavesOneHp) {
  // F5 acts even while frozen: held, it sets HP to 1 but never above the maximum, so with a
  // maximum of 0.5 the HP stays 0.5. Once released, HP keeps whatever value the test set.
  sd().m_game.m_bStop = true;
  recorder::setKeyDown(kKeyF5, true);
  m_game.frame();
  EXPECT_FLOAT_EQ(player().m_fHP, 1.0f);
  player().m_fMaxHP = 0.5f;
  player().m_fHP = 0.5f;
  m_game.frame();
  EXPECT_FLOAT_EQ(player().m_fHP, 0.5f) << "never above the maximum";
  recorder::setKeyDown(kKeyF5, false);
  player().m_fMaxHP = 130.0f;
  player().m_fHP = 100.0f;
  m_game.frame();
  EXPECT_FLOAT_EQ(player().m_fHP, 100.0f);
}

}  // namespace
