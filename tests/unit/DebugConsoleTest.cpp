#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "GDebugConsole.h"
#include "GEnemy.h"
#include "GEventScene.h"
#include "GSceneType.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLEventPack.h"
#include "qzllib/QZLException.h"

namespace {

using testing_support::TestGame;

// The fixture map list holds ten maps, 0 to 9.
constexpr int kFixtureMapCount = 10;

// Each test gets a fresh TestGame; sd(), game() and player() all reach the same hub, so values set
// through them are the ones the console reads and writes.
class DebugConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assertion in SetUp stops the test at once if the game fails to start, so no check runs
    // on a half-built world.
    ASSERT_TRUE(m_game.start());
    // The fixture maps come before any scene change, so the map count is kFixtureMapCount, which
    // the coc range checks rely on.
    m_game.useFixtureMaps();
    // Starting at the title gives the coc tests a known scene to compare with after a map-only
    // jump.
    sd().m_sceneManager.changeScene(kSceneTitle);
    // Clearing after start-up drops the boxes and calls made while starting, so counts such as
    // zero prompts reflect only the test itself.
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  // The line typed into the entry, as the console takes it in its frame.
  void enter(const std::string& line) {
    // Result 1 is the confirmed entry; the cancel test shows that 2 and -1 carry out nothing. The
    // line is queued before the call so that the prompt it opens receives it.
    recorder::pushTextInput(1, line);
    recorder::setKeyDown(kKeyI, true);
    processDebugConsole();
    recorder::setKeyDown(kKeyI, false);
  }

  // Frames until the fade has run out; false when it never does.
  bool finishFade() {
    // Checks before each frame, so an already finished fade costs no frame; at most 25 frames are
    // run.
    for (int frame = 0; frame < 25; ++frame) {
      if (sd().m_cntFade.isFinished()) return true;
      m_game.frame();
    }
    // Catches a fade that finishes during the 25th frame.
    return sd().m_cntFade.isFinished();
  }

  bool noChangePending() {
    // In both fields, -1 means nothing is queued, as the coc tests show, so this holds only when
    // no fade runs and no jump waits.
    return sd().m_cntFade.isFinished() && sd().m_nNextScene == -1 && sd().m_nNextMap == -1;
  }

  // The tests count type 40 to see the one ally that "get sentry" adds.
  int countEnemiesOfType(int type) {
    int count = 0;
    for (const auto& enemy : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (enemy->m_nType == type) ++count;
    }
    return count;
  }

  // Re-read on every call, so each find sees everything logged up to that point.
  std::string log() { return m_game.dir().read("qzllib-log.txt"); }

  GStaticData& sd() { return m_game.hub(); }
  GGame& game() { return sd().m_game; }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  TestGame m_game;
};

// --- The entry ---------------------------------------------------------------

TEST_F(DebugConsole, EntryOpensOnlyWhileIIsHeld) {
  m_game.frame();
  EXPECT_EQ(recorder::countCalls("promptTextInput"), 0);
  recorder::setKeyDown(kKeyI, true);
  m_game.frame();
  const auto prompts = recorder::callsNamed("promptTextInput");
  ASSERT_EQ(prompts.size(), 1u);
  // At the top left, 10240 bytes, cancelling allowed.
  EXPECT_EQ(prompts[0].args, (std::vector<double>{0, 0, 10240, 1}));
}

TEST_F(DebugConsole, HoldingIAfterAnEntryOpensItAgainNextFrame) {
  recorder::pushTextInput(1, "nohit");
  recorder::setKeyDown(kKeyI, true);
  m_game.frame();
  EXPECT_TRUE(game().m_bNoHit);
  m_game.frame();
  EXPECT_EQ(recorder::countCalls("promptTextInput"), 2);
}

TEST_F(DebugConsole, CommandTypedInAFrameIsCarriedOut) {
  recorder::pushTextInput(1, "hitbox");
  recorder::setKeyDown(kKeyI, true);
  m_game.frame();
  EXPECT_TRUE(game().m_bShowHitBox);
}

TEST_F(DebugConsole, CancelledOrClosedEntryCarriesOutNothing) {
  // Both results must leave m_bShowDebug unset as well, because a carried-out inflife would set
  // it.
  for (const int result : {2, -1}) {
    recorder::pushTextInput(result, "inflife");
    recorder::setKeyDown(kKeyI, true);
    processDebugConsole();
    EXPECT_FALSE(game().m_bInfiniteLives) << result;
    EXPECT_FALSE(game().m_bShowDebug) << result;
  }
}

