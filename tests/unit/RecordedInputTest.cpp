// Recorded input: the file, a run recorded and played back frame for
// frame, and the recordings kept with the tests played to their end.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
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

// Puts CR LF after every line, the last one included.
std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

TEST(RecordingFile, FrameLinesStandForTheirCountOfFramesInOrder) {
  Recording r;
  std::string error;
  // A comment line before the header, a blank line, and SAVE and TEXT lines between the frame
  // lines are all accepted. A frame line is a count, hex pad bits, then hex key codes; the
  // expected frames read 0014 as kPadButton1 | kPadRight and 2C, 3C as kKeyZ and kKeyF2.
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
  // SAVE bytes are hex pairs. NONE marks a save file as absent, and EMPTY marks one as present
  // with no bytes.
  EXPECT_EQ(r.saves[0].bytes, std::string("\x00\xFF\x10", 3));
  EXPECT_EQ(r.saves[1].name, "RIP.rip");
  EXPECT_FALSE(r.saves[1].present);
  EXPECT_EQ(r.saves[2].name, "x.sav");
  EXPECT_TRUE(r.saves[2].present);
  EXPECT_EQ(r.saves[2].bytes, "");
  const FrameInput none{0, {}};
  const FrameInput zRight{kPadButton1 | kPadRight, {kKeyZ, kKeyF2}};
  const FrameInput f2z{0, {kKeyZ, kKeyF2}};
  // Six frames, 3 + 2 + 1. The last line's keys, given in both letter cases, repeated and out of
  // order, come out sorted with each key once, the same as the line before.
  EXPECT_EQ(r.frames, (std::vector<FrameInput>{none, none, none, zRight, zRight, f2z}));
  ASSERT_EQ(r.answers.size(), 2u);
  EXPECT_EQ(r.answers[0].result, 1);
  // TEXT carries an answer's result and its text as hex bytes, here read back as coc 2 3. EMPTY
  // stands for no text.
  EXPECT_EQ(r.answers[0].text, "coc 2 3");
  EXPECT_EQ(r.answers[1].result, 2);
  EXPECT_EQ(r.answers[1].text, "");
}

TEST(RecordingFile, MarksKeepTheirFrameAndTheirWordsOneBlankApart) {
  Recording r;
  std::string error;
  ASSERT_TRUE(inputrecording::parseRecording(
                  crlf({"SORVEN-INPUT 1", "SEED 1", "5 0000", "MARK 5 3  1 12.50\t300.00", "MARK 300 1 -1 0.00 0.00"}), r,
                  error))
      << error;
  ASSERT_EQ(r.marks.size(), 2u);
  EXPECT_EQ(r.marks[0].frame, 5u);
  // Runs of blanks, and the tab between the state's words, are stored as single blanks.
  EXPECT_EQ(r.marks[0].state, "3 1 12.50 300.00");
  EXPECT_EQ(r.marks[1].frame, 300u);
  EXPECT_EQ(r.marks[1].state, "1 -1 0.00 0.00");
}

TEST(RecordingFile, LineEndsOfAnotherSystemReadAlike) {
  Recording r;
  std::string error;
  // LF-only line ends parse too, and 2 0010 gives two frames.
  ASSERT_TRUE(inputrecording::parseRecording("SORVEN-INPUT 1\nSEED 7\n2 0010\n", r, error)) << error;
  EXPECT_EQ(r.seed, 7u);
  EXPECT_EQ(r.frames.size(), 2u);
}

