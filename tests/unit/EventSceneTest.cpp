// The event scene driven frame by frame: its modes, the input gate, the
// opening's pages, the name entry and its cursor, the endings by route,
// the high-score and R.I.P. lists and the staff roll.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "GClearScene.h"
#include "GEventScene.h"
#include "GEventTexts.h"
#include "GInGame.h"
#include "GSceneType.h"
#include "PictureFile.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLEventPackManager.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

constexpr int kUp = kPadUp, kDown = kPadDown, kLeft = kPadLeft, kRight = kPadRight;
constexpr int kDecide = kPadButton1, kCancel = kPadButton2;

class EventScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    // The event scene object lasts across scene changes, so tests set its fields directly and read
    // them after frames.
    m_scene = sd().getEventScene();
    ASSERT_NE(m_scene, nullptr);
    recorder::clearBoxes();
  }

  // The scene entered in a mode, as the end of a fade leaves it.
  void enter(int mode) {
    m_scene->m_nMode = mode;
    // The mode is set first because entering the scene does that mode's setup, such as choosing
    // the ending pack or rewinding the opening.
    sd().m_sceneManager.changeScene(kSceneEvent);
  }

  // Entered, and the ten frames of the input gate passed.
  void enterReady(int mode) {
    enter(mode);
    // The gate takes input on the tenth frame, counting the frame of entry, so any press after
    // these ten frames is taken at once.
    m_game.frames(10);
  }

  void hold(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
    recorder::setPadBits(0);
  }

  // A frame with the bits held and one with nothing held.
  void press(int bits) {
    hold(bits);
    m_game.frame();
  }

  int playsOfSE(int index) { return recorder::soundPlayCount(sd().m_mixer.getSE(index)); }

  // The texts drawn at (x, y) in the frames since the calls were cleared.
  std::vector<recorder::Call> textsAt(int x, int y) {
    std::vector<recorder::Call> found;
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.args[0] == x && call.args[1] == y) found.push_back(call);
    }
    return found;
  }

  bool textDrawn(const std::string& text, int x, int y) {
    for (const recorder::Call& call : textsAt(x, y)) {
      if (call.text == text) return true;
    }
    return false;
  }

  GStaticData& sd() { return m_game.hub(); }

  TestGame m_game;
  GEventScene* m_scene = nullptr;
};

TEST_F(EventScene, EveryModeWritesItsNameAtTheTopLeft) {
  const char* names[] = {"OPENING",     "Game Over",       "Ending", "Extra Hint",
                         "High Score!", "High Score List", "R.I.P.", "Staff Roll"};
  // Modes 0 to 7 are the eight event modes, in the order of the names.
  for (int mode = 0; mode < 8; ++mode) {
    enter(mode);
    recorder::clearCalls();
    m_game.frame();
    EXPECT_TRUE(textDrawn(names[mode], 0, 0)) << mode;
  }
}

TEST_F(EventScene, InputWaitsTenFramesCountingTheFrameOfEntry) {
  // Eight frames and a held decide make nine frames since entry, which is too few: the mode stays
  // and SE 14 is silent. Nine frames and the press make ten, which the gate accepts; decide leaves
  // game over for the death list and plays SE 14.
  enter(kEventGameOver);
  m_game.frames(8);
  hold(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventGameOver);
  EXPECT_EQ(playsOfSE(14), 0);

  enter(kEventGameOver);
  m_game.frames(9);
  hold(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventRIP);
  EXPECT_EQ(playsOfSE(14), 1);
}

TEST_F(EventScene, GameOverLeadsToTheDeathListWithoutAnotherWait) {
  // Cancel also leaves game over, playing SE 13, and the death list answers the very next press.
  enterReady(kEventGameOver);
  press(kCancel);
  EXPECT_EQ(m_scene->m_nMode, kEventRIP);
  EXPECT_EQ(playsOfSE(13), 1);
  // The score beats no high score: the title.
  press(kDecide);
  EXPECT_EQ(sd().m_nNextScene, kSceneTitle);
  EXPECT_EQ(sd().m_nNextMap, -1);
}

TEST_F(EventScene, OpeningTurnsAPageAtMostEveryTenFramesThenShowsStageOne) {
  // The opening picture is sequence (0, 11), and its index is the page. Each accepted decide draws
  // the current page's two lines at (50, 400) and (50, 415) and the picture centred at (320, 160),
  // then turns the page. Decide on the last page hands over to the clear scene, set to show the
  // current place and then go on to the game scene with argument 1.
  enter(kEventOpening);
  QZLSequence* picture = sd().getSequence(0, 11);
  ASSERT_EQ(m_scene->m_lpOpeningPicture, picture);
  for (int page = 0; page < 4; ++page) {
    m_game.frames(10);
    recorder::clearCalls();
    hold(kDecide);
    EXPECT_TRUE(textDrawn(geventtext::kOpeningPages[page][0], 50, 400)) << page;
    EXPECT_TRUE(textDrawn(geventtext::kOpeningPages[page][1], 50, 415)) << page;
    bool drawn = false;
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      drawn = drawn || (call.args[0] == 320 && call.args[1] == 160 && call.args[2] == 1.0);
    }
    EXPECT_TRUE(drawn) << page;
    if (page < 3) {
      EXPECT_EQ(picture->m_nIndex, page + 1);
      // A press within the next ten frames turns nothing.
      m_game.frame();
      hold(kDecide);
      EXPECT_EQ(picture->m_nIndex, page + 1);
    }
  }
  const GClearScene* clear = sd().getClearScene();
  EXPECT_EQ(clear->m_nMode, kClearCurrentPlace);
  EXPECT_EQ(clear->m_nNextScene, kSceneGame);
  EXPECT_EQ(clear->m_nNextArgument, 1);
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_nNextMap, -1);
}

