// The clear scene driven frame by frame: the stage result's reveal, bonus
// and roads, and the current-place screen with its fixed random seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GClearScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GUserData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLRandom.h"

namespace {

using testing_support::TestGame;

// Pad bits the tests hold for one frame at a time. Once the reveal has ended, decide and cancel
// both lead on from the result screen.
constexpr int kDecide = kPadButton1, kCancel = kPadButton2;

// Each test gets a freshly started game and the hub's clear scene, with any message boxes from
// start-up cleared.
class ClearScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_clear = sd().getClearScene();
    ASSERT_NE(m_clear, nullptr);
    recorder::clearBoxes();
  }

  // The result of a stage cleared on a map, entered as the end of a fade
  // leaves it.
  void enterResult(int stage, int map) {
    sd().m_game.m_nStage = stage;
    // The returned path is dropped. The map passed here still shapes the result: map 25 reveals
    // five steps, while maps 41 and 106 reveal four.
    sd().m_mapManager.getMapFilePath(map);
    m_clear->setTransition(kClearResult, kSceneGame, 12);
    sd().m_sceneManager.changeScene(kSceneClear);
  }

  void enterCurrentPlace(int stage, int map) {
    sd().m_game.m_nStage = stage;
    // Here the transition's third value is the map to play next, which the screen hands on as the
    // next map after its ninety frames.
    m_clear->setTransition(kClearCurrentPlace, kSceneGame, map);
    sd().m_sceneManager.changeScene(kSceneClear);
  }

  // One frame with the bits held; the cursor sound it started ends with it.
  void frameHolding(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
    recorder::setPadBits(0);
    // Sound effect 12 is the one the reveal plays. Marking it stopped after every frame means each
    // frame begins without it sounding.
    recorder::setSoundPlaying(sd().m_mixer.getSE(12), false);
  }

  // Looks for a recorded drawText call with exactly this text and its first two arguments at x and
  // y. Calls pile up until recorder::clearCalls, so the tests clear them before the frame they
  // inspect.
  bool textDrawn(const std::string& text, int x, int y) {
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.text == text && call.args[0] == x && call.args[1] == y) return true;
    }
    return false;
  }

  // Matches a drawImageRotated call by position (arguments 0 and 1), by image handle (argument 4)
  // and by a third argument of exactly 1.0. The same image drawn with another value in that third
  // slot does not count.
  bool drawnCentredAt(DXImageHandle handle, int x, int y) {
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[0] == x && call.args[1] == y && call.args[4] == handle && call.args[2] == 1.0) return true;
    }
    return false;
  }

  GStaticData& sd() { return m_game.hub(); }

  TestGame m_game;
  GClearScene* m_clear = nullptr;
};

// A play is counted whenever the sound's play total changes across a frame. The plays land at 109,
// 149 and 169, twenty frames apart except for a forty-frame gap where the second step passes
// silently. By frame 200 the five-step reveal counter rests finished at elapsed 4, its limit less
// one.
TEST_F(ClearScene, ResultRevealsALineEveryTwentyFramesAfterNinetyWithASilentSecondStep) {
  enterResult(2, 25);
  std::vector<int> soundFrames;
  int plays = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    frameHolding(0);
    const int now = recorder::soundPlayCount(sd().m_mixer.getSE(12));
    if (now != plays) soundFrames.push_back(frame);
    plays = now;
  }
  EXPECT_EQ(soundFrames, (std::vector<int>{109, 149, 169}));
  EXPECT_EQ(m_clear->m_cntReveal.m_nElapsed, 4);
  EXPECT_TRUE(m_clear->m_cntReveal.isFinished());
}