// A seed must fit in 32 bits unsigned, and a count must be a plain positive decimal. Pad 4000 and
// keys 00 and 100 are refused. A single count of 3000001 is a bad frame line, while 1 + 3000000
// passes the line check and fails as too many frames. SAVE names must be plain names with no
// folder, each appearing once. A TEXT result of 3 is refused. MARK frames must be above 0 and
// strictly increasing.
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
      {"mark without a state", crlf({"SORVEN-INPUT 1", "SEED 1", "MARK 4"}), "line 3: bad MARK"},
      {"mark before the first frame", crlf({"SORVEN-INPUT 1", "SEED 1", "MARK 0 3 1 0.00 0.00"}),
       "line 3: bad MARK"},
      {"marks out of order", crlf({"SORVEN-INPUT 1", "SEED 1", "MARK 9 3 1 0.00 0.00", "MARK 9 3 1 0.00 0.00"}),
       "line 4: MARK out of order"},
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
  // Appends count copies of one frame holding these pad bits and keys.
  auto hold = [&](int count, int pad, std::vector<int> keys = {}) {
    frames.insert(frames.end(), static_cast<std::size_t>(count), FrameInput{pad, std::move(keys)});
  };
  // Once per logo: wait, press Z for two frames, then wait 40 frames.
  for (int logo = 0; logo < 2; ++logo) {
    hold(10, 0);
    hold(2, kPadButton1, {kKeyZ});
    hold(40, 0);
  }
  // Each round presses down twice and confirms, waits 200 frames, then walks right and right-down.
  // Only the first round ends with one F2 frame and a 40-frame wait.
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
  // Records a live run, driven by queued input, into a file in a temporary folder. That file is
  // then played back and the end states are compared.
  const std::string file = keep.path() + "/run.rec";
  RunState recorded;
  std::string userSav;
  {
    TestGame game;
    userSav = game.dir().read("user.sav");
    // Armed before start; the file then holds user.sav as it was before the run, as checked below.
    ASSERT_TRUE(recordRunInput(file.c_str()));
    recorder::queueFrameInput(handMadeInput());
    ASSERT_TRUE(game.start());
    const int frames = static_cast<int>(handMadeInput().size());
    // Every frame must keep the loop running.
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
  // The recording marked each scene and map the run passed through, with
  // where the player stood.
  ASSERT_GE(run.recording().marks.size(), 4u);
  // A mark's state begins with scene, then map: the first mark is in scene 0, and the last is in
  // scene 3 on map 1, where the run ended.
  EXPECT_EQ(run.recording().marks.front().state.substr(0, 2), "0 ");
  EXPECT_EQ(run.recording().marks.back().state.substr(0, 4), "3 1 ");
}

TEST(RecordedRuns, APlaybackThatPartsFromItsRecordingSaysWhereAndStops) {
  Recording recording;
  std::string error;
  ASSERT_TRUE(inputrecording::readRecording(testing_support::recordingPath("stage1-result.rec"), recording, error))
      << error;
  // The run as if the maps had changed under it: at a mark on stage 1's
  // first map the player is recorded somewhere it never stood.
  auto mark = std::find_if(recording.marks.begin(), recording.marks.end(),
                           [](const inputrecording::Mark& m) { return m.state.rfind("3 1 ", 0) == 0; });
  ASSERT_NE(mark, recording.marks.end());
  const std::string recorded = mark->state;
  // Only this one mark's recorded position is altered; the input is left as recorded.
  mark->state = "3 1 9999.00 9999.00";
  const std::uint64_t frame = mark->frame;
  RecordedRun run(recording);
  RunState end;
  // The play runs with its failures captured, and exactly one nonfatal failure containing this
  // text must occur.
  EXPECT_NONFATAL_FAILURE(end = run.play(), "parted from its recording at frame " + std::to_string(frame) +
                                                ": recorded (scene map x depth) 3 1 9999.00 9999.00, played " + recorded);
  // Playback stops at the frame of the mark that disagreed.
  EXPECT_EQ(end.framesPlayed, static_cast<int>(frame));
}

TEST(RecordedRuns, AltF4OnTheLastFrameEndsThePlaybackWithoutAFault) {
  Recording recording;
  recording.seed = 1;
  recording.frames.assign(5, FrameInput{0, {}});
  recording.frames.push_back(FrameInput{0, {kKeyLAlt, kKeyF4}});
  RecordedRun run(recording);
  const RunState end = run.play();
  // Alt+F4 on the sixth frame ends the loop. That frame still counts toward the 6, and loopEnded
  // is set in place of a failure.
  EXPECT_EQ(end.framesPlayed, 6);
  EXPECT_TRUE(end.loopEnded);
}


