// The sample campaign as the game reads it: every map of the five stages,
// the intermissions and the special maps set up through the real loaders
// and played a moment without a report, the roads of each stage leading
// from its first map to its boss, and the title's roads into the stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GClearScene.h"
#include "GEventScene.h"
#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GTitleScene.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLEventPack.h"
#include "qzllib/QZLEventPackManager.h"
#include "qzllib/game/scenario/QZLScenarioItem.h"

namespace {

using testing_support::TestGame;

constexpr int kDecide = kPadButton1;
constexpr int kDown = kPadDown;

// Neutral types that lead to another map once open.
constexpr int kWideGate = 2;
constexpr int kTallGate = 3;
constexpr int kExit = 28;
constexpr int kTalk = 23;
constexpr int kGlowTalk = 27;

// The first maps of the stages, where the title and the clear scene send
// the player, and the maps whose boss ends each stage.
constexpr int kStageFirstMaps[] = {1, 12, 26, 37, 39};
constexpr int kStageBossMaps[] = {10, 25, 56, 88, 41};

// The maps the boss behaviours bring along (the slot machine rooms and the
// gate room): the campaign leads into them but does not write them.
const std::set<int> kBossRoomsOfTheirOwn = {25, 65, 88};

struct CampaignMap {
  int map;
  int scene;  // the scene that plays it
};

// Every map of the campaign: the stage lists of MapSetting.txt, the
// intermissions, the final boss, the boss rush, monster house, enemy
// chamber, lab room and the maps that follow some game overs.
std::vector<CampaignMap> campaignMaps() {
  std::vector<CampaignMap> maps;
  for (int m : {1, 5, 6, 7, 10, 2, 12, 13, 14, 15, 16, 23, 25, 26, 27, 28, 29, 49, 52, 56, 37, 38, 42, 43, 63, 79, 88, 39,
                44, 91, 45, 41, 106}) {
    maps.push_back({m, kSceneGame});
  }
  for (int m : {72, 73, 74, 75, 67, 68, 69, 70, 76, 77, 78, 81, 40, 0, 80, 107, 108, 109, 110, 65}) {
    maps.push_back({m, kSceneFreePlay});
  }
  maps.push_back({11, kSceneLab});
  return maps;
}

class Campaign : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    recorder::clearBoxes();
  }

  GStaticData& sd() { return m_game.hub(); }
  std::string log() { return m_game.dir().read("qzllib-log.txt"); }
  bool present(int map) {
    char name[32];
    std::snprintf(name, sizeof name, "data/maps/map%03d.csv", map);
    return m_game.dir().exists(name);
  }
  int currentScene() { return sd().m_sceneManager.m_nCurrentScene; }
  int currentMap() { return sd().m_mapManager.getCurrentMapIndex(); }

  void press(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
    recorder::setPadBits(0);
    m_game.frame();
  }

  // The maps the placed gates and exits of the current map lead to in the
  // given scene.
  std::set<int> roadsOn(int scene) {
    std::set<int> out;
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      const int type = neutral->m_nType;
      if ((type == kWideGate || type == kTallGate || type == kExit) && neutral->m_nNextScene == scene) {
        out.insert(neutral->m_nNextMap);
      }
    }
    return out;
  }

  TestGame m_game;
};

TEST_F(Campaign, EveryMapSetsUpAndPlaysWithoutAReport) {
  for (const CampaignMap& entry : campaignMaps()) {
    SCOPED_TRACE("map " + std::to_string(entry.map));
    if (kBossRoomsOfTheirOwn.count(entry.map) != 0 && !present(entry.map)) continue;
    ASSERT_TRUE(present(entry.map));
    sd().m_sceneManager.changeScene(entry.scene);
    sd().m_objectManager.m_player.reset();
    const std::size_t logged = log().size();
    sd().setupMap(entry.map, true);
    EXPECT_EQ(currentMap(), entry.map);

    // The layers agree, the player stands on open floor inside the map.
    const QZLIntTable& terrain = sd().m_blockManager.getTerrainTable();
    EXPECT_GE(terrain.getGridWidth(), 20);
    EXPECT_EQ(terrain.getRowCount(), 14);
    const GPlayer& player = sd().m_objectManager.m_player;
    EXPECT_GT(player.m_fX, 32.0f);
    EXPECT_LT(player.m_fX, terrain.getGridWidth() * 32.0f - 32.0f);

    // Every talk the map offers has its pack.
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == kTalk || neutral->m_nType == kGlowTalk) {
        EXPECT_NE(sd().m_eventPackManager.getEventPack(neutral->m_nNextMap), nullptr) << neutral->m_nNextMap;
      }
    }
    for (const auto& box : sd().m_eventBoxManager.getBoxes()) {
      EXPECT_NE(sd().m_eventPackManager.getEventPack(box->m_nEventIndex), nullptr) << box->m_nEventIndex;
    }
    // A rebuilt pack list: the look-ups above leave every pack playable.
    sd().m_eventPackManager.load("data\\event\\EventPack.txt");

    m_game.frames(60);
    EXPECT_EQ(log().substr(logged), "");
    for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    recorder::clearBoxes();
  }
}