// --- One-word commands ---------------------------------------------------------

TEST_F(DebugConsole, DebugSwitchesAlsoShowTheDebugDisplay) {
  struct Case {
    const char* line;
    // A pointer to member lets one loop check each switch against its own flag.
    bool GGame::*flag;
  };
  const Case cases[] = {
      {"inflife", &GGame::m_bInfiniteLives},
      {"nohit", &GGame::m_bNoHit},
      {"hitbox", &GGame::m_bShowHitBox},
  };
  for (const Case& c : cases) {
    // The chained assignment clears all four flags before each case, so the count below sees only
    // what this line set.
    game().m_bInfiniteLives = game().m_bNoHit = game().m_bShowHitBox = game().m_bShowDebug = false;
    enter(c.line);
    EXPECT_TRUE(game().*c.flag) << c.line;
    EXPECT_TRUE(game().m_bShowDebug) << c.line;
    // A sum of exactly 1 means each command sets its own switch and no other, while still turning
    // on the debug display.
    const int set = int(game().m_bInfiniteLives) + int(game().m_bNoHit) + int(game().m_bShowHitBox);
    EXPECT_EQ(set, 1) << c.line;
  }
}

TEST_F(DebugConsole, ClearMarksOnlyTheGreatOneCleared) {
  enter("clear");
  // 1 only in the last slot and 0 in all five others, so clear touches no other difficulty.
  const std::array<std::int32_t, kDifficultyCount> expected{0, 0, 0, 0, 0, 1};
  EXPECT_EQ(sd().m_userData.m_nCleared, expected);
}

TEST_F(DebugConsole, ClearedMarkIsKeptInUserSav) {
  enter("clear");
  // Reloading into a fresh GUserData after shutdown shows the mark reached user.sav, not just
  // memory.
  m_game.shutdown();
  GUserData reloaded;
  reloaded.fromBytes(m_game.dir().read("user.sav"));
  EXPECT_EQ(reloaded.m_nCleared[kDifficultyTheGreatOne], 1);
}

TEST_F(DebugConsole, HelpAloneShowsTheCommandListWithoutWaiting) {
  enter("help");
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "help");
  // The list names "infinite", yet typing "infinite" does nothing; the command itself is
  // "inflife", as the do-nothing test shows.
  EXPECT_EQ(recorder::boxes()[0].text, "cmd: coc, get, infinite, hitbox, nohit, clear, entry, event, suicide");
  // Help alone does not wait, unlike help with a topic.
  EXPECT_EQ(recorder::countCalls("waitForKey"), 0);
}

TEST_F(DebugConsole, EntryGivesTheBestScorePlusOneAndFadesToTheNameEntry) {
  // The best score sits at index 0; entry adds one, so 123456 becomes 123457.
  sd().m_userData.m_vecHighScores[0].m_llScore = 123456;
  GEventScene* scene = sd().getEventScene();
  ASSERT_NE(scene, nullptr);
  // Setting the opening mode first shows that the change to mode 4 comes from entry.
  scene->m_nMode = kEventOpening;
  enter("entry");
  EXPECT_EQ(game().m_nScore, 123457);
  EXPECT_EQ(scene->m_nMode, 4);
  EXPECT_EQ(sd().m_nNextScene, kSceneEvent);
  EXPECT_EQ(sd().m_nNextMap, -1);
  ASSERT_TRUE(finishFade());
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneEvent);
}

TEST_F(DebugConsole, EntryAboveTheLargestScoreStaysAtTheLargest) {
  // Adding one to the int64 maximum would overflow; the score must stay at the maximum instead.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  sd().m_userData.m_vecHighScores[0].m_llScore = kLargest;
  enter("entry");
  EXPECT_EQ(game().m_nScore, kLargest);
}