TEST_F(EventScene, OpeningStartsAgainFromItsFirstPage) {
  // One page is turned first, so the zero index shows the rewind on entry.
  enterReady(kEventOpening);
  press(kDecide);
  enter(kEventOpening);
  EXPECT_EQ(m_scene->m_lpOpeningPicture->m_nIndex, 0);
}

TEST_F(EventScene, EnteringStopsTheMusicAndEmptiesTheName) {
  // Music and a part-typed name are set up first. Entering, here into the name entry, stops the
  // music, leaving index and handle at -1, and clears the name, caret and letter.
  sd().m_mixer.playMusic(0, true);
  m_scene->m_strName = "ABC";
  m_scene->m_nCaret = 3;
  m_scene->m_nLetter = 5;
  enter(kEventHighScoreEntry);
  EXPECT_EQ(sd().m_mixer.m_nMusicIndex, -1);
  EXPECT_EQ(sd().m_mixer.m_nMusicHandle, -1);
  EXPECT_EQ(m_scene->m_strName, "");
  EXPECT_EQ(m_scene->m_nCaret, 0);
  EXPECT_EQ(m_scene->m_nLetter, 0);
}

TEST_F(EventScene, SeventhLetterReplacesTheSixthAndCancelErasesAtTheCaret) {
  // Seven letters, A to G, are chosen, with one move right between each. The name holds six
  // letters and the caret stays on the sixth, so G overwrites F and the caret stays at 5. Cancel
  // with the caret on a letter erases that letter and leaves the caret. With the caret past the
  // end, it erases the letter before and moves back, so the caret goes from 5 to 4. Each decide
  // plays SE 14 and each cancel SE 13.
  enterReady(kEventHighScoreEntry);
  for (int letter = 0; letter < 7; ++letter) {
    if (letter > 0) press(kRight);
    press(kDecide);
  }
  EXPECT_EQ(m_scene->m_strName, "ABCDEG");
  EXPECT_EQ(m_scene->m_nCaret, 5);
  EXPECT_EQ(playsOfSE(14), 7);
  press(kCancel);
  EXPECT_EQ(m_scene->m_strName, "ABCDE");
  EXPECT_EQ(m_scene->m_nCaret, 5);
  press(kCancel);
  EXPECT_EQ(m_scene->m_strName, "ABCD");
  EXPECT_EQ(m_scene->m_nCaret, 4);
  EXPECT_EQ(playsOfSE(13), 2);
}

TEST_F(EventScene, CancelOnAnEmptyNameErasesNothing) {
  // Cancel with nothing typed neither changes the name nor leaves the entry.
  enterReady(kEventHighScoreEntry);
  press(kCancel);
  EXPECT_EQ(m_scene->m_strName, "");
  EXPECT_EQ(m_scene->m_nCaret, 0);
  EXPECT_EQ(m_scene->m_nMode, kEventHighScoreEntry);
}

TEST_F(EventScene, EndWithAnEmptyNameStoresAnEmptyNameAndShowsTheList) {
  // Every row holds 100, so a score of 500 ranks first. Left from letter 0 wraps to kEndPlace, and
  // decide there ends the entry at once: it stores the empty name with the score in row 0 and
  // shows the list.
  for (GHighScoreEntry& row : sd().m_userData.m_vecHighScores) {
    row.m_llScore = 100;
    row.m_strName = "X";
  }
  sd().m_game.m_nScore = 500;
  enterReady(kEventHighScoreEntry);
  press(kLeft);
  EXPECT_EQ(m_scene->m_nLetter, GEventScene::kEndPlace);
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventHighScoreList);
  EXPECT_EQ(sd().m_userData.m_vecHighScores[0].m_llScore, 500);
  EXPECT_EQ(sd().m_userData.m_vecHighScores[0].m_strName, "");
  EXPECT_EQ(sd().m_game.m_nHighScoreRank, 0);
}

TEST_F(EventScene, NameEntryDrawsTheNameTheCaretTheGridAndTheCursor) {
  // Two decides type A twice, and left wraps to END. The name is padded to six places inside
  // brackets; caret 2 puts the mark after one bracket and two letters, hence 3 spaces. Letters
  // stand 8 to a row, 35 pixels apart from (100, 100). H is at 100 + 7 × 35 = 345. Z is letter 25,
  // in row 3 and column 1, so at (135, 205). END, letter 26, is at (170, 205), with the cursor 30
  // pixels to its left.
  enterReady(kEventHighScoreEntry);
  press(kDecide);
  press(kDecide);
  press(kLeft);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_TRUE(textDrawn("Input Name", 0, 15));
  EXPECT_TRUE(textDrawn("[AA    ]", 0, 30));
  EXPECT_TRUE(textDrawn("   ^", 0, 45));
  EXPECT_TRUE(textDrawn("A", 100, 100));
  EXPECT_TRUE(textDrawn("H", 345, 100));
  EXPECT_TRUE(textDrawn("I", 100, 135));
  EXPECT_TRUE(textDrawn("Z", 135, 205));
  EXPECT_TRUE(textDrawn("END", 170, 205));
  const DXImageHandle cursor = sd().getImageHandle(-1, 0, 4);
  bool drawn = false;
  for (const recorder::Call& call : recorder::callsNamed("drawImageAt")) {
    drawn = drawn || (call.args[0] == 140 && call.args[1] == 205 && call.args[2] == cursor);
  }
  EXPECT_TRUE(drawn);
}

struct WrapCase {
  int from;
  int direction;
  int to;
};