TEST_F(Campaign, EachStageLeadsFromItsFirstMapToItsBoss) {
  sd().m_sceneManager.changeScene(kSceneGame);
  std::map<int, std::set<int>> roads;
  for (int stage = 0; stage < 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1));
    std::set<int> reached;
    std::vector<int> open = {kStageFirstMaps[stage]};
    while (!open.empty()) {
      const int map = open.back();
      open.pop_back();
      if (!reached.insert(map).second) continue;
      if (map == kStageBossMaps[stage]) continue;
      ASSERT_TRUE(present(map)) << map;
      sd().setupMap(map, true);
      const std::set<int> next = roadsOn(kSceneGame);
      EXPECT_FALSE(next.empty()) << "no way on from map " << map;
      for (int n : next) open.push_back(n);
    }
    EXPECT_EQ(reached.count(kStageBossMaps[stage]), 1u);
    // A stage's road stays inside its own maps: no exit skips to another
    // stage's first map.
    for (int other = 0; other < 5; ++other) {
      if (other != stage) {
        EXPECT_EQ(reached.count(kStageFirstMaps[other]), 0u) << other;
      }
    }
  }
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(Campaign, EachIntermissionLeadsToTheNextStagesCurrentPlace) {
  sd().m_sceneManager.changeScene(kSceneFreePlay);
  for (int stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE("after stage " + std::to_string(stage));
    sd().setupMap(71 + stage, true);
    EXPECT_EQ(roadsOn(kSceneClear), std::set<int>{kStageFirstMaps[stage]});
    bool currentPlace = false;
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == kExit && neutral->m_nNextScene == kSceneClear) {
        currentPlace = neutral->m_nClearMode == kClearCurrentPlace;
      }
    }
    EXPECT_TRUE(currentPlace);
  }
}

TEST_F(Campaign, TheBossRushVisitsEveryRoomAndEndsAtTheTitle) {
  sd().m_sceneManager.changeScene(kSceneFreePlay);
  int map = 67;
  std::set<int> bosses;
  for (int room = 0; room < 8; ++room) {
    SCOPED_TRACE("map " + std::to_string(map));
    sd().setupMap(map, true);
    for (const auto& enemy : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (enemy->m_nSide == 2) bosses.insert(enemy->m_nType);
    }
    const std::set<int> next = roadsOn(kSceneFreePlay);
    if (room < 7) {
      ASSERT_EQ(next.size(), 1u);
      map = *next.begin();
    } else {
      EXPECT_TRUE(next.empty());
      EXPECT_EQ(roadsOn(kSceneTitle), std::set<int>{-1});
    }
  }
  EXPECT_EQ(bosses, (std::set<int>{0, 11, 41, 56, 60, 61, 81, 110}));
}

