/*
 * Drives the game's frame loop through the recording platform and checks what it draws, saves,
 * sleeps and calls. TestGame starts the game, and each frame() runs one frame and returns whether
 * the loop should go on. The recorder keeps every platform call and lets a test set keys, pad
 * bits, the clock, the frame cost and the init result before a frame runs. Fixtures built on
 * FrameLoop start from a started game. Parameter tables cover the ways the loop ends, the freeze
 * toggle, the frame wait and the exit status of runSorven.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "GFrameLoop.h"
#include "GSceneType.h"
#include "GTitleScene.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLSprite.h"

namespace {

using testing_support::TestGame;

class FrameLoop : public ::testing::Test {
 protected:
  // An ASSERT here stops the test, so every FrameLoop test body begins with startup already done.
  void SetUp() override { ASSERT_TRUE(m_game.start()); }

  // The opacity of the fade box drawn in one frame, or 0 when none was drawn.
  int fadeOpacityOfNextFrame() {
    // Startup and earlier frames also record calls, so clearing first limits the scan to this
    // frame. Only alpha-blend calls set the result, so the later switch back to no blending does
    // not reset it to 0.
    recorder::clearCalls();
    m_game.frame();
    int opacity = 0;
    for (const recorder::Call& call : recorder::calls()) {
      if (call.name == "setBlendMode" && call.args[0] == double(kBlendAlpha)) opacity = static_cast<int>(call.args[1]);
    }
    return opacity;
  }

  TestGame m_game;
};

// The request frame draws nothing. Frames 1 to 19 then match 255*k/20 rounded down, for example
// k=1 gives 12 and k=10 gives 127. The 21st frame draws no box and already shows the title scene.
TEST_F(FrameLoop, FadeDarkensOverTwentyFramesThenShowsTheNewScene) {
  m_game.hub().requestTransition(kSceneTitle, -1);
  std::vector<int> opacities;
  for (int frame = 0; frame < 21; ++frame) opacities.push_back(fadeOpacityOfNextFrame());
  const std::vector<int> expected = {0,   12,  25,  38,  51,  63,  76,  89,  102, 114, 127,
                                     140, 153, 165, 178, 191, 204, 216, 229, 242, 0};
  EXPECT_EQ(opacities, expected);
  EXPECT_EQ(m_game.hub().m_sceneManager.m_nCurrentScene, kSceneTitle);
}

TEST_F(FrameLoop, FadeBoxCoversTheWindowInNearBlack) {
  m_game.hub().requestTransition(kSceneTitle, -1);
  // The frame of the request draws no box, so the second frame is the first to have one to
  // inspect.
  m_game.frame();
  recorder::clearCalls();
  m_game.frame();
  const auto rects = recorder::callsNamed("drawRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].args, (std::vector<double>{0, 0, 640, 480, double(packColor(1, 1, 1)), 1}));
  const auto blends = recorder::callsNamed("setBlendMode");
  ASSERT_EQ(blends.size(), 2u);
  // The first blend call sets up the fade. The second puts blending back to none at full opacity
  // once the box is drawn.
  EXPECT_EQ(blends[1].args, (std::vector<double>{double(kBlendNone), 255}));
}

TEST_F(FrameLoop, F2GoesToTheTitleOncePerPressWithItsMenuReset) {
  auto* title = dynamic_cast<GTitleScene*>(m_game.hub().m_sceneManager.getScene(kSceneTitle));
  ASSERT_NE(title, nullptr);
  // Nonzero values make the reset to 0 visible.
  title->m_nState = 3;
  title->m_nCursor = 5;
  recorder::setKeyDown(kKeyF2, true);
  m_game.frame();
  EXPECT_EQ(m_game.hub().m_sceneManager.m_nCurrentScene, kSceneTitle);
  EXPECT_EQ(title->m_nState, 0);
  EXPECT_EQ(title->m_nCursor, 0);
  title->m_nCursor = 2;
  m_game.frames(3);  // still held: nothing more happens
  EXPECT_EQ(title->m_nCursor, 2);
  // F2 acts on a press, not on a held key. One frame with the key up is needed before the next
  // press is seen.
  recorder::setKeyDown(kKeyF2, false);
  m_game.frame();
  recorder::setKeyDown(kKeyF2, true);
  m_game.frame();
  EXPECT_EQ(title->m_nCursor, 0);
}

// F2 switches the scene at once but does not cancel the fade. After 5 + 1 + 14 = 20 frames from
// the request, the fade still lands in the gallery.
TEST_F(FrameLoop, F2DuringAFadeShowsTheTitleAndTheFadeStillEndsInItsScene) {
  m_game.hub().requestTransition(kSceneGallery, -1);
  m_game.frames(5);
  recorder::setKeyDown(kKeyF2, true);
  m_game.frame();
  EXPECT_EQ(m_game.hub().m_sceneManager.m_nCurrentScene, kSceneTitle);
  m_game.frames(14);
  EXPECT_EQ(m_game.hub().m_sceneManager.m_nCurrentScene, kSceneGallery);
}

TEST_F(FrameLoop, F11SavesOneScreenshotPerPressUnderTheNextFreeNames) {
  recorder::setKeyDown(kKeyF11, true);
  // Three frames with F11 held save only one picture. The release frame and the fresh press then
  // save a second one.
  m_game.frames(3);
  recorder::setKeyDown(kKeyF11, false);
  m_game.frame();
  recorder::setKeyDown(kKeyF11, true);
  m_game.frame();
  const auto shots = recorder::callsNamed("SaveDrawScreen");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].text, "Screen00000.bmp");
  EXPECT_EQ(shots[1].text, "Screen00001.bmp");
  // The region saved is the whole 640x480 window.
  EXPECT_EQ(shots[0].args, (std::vector<double>{0, 0, 640, 480}));
  EXPECT_TRUE(m_game.dir().exists("Screen00001.bmp"));
}

TEST_F(FrameLoop, ScreenshotIsTakenAfterTheFrameIsPresented) {
  recorder::clearCalls();
  recorder::setKeyDown(kKeyF11, true);
  m_game.frame();
  std::vector<std::string> order;
  // Only the relative order of these two calls matters. Other calls between them are ignored.
  for (const auto& call : recorder::calls()) {
    if (call.name == "presentFrame" || call.name == "SaveDrawScreen") order.push_back(call.name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"presentFrame", "SaveDrawScreen"}));
}

// name labels the test. closing marks the window as closing, and altF4 holds left Alt and F4
// together.
struct EndCase {
  const char* name;
  bool closing;
  bool altF4;
};

class FrameLoopEnds : public FrameLoop, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FrameLoopEnds, BeforeTheKeyChecksAndWithoutTheWait) {
  recorder::setClosing(GetParam().closing);
  if (GetParam().altF4) {
    recorder::setKeyDown(kKeyLAlt, true);
    recorder::setKeyDown(kKeyF4, true);
  }
  // F11 and a 5 ms frame cost would normally give a screenshot and sleeps. Neither may happen when
  // the loop ends.
  recorder::setKeyDown(kKeyF11, true);
  recorder::setFrameCost(5);
  const int sleepsBefore = recorder::sleepCalls();
  EXPECT_FALSE(m_game.frame());
  EXPECT_EQ(recorder::countCalls("SaveDrawScreen"), 0);
  EXPECT_EQ(recorder::sleepCalls(), sleepsBefore);
  // Only the calls made by shutdown are counted.
  recorder::clearCalls();
  m_game.shutdown();
  EXPECT_EQ(recorder::countCalls("shutdownPlatform"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, FrameLoopEnds,
                         ::testing::Values(EndCase{"WindowClosing", true, false}, EndCase{"LeftAltF4", false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FrameLoop, AltOrF4AloneDoesNotEndTheLoop) {
  recorder::setKeyDown(kKeyLAlt, true);
  EXPECT_TRUE(m_game.frame());
  recorder::setKeyDown(kKeyLAlt, false);
  recorder::setKeyDown(kKeyF4, true);
  EXPECT_TRUE(m_game.frame());
}

// The first three flags are the game state before the press. freezeAfter is the expected freeze
// flag after it.
struct FreezeCase {
  bool pause, freeze, stop;
  bool freezeAfter;
};

class FreezeKey : public FrameLoop, public ::testing::WithParamInterface<FreezeCase> {};

// The press freezes only a game that is not paused, not stopped and not frozen. In every other row
// the flag ends false, and a held button does not toggle it again.
TEST_P(FreezeKey, FreezesOnlyAnUnstoppedGameAndUnfreezesOtherwise) {
  GGame& game = m_game.hub().m_game;
  game.m_bPause = GetParam().pause;
  game.m_bFreeze = GetParam().freeze;
  game.m_bStop = GetParam().stop;
  recorder::setPadBits(kPadButton8);  // W: button 11
  m_game.frame();
  EXPECT_EQ(game.m_bFreeze, GetParam().freezeAfter);
  // Held: no second toggle.
  m_game.frame();
  EXPECT_EQ(game.m_bFreeze, GetParam().freezeAfter);
}

INSTANTIATE_TEST_SUITE_P(TruthTable, FreezeKey,
                         ::testing::Values(FreezeCase{false, false, false, true}, FreezeCase{false, true, false, false},
                                           FreezeCase{true, false, false, false}, FreezeCase{true, true, false, false},
                                           FreezeCase{false, false, true, false}, FreezeCase{false, true, true, false}));

// start is the clock in milliseconds when the frame begins and cost is how long the frame takes.
// sleeps is the number of 1 ms sleeps expected.
struct WaitCase {
  const char* name;
  int start;
  int cost;
  int sleeps;
};

class FrameWait : public FrameLoop, public ::testing::WithParamInterface<WaitCase> {};

// The budget is 30 ms per frame. A cost of 10 leaves 20 sleeps, 0 leaves 30, and 30 or more leaves
// none. The case that starts near the top of the int range still expects 20.
TEST_P(FrameWait, SleepsInOneMillisecondStepsUntilThirtyHavePassed) {
  recorder::setMilliseconds(GetParam().start);
  recorder::setFrameCost(GetParam().cost);
  const int before = recorder::sleepCalls();
  m_game.frame();
  EXPECT_EQ(recorder::sleepCalls() - before, GetParam().sleeps);
}

INSTANTIATE_TEST_SUITE_P(Costs, FrameWait,
                         ::testing::Values(WaitCase{"FastFrame", 1000, 10, 20}, WaitCase{"InstantFrame", 1000, 0, 30},
                                           WaitCase{"SlowFrameIsNotWaitedFor", 1000, 50, 0},
                                           WaitCase{"ExactlyThirty", 1000, 30, 0},
                                           WaitCase{"AcrossTheClockWrap", 0x7FFFFFF0, 10, 20}),
                         [](const auto& info) { return info.param.name; });

// Unlike closing or Alt+F4, a cleared running flag still lets the frame finish and wait: a cost of
// 10 gives 20 sleeps before it returns false.
TEST_F(FrameLoop, ClearedRunningFlagEndsTheLoopAfterTheFrameAndItsWait) {
  m_game.hub().m_bRunning = false;
  recorder::setFrameCost(10);
  const int before = recorder::sleepCalls();
  EXPECT_FALSE(m_game.frame());
  EXPECT_EQ(recorder::sleepCalls() - before, 20);
}

TEST(FrameLoopStartup, SetsUpTheWindowInOrderAndShowsTheLoadingPicture) {
  TestGame game;
  ASSERT_TRUE(game.start());
  std::vector<std::string> order;
  for (const auto& call : recorder::calls()) {
    // setWindowScale is in the filter but not in the expected list, because the default window
    // size does not scale.
    if (call.name == "setWindowIcon" || call.name == "setScreenMode" || call.name == "setWindowScale" ||
        call.name == "ChangeWindowMode" || call.name == "setClearColor" || call.name == "initPlatform" ||
        call.name == "setWindowTitle" || call.name == "presentFrame") {
      order.push_back(call.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"setWindowIcon", "setScreenMode", "ChangeWindowMode", "setClearColor",
                                             "initPlatform", "setWindowTitle", "presentFrame"}));
  EXPECT_EQ(recorder::windowTitle(), "SORVEN");
  const auto texts = recorder::callsNamed("drawText");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "Loading...");
  // The loading text is drawn in black at 640-150 = 490 and 480-100 = 380.
  EXPECT_EQ(texts[0].args, (std::vector<double>{640 - 150, 480 - 100, double(packColor(0, 0, 0))}));
  EXPECT_EQ(recorder::callsNamed("loadImageFile")[0].text, "Loading.png");
  EXPECT_EQ(game.hub().m_sceneManager.m_nCurrentScene, kSceneSplash);
}

TEST(FrameLoopStartup, DoubleWindowSizeScalesTheWindow) {
  TestGame game;
  // Index 1 asks for a window scale of 2.0. m_nWindowed 0 turns off windowed mode.
  game.hub().m_systemSetting.m_nWindowSizeIndex = 1;
  game.hub().m_systemSetting.m_nWindowed = 0;
  ASSERT_TRUE(game.start());
  EXPECT_DOUBLE_EQ(recorder::windowScale(), 2.0);
  EXPECT_FALSE(recorder::windowed());
}

TEST(FrameLoopStartup, OtherWindowSizeIndexesLeaveTheScaleAlone) {
  for (int index : {0, 2, -1}) {
    TestGame game;
    // Clears calls left by the previous loop pass so each index is counted on its own.
    recorder::reset();
    game.hub().m_systemSetting.m_nWindowSizeIndex = index;
    ASSERT_TRUE(game.start());
    EXPECT_EQ(recorder::countCalls("setWindowScale"), 0) << "index " << index;
  }
}

TEST(FrameLoopStartup, FailedPlatformStartIsReportedAndGoesStraightToShutdown) {
  TestGame game;
  // An init result of -1 makes start() return false. The error box is shown, and the window title
  // is never set.
  recorder::setInitResult(-1);
  EXPECT_FALSE(game.start());
  ASSERT_FALSE(recorder::boxes().empty());
  EXPECT_EQ(recorder::boxes().back().text, "system initialization failed");
  EXPECT_EQ(recorder::boxes().back().caption, "Error! : QZLLib QZLError");
  EXPECT_EQ(recorder::countCalls("setWindowTitle"), 0);
}

struct RunCase {
  const char* name;
  int initResult;
  bool brokenLogo;  // the first logo names an image the container does not hold
  int status;
};

class EntryFunction : public ::testing::TestWithParam<RunCase> {};

TEST_P(EntryFunction, EndsThroughTheShutdownThatKeepsTheRecords) {
  TestGame game;
  recorder::setInitResult(GetParam().initResult);
  // A closing window ends the run on its first frame, so runSorven returns without further input.
  recorder::setClosing(true);
  if (GetParam().brokenLogo) {
    // Set 0 is the first one loaded, so this one stands in for the real first set.
    QZLImageFrame frame;
    // The index is beyond the images the container holds, so showing this frame fails out of
    // bounds.
    frame.m_nImageIndex = 99999;
    frame.m_nTime = 1;
    auto sequence = std::make_unique<QZLSequence>();
    sequence->addImageFrame(frame);
    auto entry = std::make_unique<QZLSpriteEntry>();
    entry->setSequence(QZLSpriteEntry::kSlotLeft, std::move(sequence));
    auto sprite = std::make_unique<QZLSprite>();
    sprite->setEntry(2, std::move(entry));
    game.hub().m_imageSets.addSprite(std::move(sprite));
  }
  // In every case the save files are written and the platform is shut down exactly once, including
  // after a failed start or an uncaught exception.
  EXPECT_EQ(runSorven(), GetParam().status);
  EXPECT_TRUE(game.dir().exists("user.sav"));
  EXPECT_TRUE(game.dir().exists("RIP.rip"));
  EXPECT_EQ(recorder::countCalls("shutdownPlatform"), 1);
  if (GetParam().brokenLogo) {
    ASSERT_FALSE(recorder::boxes().empty());
    EXPECT_EQ(recorder::boxes().back().caption, "Error");
    // rfind with position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(recorder::boxes().back().text.rfind("Uncaught exception: Out of bounds ", 0), 0u)
        << recorder::boxes().back().text;
    // The same message is written to standard error, followed by a newline.
    EXPECT_THAT(recorder::standardError(), ::testing::EndsWith(recorder::boxes().back().text + "\n"));
  }
}

// A closed window exits with status 0. A failed platform start and an uncaught exception both exit
// with 1.
INSTANTIATE_TEST_SUITE_P(Ways, EntryFunction,
                         ::testing::Values(RunCase{"WindowClosed", 0, false, 0},
                                           RunCase{"PlatformFailedToStart", -1, false, 1},
                                           RunCase{"UncaughtException", 0, true, 1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