TEST_F(EventScene, LetterCursorWrapsWithinRowsAndColumns) {
  // Read from the cases, left and right step through the 27 places in order, wrapping between 0
  // and 26. Up and down step by 8, the row length, and past the top or bottom they wrap within the
  // column. The last row has only places 24 to 26, so columns 3 to 7 wrap to the row above it: 3
  // up goes to 19, and 19 down to 3.
  const WrapCase cases[] = {
      {0, kLeft, 26}, {26, kRight, 0}, {5, kRight, 6}, {8, kLeft, 7}, {0, kUp, 24},    {1, kUp, 25},
      {2, kUp, 26},   {3, kUp, 19},    {4, kUp, 20},   {7, kUp, 23},  {24, kDown, 0},  {25, kDown, 1},
      {26, kDown, 2}, {19, kDown, 3},  {23, kDown, 7}, {0, kDown, 8}, {18, kDown, 26}, {10, kUp, 2},
  };
  enterReady(kEventHighScoreEntry);
  for (const WrapCase& c : cases) {
    m_scene->m_nLetter = c.from;
    press(c.direction);
    EXPECT_EQ(m_scene->m_nLetter, c.to) << c.from << " " << c.direction;
  }
  // Moving alone never adds a letter.
  EXPECT_EQ(m_scene->m_strName, "");
}

TEST_F(EventScene, HighScoreListRightAlignsNamesAndScoresAndLightsTheNewRow) {
  // Each row is the name right-aligned in 6 places, a space, then the score right-aligned in 20.
  // "LONGNAME" runs past its 6 places and is not cut, and 5000000000, beyond 32 bits, still prints
  // whole. Rows start at y 24 and step 24, so the tenth is at 240. The row at m_nHighScoreRank is
  // yellow and the others white.
  auto& rows = sd().m_userData.m_vecHighScores;
  rows[0].m_strName = "ABC";
  rows[0].m_llScore = 12345;
  rows[1].m_strName = "LONGNAME";
  rows[1].m_llScore = 5000000000LL;
  sd().m_game.m_nHighScoreRank = 1;
  enter(kEventHighScoreList);
  recorder::clearCalls();
  m_game.frame();
  const auto first = textsAt(100, 24);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].text, "   ABC " + std::string(15, ' ') + "12345");
  EXPECT_EQ(first[0].args[2], packColor(255, 255, 255));
  const auto second = textsAt(100, 48);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].text, "LONGNAME " + std::string(10, ' ') + "5000000000");
  EXPECT_EQ(second[0].args[2], packColor(255, 255, 80));
  EXPECT_EQ(textsAt(100, 24 + 24 * 9).size(), 1u);
  // Ten frames clear the input gate before the press that goes to the title.
  m_game.frames(10);
  press(kDecide);
  EXPECT_EQ(sd().m_nNextScene, kSceneTitle);
}

struct BeatCase {
  const char* name;
  std::int64_t score;
  bool entersName;
};

class DeathListRoad : public EventScene, public ::testing::WithParamInterface<BeatCase> {};

// The tenth row is set to 1000. A score must be strictly above it to reach the name entry;
// otherwise decide goes to the title.
TEST_P(DeathListRoad, LeadsToTheNameEntryOnlyWhenTheScoreBeatsTheTenthRow) {
  sd().m_userData.m_vecHighScores[9].m_llScore = 1000;
  sd().m_game.m_nScore = GetParam().score;
  enterReady(kEventRIP);
  press(kDecide);
  if (GetParam().entersName) {
    EXPECT_EQ(m_scene->m_nMode, kEventHighScoreEntry);
    EXPECT_EQ(sd().m_nNextScene, -1);
  } else {
    EXPECT_EQ(m_scene->m_nMode, kEventRIP);
    EXPECT_EQ(sd().m_nNextScene, kSceneTitle);
  }
}

INSTANTIATE_TEST_SUITE_P(Scores, DeathListRoad,
                         ::testing::Values(BeatCase{"Below", 999, false}, BeatCase{"Equal", 1000, false},
                                           BeatCase{"Above", 1001, true}),
                         [](const auto& info) { return info.param.name; });