// The recordings kept in tests/recordings/, made by the scripted player of
// MakeRecordingsTool.cpp (tools/record-runs.sh makes them again).

int startingLives(const RecordedRun& run) {
  (void)run;
  // The lives a run starts with, read from the difficulty table of the game that hub() holds.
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
  // Starting lives, plus the one added on clearing, minus each death.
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
  // The stage-clear countdown has started but has not yet finished when the recording ends.
  EXPECT_FALSE(sd.m_objectManager.m_cntStageClear.isFinished());
  bool bossLeft = false;
  for (const auto& enemy : sd.m_objectManager.m_enemyManager.m_lstObjects) {
    // An enemy on side 2 that is still alive counts as a boss left standing.
    if (enemy->m_nSide == 2 && enemy->m_bAlive) bossLeft = true;
  }
  EXPECT_FALSE(bossLeft);
  EXPECT_GT(end.score, 0);
  // No life has been added, since the clear has not been reached yet.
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
  // Either the game-over flag or at least one death shows that the game was lost.
  EXPECT_TRUE(hub().m_game.m_bGameOver || end.deaths > 0);
  // Above every default row (10000), the score takes the top row.
  EXPECT_GT(end.score, 10000);
  EXPECT_EQ(end.highScoreRank, 0);
  const GHighScoreEntry& top = hub().m_userData.m_vecHighScores.at(0);
  EXPECT_EQ(top.m_strName, "BOT");
  EXPECT_EQ(top.m_llScore, end.score);
  // At least as many deaths as the lives the run began with.
  EXPECT_GE(end.deaths, startingLives(run));
  run.shutdown();
  // The program's end writes the table and the deaths.
  const std::string userSav = run.game().dir().read("user.sav");
  EXPECT_NE(userSav, run.recording().saves.at(0).bytes);
  EXPECT_NE(userSav.find("BOT"), std::string::npos);
  EXPECT_TRUE(run.game().dir().exists("RIP.rip"));
}

// The whole campaign, from START to the name entry after the ending and the
// staff roll. The ending is chosen by the mid-bosses fought: pack 100 plus 1
// for the parade square (route flag 2), 2 for the priestess' hall (flag 1),
// 4 for the frog pond (flag 0).

std::int32_t killsOf(int type) {
  std::int32_t kills = 0;
  // Sums one enemy type's kill counts over its inner list.
  for (const std::int32_t count : hub().m_userData.m_vecKillCounts.at(static_cast<std::size_t>(type))) kills += count;
  return kills;
}

int endingPack() {
  const auto& flags = hub().m_game.m_abRouteFlags;
  // Adds the route bits to 100: flags 2, 1 and 0 all set give 100 + 1 + 2 + 4 = 107, and none set
  // gives 100.
  return 100 + (flags[2] ? 1 : 0) + (flags[1] ? 2 : 0) + (flags[0] ? 4 : 0);
}

// The stage bosses and the final boss that every road passes.
constexpr int kBossesOfEveryRoad[] = {11, 32, 56, 77, 78, 79, 81, 41, 0};
// The mid-bosses of the upper roads: the Leaper, the Hoverer, the March King.
constexpr int kMidBossesOfTheUpperRoads[] = {60, 61, 110};