TEST_F(ClearScene, ResultShowsItsLinesAsTheyAreRevealed) {
  enterResult(2, 25);
  struct Step {
    int frame;
    bool congratulation;
    bool bonus;
    bool extended;
  };
  // Each line appears on the frame after its sound: 110, 150 and 170. The frames just before those
  // (109, 149, 169) still lack it, and frame 90 shows only the heading and the clear line.
  const Step steps[] = {{90, false, false, false}, {109, false, false, false}, {110, true, false, false},
                        {149, true, false, false}, {150, true, true, false},   {169, true, true, false},
                        {170, true, true, true}};
  int frame = 0;
  const DXImageHandle lives = sd().getImageHandle(-1, 0, 6);
  for (const Step& step : steps) {
    // Runs up to the frame before the step, then clears the recorded calls so that only the step's
    // own frame is checked.
    m_game.frames(step.frame - frame - 1);
    recorder::clearCalls();
    m_game.frame();
    frame = step.frame;
    EXPECT_TRUE(textDrawn("Result", 0, 0)) << frame;
    EXPECT_TRUE(textDrawn("STAGE 2 CLEAR!!", 247, 240)) << frame;
    EXPECT_EQ(textDrawn("CONGRATURATION!!", 242, 260), step.congratulation) << frame;
    // The figure is right-aligned in twenty characters: twenty minus the five digits of 20000
    // gives fifteen spaces.
    EXPECT_EQ(textDrawn("CLEAR BONUS: " + std::string(15, ' ') + "20000", 157, 300), step.bonus) << frame;
    EXPECT_EQ(textDrawn("    x1 EXTENDED!!", 237, 320), step.extended) << frame;
    // The lives picture at (237, 344) is drawn exactly when the EXTENDED line is.
    EXPECT_EQ(drawnCentredAt(lives, 237, 344), step.extended) << frame;
  }
}

struct GateCase {
  const char* name;
  int map;
  int firstFrame;  // the first frame, counted from the entry, that takes decide
};

class ResultGate : public ClearScene, public ::testing::WithParamInterface<GateCase> {};

// Decide held on the frame before firstFrame is dropped, not kept: sixty idle frames later no
// scene has been asked for. Re-entering and holding cancel on firstFrame itself leads to free
// play, so the gate opens on exactly that frame. A five-step map opens twenty frames after a
// four-step one, 189 against 169.
TEST_P(ResultGate, DecideIsTakenOnlyOnceEveryStepIsShown) {
  enterResult(1, GetParam().map);
  m_game.frames(GetParam().firstFrame - 2);
  frameHolding(kDecide);
  m_game.frames(60);
  EXPECT_EQ(sd().m_nNextScene, -1);

  enterResult(1, GetParam().map);
  m_game.frames(GetParam().firstFrame - 1);
  frameHolding(kCancel);
  EXPECT_EQ(sd().m_nNextScene, kSceneFreePlay);
}

INSTANTIATE_TEST_SUITE_P(Maps, ResultGate,
                         ::testing::Values(GateCase{"Map25FiveSteps", 25, 189}, GateCase{"Map41FourSteps", 41, 169},
                                           GateCase{"Map106FourSteps", 106, 169}),
                         [](const auto& info) { return info.param.name; });

// After stage 5 on either boss map the reveal has four steps and ends at elapsed 3, so the
// EXTENDED step never comes. The bonus line still shows 100000, padded by fourteen spaces.
TEST_F(ClearScene, NoExtraLifeIsAnnouncedAfterTheBossesOfMaps41And106) {
  for (int map : {41, 106}) {
    enterResult(5, map);
    recorder::clearCalls();
    m_game.frames(300);
    EXPECT_EQ(m_clear->m_cntReveal.getLimit(), 4) << map;
    EXPECT_EQ(m_clear->m_cntReveal.m_nElapsed, 3) << map;
    EXPECT_FALSE(textDrawn("    x1 EXTENDED!!", 237, 320)) << map;
    EXPECT_TRUE(textDrawn("CLEAR BONUS: " + std::string(14, ' ') + "100000", 157, 300)) << map;
  }
}

struct BonusCase {
  int stage;
  const char* figure;
};