// Local time in a fixed zone while the object lives.
class FixedTimeZone {
 public:
  // Saves any TZ value, sets the given POSIX zone and calls tzset so local-time conversions use it
  // at once. The destructor puts the old value back, or removes TZ, and calls tzset again.
  explicit FixedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old, m_hadOld = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~FixedTimeZone() {
    if (m_hadOld) {
      ::setenv("TZ", m_old.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::string m_old;
  bool m_hadOld = false;
};

// A death record with a time in seconds since the epoch and the killer and shot numbers.
GDeathRecord deathAt(std::int64_t time, int killer, int color, int shot) {
  GDeathRecord record;
  record.m_llTime = time;
  record.m_nKillerType = killer;
  record.m_nKillerColor = color;
  record.m_nShotType = shot;
  return record;
}

struct DeathLineCase {
  const char* name;
  GDeathRecord record;
  const char* line;  // UTF-8
};

class DeathLine : public EventScene, public ::testing::WithParamInterface<DeathLineCase> {};

TEST_P(DeathLine, ShowsLocalTimeKillerAndCause) {
  // In POSIX form, "JST-9" is nine hours ahead of UTC. The line prints its date and time fields
  // without zero padding, as in 14:6:7.
  const FixedTimeZone zone("JST-9");
  // 2021-03-04 05:06:07 UTC, 14:06:07 in the zone.
  EXPECT_EQ(cp932ToUtf8(makeDeathLine(GetParam().record)), GetParam().line);
}

// The sample catalog's first row (enemy type -1, colour 0, shot -1) is
// "倒れた Fallen", the answer for every look that has no row of its own. Killer
// and shot numbers outside every table have no label and no name.
INSTANTIATE_TEST_SUITE_P(
    Records, DeathLine,
    ::testing::Values(DeathLineCase{"NoKiller", deathAt(1614834367, -1, 0, -1), "2021/3/4 14:6:7 : 謎の死：[ 倒れた Fallen ]。"},
                      DeathLineCase{"UnknownKiller", deathAt(1614834367, 500, 0, -1),
                                    "2021/3/4 14:6:7 : により死亡。死因：[ 倒れた Fallen ]。"},
                      DeathLineCase{"UnknownKillerAndShot", deathAt(1614834367, 500, 0, 999),
                                    "2021/3/4 14:6:7 : [  ]の[  ]により死亡。死因：[ 倒れた Fallen ]。"},
                      DeathLineCase{"EpochInTheZone", deathAt(0, -1, 0, -1), "1970/1/1 9:0:0 : 謎の死：[ 倒れた Fallen ]。"},
                      DeathLineCase{"TimeNoCalendarHolds", deathAt(std::numeric_limits<std::int64_t>::max(), -1, 0, -1),
                                    "9223372036854775807 : 謎の死：[ 倒れた Fallen ]。"}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventScene, DeathLineWithoutACatalogHasAnUnknownCause) {
  const FixedTimeZone zone("UTC0");
  // With no catalog rows there is no first row to fall back on, and the cause reads differently.
  // 60 seconds after the epoch in UTC is 0:1:0.
  sd().m_vecEnemyCatalog.clear();
  EXPECT_EQ(cp932ToUtf8(makeDeathLine(deathAt(60, -1, 0, -1))), "1970/1/1 0:1:0 : 謎の死：[ 死因不明 ]。");
}

TEST_F(EventScene, DeathListDrawsOneLineEachSeventeenPixelsApartAndNeverFormatsANameFromData) {
  const FixedTimeZone zone("UTC0");
  // A catalog name made of format sequences must come out literally. Each record takes one line,
  // from (100, 10) downward and 17 pixels apart, in (255, 200, 200); 3600 seconds is 1:0:0 in UTC.
  sd().m_vecEnemyCatalog.resize(1);
  sd().m_vecEnemyCatalog[0].m_strName = "%s%n%d";
  sd().m_vecDeathRecords = {deathAt(0, -1, 0, -1), deathAt(3600, -1, 0, -1)};
  enter(kEventRIP);
  recorder::clearCalls();
  m_game.frame();
  const auto first = textsAt(100, 10);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(cp932ToUtf8(first[0].text), "1970/1/1 0:0:0 : 謎の死：[ %s%n%d ]。");
  EXPECT_EQ(first[0].args[2], packColor(255, 200, 200));
  const auto second = textsAt(100, 27);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(cp932ToUtf8(second[0].text), "1970/1/1 1:0:0 : 謎の死：[ %s%n%d ]。");
}

struct RouteCase {
  const char* name;
  bool flags[3];
  int pack;
};

class EndingRoute : public EventScene, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(EndingRoute, RouteFlagsChooseTheEndingPack) {
  // Reading flags 0, 1 and 2 as the bits 4, 2 and 1 of a number gives the pack as 100 plus that
  // number. For example, flags 0 and 2 make 5, which gives pack 105.
  for (int i = 0; i < 3; ++i) sd().m_game.m_abRouteFlags[static_cast<std::size_t>(i)] = GetParam().flags[i];
  // A picture left showing from before is cleared on entry, and the chosen pack starts from item
  // 0.
  sd().m_eventRunner.m_bShowImage = true;
  enter(kEventEnding);
  EXPECT_FALSE(sd().m_eventRunner.m_bShowImage);
  ASSERT_NE(sd().m_eventRunner.m_lpPack, nullptr);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack->getPackIndex(), GetParam().pack);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack->m_nNowIndex, 0);
  EXPECT_TRUE(sd().m_eventRunner.m_lpPack->m_bRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, EndingRoute,
    ::testing::Values(RouteCase{"None", {false, false, false}, 100}, RouteCase{"Flag2", {false, false, true}, 101},
                      RouteCase{"Flag1", {false, true, false}, 102}, RouteCase{"Flag0", {true, false, false}, 104},
                      RouteCase{"Flags0And2", {true, false, true}, 105},
                      RouteCase{"Flags1And2", {false, true, true}, 103}, RouteCase{"All", {true, true, true}, 107}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventScene, EndingPlaysItsPackThenPack108ThenTheStaffRollOnTheNextPress) {
  // Flags 0 and 2 choose pack 105, and the ten frames of enterReady have already run its IMAGE
  // item. The second press, on its last talk, hands over to pack 108. A press and a hold pass
  // 108's two talks, leaving it stopped with the mode unchanged, and the frame after lets it go.
  // The roll position is set off zero to show that the staff roll rewinds it.
  sd().m_game.m_abRouteFlags = {true, false, true, false};
  enterReady(kEventEnding);
  GEventRunner& runner = sd().m_eventRunner;
  // The sample pack 105: its picture, then two talks; pack 108 has two.
  EXPECT_TRUE(runner.m_bShowImage);
  EXPECT_EQ(runner.m_nImageSet, 3);
  EXPECT_EQ(runner.m_nImageKey, 5);
  press(kDecide);
  press(kDecide);
  ASSERT_NE(runner.m_lpPack, nullptr);
  EXPECT_EQ(runner.m_lpPack->getPackIndex(), 108);
  press(kDecide);
  hold(kDecide);
  EXPECT_FALSE(runner.m_lpPack->m_bRunning);
  EXPECT_EQ(m_scene->m_nMode, kEventEnding);
  m_game.frame();
  EXPECT_EQ(runner.m_lpPack, nullptr);
  EXPECT_EQ(m_scene->m_nMode, kEventEnding);
  m_scene->m_nRollPosition = 700;
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventStaffRoll);
  EXPECT_EQ(sd().m_mixer.m_nMusicIndex, 7);
  EXPECT_EQ(m_scene->m_nRollPosition, 0);
}

// A picture's place on the window, from a recorded draw call.
struct DrawnRect {
  double left, top, right, bottom;
  // Strict comparisons, so rectangles that only share an edge do not overlap.
  bool overlaps(const DrawnRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// Gives the rectangle a recorded draw covers. A rotated draw holds centre x, centre y, scale and
// handle as arguments 0, 1, 2 and 4, so it covers the centre plus or minus half the scaled size.
// drawImageAt holds the top-left corner and handle in 0, 1 and 2. drawImageRegion holds the corner
// in 0 and 1 and the cut's size in 4 and 5. Other calls, or a handle whose size cannot be read,
// give false.
bool drawnRect(const recorder::Call& call, DrawnRect& out) {
  int w = 0;
  int h = 0;
  if (call.name == "drawImageRotated") {
    if (getImageSize(static_cast<DXImageHandle>(call.args[4]), &w, &h) != 0) return false;
    const double hw = w * call.args[2] / 2.0, hh = h * call.args[2] / 2.0;
    out = {call.args[0] - hw, call.args[1] - hh, call.args[0] + hw, call.args[1] + hh};
    return true;
  }
  if (call.name == "drawImageAt") {
    if (getImageSize(static_cast<DXImageHandle>(call.args[2]), &w, &h) != 0) return false;
    out = {call.args[0], call.args[1], call.args[0] + w, call.args[1] + h};
    return true;
  }
  if (call.name == "drawImageRegion") {
    out = {call.args[0], call.args[1], call.args[0] + call.args[4], call.args[1] + call.args[5]};
    return true;
  }
  return false;
}

// The ending's picture is drawn first and its talk windows over it; the
// sample's endings are meant to be read with their picture in view. On every
// talk of every ending, up to the last word of thanks, the whole picture is
// on the window and nothing drawn after it lies on it.
TEST_F(EventScene, EachEndingsPictureShowsWholeWhileItsTalksRun) {
  // Route bits 4, 2 and 1 set flags 0, 1 and 2, so route r plays ending pack 100 + r, as the trace
  // names it; the fourth flag stays off.
  const double width = sd().m_setting.m_nWindowWidth, height = sd().m_setting.m_nWindowHeight;
  for (int route = 0; route < 8; ++route) {
    SCOPED_TRACE("ending pack " + std::to_string(100 + route));
    sd().m_game.m_abRouteFlags = {(route & 4) != 0, (route & 2) != 0, (route & 1) != 0, false};
    enterReady(kEventEnding);
    GEventRunner& runner = sd().m_eventRunner;
    ASSERT_TRUE(runner.m_bShowImage);
    const DXImageHandle picture = sd().getImageHandle(0, runner.m_nImageSet, runner.m_nImageKey);
    int talks = 0;
    bool thanked = false;
    // Ten steps bound the loop if a pack never ends. Each step draws one frame and then presses
    // past the talk it showed.
    for (int step = 0; step < 10 && runner.m_lpPack != nullptr; ++step) {
      recorder::clearCalls();
      m_game.frame();
      if (runner.m_lpPack == nullptr) break;
      thanked = thanked || runner.m_lpPack->getPackIndex() == 108;
      const auto& calls = recorder::calls();
      std::size_t at = calls.size();
      for (std::size_t i = 0; i < calls.size(); ++i) {
        // The last draw of the picture in the frame is taken, and only calls after it are checked
        // for cover.
        if (calls[i].name == "drawImageRotated" && static_cast<DXImageHandle>(calls[i].args[4]) == picture) at = i;
      }
      ASSERT_LT(at, calls.size()) << "talk " << step << ": the picture is not drawn";
      DrawnRect shown{};
      ASSERT_TRUE(drawnRect(calls[at], shown));
      EXPECT_GE(shown.left, 0.0);
      EXPECT_GE(shown.top, 0.0);
      EXPECT_LE(shown.right, width);
      EXPECT_LE(shown.bottom, height);
      bool said = false;
      for (std::size_t i = at + 1; i < calls.size(); ++i) {
        said = said || calls[i].name == "drawText";
        DrawnRect over{};
        if (drawnRect(calls[i], over)) {
          EXPECT_FALSE(shown.overlaps(over)) << "talk " << step << ": " << calls[i].toString() << " covers the picture";
        }
      }
      EXPECT_TRUE(said) << "talk " << step;
      ++talks;
      press(kDecide);
    }
    EXPECT_EQ(runner.m_lpPack, nullptr);
    EXPECT_GE(talks, 1);
    // Pack 108 follows every ending but the last, with the picture still up.
    EXPECT_EQ(thanked, route != 7);
  }
}

TEST_F(EventScene, EndingPictureMissingFromTheImageSetsIsReportedOnceAndNotDrawn) {
  enter(kEventEnding);
  // Image key 99 is not in set 3. Over five frames the missing picture is reported once, the IMAGE
  // item takes the first frame, and the talk is drawn in each of the other four.
  m_game.dir().writeLines("events/EventPack.txt", {"[100]", "IMAGE,3,99", "TALK,0,13,0,0,still talking"});
  // The runner drops its pack before load replaces the packs.
  sd().m_eventRunner.m_lpPack = nullptr;
  sd().m_eventPackManager.load("events\\EventPack.txt");
  QZLEventPack* pack = sd().m_eventPackManager.getEventPack(100);
  sd().m_eventRunner.m_lpPack = pack;
  recorder::clearCalls();
  m_game.frames(5);
  const auto reported = testing_support::reportedTexts();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("m_imageSets[3][99] is null"), std::string::npos) << reported[0];
  int talks = 0;
  for (const recorder::Call& call : recorder::callsNamed("drawText")) talks += call.text == "still talking";
  EXPECT_EQ(talks, 4);
}

TEST_F(EventScene, EndingWithoutItsPackWaitsOnlyForAPress) {
  sd().m_game.m_abRouteFlags = {false, false, false, false};
  enter(kEventEnding);
  m_game.dir().writeLines("events/EventPack.txt", {"[1]", "TALK,1,0,0,0,x"});
  // What the entry does when the pack file lacks the ending's pack.
  sd().m_eventRunner.m_lpPack = nullptr;
  sd().m_eventPackManager.load("events\\EventPack.txt");
  EXPECT_EQ(sd().m_eventPackManager.getEventPack(100), nullptr);
  EXPECT_EQ(testing_support::reportedTexts(), std::vector<std::string>{"Event Pack not found(index=100)"});
  m_game.frames(10);
  // With no pack running, cancel ends the ending as decide does and goes to the staff roll.
  press(kCancel);
  EXPECT_EQ(m_scene->m_nMode, kEventStaffRoll);
}

class StaffRoll : public EventScene {
 protected:
  void useLines(int count) {
    m_scene->m_vecStaffLines.clear();
    for (int i = 0; i < count; ++i) m_scene->m_vecStaffLines.push_back("line " + std::to_string(i));
  }
};

// After entry the roll stands for 300 frames: 299 leave it at 0 and the 300th moves it to 1. From
// then on it moves one pixel each frame.
TEST_F(StaffRoll, StandsThreeHundredFramesThenMovesAPixelAFrame) {
  useLines(12);
  enter(kEventStaffRoll);
  m_game.frames(299);
  EXPECT_EQ(m_scene->m_nRollPosition, 0);
  m_game.frame();
  EXPECT_EQ(m_scene->m_nRollPosition, 1);
  m_game.frames(10);
  EXPECT_EQ(m_scene->m_nRollPosition, 11);
}

TEST_F(StaffRoll, HeldDecideMovesTenPixelsAFrameAndTheEndWaitsForAPress) {
  useLines(12);
  enter(kEventStaffRoll);
  recorder::setPadBits(kDecide);
  m_game.frames(299);
  EXPECT_EQ(m_scene->m_nRollPosition, 0);
  m_game.frame();
  EXPECT_EQ(m_scene->m_nRollPosition, 10);
  m_game.frames(118);
  EXPECT_EQ(m_scene->m_nRollPosition, 1190);
  m_game.frame();
  EXPECT_EQ(m_scene->m_nRollPosition, 1200);
  m_game.frame();
  EXPECT_EQ(m_scene->m_nRollPosition, 1200);
  recorder::setPadBits(0);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, -1);
  press(kDecide);
  EXPECT_EQ(sd().m_nNextScene, kSceneTitle);
}

// Twenty frames fall within the stand, well before the end.
TEST_F(StaffRoll, APressBeforeTheEndDoesNothing) {
  useLines(12);
  enter(kEventStaffRoll);
  m_game.frames(20);
  press(kDecide);
  press(kCancel);
  EXPECT_EQ(m_scene->m_nMode, kEventStaffRoll);
  EXPECT_EQ(sd().m_nNextScene, -1);
}

// One line ends the roll at 100, so setting the position there finishes it. After ten frames for
// the gate, decide goes to the name entry, since 1001 is above the tenth row's 1000, and no scene
// change is asked for.
TEST_F(StaffRoll, AFinishedRunThatBeatsTheTableGoesToTheNameEntry) {
  useLines(1);
  sd().m_userData.m_vecHighScores[9].m_llScore = 1000;
  sd().m_game.m_nScore = 1001;
  enter(kEventStaffRoll);
  m_scene->m_nRollPosition = 100;
  m_game.frames(10);
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventHighScoreEntry);
  EXPECT_EQ(sd().m_nNextScene, -1);
}

TEST_F(StaffRoll, DrawsTheLinesInViewAHundredPixelsApart) {
  useLines(12);
  enter(kEventStaffRoll);
  m_scene->m_nRollPosition = 250;
  recorder::clearCalls();
  m_game.frame();
  // Lines 2 to 10: the first in view and the window's height / 100 + 5.
  EXPECT_FALSE(textDrawn("line 1", 100, -150));
  for (int i = 2; i <= 10; ++i) EXPECT_TRUE(textDrawn("line " + std::to_string(i), 100, 100 * i - 250)) << i;
  EXPECT_FALSE(textDrawn("line 11", 100, 850));
}

TEST_F(StaffRoll, CodesShowTheirPictureCutToSixtyFourPixelsBesideTheText) {
  // Lines with codes -1, -2 and -3 draw their text at x 150 beside a picture. Plain lines, and
  // code 999 with no picture, draw text at x 100. Each picture is cut to at most 64 by 64 around
  // its middle and drawn centred at (100, y + 12).
  m_scene->m_vecStaffLines = {"plain text", ",,,", "-1,The player", "-2,A prop", "-3,A crate", "999,Nobody"};
  enter(kEventStaffRoll);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_TRUE(textDrawn("plain text", 100, 0));
  EXPECT_TRUE(textDrawn(",,,", 100, 100));
  EXPECT_TRUE(textDrawn("The player", 150, 200));
  EXPECT_TRUE(textDrawn("A prop", 150, 300));
  EXPECT_TRUE(textDrawn("A crate", 150, 400));
  EXPECT_TRUE(textDrawn("Nobody", 100, 500));
  const auto regions = recorder::callsNamed("drawImageRegion");
  ASSERT_EQ(regions.size(), 3u);
  const struct {
    int set;
    int key;
    int y;
  } pictures[] = {{1, 0, 200}, {7, 23, 300}, {7, 27, 400}};
  for (std::size_t i = 0; i < 3; ++i) {
    const DXImageHandle handle = sd().getImageHandle(0, pictures[i].set, pictures[i].key);
    int w = 0;
    int h = 0;
    ASSERT_EQ(getImageSize(handle, &w, &h), 0);
    const int cutW = std::min(64, w);
    const int cutH = std::min(64, h);
    // Arguments are destination corner, source corner, size, handle and a final 1. Worked: a 100 ×
    // 80 picture is cut 64 × 64 from (18, 8) and drawn from (68, y - 20).
    const std::vector<double> expected = {double(100 - cutW / 2),
                                          double(pictures[i].y + 12 - cutH / 2),
                                          double(w / 2 - cutW / 2),
                                          double(h / 2 - cutH / 2),
                                          double(cutW),
                                          double(cutH),
                                          double(handle),
                                          1.0};
    EXPECT_EQ(regions[i].args, expected) << i;
  }
}

// After 400 frames the roll has moved. An ending with no pack goes to the roll on a press, which
// rewinds it to 0. It is still 0 200 frames later because the 300-frame stand starts over.
TEST_F(StaffRoll, ASecondEndingRollsFromTheTopAgain) {
  useLines(12);
  enter(kEventStaffRoll);
  m_game.frames(400);
  EXPECT_GT(m_scene->m_nRollPosition, 0);
  enterReady(kEventEnding);
  sd().m_eventRunner.m_lpPack = nullptr;
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventStaffRoll);
  EXPECT_EQ(m_scene->m_nRollPosition, 0);
  m_game.frames(200);
  EXPECT_EQ(m_scene->m_nRollPosition, 0);
}

// The sample's cast: every line shows a picture, cut to its middle as the
// roll cuts it; no two lines show the same picture, and no cut is so empty
// that it shows nothing of its name.
TEST_F(StaffRoll, EveryCastLineOfTheSampleShowsAPictureOfItsOwnThatFillsItsCut) {
  // At least this share of a cut is drawn. The shackle pillar keeps its
  // middle four fifths open, where a slammed player hangs; what it shows
  // there (chains, cuffs and the columns' edges) fills more than this.
  constexpr double kLeastFilled = 0.15;
  // Two cuts are the same picture when fewer than this share of the pixels
  // drawn in either differ: drawn in one only, or drawn in colours more than
  // kAlikeColour apart in a channel.
  constexpr double kLeastDifferent = 0.25;
  // Largest difference per colour channel, out of 255, at which two pixels still count as alike.
  constexpr int kAlikeColour = 32;
  struct Cut {
    std::string line;
    testing_support::PictureFile picture;
    testing_support::PixelBox box;
  };
  // The sample roll is copied first, since each pass below replaces the scene's lines with one
  // line so that it is drawn alone.
  const std::vector<std::string> roll = m_scene->m_vecStaffLines;
  enter(kEventStaffRoll);
  std::vector<Cut> cuts;
  for (const std::string& line : roll) {
    // Plain lines show no picture and are skipped.
    if (parseStaffLine(line).m_bPlain) continue;
    m_scene->m_vecStaffLines = {line};
    recorder::clearCalls();
    m_game.frame();
    const std::vector<recorder::Call> regions = recorder::callsNamed("drawImageRegion");
    ASSERT_EQ(regions.size(), 1u) << line;
    const std::vector<double>& a = regions[0].args;
    // Argument 6 is the handle, which the recorder maps back to its picture file; arguments 2 to 5
    // give the cut.
    const std::string path = recorder::imagePath(static_cast<int>(a[6]));
    std::optional<testing_support::PictureFile> picture = testing_support::PictureFile::read(path);
    ASSERT_TRUE(picture.has_value()) << line << ": " << path;
    const testing_support::PixelBox box{int(a[2]), int(a[3]), int(a[2] + a[4]), int(a[3] + a[5])};
    // The share of opaque pixels within the cut's area.
    const double filled = double(picture->opaqueCount(box)) / double(a[4] * a[5]);
    EXPECT_GE(filled, kLeastFilled) << line << ": " << path;
    cuts.push_back({line, *picture, box});
  }
  EXPECT_GE(cuts.size(), 20u);
  auto alike = [&](const Cut& p, int px, int py, const Cut& q, int qx, int qy) {
    // Two pixels are alike only if both are opaque and their three colour bytes each differ by at
    // most kAlikeColour.
    if (!p.picture.opaque(px, py) || !q.picture.opaque(qx, qy)) return false;
    const std::uint32_t c = p.picture.rgb(px, py), d = q.picture.rgb(qx, qy);
    for (const int shift : {0, 8, 16}) {
      if (std::abs(int((c >> shift) & 0xFF) - int((d >> shift) & 0xFF)) > kAlikeColour) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    for (std::size_t j = i + 1; j < cuts.size(); ++j) {
      const Cut& p = cuts[i];
      const Cut& q = cuts[j];
      const int w = p.box.right - p.box.left, h = p.box.bottom - p.box.top;
      // Cuts of different sizes cannot be laid over each other and are not compared.
      if (w != q.box.right - q.box.left || h != q.box.bottom - q.box.top) continue;
      int drawn = 0;
      int differ = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int px = p.box.left + x, py = p.box.top + y, qx = q.box.left + x, qy = q.box.top + y;
          // Pixels clear in both cuts are left out, so the share counts only pixels drawn in
          // either.
          if (!p.picture.opaque(px, py) && !q.picture.opaque(qx, qy)) continue;
          ++drawn;
          differ += alike(p, px, py, q, qx, qy) ? 0 : 1;
        }
      }
      EXPECT_GE(differ, drawn * kLeastDifferent)
          << "\"" << p.line << "\" and \"" << q.line << "\" show the same picture";
    }
  }
}