void expectCampaignEnd(const RunState& end) {
  EXPECT_FALSE(end.loopEnded);
  EXPECT_EQ(end.scene, kSceneEvent);
  // A fatal assertion here returns only from this helper, so the calling test goes on with its own
  // checks.
  ASSERT_NE(hub().getEventScene(), nullptr);
  EXPECT_EQ(hub().getEventScene()->m_nMode, kEventHighScoreEntry);
  EXPECT_EQ(end.map, 106);
  EXPECT_GT(end.score, 0);
  EXPECT_FALSE(hub().m_game.m_bGameOver);
  // The run began with no clear on its saves; the final boss's clear marks
  // the difficulty played.
  EXPECT_EQ(hub().m_userData.m_nCleared.at(static_cast<std::size_t>(hub().m_game.m_nDifficulty)), 1);
  for (const int boss : kBossesOfEveryRoad) EXPECT_GE(killsOf(boss), 1) << "boss type " << boss;
}

TEST(RecordedRuns, TheUpperRoadsPassEveryMidBossToTheEndingOfEveryRoad) {
  RecordedRun run(testing_support::recordingPath("campaign-upper.rec"));
  const RunState end = run.play();
  expectCampaignEnd(end);
  for (const int boss : kMidBossesOfTheUpperRoads) EXPECT_GE(killsOf(boss), 1) << "mid-boss type " << boss;
  EXPECT_EQ(endingPack(), 107);
}

TEST(RecordedRuns, TheLowerRoadsGoRoundTheMidBossesToTheirOwnEnding) {
  RecordedRun run(testing_support::recordingPath("campaign-lower.rec"));
  const RunState end = run.play();
  expectCampaignEnd(end);
  // The lower roads must not have killed any of the three.
  for (const int boss : kMidBossesOfTheUpperRoads) EXPECT_EQ(killsOf(boss), 0) << "mid-boss type " << boss;
  EXPECT_EQ(endingPack(), 100);
}

TEST(RecordedRuns, TheTwoCampaignRunsCrossEveryMapOfTheStageRoadsAndTheRestMaps) {
  // Each mark names the map the run stood on; a map change is always marked.
  std::set<int> crossed;
  for (const char* name : {"campaign-upper.rec", "campaign-lower.rec"}) {
    Recording recording;
    std::string error;
    ASSERT_TRUE(inputrecording::readRecording(testing_support::recordingPath(name), recording, error)) << error;
    for (const inputrecording::Mark& mark : recording.marks) {
      int scene = -1;
      int map = -1;
      // Reads the scene and map from the start of each mark. Only marks in the game or free-play
      // scene count as crossing a map, and every listed map must turn up in one of the two runs.
      ASSERT_EQ(std::sscanf(mark.state.c_str(), "%d %d", &scene, &map), 2) << mark.state;
      if (scene == kSceneGame || scene == kSceneFreePlay) crossed.insert(map);
    }
  }
  const int kStageRoadsAndRests[] = {1,  5,  6,  7,  10, 72, 12, 13, 14, 15, 16, 23, 25, 73, 26, 27, 28,
                                     29, 49, 52, 56, 74, 37, 38, 42, 43, 63, 79, 88, 75, 39, 44, 91, 45, 41, 106};
  for (const int map : kStageRoadsAndRests) EXPECT_EQ(crossed.count(map), 1u) << "map " << map;
}

TEST(RecordedRuns, BossRushFightsItsEightBossesAndEndsOnTheTitle) {
  RecordedRun run(testing_support::recordingPath("boss-rush.rec"));
  // Its saves are those of a cleared campaign, which open BOSS RUSH.
  constexpr int kRushBosses[] = {11, 60, 61, 56, 110, 41, 81, 0};
  // Kills are counted after the run is set up from its recording and before play, so each boss
  // must gain exactly one kill during the rush.
  std::vector<std::int32_t> before;
  for (const int boss : kRushBosses) before.push_back(killsOf(boss));
  const RunState end = run.play();
  EXPECT_FALSE(end.loopEnded);
  EXPECT_EQ(end.scene, kSceneTitle);
  // The last room's gate leads to the title from room 81.
  EXPECT_EQ(end.map, 81);
  for (std::size_t i = 0; i < std::size(kRushBosses); ++i) {
    EXPECT_EQ(killsOf(kRushBosses[i]), before[i] + 1) << "boss type " << kRushBosses[i];
  }
}

}  // namespace