TEST_F(ClearScene, BonusIsTenThousandAStageAndAHundredThousandFromStageFive) {
  // Stages 1 to 4 give the stage number times 10000. Stage 5 and later give a flat 100000, so
  // stage 7 matches stage 5.
  const BonusCase cases[] = {{1, "10000"}, {2, "20000"}, {4, "40000"}, {5, "100000"}, {7, "100000"}};
  for (const BonusCase& c : cases) {
    enterResult(c.stage, 25);
    // Jumping the reveal to elapsed 3 lets a single frame draw the bonus line without waiting out
    // the reveal.
    m_clear->m_cntReveal.m_nElapsed = 3;
    recorder::clearCalls();
    m_game.frame();
    const std::string figure = c.figure;
    EXPECT_TRUE(textDrawn("CLEAR BONUS: " + std::string(20 - figure.size(), ' ') + figure, 157, 300)) << c.stage;
  }
}

TEST_F(ClearScene, ResultLeadsToTheStagesIntermissionOrAfterTheLastStageToTheEnding) {
  for (int stage = 1; stage <= 4; ++stage) {
    enterResult(stage, 25);
    // The mode is set to another value first, so the switch to after-clear can only have come from
    // the decide.
    sd().getFreePlayScene()->m_nMode = kFreePlayBossRush;
    m_game.frames(189);
    frameHolding(kDecide);
    EXPECT_EQ(sd().getFreePlayScene()->m_nMode, kFreePlayAfterClear) << stage;
    EXPECT_EQ(sd().m_nNextScene, kSceneFreePlay) << stage;
    // Stage 1 leads to map 72 and stage 4 to map 75.
    EXPECT_EQ(sd().m_nNextMap, 71 + stage) << stage;
    m_game.frames(25);
  }
  // Map 106 has four steps, so decide is already open here, on frame 170. After stage 5 it leads
  // to the event scene with no next map.
  enterResult(5, 106);
  m_game.frames(169);
  frameHolding(kDecide);
  EXPECT_EQ(sd().m_nNextScene, kSceneEvent);
  EXPECT_EQ(sd().m_nNextMap, -1);
}

TEST_F(ClearScene, EnteringStopsTheMusic) {
  sd().m_mixer.playMusic(3, true);
  enterResult(1, 25);
  // Entering the clear scene leaves no music selected: index and handle are both -1.
  EXPECT_EQ(sd().m_mixer.m_nMusicIndex, -1);
  EXPECT_EQ(sd().m_mixer.m_nMusicHandle, -1);
}

// With no fade running, the screen asks for the game scene on its ninetieth frame, with seed 100
// and the map given on entry. Twenty frames later the game scene is current on that map.
TEST_F(ClearScene, CurrentPlaceStandsNinetyFramesThenLeadsOnByItself) {
  enterCurrentPlace(2, 26);
  m_game.frames(89);
  EXPECT_EQ(sd().m_nNextScene, -1);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, kSceneGame);
  EXPECT_EQ(sd().m_nNextMap, 26);
  EXPECT_EQ(sd().m_nSeed, 100);
  m_game.frames(20);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneGame);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), 26);
}

TEST_F(ClearScene, CurrentPlaceWaitsWhileAFadeRuns) {
  enterCurrentPlace(0, 1);
  // A fade that changes nothing: the screen's time starts after it.
  sd().requestTransition(-1, -1);
  // 109 frames pass without a request and the 110th makes it, because the screen's ninety frames
  // only begin once the fade is over.
  m_game.frames(109);
  EXPECT_EQ(sd().m_nNextScene, -1);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, kSceneGame);
}

// Seven random numbers are drawn before the first visit and twenty before the second, and the
// visits use different stages and maps. After the ninety frames the next three numbers still
// match, so the screen's fixed seed sets the random state whatever came before.
TEST_F(ClearScene, EveryStageStartsFromTheSameRandomNumbers) {
  std::vector<std::int32_t> firsts[2];
  for (int visit = 0; visit < 2; ++visit) {
    for (int i = 0; i < 7 + visit * 13; ++i) nextRandom();
    enterCurrentPlace(visit, visit == 0 ? 1 : 12);
    m_game.frames(90);
    for (int i = 0; i < 3; ++i) firsts[visit].push_back(nextRandom());
    m_game.frames(25);
  }
  EXPECT_EQ(firsts[0], firsts[1]);
}