TEST_F(DebugConsole, SuicideEmptiesHPAndKillsThePlayer) {
  sd().m_sceneManager.changeScene(kSceneGame);
  // A game scene on map 2 gives a living player to kill; three lives make the one lost visible.
  sd().setupMap(2, true);
  game().m_nLives = 3;
  ASSERT_TRUE(player().m_bAlive);
  enter("suicide");
  EXPECT_EQ(player().m_fHP, 0.0f);
  EXPECT_FALSE(player().m_bAlive);
  EXPECT_EQ(player().m_nState, 17);
  EXPECT_EQ(game().m_nLives, 2);
  // A player already dead loses no further life.
  enter("suicide");
  EXPECT_EQ(game().m_nLives, 2);
}

// --- coc -------------------------------------------------------------------------

TEST_F(DebugConsole, CocWithAMapOnlyKeepsTheScene) {
  // With one word, the map is queued and the scene stays -1, so after the fade the title is kept
  // and map 5 is current.
  enter("coc 5");
  EXPECT_EQ(sd().m_nNextScene, -1);
  EXPECT_EQ(sd().m_nNextMap, 5);
  ASSERT_TRUE(finishFade());
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneTitle);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), 5);
}

TEST_F(DebugConsole, CocWithMapAndSceneFadesToBoth) {
  // Scene 3 is the game scene, as the help text's list numbers them.
  enter("coc 5 3");
  ASSERT_TRUE(finishFade());
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneGame);
  EXPECT_EQ(sd().m_mapManager.getCurrentMapIndex(), 5);
}

TEST_F(DebugConsole, CocReadsItsNumbersAsAtoiDoes) {
  struct Case {
    const char* line;
    int scene;
    int map;
  };
  const Case cases[] = {
      {"coc 5 -1", -1, 5},                  // -1 keeps the scene
      {"coc  4   7  ", kSceneFreePlay, 4},  // runs of blanks make no words
      {"coc 3 \t2\t", kSceneEvent, 3},      // words of a longer line are trimmed
      {"coc abc", -1, 0},                   // no digits read as 0
      {"coc 5 x", kSceneSplash, 5},         // the splash, as atoi makes it
      {"coc 6x 1y", kSceneTitle, 6},        // digits up to the first other character
      {"coc 9 1 extra", kSceneTitle, 9},    // further words are not read
  };
  for (const Case& c : cases) {
    // Both fields are reset so each case's expected -1 comes from this line alone.
    sd().m_nNextScene = sd().m_nNextMap = -1;
    enter(c.line);
    EXPECT_EQ(sd().m_nNextScene, c.scene) << c.line;
    EXPECT_EQ(sd().m_nNextMap, c.map) << c.line;
    EXPECT_FALSE(sd().m_cntFade.isFinished()) << c.line;
    // The fade is ended by hand so each case starts with none running.
    sd().m_cntFade.finish();
  }
}

TEST_F(DebugConsole, CocOutsideTheMapsOrScenesChangesNothing) {
  // The range checks depend on exactly ten maps, 0 to 9, which makes "coc 10" the first index out
  // of range.
  ASSERT_EQ(sd().m_mapManager.getMapCount(), kFixtureMapCount);
  // Map 9999, 10 and -1 fall outside the maps; scene 8 lies past 7, FreePlay, and -2 below the -1
  // that keeps the scene. The eleven-digit values lie beyond int and must be refused too, not land
  // in range.
  const char* lines[] = {
      "coc 9999", "coc 10", "coc -1", "coc 5 8", "coc 5 -2", "coc 99999999999", "coc 5 99999999999", "coc -99999999999",
  };
  for (const char* line : lines) {
    enter(line);
    EXPECT_TRUE(noChangePending()) << line;
  }
  // 25 frames let any fade finish; still being at the title proves no jump was queued.
  m_game.frames(25);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneTitle);
  // A refused coc shows no box; it only writes the log lines below, which quote the refused value.
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_NE(log().find("map index out of range: 9999"), std::string::npos);
  EXPECT_NE(log().find("scene id out of range: 8"), std::string::npos);
}

// --- get -------------------------------------------------------------------------

TEST_F(DebugConsole, GetGivesThePowerUpTheWordNamesWithItsScore) {
  struct Case {
    const char* word;
    int superMode;
  };
  const Case cases[] = {
      {"power", kSuperModePower}, {"triple", kSuperModeTriple}, {"bit", kSuperModeBit},
      {"speed", kSuperModeSpeed}, {"rocket", kSuperModeRocket},
  };
  for (const Case& c : cases) {
    // The previous mode is ended and the score zeroed, so each word starts from no mode and 0.
    player().endSuperMode();
    game().m_nScore = 0;
    enter(std::string("get ") + c.word);
    EXPECT_EQ(player().m_superMode.m_nValue, c.superMode) << c.word;
    // A power-up is worth 1000 at a difficulty whose factor is 1.0.
    EXPECT_EQ(game().m_nScore, 1000) << c.word;
  }
}

