// Pictures, rectangles, blending, the pie gauge and text, checked on the
// pixels of the presented frame.
#include <numbers>

#include "SdlTestSupport.h"

namespace sdltest {
namespace {

// Colours are 0xRRGGBB, the form that frame.at results and kClear are compared in. kMagenta is the
// same colour the tests pass as setColorKey(255, 0, 255).
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;

using SdlDrawingTest = SdlPlatformTest;

// The picture with and without an alpha channel of its own.
class SdlColourKey : public SdlPlatformTest, public ::testing::WithParamInterface<bool> {};

// The 8 x 8 picture drawn at x = 10 covers columns 10 to 17. Columns 10 to 13 hold the key colour
// and must show the clear frame, 14 to 17 stay red, and columns 9 and 18 lie outside the picture.
TEST_P(SdlColourKey, ColourKeyedPixelsShowWhatLiesBehindOnlyWhenDrawnTransparent) {
  // Left half in the key colour, right half red.
  const std::string file =
      writePng("keyed.png", 8, 8, [](int x, int) { return x < 4 ? kMagenta : kRed; }, GetParam());
  // The key is set before loadImageFile, since the key in force at load time is the one the
  // picture keeps (see the out-of-range test below).
  setColorKey(255, 0, 255);
  const int handle = loadImageFile(file.c_str());
  ASSERT_GT(handle, 0);

  // One handle is drawn twice, transparent at x = 10 and opaque at x = 30, so only the
  // transparency flag differs between the two copies.
  ASSERT_EQ(drawImageAt(10, 10, handle, true), 0);
  ASSERT_EQ(drawImageAt(30, 10, handle, false), 0);
  const Frame frame = presentAndRead();

  EXPECT_EQ(frame.at(10, 10), kClear);
  EXPECT_EQ(frame.at(13, 17), kClear);
  EXPECT_EQ(frame.at(14, 10), kRed);
  EXPECT_EQ(frame.at(17, 17), kRed);
  EXPECT_EQ(frame.at(9, 10), kClear);
  EXPECT_EQ(frame.at(18, 10), kClear);
  // Not transparent: the key colour is drawn as it stands.
  EXPECT_EQ(frame.at(30, 10), kMagenta);
  EXPECT_EQ(frame.at(34, 10), kRed);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SdlColourKey, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names each instantiation after the bool handed on to writePng, so a
                           // failure report says which picture form broke.
                           return info.param ? "RgbOnly" : "WithAlphaChannel";
                         });

// Two loads of one red file sit around a key change. The first handle keeps a key that does not
// match red; the second takes red as its key and so vanishes when drawn transparent.
TEST_F(SdlDrawingTest, ColourKeyOutOfRangeIsClampedAndAppliesToLaterLoadsOnly) {
  const std::string file = writeSolidPng("red.png", 4, 4, kRed);
  const int before = loadImageFile(file.c_str());
  // 300 clamps to 255 and -5 to 0, giving (255, 0, 0), the red of the file.
  setColorKey(300, -5, 0);  // red
  const int after = loadImageFile(file.c_str());
  drawImageAt(0, 0, before, true);
  drawImageAt(10, 0, after, true);
  const Frame frame = presentAndRead();
  EXPECT_EQ(frame.at(1, 1), kRed);
  EXPECT_EQ(frame.at(11, 1), kClear);
}

// One rectangle call and what it must leave on the frame. Painted points must be white and
// untouched points clear, and paintedCount is the number of non-clear pixels on the whole screen.
struct RectCase {
  const char* name;
  int x1, y1, x2, y2;
  bool filled;
  std::vector<std::pair<int, int>> painted;
  std::vector<std::pair<int, int>> untouched;
  int paintedCount;
};

TEST_F(SdlDrawingTest, RectCoversFromFirstCornerUpToButNotIncludingSecond) {
  // Worked counts: the filled case spans x 10..19 and y 10..14, so 10 x 5 = 50 pixels. The outline
  // spans 10..19 both ways, so 100 - 8 x 8 inner = 36. A second corner left of or equal to the
  // first paints nothing, filled or not.
  const RectCase cases[] = {
      {"filled", 10, 10, 20, 15, true, {{10, 10}, {19, 14}, {15, 12}}, {{20, 10}, {10, 15}, {9, 10}, {10, 9}}, 50},
      {"outline", 10, 10, 20, 20, false, {{10, 10}, {19, 19}, {19, 10}, {10, 19}, {15, 10}}, {{15, 15}, {20, 20}},
       36},
      {"one pixel", 5, 5, 6, 6, true, {{5, 5}}, {{6, 6}, {4, 5}}, 1},
      {"inverted", 20, 10, 10, 15, true, {}, {{15, 12}}, 0},
      {"empty width", 10, 10, 10, 20, true, {}, {{10, 15}}, 0},
      {"empty outline", 10, 10, 20, 10, false, {}, {{15, 10}}, 0},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a cleared frame, so the whole-screen count belongs to that case alone.
    clearScreen();
    ASSERT_EQ(drawRect(c.x1, c.y1, c.x2, c.y2, packColor(255, 255, 255), c.filled), 0);
    const Frame frame = presentAndRead();
    for (auto [x, y] : c.painted) EXPECT_EQ(frame.at(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : c.untouched) EXPECT_EQ(frame.at(x, y), kClear) << x << "," << y;
    EXPECT_EQ(frame.countNot(kClear, 0, 0, kScreenW, kScreenH), c.paintedCount);
  }
}

struct BlendCase {
  const char* name;
  int mode;
  int param;
  Rgb expected;  // over the clear colour (10, 40, 20)
};

TEST_F(SdlDrawingTest, BlendModesMixTheSourceWithTheFrameAsNamed) {
  const std::string file = writeSolidPng("solid.png", 8, 8, 0xC86432);  // (200, 100, 50)
  const int image = loadImageFile(file.c_str());
  ASSERT_GT(image, 0);
  // Source (200, 100, 50) goes over (10, 40, 20), with 128 / 255 ≈ 0.502. Alpha half gives 10 +
  // 190 x 0.502 ≈ 105, and add half gives 10 + 200 x 0.502 ≈ 110. Invert takes 255 - source, (55,
  // 155, 205), and at half mixes that with the frame: 10 + 45 x 0.502 ≈ 33. Mode 7 is none of the
  // named modes and draws like kBlendNone.
  const BlendCase cases[] = {
      {"none", kBlendNone, 255, {200, 100, 50}},
      {"none ignores its parameter", kBlendNone, 0, {200, 100, 50}},
      {"alpha opaque", kBlendAlpha, 255, {200, 100, 50}},
      {"alpha half", kBlendAlpha, 128, {105, 70, 35}},
      {"alpha clear", kBlendAlpha, 0, {10, 40, 20}},
      {"add full", kBlendAdd, 255, {210, 140, 70}},
      {"add half", kBlendAdd, 128, {110, 90, 45}},
      {"invert full", kBlendInvert, 255, {55, 155, 205}},
      {"invert half", kBlendInvert, 128, {33, 98, 113}},
      {"unknown mode draws plainly", 7, 100, {200, 100, 50}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearScreen();
    // The blend state is set once, before both draws, and applies to each of them.
    setBlendMode(c.mode, c.param);
    ASSERT_EQ(drawImageAt(0, 0, image, true), 0);
    // The same state applies to a filled rectangle of the same colour.
    ASSERT_EQ(drawRect(20, 0, 28, 8, packColor(200, 100, 50), true), 0);
    // Put back to plain drawing so that the next case starts unblended.
    setBlendMode(kBlendNone, 255);
    const Frame frame = presentAndRead();
    // x = 4 samples the picture drawn over 0..7 and x = 24 the rectangle over 20..27; both must
    // give the expected colour.
    for (int x : {4, 24}) {
      const Rgb got = rgbOf(frame.at(x, 4));
      // A tolerance of 2 absorbs rounding of the 128 / 255 factor.
      EXPECT_NEAR(got.r, c.expected.r, 2) << "x " << x;
      EXPECT_NEAR(got.g, c.expected.g, 2) << "x " << x;
      EXPECT_NEAR(got.b, c.expected.b, 2) << "x " << x;
    }
  }
}

TEST_F(SdlDrawingTest, BrightnessTintsImages) {
  const int image = loadImageFile(writeSolidPng("white.png", 4, 4, kWhite).c_str());
  // Each channel of the white picture is scaled: (255, 128, 0) gives red 255, green about 128 and
  // blue 0. After the reset to (255, 255, 255), the copy at x = 8 stays pure white.
  setBrightness(255, 128, 0);
  drawImageAt(0, 0, image, true);
  setBrightness(255, 255, 255);
  drawImageAt(8, 0, image, true);
  const Frame frame = presentAndRead();
  const Rgb tinted = rgbOf(frame.at(1, 1));
  EXPECT_EQ(tinted.r, 255);
  EXPECT_NEAR(tinted.g, 128, 1);
  EXPECT_EQ(tinted.b, 0);
  EXPECT_EQ(frame.at(9, 1), kWhite);
}

TEST_F(SdlDrawingTest, RotatedDrawIsCentredTurnedAndMirrored) {
  // Left half red, right half green, drawn centred on (32, 24).
  const int image =
      loadImageFile(writePng("halves.png", 16, 8, [](int x, int) { return x < 8 ? kRed : kGreen; }).c_str());
  // The 16 x 8 picture centred on x = 32 spans x 24..39 at scale 1 (halfWidth 8) and 16..47 at
  // scale 2 (halfWidth 16). A half turn swaps the halves just as mirroring does, and both together
  // put them back.
  struct Case {
    const char* name;
    double scale, angle;
    bool mirror;
    std::uint32_t left, right;  // at (32 -/+ 5, 24)
    int halfWidth;              // painted to each side of the centre
  } const cases[] = {
      {"plain", 1.0, 0.0, false, kRed, kGreen, 8},
      {"mirrored", 1.0, 0.0, true, kGreen, kRed, 8},
      {"half turn", 1.0, std::numbers::pi, false, kGreen, kRed, 8},
      {"half turn mirrored", 1.0, std::numbers::pi, true, kRed, kGreen, 8},
      {"doubled", 2.0, 0.0, false, kRed, kGreen, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearScreen();
    ASSERT_EQ(drawImageRotated(32, 24, c.scale, c.angle, image, true, c.mirror), 0);
    const Frame frame = presentAndRead();
    EXPECT_EQ(frame.at(27, 24), c.left);
    EXPECT_EQ(frame.at(37, 24), c.right);
    // The edge probes leave a pixel of slack for rounding. With halfWidth 8 they check that 25 and
    // 38 are painted and that 22 and 41 are clear.
    EXPECT_NE(frame.at(32 - c.halfWidth + 1, 24), kClear);
    EXPECT_EQ(frame.at(32 - c.halfWidth - 2, 24), kClear);
    EXPECT_NE(frame.at(32 + c.halfWidth - 2, 24), kClear);
    EXPECT_EQ(frame.at(32 + c.halfWidth + 1, 24), kClear);
  }
}

TEST_F(SdlDrawingTest, RegionAndSubImageDrawTheirOwnRectangle) {
  // Four 4 x 4 quarters: red, green / white, magenta.
  const int image = loadImageFile(writePng("quarters.png", 8, 8, [](int x, int y) {
                                    if (y < 4) return x < 4 ? kRed : kGreen;
                                    return x < 4 ? kWhite : 0x0000FFu;
                                  }).c_str());
  // deriveSubImage takes x, y, width, height and a parent handle; here it cuts the lower-right
  // quarter, expected blue.
  const int lowerRight = deriveSubImage(4, 4, 4, 4, image);
  ASSERT_GT(lowerRight, 0);
  int w = 0;
  int h = 0;
  ASSERT_EQ(getImageSize(lowerRight, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);
  drawImageAt(0, 0, lowerRight, true);
  // drawImageRegion takes the target point, then the source x, y, width and height, then the
  // handle. Source (4, 0) at 4 x 4 is the upper-right quarter.
  drawImageRegion(10, 0, 4, 0, 4, 4, image, true);  // the green quarter
  const Frame frame = presentAndRead();
  EXPECT_EQ(frame.at(0, 0), 0x0000FFu);
  EXPECT_EQ(frame.at(3, 3), 0x0000FFu);
  // Column 4 lies past the 4-pixel-wide sub-image, so it stays clear.
  EXPECT_EQ(frame.at(4, 0), kClear);
  EXPECT_EQ(frame.at(10, 0), kGreen);
  EXPECT_EQ(frame.at(13, 3), kGreen);
  EXPECT_EQ(frame.at(14, 0), kClear);
}

TEST_F(SdlDrawingTest, SubImageOutsideItsParentIsRefused) {
  const int image = loadImageFile(writeSolidPng("small.png", 8, 8, kRed).c_str());
  ASSERT_GT(image, 0);
  // A 4 x 4 sub-image at (2, 2), itself used as a parent below.
  const int inside = deriveSubImage(2, 2, 4, 4, image);
  const struct {
    int x, y, w, h, src;
  } refused[] = {{6, 0, 4, 4, image}, {0, 6, 4, 4, image}, {-1, 0, 4, 4, image}, {0, 0, 0, 4, image},
                 {0, 0, 5, 5, inside}, {0, 0, 1, 1, 999}};
  // Refused in turn: running past x = 8, running past y = 8, a negative x, zero width, 5 x 5 from
  // a 4 x 4 parent, and handle 999, which no load handed out.
  for (const auto& r : refused) EXPECT_EQ(deriveSubImage(r.x, r.y, r.w, r.h, r.src), -1);
  // A rectangle exactly the size of the 4 x 4 parent is accepted, so the bound is checked against
  // the sub-image and not against the picture it came from.
  EXPECT_GT(deriveSubImage(0, 0, 4, 4, inside), 0);
}

TEST_F(SdlDrawingTest, GaugeShowsThePieFromTwelveOClockClockwise) {
  // A white 20 x 20 picture centred on (32, 24): corners at (22, 14)-(41, 33).
  const int image = loadImageFile(writeSolidPng("gauge.png", 20, 20, kWhite).c_str());
  ASSERT_GT(image, 0);
  // One sample in the middle of each quarter of the picture.
  constexpr int kUpperRight = 0, kLowerRight = 1, kLowerLeft = 2, kUpperLeft = 3;
  // Each sample sits 5 pixels from the centre both ways, in the middle of its 10 x 10 quarter.
  const std::pair<int, int> samples[] = {{37, 19}, {37, 29}, {27, 29}, {27, 19}};
  const struct {
    double percent;
    bool shown[4];
  } cases[] = {
      {0.0, {false, false, false, false}},  {25.0, {true, false, false, false}},
      {50.0, {true, true, false, false}},   {75.0, {true, true, true, false}},
      {100.0, {true, true, true, true}},    {150.0, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    clearScreen();
    // The 150 percent case expects the same full pie as 100, so values past 100 do not wrap round.
    ASSERT_EQ(drawImageGauge(32, 24, c.percent, image), 0);
    const Frame frame = presentAndRead();
    for (int q : {kUpperRight, kLowerRight, kLowerLeft, kUpperLeft}) {
      const auto [x, y] = samples[q];
      EXPECT_EQ(frame.at(x, y), c.shown[q] ? kWhite : kClear) << "quarter " << q;
    }
    // Nothing lands outside the picture.
    EXPECT_EQ(frame.countNot(kClear, 0, 0, kScreenW, 13), 0);
    EXPECT_EQ(frame.countNot(kClear, 0, 35, kScreenW, kScreenH), 0);
  }
  // A quarter covers about a quarter of the picture's 400 pixels.
  clearScreen();
  drawImageGauge(32, 24, 25.0, image);
  const int painted = presentAndRead().countNot(kClear, 0, 0, kScreenW, kScreenH);
  // 25 percent of a 20 x 20 picture is 100 pixels; 15 either way allows for the ragged edges of
  // the pie.
  EXPECT_NEAR(painted, 100, 15);
}

TEST_F(SdlDrawingTest, ShiftJisTextDrawsEvenWithALoneLeadByte) {
  bool haveFont = false;
  for (const char* font : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                           "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    // haveFont is true only when one of these files exists, and it decides whether the pixel
    // checks run.
    haveFont = haveFont || std::filesystem::exists(font);
  }
  // "日本" in Shift-JIS, then a line cut after a lead byte.
  ASSERT_EQ(drawText(2, 2, "\x93\xfa\x96\x7b", packColor(255, 255, 255)), 0);
  // The second string ends in a byte that only starts a two-byte character, and the third is
  // empty; both must still return 0.
  ASSERT_EQ(drawText(2, 24, "ab\x82", packColor(255, 255, 0)), 0);
  ASSERT_EQ(drawText(2, 40, "", packColor(255, 255, 0)), 0);
  const Frame frame = presentAndRead();
  // The skip comes after the draws and the present, so the drawText calls must return 0 even with
  // no font.
  if (!haveFont) GTEST_SKIP() << "no font installed: text draws nothing";
  EXPECT_GT(frame.countNot(kClear, 0, 0, kScreenW, 20), 20);
  EXPECT_GT(frame.countNot(kClear, 0, 22, kScreenW, 40), 10);
  // A line is 16 pixels high: nothing of the first line reaches the second.
  EXPECT_EQ(frame.countNot(kClear, 0, 19, kScreenW, 23), 0);
}

TEST_F(SdlDrawingTest, ScreenshotHoldsTheFrameAsLastPresented) {
  // A full-screen red is presented, then a full-screen blue is drawn but not presented.
  drawRect(0, 0, kScreenW, kScreenH, packColor(255, 0, 0), true);
  presentFrame();
  // Drawn after the present: not yet on screen, so not in the picture.
  drawRect(0, 0, kScreenW, kScreenH, packColor(0, 0, 255), true);
  const Frame frame = readScreenshot();
  ASSERT_EQ(frame.width(), kScreenW);
  ASSERT_EQ(frame.height(), kScreenH);
  // Every pixel must be red, so the unpresented blue reached neither the frame nor the screenshot.
  EXPECT_EQ(frame.countNot(kRed, 0, 0, kScreenW, kScreenH), 0);
}

TEST_F(SdlDrawingTest, ScreenshotOfAnEmptyOrOffScreenRectangleFails) {
  presentFrame();
  // Zero width (x from 10 to 10) is refused.
  EXPECT_EQ(SaveDrawScreen(10, 10, 10, 20, path("a.bmp").c_str()), -1);
  // A first x larger than the second is refused rather than swapped.
  EXPECT_EQ(SaveDrawScreen(20, 10, 10, 20, path("b.bmp").c_str()), -1);
  EXPECT_EQ(SaveDrawScreen(100, 100, 200, 200, path("c.bmp").c_str()), -1);
  // A folder that does not exist makes the write fail, giving -1.
  EXPECT_EQ(SaveDrawScreen(0, 0, 8, 8, path("no-such-folder/d.bmp").c_str()), -1);
  // A rectangle starting at (-4, -4) is clipped to the screen, leaving (0, 0)..(4, 4) and a 4 x 4
  // file.
  ASSERT_EQ(SaveDrawScreen(-4, -4, 4, 4, path("e.bmp").c_str()), 0);
  SDL_Surface* clipped = SDL_LoadBMP(path("e.bmp").c_str());
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(clipped->w, 4);
  EXPECT_EQ(clipped->h, 4);
  SDL_FreeSurface(clipped);
}

TEST_F(SdlDrawingTest, MissingPictureGivesABadHandleThatDrawsNothing) {
  const int missing = loadImageFile(path("no-such-picture.png").c_str());
  EXPECT_EQ(missing, -1);
  int w = 7;
  // With a bad handle, getImageSize returns -1 and leaves w at 7, and it accepts a null height
  // pointer.
  EXPECT_EQ(getImageSize(missing, &w, nullptr), -1);
  EXPECT_EQ(w, 7);
  // A successful load in these tests is checked to be above 0, so 0 is tried as a bad handle;
  // 12345 was never handed out.
  for (int handle : {missing, 0, 12345}) {
    EXPECT_EQ(drawImageAt(0, 0, handle, true), -1);
    EXPECT_EQ(drawImageRegion(0, 0, 0, 0, 4, 4, handle, true), -1);
    EXPECT_EQ(drawImageRotated(10, 10, 1.0, 0.0, handle, true, false), -1);
    EXPECT_EQ(drawImageGauge(10, 10, 50.0, handle), -1);
    EXPECT_EQ(deriveSubImage(0, 0, 1, 1, handle), -1);
  }
  // A file that is not a picture at all.
  std::FILE* f = std::fopen(path("text.png").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a picture", f);
  std::fclose(f);
  // A file whose bytes are plain text is refused just like a missing one.
  EXPECT_EQ(loadImageFile(path("text.png").c_str()), -1);
  // None of the failed draws above reached the frame.
  EXPECT_EQ(presentAndRead().countNot(kClear, 0, 0, kScreenW, kScreenH), 0);
}

}  // namespace
}  // namespace sdltest