TEST_F(ClearScene, CurrentPlaceDrawsTheRoadTheStageAndItsMarker) {
  enterCurrentPlace(2, 26);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_TRUE(textDrawn("CurrentPlace", 0, 0));
  // m_nStage counts from 0, so stage 2 is shown as STAGE 3.
  EXPECT_TRUE(textDrawn("STAGE 3", 287, 450));
  // The road is 40 pixels high; the picture for stage number 2 is key 0 of set 64.
  EXPECT_TRUE(drawnCentredAt(sd().getImageHandle(-1, 0, 7), 320, 360));
  // Five stage points stand on the road at x 100 to 500. The marker for stage 2 stands above the
  // third one, at x 300.
  for (int x = 100; x <= 500; x += 100) EXPECT_TRUE(drawnCentredAt(sd().getImageHandle(-1, 0, 8), x, 300)) << x;
  EXPECT_TRUE(drawnCentredAt(sd().getImageHandle(-1, 1, 14), 300, 260));
  const QZLSequence* picture = sd().getSequence(64, 0);
  ASSERT_NE(picture, nullptr);
  // The stage picture is drawn centred, so half its first frame's source height plus 100 puts its
  // top edge at y 100.
  const int y = static_cast<int>(picture->getFrames().front().m_rcSource.h * 0.5 + 100);
  const DXImageHandle handle = sd().getImageHandle(-1, 64, 0);
  std::vector<int> blends;
  int mode = kBlendNone;
  // Remembers the blend mode set last before each draw of the picture. This tells its two draws
  // apart: plain first, then inverted.
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "setBlendMode") mode = static_cast<int>(call.args[0]);
    if (call.name == "drawImageRotated" && call.args[0] == 320 && call.args[1] == y && call.args[4] == handle) {
      blends.push_back(mode);
    }
  }
  EXPECT_EQ(blends, (std::vector<int>{kBlendNone, kBlendInvert}));
}

TEST_F(ClearScene, CurrentPlaceShowsTheStagesPictureAndMarksTheStageAboutToBePlayed) {
  const DXImageHandle marker = sd().getImageHandle(-1, 1, 14);
  // Picture sets for stages 0 to 5 in order. Stage 5 uses set 18 like stage 0, and it is not
  // checked for a marker.
  const int pictureSets[] = {18, 40, 64, 87, 2, 18};
  for (int stage = 0; stage < 6; ++stage) {
    enterCurrentPlace(stage, 1);
    recorder::clearCalls();
    m_game.frame();
    if (stage < 5) {
      EXPECT_TRUE(drawnCentredAt(marker, (stage + 1) * 100, 260)) << stage;
    }
    const DXImageHandle picture = sd().getImageHandle(-1, pictureSets[stage], 0);
    int drawn = 0;
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      // Counts draws of the picture at x 320. Each stage gives two, the plain one and the inverted
      // one.
      drawn += call.args[0] == 320 && call.args[4] == picture;
    }
    EXPECT_EQ(drawn, 2) << stage;
  }
}

// addCleared counts only indexes 0 to 5 and ignores -1 and 6. A count already at the 32-bit
// maximum stays there instead of wrapping.
TEST(ClearedCounters, ACompletedRunCountsOnceForItsDifficultyAndStopsAtTheTop) {
  GUserData data;
  data.addCleared(3);
  data.addCleared(3);
  EXPECT_EQ(data.m_nCleared, (std::array<std::int32_t, 6>{0, 0, 0, 2, 0, 0}));
  data.addCleared(-1);
  data.addCleared(6);
  EXPECT_EQ(data.m_nCleared, (std::array<std::int32_t, 6>{0, 0, 0, 2, 0, 0}));
  data.m_nCleared[5] = std::numeric_limits<std::int32_t>::max();
  data.addCleared(5);
  EXPECT_EQ(data.m_nCleared[5], std::numeric_limits<std::int32_t>::max());
}

}  // namespace