TEST(StaffRollFile, EmptyAndCommentLinesAreSkippedAndCommasMakeCodes) {
  TempWorkDir dir;
  dir.writeLines("data/event/StaffRoll.txt",
                 {"# who made it", "", "A", ",,,", "1,Two,Three", "Hello, world", "abc,", "-3,Crate"});
  // Constructing a GEventScene reads data/event/StaffRoll.txt from the working directory. It drops
  // comment and empty lines and keeps the rest as written.
  const GEventScene scene;
  EXPECT_EQ(scene.m_vecStaffLines,
            (std::vector<std::string>{"A", ",,,", "1,Two,Three", "Hello, world", "abc,", "-3,Crate"}));
  const struct {
    const char* line;
    bool plain;
    int code;
    const char* text;
  } cases[] = {
      {"A", true, 0, "A"},
      {",,,", true, 0, ",,,"},
      {"1,Two,Three", false, 1, "Two"},
      {"Hello, world", false, 0, " world"},
      {"abc,", true, 0, "abc,"},
      {"-3,Crate", false, -3, "Crate"},
  };
  // Read from the cases, a line is plain when it has no comma or either side of its first comma is
  // empty. Otherwise the code is the number the line starts with, 0 for "Hello", and the text runs
  // from the comma to the next one, so "1,Two,Three" gives "Two".
  for (const auto& c : cases) {
    const GStaffLine staff = parseStaffLine(c.line);
    EXPECT_EQ(staff.m_bPlain, c.plain) << c.line;
    EXPECT_EQ(staff.m_nCode, c.code) << c.line;
    EXPECT_EQ(staff.m_strText, c.text) << c.line;
  }
}

