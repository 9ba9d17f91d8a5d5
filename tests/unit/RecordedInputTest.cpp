// Recorded input: the file, a run recorded and played back frame for
// frame, and the recordings kept with the tests played to their end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GClearScene.h"
#include "GEventScene.h"
#include "GFrameLoop.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "RecordedRun.h"
#include "TestWorld.h"
#include "platform/InputRecording.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using inputrecording::FrameInput;
using inputrecording::Recording;
using testing_support::RecordedRun;
using testing_support::RunState;
using testing_support::TempWorkDir;
using testing_support::TestGame;

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

TEST(RecordingFile, FrameLinesStandForTheirCountOfFramesInOrder) {
  Recording r;
  std::string error;
  ASSERT_TRUE(inputrecording::parseRecording(crlf({"# made by hand", "SORVEN-INPUT 1", "SEED 4294967295",
                                                   "SAVE user.sav 00FF10", "SAVE RIP.rip NONE", "SAVE x.sav EMPTY", "3 0000", "",
                                                   "2 0014 2C 3C", "TEXT 1 636F6320322033", "1 0 3c 2c 3C",
                                                   "TEXT 2 EMPTY"}),
                                             r, error))
      << error;
  EXPECT_EQ(r.seed, 4294967295u);
  ASSERT_EQ(r.saves.size(), 3u);
  EXPECT_EQ(r.saves[0].name, "user.sav");
  EXPECT_TRUE(r.saves[0].present);
  EXPECT_EQ(r.saves[0].bytes, std::string("\x00\xFF\x10", 3));
  EXPECT_EQ(r.saves[1].name, "RIP.rip");
  EXPECT_FALSE(r.saves[1].present);
  EXPECT_EQ(r.saves[2].name, "x.sav");
  EXPECT_TRUE(r.saves[2].present);
  EXPECT_EQ(r.saves[2].bytes, "");
  const FrameInput none{0, {}};
  const FrameInput zRight{kPadButton1 | kPadRight, {kKeyZ, kKeyF2}};
  const FrameInput f2z{0, {kKeyZ, kKeyF2}};
  EXPECT_EQ(r.frames, (std::vector<FrameInput>{none, none, none, zRight, zRight, f2z}));
  ASSERT_EQ(r.answers.size(), 2u);
  EXPECT_EQ(r.answers[0].result, 1);
  EXPECT_EQ(r.answers[0].text, "coc 2 3");
  EXPECT_EQ(r.answers[1].result, 2);
  EXPECT_EQ(r.answers[1].text, "");
}

TEST(RecordingFile, LineEndsOfAnotherSystemReadAlike) {
  Recording r;
  std::string error;
  ASSERT_TRUE(inputrecording::parseRecording("SORVEN-INPUT 1\nSEED 7\n2 0010\n", r, error)) << error;
  EXPECT_EQ(r.seed, 7u);
  EXPECT_EQ(r.frames.size(), 2u);
}

