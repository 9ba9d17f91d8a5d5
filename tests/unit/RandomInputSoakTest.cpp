// The whole program under seeded random buttons: the title's roads (its
// menus, the opening, the stage select, the tables, the free-play entries)
// and every map of the sample, one after the other, round and round. No
// message box may come from the sample data, no change of scene or map may
// hang, and a player held by random buttons must not stay in one state
// for good. Under the sanitized build (test.sh) it is also the check that
// no frame reads or writes out of bounds.
//
// The short run is part of every test run; the long one is the one command
//   build/tests/sorven_tests --gtest_also_run_disabled_tests
//       --gtest_filter=RandomInputSoak.DISABLED_HundredThousandFrames
// (build-fuzz/sorven_tests for the sanitized build).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "GEventScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GTitleScene.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLText.h"

namespace {

using testing_support::TestGame;

constexpr int kRoadFrames = 400;
// A change of scene or map fades out and in: far less than this.
constexpr int kLongestChange = 300;
constexpr int kTitleRoad = -1;

// The maps of the list whose files the sample holds.
std::vector<int> sampleMaps(GStaticData& sd) {
  std::vector<int> maps;
  const std::vector<std::string>& list = sd.m_mapManager.getMapList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (std::filesystem::exists(toHostPath((list[i] + ".csv").c_str()))) maps.push_back(static_cast<int>(i));
  }
  return maps;
}

class Soak {
 public:
  explicit Soak(std::uint32_t seed) : m_random(seed) {}

  // Random buttons, each held for a few frames as a player holds them.
  // Alt+F4, the screenshot key and the console are left out: they end the
  // run, write into the folder or wait for typing.
  void randomInput() {
    if (m_nHold-- > 0) return;
    m_nHold = static_cast<int>(m_random() % 12);
    int pad = static_cast<int>(m_random() & 0x3FFF);
    // Mostly one direction and a button or two, as hands do.
    if (m_random() % 4 != 0) pad &= (kPadDown | kPadLeft | kPadRight | kPadUp | kPadButton1 | kPadButton2 | kPadButton3);
    recorder::setPadBits(pad);
    recorder::releaseAllKeys();
    static constexpr int kKeys[] = {kKeyZ, kKeyX, kKeyC, kKeyR, kKeyEscape, kKeySpace, kKeyA, kKeyS};
    const std::uint32_t keyRoll = m_random() % 64;
    if (keyRoll < std::size(kKeys)) recorder::setKeyDown(kKeys[keyRoll], true);
    // F2 goes back to the title: now and then, so that the roads are walked.
    if (m_random() % 400 == 0) recorder::setKeyDown(kKeyF2, true);
  }

  void run(int totalFrames) {
    TestGame game;
    ASSERT_TRUE(game.start());
    GStaticData& sd = game.hub();
    const std::vector<int> maps = sampleMaps(sd);
    ASSERT_FALSE(maps.empty());
    std::vector<int> roads{kTitleRoad};
    roads.insert(roads.end(), maps.begin(), maps.end());
    recorder::clearBoxes();

    int frames = 0;
    for (std::size_t road = 0; frames < totalFrames; road = (road + 1) % roads.size()) {
      const int map = roads[road];
      const std::string where = map == kTitleRoad ? "the title" : "map " + std::to_string(map);
      SCOPED_TRACE(where + ", frame " + std::to_string(frames));
      recorder::setPadBits(0);
      recorder::releaseAllKeys();
      // Every road starts a fresh run, so that a game over does not end the
      // soak on the title.
      if (map == kTitleRoad) {
        sd.requestTransition(kSceneTitle, -1);
      } else {
        resetRunState();
        sd.m_game.m_bGameOver = false;
        sd.requestTransition(kSceneGame, map);
      }
      int change = 0;
      while (!(sd.m_cntFade.isFinished() && sd.m_sceneManager.m_nCurrentScene == (map == kTitleRoad ? kSceneTitle : kSceneGame))) {
        ASSERT_LT(++change, kLongestChange) << "the change to " << where << " hangs in scene "
                                            << sd.m_sceneManager.m_nCurrentScene;
        step(game, frames);
      }
      if (map != kTitleRoad) {
        ASSERT_EQ(sd.m_mapManager.getCurrentMapIndex(), map);
      }

      int sameState = 0;
      int lastState = -1;
      float lastX = 0.0f;
      float lastDepth = 0.0f;
      for (int i = 0; i < kRoadFrames && frames < totalFrames; ++i) {
        randomInput();
        step(game, frames);
        const GPlayer& p = sd.m_objectManager.m_player;
        const bool playing = sd.m_sceneManager.m_nCurrentScene == kSceneGame && sd.m_cntFade.isFinished() &&
                             !sd.m_game.isFrozen();
        if (playing && p.m_nState == lastState && p.m_fX == lastX && p.m_info.m_fBaseY == lastDepth) {
          ++sameState;
        } else {
          sameState = 0;
        }
        lastState = p.m_nState;
        lastX = p.m_fX;
        lastDepth = p.m_info.m_fBaseY;
        ASSERT_LT(sameState, kRoadFrames - 1) << "the player stays in state " << lastState << " at (" << lastX
                                              << ", " << lastDepth << ") whatever is pressed";
      }
      for (const recorder::Box& box : recorder::boxes()) {
        ADD_FAILURE() << "box \"" << cp932ToUtf8(box.caption) << "\": " << cp932ToUtf8(box.text);
      }
      recorder::clearBoxes();
      if (::testing::Test::HasFailure()) return;
    }
    game.shutdown();
  }

 private:
  // One frame; a run the random buttons ended (the title's EXIT) goes on.
  static void step(TestGame& game, int& frames) {
    ++frames;
    recorder::clearCalls();
    if (!game.frame()) game.hub().m_bRunning = true;
    game.hub().m_bRunning = true;
  }

  std::mt19937 m_random;
  int m_nHold = 0;
};

TEST(RandomInputSoak, TenThousandFramesOverTheTitleAndEveryMapRaiseNoBoxAndNeverHang) {
  Soak(20240611u).run(10'000);
}

TEST(RandomInputSoak, DISABLED_HundredThousandFrames) { Soak(20240612u).run(100'000); }

}  // namespace
