// The sample enemy data: a setting, a label and pictures for every type,
// the attack items the behaviours read, and a boss room played through.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GEnemy.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

constexpr int kTypeCount = 117;
constexpr int kBossRoom = 10;

TEST(EnemySampleData, TheManagerReadsTheThreeFilesWithoutAReport) {
  TempWorkDir dir(true);
  const auto log = std::make_unique<QZLLog>();
  recorder::clearBoxes();
  const GEnemyManager manager;
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  EXPECT_EQ(manager.m_mapEnemySetting.size(), static_cast<std::size_t>(kTypeCount));
  ASSERT_EQ(manager.m_vecEnemyLabel.size(), static_cast<std::size_t>(kTypeCount));
  for (int type = 0; type < kTypeCount; ++type) {
    EXPECT_EQ(manager.m_mapEnemySetting.count(type), 1u) << type;
    EXPECT_FALSE(manager.getEnemyLabel(type).empty()) << type;
    // A full bar of the gauges and every life stay above a point.
    EXPECT_GE(manager.m_mapEnemySetting.at(type).m_fHPRate, 0.2f) << type;
  }
}

TEST(EnemySampleData, TypesThatReadTheirAttackItemsHaveThem) {
  TempWorkDir dir(true);
  const auto log = std::make_unique<QZLLog>();
  const GEnemyManager manager;
  struct Needs {
    std::int32_t type;
    int items;
  };
  for (const Needs& needs : {Needs{0, 15}, Needs{11, 6}, Needs{41, 6}, Needs{42, 2}, Needs{51, 2}, Needs{44, 1},
                             Needs{116, 1}, Needs{13, 1}, Needs{14, 1}, Needs{32, 2}, Needs{56, 19}, Needs{60, 8},
                             Needs{61, 7}, Needs{77, 7}, Needs{78, 8}, Needs{79, 6}, Needs{81, 11}, Needs{110, 4},
                             Needs{7, 1}, Needs{17, 1}, Needs{112, 1}, Needs{113, 2}, Needs{114, 1}}) {
    const QZLAttackInformation* info = manager.findAttackInformation(needs.type);
    ASSERT_NE(info, nullptr) << needs.type;
    EXPECT_GE(info->getItemCount(), needs.items) << needs.type;
  }
}

TEST(EnemySampleData, EveryTypeHasAPictureForEveryStateAndDirectionItDraws) {
  TestGame game;
  ASSERT_TRUE(game.start());
  game.hub().m_sceneManager.changeScene(kSceneFreePlay);
  game.hub().setupMap(1, true);
  recorder::clearBoxes();
  for (std::int32_t type = 0; type < kTypeCount; ++type) {
    GEnemy enemy(type);
    EXPECT_FALSE(enemy.m_lpSprite->empty()) << type;
    EXPECT_GT(enemy.m_fWidth, 0.0f) << type;
    // Every hit rectangle lies inside its picture.
    const QZLRect hit = enemy.m_rcHit;
    EXPECT_TRUE(hit.x >= 0.0f && hit.y >= 0.0f && hit.x + hit.w <= enemy.m_fWidth && hit.y + hit.h <= enemy.m_fHeight)
        << type;
    for (const int state : {0, 1, 6, 10, 12, 17, 20, 56, 57, 58, 91}) {
      for (std::int32_t direction = 0; direction < 8; ++direction) {
        enemy.m_nState = state;
        enemy.m_nDirection = direction;
        EXPECT_NE(enemy.getSequence(), nullptr) << type << " state " << state << " direction " << direction;
      }
    }
  }
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The stage-1 boss room of the sample data, played frame by frame.
class BossRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kBossRoom, true);
    recorder::clearBoxes();
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GNeutral* gate() {
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == 3) return neutral.get();
    }
    return nullptr;
  }
  GEnemy* boss() {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nSide == 2) return enemy.get();
    }
    return nullptr;
  }

  TestGame m_game;
};

TEST_F(BossRoom, EnemiesStandWithTheirPicturesAndTheBossShowsItsGauge) {
  ASSERT_EQ(enemies().m_lstObjects.size(), 3u);
  ASSERT_NE(boss(), nullptr);
  EXPECT_EQ(boss()->m_nType, 11);
  m_game.frames(20);
  std::set<double> expected;
  for (const auto& enemy : enemies().m_lstObjects) {
    EXPECT_TRUE(enemy->m_trigger.get(QZLTriggerIndex::Ground)) << enemy->m_nType;
    const QZLSequence* sequence = enemy->getSequence();
    ASSERT_NE(sequence, nullptr);
    // A spinning enemy whose animation has just played out starts it over
    // before it is drawn.
    const bool restarts = enemy->m_bSpinDraw && sequence->isFinished();
    const QZLImageFrame& frame = restarts ? sequence->getFrames().front() : sequence->getCurrentFrame();
    expected.insert(sd().m_imageSets.getImageHandle(frame.m_nImageIndex));
  }
  recorder::clearCalls();
  m_game.frame();
  std::set<double> drawn;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) drawn.insert(call.args[4]);
  for (const double handle : expected) EXPECT_EQ(drawn.count(handle), 1u) << handle;
  bool gauge = false;
  for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
    gauge = gauge || call.args[4] == double(packColor(250, 250, 200));
  }
  EXPECT_TRUE(gauge);
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->m_nState, 0);
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(BossRoom, TheBossesDeathOpensTheGateAndLeadsToTheStageResult) {
  m_game.frames(12);
  for (const auto& enemy : enemies().m_lstObjects) {
    if (enemy->m_nSide != 2) enemy->m_bAlive = false;
  }
  ASSERT_NE(boss(), nullptr);
  GEnemy::onDefeated(*boss(), nullptr);
  m_game.frames(99);
  EXPECT_NE(boss(), nullptr);
  EXPECT_EQ(gate()->m_nState, 0);
  m_game.frame();
  // The boss dies on its hundredth frame, and the gate opens on that frame.
  EXPECT_EQ(gate()->m_nState, 17);
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
  const int lives = sd().m_game.m_nLives;
  // The countdown of 200 frames counts the boss's last frame as its first.
  m_game.frames(198);
  EXPECT_EQ(sd().m_nNextScene, -1);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_game.m_nLives, lives + 1);
  EXPECT_EQ(sd().m_game.m_nStage, 1);
  m_game.frames(20);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneClear);
}

}  // namespace