TEST_F(DebugConsole, GetSentryBringsAnAlly) {
  sd().m_sceneManager.changeScene(kSceneGame);
  sd().setupMap(2, true);
  // Counted before, since the map may already hold enemies of this type.
  const int before = countEnemiesOfType(40);
  game().m_nScore = 0;
  enter("get sentry");
  EXPECT_EQ(countEnemiesOfType(40), before + 1);
  EXPECT_EQ(game().m_nScore, 1000);
}

TEST_F(DebugConsole, GetAirstrikeScoresAsAPickUp) {
  game().m_nScore = 0;
  enter("get airstrike");
  EXPECT_EQ(game().m_nScore, 1000);
}

TEST_F(DebugConsole, GetFillsBothGaugesWhateverTheWord) {
  struct Case {
    const char* line;
    float gauge1;
    float gauge2;
    float expected1;
    float expected2;
  };
  // The gauge becomes value plus 99, capped at 99: 10 gives 99, -50 gives 49, -98.5 gives 0.5.
  // Unknown words such as "nothing" or "Power" still fill both.
  const Case cases[] = {
      {"get power", 10.0f, 10.0f, 99.0f, 99.0f},
      {"get nothing", 10.0f, 0.0f, 99.0f, 99.0f},
      {"get Power", -50.0f, -98.5f, 49.0f, 0.5f},  // value + 99, only capped above
  };
  for (const Case& c : cases) {
    player().endSuperMode();
    player().m_fGauge1 = c.gauge1;
    player().m_fGauge2 = c.gauge2;
    enter(c.line);
    EXPECT_EQ(player().m_fGauge1, c.expected1) << c.line;
    EXPECT_EQ(player().m_fGauge2, c.expected2) << c.line;
  }
}

TEST_F(DebugConsole, GetWithAWordNotInItsTableGivesNoItem) {
  game().m_nScore = 0;
  // Words are matched with their case, and a number is not a word in the table.
  for (const char* line : {"get nothing", "get POWER", "get heal", "get 3"}) {
    enter(line);
    EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeNone) << line;
  }
  // No item, no score and no ally, even though the gauges are filled.
  EXPECT_EQ(game().m_nScore, 0);
  EXPECT_EQ(countEnemiesOfType(40), 0);
}

// --- event ------------------------------------------------------------------------

TEST_F(DebugConsole, EventStartsThePackFromItsFirstItemEvenWhenPlayed) {
  // Loading makes pack 1 available.
  sd().m_eventPackManager.load();
  QZLEventPack* pack = sd().m_eventPackManager.getEventPack(1);
  ASSERT_NE(pack, nullptr);
  // The pack is left midway and stopped with no runner pack, so event 1 must reset its index to 0,
  // mark it running and hand it to the runner.
  pack->m_nNowIndex = 2;
  pack->m_bRunning = false;
  sd().m_eventRunner.m_lpPack = nullptr;
  enter("event 1");
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, pack);
  EXPECT_EQ(pack->m_nNowIndex, 0);
  EXPECT_TRUE(pack->m_bRunning);
}

TEST_F(DebugConsole, EventWithoutAPackReportsItAndStartsNothing) {
  sd().m_eventPackManager.load();
  sd().m_eventRunner.m_lpPack = nullptr;
  enter("event 55");
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
  // Exactly one report, carrying the index that was asked for.
  EXPECT_EQ(testing_support::reportedTexts(), (std::vector<std::string>{"Event Pack not found(index=55)"}));
}

// --- help with a topic ----------------------------------------------------------------