TEST(StaffRollFile, AMissingFileIsReportedAndRollsNothing) {
  TempWorkDir dir;
  recorder::clearBoxes();
  // With no staff file in the empty directory, the constructor reports the path and keeps no
  // lines.
  const GEventScene scene;
  EXPECT_TRUE(scene.m_vecStaffLines.empty());
  EXPECT_EQ(testing_support::reportedTexts(), std::vector<std::string>{"Cannot open file[data\\event\\StaffRoll.txt]"});
}

// Runs frames until the scene is current and no fade runs; false when it
// never comes.
bool waitForScene(TestGame& game, int scene) {
  // The check comes before each frame, so it returns at once when the scene is already current and
  // settled.
  for (int i = 0; i < 400; ++i) {
    if (game.hub().m_sceneManager.m_nCurrentScene == scene && game.hub().m_cntFade.isFinished()) return true;
    game.frame();
  }
  return false;
}

TEST_F(EventScene, NewGameRoadRunsThroughTheOpeningAndTheCurrentPlaceIntoStageOne) {
  // The title scene starts with no stage cleared and no scene asked for. Down and decide start a
  // new game, which passes through the opening's four pages at ten-frame spacing and then the
  // clear scene, reaching map 1 at stage 0.
  sd().m_sceneManager.changeScene(kSceneTitle);
  sd().m_userData.m_nCleared.fill(0);
  sd().m_nNextScene = -1;
  m_game.frames(2);
  press(kDown);  // START
  press(kDecide);
  ASSERT_TRUE(waitForScene(m_game, kSceneEvent));
  EXPECT_EQ(m_scene->m_nMode, kEventOpening);
  for (int page = 0; page < 4; ++page) {
    m_game.frames(10);
    press(kDecide);
  }
  ASSERT_TRUE(waitForScene(m_game, kSceneClear));
  EXPECT_EQ(sd().getClearScene()->m_nMode, kClearCurrentPlace);
  ASSERT_TRUE(waitForScene(m_game, kSceneGame));
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), 1);
  EXPECT_EQ(sd().m_game.m_nStage, 0);
  // Any message box raised along the way fails the test.
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(EventScene, GameOverRoadRunsThroughTheDeathListAndTheNameEntryToTheTitle) {
  // Every row holds 100, so 150 ranks first. Right to B and decide types it; left twice goes from
  // B through A to END, and decide stores "B" with 150 in row 0.
  for (GHighScoreEntry& row : sd().m_userData.m_vecHighScores) row.m_llScore = 100;
  sd().m_game.m_nScore = 150;
  sd().m_vecDeathRecords = {deathAt(0, -1, 0, -1)};
  requestGameOver();
  ASSERT_TRUE(waitForScene(m_game, kSceneEvent));
  EXPECT_EQ(m_scene->m_nMode, kEventGameOver);
  m_game.frames(10);
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventRIP);
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventHighScoreEntry);
  press(kRight);
  press(kDecide);  // B
  press(kLeft);
  press(kLeft);  // END
  press(kDecide);
  EXPECT_EQ(m_scene->m_nMode, kEventHighScoreList);
  EXPECT_EQ(sd().m_userData.m_vecHighScores[0].m_strName, "B");
  EXPECT_EQ(sd().m_userData.m_vecHighScores[0].m_llScore, 150);
  press(kDecide);
  ASSERT_TRUE(waitForScene(m_game, kSceneTitle));
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The sample data: the endings' packs hold only what the runner plays, end
// with a talk, and show pictures that exist.
TEST(SampleEventPacks, EndingPacksEndWithATalkAndNamePicturesThatExist) {
  // The packs are read again from the default file after start-up, and each IMAGE item must name a
  // sequence the image sets hold.
  TestGame game;
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  sd.m_eventPackManager.load();
  for (const auto& [index, pack] : sd.m_eventPackManager.getPacks()) {
    for (const auto& item : pack->getItems()) {
      const int command = item->getCommand();
      EXPECT_TRUE(command == QZLScenarioCommand::TALK || command == QZLScenarioCommand::IMAGE) << index;
      if (command == QZLScenarioCommand::IMAGE) {
        EXPECT_NE(sd.m_imageSets.findSequence(item->m_nImageSprite, item->m_nImageSequence), nullptr) << index;
      }
    }
  }
  // Packs 100 to 108 must exist and end with a TALK, the item on which an ending chains to pack
  // 108.
  for (int index = 100; index <= 108; ++index) {
    QZLEventPack* pack = sd.m_eventPackManager.getEventPack(index);
    ASSERT_NE(pack, nullptr) << index;
    EXPECT_EQ(pack->getItems().back()->getCommand(), QZLScenarioCommand::TALK) << index;
  }
}

}  // namespace