TEST(RecordingFile, BrokenFilesAreRefusedWithTheirLine) {
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "line 0: empty file"},
      {"other header", crlf({"SORVEN-INPUT 2", "SEED 1"}), "line 1: not a recording"},
      {"no seed", crlf({"SORVEN-INPUT 1", "1 0000"}), "no SEED"},
      {"negative seed", crlf({"SORVEN-INPUT 1", "SEED -1"}), "line 2: bad SEED"},
      {"seed too large", crlf({"SORVEN-INPUT 1", "SEED 4294967296"}), "line 2: bad SEED"},
      {"zero frames", crlf({"SORVEN-INPUT 1", "SEED 1", "0 0000"}), "line 3: bad frame line"},
      {"count with sign", crlf({"SORVEN-INPUT 1", "SEED 1", "+3 0000"}), "line 3: bad frame line"},
      {"pad beyond the buttons", crlf({"SORVEN-INPUT 1", "SEED 1", "1 4000"}), "line 3: bad frame line"},
      {"pad in another base", crlf({"SORVEN-INPUT 1", "SEED 1", "1 0x10"}), "line 3: bad frame line"},
      {"key zero", crlf({"SORVEN-INPUT 1", "SEED 1", "1 0000 00"}), "line 3: bad key 00"},
      {"key too large", crlf({"SORVEN-INPUT 1", "SEED 1", "1 0000 100"}), "line 3: bad key 100"},
      {"too many frames", crlf({"SORVEN-INPUT 1", "SEED 1", "1 0000", "3000000 0000"}),
       "line 4: too many frames"},
      {"count beyond any file", crlf({"SORVEN-INPUT 1", "SEED 1", "3000001 0000"}), "line 3: bad frame line"},
      {"save outside the folder", crlf({"SORVEN-INPUT 1", "SEED 1", "SAVE ../user.sav 00"}), "line 3: bad SAVE"},
      {"save in a folder", crlf({"SORVEN-INPUT 1", "SEED 1", "SAVE data\\General.txt 00"}), "line 3: bad SAVE"},
      {"save twice", crlf({"SORVEN-INPUT 1", "SEED 1", "SAVE a.sav NONE", "SAVE a.sav 00"}),
       "line 4: SAVE of a.sav twice"},
      {"odd hex", crlf({"SORVEN-INPUT 1", "SEED 1", "SAVE a.sav 0"}), "line 3: bad SAVE"},
      {"text result", crlf({"SORVEN-INPUT 1", "SEED 1", "TEXT 3 EMPTY"}), "line 3: bad TEXT"},
      {"save without bytes", crlf({"SORVEN-INPUT 1", "SEED 1", "SAVE a.sav"}), "line 3: bad SAVE"},
      {"text not hex", crlf({"SORVEN-INPUT 1", "SEED 1", "TEXT 1 zz"}), "line 3: bad TEXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recording r;
    std::string error;
    EXPECT_FALSE(inputrecording::parseRecording(c.bytes, r, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Hand-made input from the first frame: the logos skipped, the cursor down
// to SELECT STAGE, stage 1 walked to the right, F2 back to the title and
// the same again into stage 1.
std::vector<FrameInput> handMadeInput() {
  std::vector<FrameInput> frames;
  auto hold = [&](int count, int pad, std::vector<int> keys = {}) {
    frames.insert(frames.end(), static_cast<std::size_t>(count), FrameInput{pad, std::move(keys)});
  };
  for (int logo = 0; logo < 2; ++logo) {
    hold(10, 0);
    hold(2, kPadButton1, {kKeyZ});
    hold(40, 0);
  }
  for (int round = 0; round < 2; ++round) {
    hold(2, kPadDown, {kKeyDown});
    hold(3, 0);
    hold(2, kPadDown, {kKeyDown});
    hold(3, 0);
    hold(2, kPadButton1, {kKeyZ});
    hold(200, 0);
    hold(45, kPadRight, {kKeyRight});
    hold(10, kPadRight | kPadDown, {kKeyRight, kKeyDown});
    if (round == 0) {
      hold(1, 0, {kKeyF2});
      hold(40, 0);
    }
  }
  return frames;
}

TEST(RecordedRuns, RunRecordedOnTheRecorderPlaysBackToTheSameState) {
  TempWorkDir keep;
  const std::string file = keep.path() + "/run.rec";
  RunState recorded;
  std::string userSav;
  {
    TestGame game;
    userSav = game.dir().read("user.sav");
    ASSERT_TRUE(recordRunInput(file.c_str()));
    recorder::queueFrameInput(handMadeInput());
    ASSERT_TRUE(game.start());
    const int frames = static_cast<int>(handMadeInput().size());
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(game.frame()) << i;
    recorded = testing_support::currentRunState(frames, false);
    game.shutdown();
  }
  EXPECT_EQ(recorded.scene, kSceneGame);
  EXPECT_EQ(recorded.map, 1);

  RecordedRun run(file);
  EXPECT_EQ(run.recording().frames, handMadeInput());
  ASSERT_FALSE(run.recording().saves.empty());
  EXPECT_EQ(run.recording().saves[0].name, "user.sav");
  EXPECT_EQ(run.recording().saves[0].bytes, userSav);
  const RunState played = run.play();
  EXPECT_EQ(played.framesPlayed, recorded.framesPlayed);
  EXPECT_FALSE(played.loopEnded);
  EXPECT_EQ(played.scene, recorded.scene);
  EXPECT_EQ(played.map, recorded.map);
  EXPECT_EQ(played.playerX, recorded.playerX);
  EXPECT_EQ(played.playerY, recorded.playerY);
  EXPECT_EQ(played.score, recorded.score);
  EXPECT_EQ(played.lives, recorded.lives);
}

TEST(RecordedRuns, AltF4OnTheLastFrameEndsThePlaybackWithoutAFault) {
  Recording recording;
  recording.seed = 1;
  recording.frames.assign(5, FrameInput{0, {}});
  recording.frames.push_back(FrameInput{0, {kKeyLAlt, kKeyF4}});
  RecordedRun run(recording);
  const RunState end = run.play();
  EXPECT_EQ(end.framesPlayed, 6);
  EXPECT_TRUE(end.loopEnded);
}


// The recordings kept in tests/recordings/, made by the scripted player of
// MakeRecordingsTool.cpp (tools/record-runs.sh makes them again).

int startingLives(const RecordedRun& run) {
  (void)run;
  return hub().m_game.getDifficultyTable().nLives;
}

TEST(RecordedRuns, StageOneRunEndsOnTheResultWithTheStageClearedAndAnExtraLife) {
  RecordedRun run(testing_support::recordingPath("stage1-result.rec"));
  const RunState end = run.play();
  EXPECT_FALSE(end.loopEnded);
  EXPECT_EQ(end.scene, kSceneClear);
  ASSERT_NE(hub().getClearScene(), nullptr);
  EXPECT_EQ(hub().getClearScene()->m_nMode, kClearResult);
  // The stage boss's map clears stage 1: the stage number moves on, the
  // result leads to the next stage's first map, and one life is added.
  EXPECT_EQ(end.map, 10);
  EXPECT_EQ(end.stage, 1);
  EXPECT_EQ(hub().getClearScene()->m_nNextArgument, 12);
  EXPECT_EQ(end.lives, startingLives(run) + 1 - end.deaths);
  EXPECT_GT(end.score, 0);
  EXPECT_EQ(end.highScoreRank, -1);
}

TEST(RecordedRuns, BossFightEndsWithTheBossDownAndTheClearCountdownRunning) {
  RecordedRun run(testing_support::recordingPath("boss-defeat.rec"));
  const RunState end = run.play();
  EXPECT_FALSE(end.loopEnded);
  EXPECT_EQ(end.scene, kSceneGame);
  EXPECT_EQ(end.map, 10);
  GStaticData& sd = hub();
  EXPECT_FALSE(sd.m_objectManager.m_cntStageClear.isFinished());
  bool bossLeft = false;
  for (const auto& enemy : sd.m_objectManager.m_enemyManager.m_lstObjects) {
    if (enemy->m_nSide == 2 && enemy->m_bAlive) bossLeft = true;
  }
  EXPECT_FALSE(bossLeft);
  EXPECT_GT(end.score, 0);
  EXPECT_EQ(end.lives, startingLives(run) - end.deaths);
}

TEST(RecordedRuns, GameOverLeadsThroughTheNameEntryToTheTopRowOfTheTableAndItsFiles) {
  RecordedRun run(testing_support::recordingPath("game-over-high-score.rec"));
  const RunState end = run.play();
  EXPECT_FALSE(end.loopEnded);
  EXPECT_EQ(end.scene, kSceneEvent);
  ASSERT_NE(hub().getEventScene(), nullptr);
  EXPECT_EQ(hub().getEventScene()->m_nMode, kEventHighScoreList);
  EXPECT_EQ(end.lives, 0);
  EXPECT_TRUE(hub().m_game.m_bGameOver || end.deaths > 0);
  // Above every default row (10000), the score takes the top row.
  EXPECT_GT(end.score, 10000);
  EXPECT_EQ(end.highScoreRank, 0);
  const GHighScoreEntry& top = hub().m_userData.m_vecHighScores.at(0);
  EXPECT_EQ(top.m_strName, "BOT");
  EXPECT_EQ(top.m_llScore, end.score);
  EXPECT_GE(end.deaths, startingLives(run));
  run.shutdown();
  // The program's end writes the table and the deaths.
  const std::string userSav = run.game().dir().read("user.sav");
  EXPECT_NE(userSav, run.recording().saves.at(0).bytes);
  EXPECT_NE(userSav.find("BOT"), std::string::npos);
  EXPECT_TRUE(run.game().dir().exists("RIP.rip"));
}

}  // namespace
