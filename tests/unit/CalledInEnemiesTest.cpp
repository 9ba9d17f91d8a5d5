// What enemies call in never fills a room: every map of the map list, on
// every difficulty, played through the real program by a player who stands
// still where the map puts them and cannot be hurt. Spawn holes, egg sacks
// and bosses that call helpers may add to a room only while it holds no more
// than about thirty living enemies of every side, or what the room places
// itself where that is more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GDifficulty.h"
#include "GEnemy.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLArmManager.h"

// The length of each walk: about two minutes of play. A build whose every
// frame costs many times more (the sanitized one) may walk shorter.
#ifndef SORVEN_CALLED_IN_WALK_FRAMES
#define SORVEN_CALLED_IN_WALK_FRAMES 4000
#endif

namespace {

using testing_support::TestGame;

constexpr int kWalkFrames = SORVEN_CALLED_IN_WALK_FRAMES;
constexpr int kRoomBound = 30;

// The maps the campaign plays in the free-play scene and the lab's room;
// every other map is played in the game scene.
const std::set<int> kFreePlayMaps = {0, 40, 65, 67, 68, 69, 70, 72, 73, 74, 75, 76, 77, 78, 80, 81, 107, 108, 109, 110};
constexpr int kLabMap = 11;

// The gate room fights its three keepers in turn; a player who stands still
// meets only the first.
constexpr int kGateRoom = 88;
constexpr int kGateKeepers[] = {77, 78};

// The recorder keeps every drawing call until a test clears them; a walk
// this long clears them as it goes.
constexpr int kClearCallsEvery = 100;

std::string difficultyName(const ::testing::TestParamInfo<int>& info) {
  // "THE GREAT ONE" becomes "TheGreatOne".
  std::string name;
  bool wordStart = true;
  for (const char* c = kDifficultyNames[info.param]; *c != '\0'; ++c) {
    if (*c == ' ') {
      wordStart = true;
      continue;
    }
    name += wordStart ? *c : static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    wordStart = false;
  }
  return name;
}

class CalledInEnemies : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_game.setDifficulty(GetParam());
    sd().m_objectManager.m_enemyManager.applyDifficulty();
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  auto& enemies() { return sd().m_objectManager.m_enemyManager.m_lstObjects; }

  bool present(int map) {
    std::string base = sd().m_mapManager.getMapFilePath(map);
    std::replace(base.begin(), base.end(), '\\', '/');
    return m_game.dir().exists(base + ".csv");
  }

  void enter(int map) {
    const int scene = map == kLabMap ? kSceneLab : kFreePlayMaps.count(map) != 0 ? kSceneFreePlay : kSceneGame;
    sd().m_sceneManager.changeScene(scene);
    sd().m_objectManager.m_player.reset();
    seedRandom(static_cast<std::uint32_t>(1000 + map));
    sd().setupMap(map, true);
    sd().m_game.m_bNoHit = true;
    sd().m_game.m_bInfiniteLives = true;
  }

  // Beats the gate room's first keepers as if the player had: their parts
  // break, the body falls and its successor comes in.
  void beatGateKeepers(int count) {
    m_game.frames(20);
    for (int k = 0; k < count; ++k) {
      GEnemy* keeper = nullptr;
      for (const auto& e : enemies()) {
        if (e->m_nType == kGateKeepers[k] && e->m_bAlive) keeper = e.get();
      }
      ASSERT_NE(keeper, nullptr) << "no keeper of type " << kGateKeepers[k];
      for (GEnemy* part : keeper->m_lpvecArmManagers.at(0)->m_vecArms) part->m_bAlive = false;
      GEnemy::onDefeated(*keeper, nullptr);
      m_game.frames(101);
    }
  }

  // Stands still for the walk and checks the living enemies after every
  // frame. An enemy counts once it has lived through a frame: one made
  // outside the view is culled on its first update and never stands in the
  // room. Talks that start are read on, as a player would.
  void standAndCount(const std::string& where) {
    std::set<std::int32_t> before;
    for (const auto& e : enemies()) {
      if (e->m_bAlive) before.insert(e->m_nID);
    }
    const int bound = std::max(kRoomBound, static_cast<int>(before.size()));
    for (int frame = 1; frame <= kWalkFrames; ++frame) {
      const bool talking = sd().m_game.m_bEventRunning;
      recorder::setPadBits(talking && frame % 2 == 0 ? kPadButton1 : 0);
      m_game.frame();
      std::set<std::int32_t> now;
      std::map<int, int> byType;
      int living = 0;
      for (const auto& e : enemies()) {
        if (!e->m_bAlive) continue;
        now.insert(e->m_nID);
        if (before.count(e->m_nID) == 0) continue;
        ++living;
        ++byType[e->m_nType];
      }
      before = std::move(now);
      if (living > bound) {
        std::string types;
        for (const auto& [type, n] : byType) types += " " + std::to_string(n) + " of type " + std::to_string(type);
        ADD_FAILURE() << where << ": " << living << " living enemies after " << frame << " frames, above " << bound
                      << ":" << types;
        break;
      }
      if (frame % kClearCallsEvery == 0) recorder::clearCalls();
    }
    recorder::setPadBits(0);
    recorder::clearCalls();
    for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << where << ": " << box.caption << ": " << box.text;
    recorder::clearBoxes();
  }

  TestGame m_game;
};

TEST_P(CalledInEnemies, NeverFillARoom) {
  int walked = 0;
  for (int map = 0; map < sd().m_mapManager.getMapCount(); ++map) {
    if (!present(map)) continue;
    enter(map);
    ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), map);
    standAndCount("map " + std::to_string(map));
    ++walked;
  }
  // The campaign's fifty-odd maps, not a list that failed to read.
  EXPECT_GE(walked, 50);
}

TEST_P(CalledInEnemies, NeverFillTheGateRoomOnceItsShipHasFallen) {
  enter(kGateRoom);
  beatGateKeepers(1);
  standAndCount("the gate tank's phase");
}

// Each fly-off drops 4 x difficulty + 2 pods, one volley being the least its
// line can fire, so the plane's order flies off with pods once a fight.
TEST_P(CalledInEnemies, NeverFillTheGateRoomOnceItsTankHasFallen) {
  enter(kGateRoom);
  beatGateKeepers(2);
  standAndCount("the gate plane's phase");
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, CalledInEnemies, ::testing::Range(0, kDifficultyCount), difficultyName);

}  // namespace