TEST_F(Campaign, TheTitlesNewGameReachesTheFirstMapOfStageOne) {
  press(kDecide);
  press(kDecide);
  m_game.frames(20);
  ASSERT_EQ(currentScene(), kSceneTitle);
  press(kDown);  // from CHANGE DIFFICULTY to START
  press(kDecide);
  m_game.frames(20);
  ASSERT_EQ(currentScene(), kSceneEvent);
  // Four pages of the opening, then the current-place screen.
  for (int page = 0; page < 4 && currentScene() == kSceneEvent; ++page) {
    m_game.frames(10);
    press(kDecide);
  }
  for (int i = 0; i < 200 && currentScene() != kSceneGame; ++i) m_game.frame();
  EXPECT_EQ(currentScene(), kSceneGame);
  EXPECT_EQ(currentMap(), 1);
  EXPECT_EQ(sd().m_game.m_nStage, 0);
  m_game.frames(30);
  EXPECT_TRUE(sd().m_objectManager.m_player.m_bAlive);
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(Campaign, EachStagesFirstMapIsSetUpFromTheCurrentPlaceScreen) {
  for (int stage = 0; stage < 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1));
    resetRunState();
    startFromStage(stage);
    for (int i = 0; i < 200 && !(currentScene() == kSceneGame && sd().m_cntFade.isFinished()); ++i) m_game.frame();
    EXPECT_EQ(currentScene(), kSceneGame);
    EXPECT_EQ(currentMap(), kStageFirstMaps[stage]);
    EXPECT_EQ(sd().m_game.m_nStage, stage);
    m_game.frames(10);
    EXPECT_TRUE(sd().m_objectManager.m_player.m_bAlive);
  }
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The talk windows cut a speech line at 32 bytes (the centred window: layout
// 0, window 13) or 72 bytes (the bottom one), wherever that falls; and a
// comma in a text makes its rest a line of its own, which then begins with a
// blank. Every talk of the sample shows as written: no line is cut, none
// begins or ends with a blank.
TEST_F(Campaign, EveryTalkLineShowsInItsWindowAsWritten) {
  sd().m_eventPackManager.load("data\\event\\EventPack.txt");
  const auto& packs = sd().m_eventPackManager.getPacks();
  ASSERT_FALSE(packs.empty());
  int talks = 0;
  for (const auto& [index, pack] : packs) {
    for (const auto& item : pack->getItems()) {
      if (item->getCommand() != QZLScenarioCommand::TALK) continue;
      ++talks;
      const bool centred = item->m_nA1 == 0 && item->m_nA2 == 13;
      const std::size_t width = centred ? 32 : 72;
      EXPECT_FALSE(item->getLines().empty()) << "pack " << index;
      for (const std::string& line : item->getLines()) {
        EXPECT_LE(line.size(), width) << "pack " << index << ": " << cp932ToUtf8(line);
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << "pack " << index << ": " << cp932ToUtf8(line);
        EXPECT_NE(line.back(), ' ') << "pack " << index << ": " << cp932ToUtf8(line);
      }
    }
  }
  EXPECT_GT(talks, 40);
  // The boss rush's talk: its title, then one Japanese and one English line.
  ASSERT_EQ(packs.count(60), 1u);
  const auto& rush = packs.at(60)->getItems();
  ASSERT_EQ(rush.size(), 2u);
  ASSERT_EQ(rush[1]->getLines().size(), 2u);
  EXPECT_EQ(rush[1]->getLines()[1], "Every boss one after another.");
}

// The ending is chosen by the route flags, and each flag is set by entering
// the room of one mid-boss. Every ending names, in both its languages, the
// mid-bosses of its run and no other boss, so that the talk never speaks of a
// fight the player did not have.
TEST_F(Campaign, EachEndingNamesTheMidBossesOfItsRouteAndNoOther) {
  const auto namesOf = [this](int type) {
    // A label line is "Japanese / English".
    const std::string label = sd().m_objectManager.m_enemyManager.getEnemyLabel(type);
    const std::size_t cut = label.find(" / ");
    EXPECT_NE(cut, std::string::npos) << type;
    return std::vector<std::string>{label.substr(0, cut), label.substr(cut + 3)};
  };
  sd().m_sceneManager.changeScene(kSceneGame);
  std::vector<std::string> flagged[3];
  std::set<int> midBosses;
  for (int map : {15, 49, 63}) {
    SCOPED_TRACE("map " + std::to_string(map));
    sd().m_game.m_abRouteFlags = {false, false, false, false};
    sd().setupMap(map, true);
    std::vector<int> flags;
    for (int i = 0; i < 3; ++i) {
      if (sd().m_game.m_abRouteFlags[static_cast<std::size_t>(i)]) flags.push_back(i);
    }
    ASSERT_EQ(flags.size(), 1u);
    std::vector<int> bosses;
    for (const auto& enemy : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (enemy->m_nSide == 2) bosses.push_back(enemy->m_nType);
    }
    ASSERT_EQ(bosses.size(), 1u);
    flagged[flags[0]] = namesOf(bosses[0]);
    midBosses.insert(bosses[0]);
  }
  // The other bosses and mid-bosses of the game.
  std::vector<std::vector<std::string>> others;
  for (int type : {0, 11, 32, 41, 56, 60, 61, 77, 78, 79, 81, 110}) {
    if (midBosses.count(type) == 0) others.push_back(namesOf(type));
  }
  ASSERT_EQ(others.size(), 9u);

  sd().m_eventPackManager.load("data\\event\\EventPack.txt");
  for (int route = 0; route < 8; ++route) {
    const int index = 100 + route;
    SCOPED_TRACE("ending pack " + std::to_string(index));
    const QZLEventPack* pack = sd().m_eventPackManager.getEventPack(index);
    ASSERT_NE(pack, nullptr);
    std::string text;
    for (const auto& item : pack->getItems()) {
      for (const std::string& line : item->getLines()) text += line + "\n";
    }
    const bool fought[3] = {(route & 4) != 0, (route & 2) != 0, (route & 1) != 0};
    for (int i = 0; i < 3; ++i) {
      for (const std::string& name : flagged[i]) {
        EXPECT_EQ(text.find(name) != std::string::npos, fought[i]) << cp932ToUtf8(name);
      }
    }
    for (const auto& names : others) {
      for (const std::string& name : names) EXPECT_EQ(text.find(name), std::string::npos) << cp932ToUtf8(name);
    }
  }
}

}  // namespace