TEST_F(DebugConsole, HelpTopicShowsItsTextThenWaitsForAKey) {
  struct Case {
    const char* topic;
    const char* text;
  };
  const Case cases[] = {
      {"coc",
       "coc (map index) [(scene type)] : jump map and/or scene\nscene: 0=Splash, 1=Title, 2=Event, 3=Game, 4=Clear, "
       "5=Gallery, 6=Lab, 7=FreePlay"},
      {"get", "get (super mode) : get itemsuper mode: triple, power, bit, airstrike, speed, rocket, sentry"},
      {"infinite", "infinite : get infinite remain"},
      {"hitbox", "hitbox : show hit box"},
      {"nohit", "nohit : not hit to shot or enemy"},
      {"clear", "clear : clear level; THE GREAT ONE"},
      {"entry", "entry : get top score and start input name"},
      {"event", "event (event index) : start event forcely"},
  };
  for (const Case& c : cases) {
    // Cleared per topic so each count covers one entry only.
    recorder::clearBoxes();
    recorder::clearCalls();
    enter(std::string("help ") + c.topic);
    ASSERT_EQ(recorder::boxes().size(), 1u) << c.topic;
    EXPECT_EQ(recorder::boxes()[0].caption, "help");
    EXPECT_EQ(recorder::boxes()[0].text, c.text);
    // The box comes first, then the wait.
    const auto& calls = recorder::calls();
    // The wait being the last recorded call, and the only one, shows the box is shown before the
    // wait.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "waitForKey") << c.topic;
    EXPECT_EQ(recorder::countCalls("waitForKey"), 1) << c.topic;
  }
}

TEST_F(DebugConsole, HelpWithAnUnknownTopicShowsNothingButStillWaits) {
  // inflife and suicide are commands without a help text, and the topic is matched with its case;
  // none shows a box, but each still waits once.
  for (const char* line : {"help inflife", "help COC", "help suicide"}) {
    recorder::clearCalls();
    enter(line);
    EXPECT_TRUE(recorder::boxes().empty()) << line;
    EXPECT_EQ(recorder::countCalls("waitForKey"), 1) << line;
  }
}

// --- What does nothing ------------------------------------------------------------------

TEST_F(DebugConsole, LinesOutsideTheTablesChangeNothing) {
  const char* lines[] = {
      "",              // no word
      "     ",         // blanks only
      "infinite",      // the help's name, not the command
      "INFLIFE",       // compared with its case
      "inflife now",   // one-word commands take no further word
      "nohit\t",       // a lone word is not trimmed
      "coc",           // coc, get and event want a further word
      "event",
      "get",
      "frobnicate",
      "frobnicate 1 2",
      "%s%s%s%n%n%n",  // a typed text is never taken as a format
      "%n%s %s%n",
      "help %s%n%n",
  };
  // Score 0 and gauge 10 would show any stray get or entry.
  game().m_nScore = 0;
  player().m_fGauge1 = 10.0f;
  for (const char* line : lines) {
    enter(line);
    EXPECT_TRUE(noChangePending()) << line;
  }
  EXPECT_FALSE(game().m_bInfiniteLives || game().m_bNoHit || game().m_bShowHitBox || game().m_bShowDebug);
  EXPECT_EQ(game().m_nScore, 0);
  EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeNone);
  EXPECT_EQ(player().m_fGauge1, 10.0f);
  EXPECT_EQ(sd().m_userData.m_nCleared[kDifficultyTheGreatOne], 0);
  EXPECT_TRUE(recorder::boxes().empty());
  // The unknown line is logged quoted, with its characters as typed.
  EXPECT_NE(log().find("Debug command not known: \"%s%s%s%n%n%n\""), std::string::npos);
}

// --- The catch-all ------------------------------------------------------------------

TEST_F(DebugConsole, AnExceptionInACommandShowsTheErrorBoxAndTheGameGoesOn) {
  // A QZLException, a standard exception and a thrown int each produce the same error box.
  runCaughtDebugCommand([] { throw QZLException("Out of bounds %d", 3); });
  runCaughtDebugCommand([] { throw std::out_of_range("vector"); });
  runCaughtDebugCommand([] { throw 42; });
  ASSERT_EQ(recorder::boxes().size(), 3u);
  for (const recorder::Box& box : recorder::boxes()) {
    EXPECT_EQ(box.caption, "error");
    EXPECT_EQ(box.text, "Failed to analyse");
  }
  // Two further frames must still run after the three failures.
  EXPECT_TRUE(m_game.frames(2));
}

TEST_F(DebugConsole, ACommandThatThrowsNothingShowsNoErrorBox) {
  bool ran = false;
  // The callable runs at once, inside the call.
  runCaughtDebugCommand([&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(recorder::boxes().empty());
}

}  // namespace
