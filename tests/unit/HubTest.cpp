/*
 * Tests the game's central static-data object: reading the enemy picture catalog and looking
 * entries up, the state its constructor leaves, and the order in which construction reads its data
 * files. BareHub builds the object in an empty scratch folder, so each file read fails and is
 * reported, and the list of reports then shows the order of the reads. The Hub fixture starts a
 * full test game instead. It drives frames to test menu drawing, the paused menu cursor, scene
 * changes made at once or after a 20-frame fade, and the refusal sound. The boss-map predicates
 * are checked over maps 0 to 110.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GSceneType.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// A hub built in an empty folder: every data file is missing, which is
// reported and leaves everything empty.
class BareHub : public ::testing::Test {
 protected:
  // Both objects are built in the fixture's constructor, so every file the hub reads while it is
  // constructed is looked for in the empty scratch folder.
  BareHub() : m_log(std::make_unique<QZLLog>()), m_hub(std::make_unique<GStaticData>()) {}

  // m_dir is declared before m_log and m_hub, so it is constructed before them and destroyed after
  // them.
  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  std::unique_ptr<GStaticData> m_hub;
};

TEST_F(BareHub, CatalogLinesGivePortraitAndPictureByCode) {
  // Of the six lines, the comment and the four-field line give no entry, so four entries remain;
  // the five-field line gives an entry with no caption, and the slash in "a/b" splits that caption
  // into two lines.
  m_dir.writeLines("data/image/Enemy/ImageList.txt", {
                                                         "# comment",
                                                         "7,0,-1,12,Name,a/b",
                                                         "3,1,2,101,Known,caption",
                                                         "9,0,0,150,Five pieces",
                                                         "8,,1,2,3,Shifted",
                                                         "1,2,3,4",
                                                     });
  m_hub->loadEnemyImageList();
  const auto& catalog = m_hub->m_vecEnemyCatalog;
  ASSERT_EQ(catalog.size(), 4u);
  // The ids and the code are pinned as the loader computes them; the first line's code stays 12,
  // while the second line's code field, 101, reads back as -1.
  EXPECT_EQ(catalog[0].m_nPortraitId, 27);
  EXPECT_EQ(catalog[0].m_nPictureId, 65);
  EXPECT_EQ(catalog[0].m_nCode, 12);
  EXPECT_EQ(catalog[0].m_vecCaptionLines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(catalog[1].m_nPortraitId, 1);
  EXPECT_EQ(catalog[1].m_nPictureId, 16);
  EXPECT_EQ(catalog[1].m_nCode, -1);
  EXPECT_EQ(catalog[1].m_nShotType, 2);
  EXPECT_EQ(catalog[2].m_strName, "Five pieces");
  EXPECT_TRUE(catalog[2].m_vecCaptionLines.empty());
  // An empty field moves the later fields one place to the left.
  EXPECT_EQ(catalog[3].m_nColor, 1);
  EXPECT_EQ(catalog[3].m_nShotType, 2);
  EXPECT_EQ(catalog[3].m_strName, "Shifted");
}

TEST_F(BareHub, CatalogLookUpFallsBackToTheFirstEntryAndToNoneWhenEmpty) {
  // Before any load the catalog is empty, because the folder holds no list, so the look-up returns
  // null rather than a fallback.
  EXPECT_EQ(m_hub->findEnemyCatalogEntry(1, 0, -1), nullptr);
  m_dir.writeLines("data/image/Enemy/ImageList.txt", {"5,0,-1,100,First,x", "6,1,2,100,Second,y"});
  m_hub->loadEnemyImageList();
  EXPECT_EQ(m_hub->findEnemyCatalogEntry(6, 1, 2)->m_strName, "Second");
  // No entry matches all three values (6,1,3), so the first loaded entry is returned, even though
  // 6 and 1 match the second entry.
  EXPECT_EQ(m_hub->findEnemyCatalogEntry(6, 1, 3)->m_strName, "First");
}

TEST_F(BareHub, MissingCatalogIsReported) {
  recorder::clearBoxes();
  m_hub->loadEnemyImageList();
  // Reports are recorded as message boxes; the last one is the failed open, with the path written
  // using backslashes.
  ASSERT_FALSE(recorder::boxes().empty());
  EXPECT_EQ(recorder::boxes().back().text, "Cannot open file[data\\image\\Enemy\\ImageList.txt]");
}

TEST_F(BareHub, FadeLastsTwentyFramesAndNoneRunsAtStart) {
  EXPECT_EQ(m_hub->m_cntFade.getLimit(), 20);
  // isFinished is already true after construction, so no fade is running until one is requested.
  EXPECT_TRUE(m_hub->m_cntFade.isFinished());
}

TEST_F(BareHub, ConstructorSetsTheTileSizeCameraMarginsAndEnemyHold) {
  const int tile = m_hub->m_setting.m_nTileSize;
  EXPECT_EQ(m_hub->m_blockManager.m_nTileSize, tile);
  const QZLRect& screen = m_hub->getMainScroller()->getScreenRect();
  EXPECT_EQ(screen.x, 0.0f);
  EXPECT_EQ(screen.y, 0.0f);
  EXPECT_EQ(screen.w, 640.0f);
  // The camera screen is 640 wide and 14 tiles high, so its height follows the setting's tile
  // size.
  EXPECT_EQ(screen.h, 14.0f * static_cast<float>(tile));
  const QZLCollisionMargins& m = getCollisionMargins();
  EXPECT_EQ((std::vector<int>{m.xLookAhead, m.xProbeTopOffset, m.xProbeHeightCut, m.wallGapLeft, m.wallGapRight,
                              m.depthProbeLeftOffset, m.depthProbeWidthCut, m.depthLookAheadNear,
                              m.depthLookAheadFar}),
            (std::vector<int>{2, 0, 0, 5, 5, 3, 3, 0, 0}));
  // The enemy-hold counter starts at 10 and, unlike the fade counter, is not finished at first.
  EXPECT_EQ(m_hub->m_cntEnemyHold.getLimit(), 10);
  EXPECT_FALSE(m_hub->m_cntEnemyHold.isFinished());
  EXPECT_EQ(m_hub->m_nPendingStartIndex, 0);
  EXPECT_FALSE(m_hub->m_bApplyAtOnce);
}

TEST_F(BareHub, ConstructionReadsTheObjectFilesBeforeTheSettingFiles) {
  // Every file is missing and reported as it is read, so the reports give
  // the order of the reads: the object container's managers (enemies, then
  // shots) before the three setting files.
  std::vector<std::string> texts;
  // The reports are not cleared first, so they include those made while the fixture constructed
  // the hub.
  for (const recorder::Box& box : recorder::boxes()) texts.push_back(box.text);
  // Gives the index of the first report for a path, or -1 if there is none; the ASSERT below
  // rejects any -1 before the order is compared.
  const auto firstReport = [&texts](const std::string& path) {
    const auto found = std::find(texts.begin(), texts.end(), "Cannot open file[" + path + "]");
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
  };
  const std::vector<std::string> order = {"data\\image\\Enemy\\EnemySetting.dat",
                                          "data\\image\\shot\\ShotSettings.txt", "data\\General.txt",
                                          "data\\PlayerSetting.txt", "data\\maps\\MapSetting.txt"};
  std::vector<int> positions;
  for (const std::string& path : order) positions.push_back(firstReport(path));
  for (std::size_t i = 0; i < order.size(); ++i) ASSERT_GE(positions[i], 0) << order[i];
  // is_sorted fails if any file in the list was first reported before the file listed ahead of it.
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << ::testing::PrintToString(texts);
  // The shot settings are read once, by the shot manager.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cannot open file[data\\image\\shot\\ShotSettings.txt]"), 1);
}

TEST(BossMaps, StageAndMidStageBossMaps) {
  for (int map = 0; map <= 110; ++map) {
    // Every other map from 0 to 110 must answer false for both predicates.
    const bool boss = map == 10 || map == 25 || map == 41 || map == 56 || map == 88 || map == 106;
    const bool mid = map == 15 || map == 49 || map == 63 || map == 91;
    EXPECT_EQ(isBossMap(map), boss) << map;
    EXPECT_EQ(isMidBossMap(map), mid) << map;
  }
}

class Hub : public ::testing::Test {
 protected:
  // A failed start stops the test before its body runs.
  void SetUp() override { ASSERT_TRUE(m_game.start()); }
  TestGame m_game;
};

TEST_F(Hub, MenuLinesAreCentredSeventeenPixelsApart) {
  recorder::clearCalls();
  m_game.hub().drawMenu({"AB", "CDEF", "G"}, 1, {2});
  const auto texts = recorder::callsNamed("drawText");
  ASSERT_EQ(texts.size(), 3u);
  // Each line's x depends on its text width, so the longer line starts further left, and y grows
  // by 17 per line: 315, 332, 349.
  EXPECT_EQ(texts[0].args, (std::vector<double>{312, 315, double(packColor(255, 255, 255))}));
  EXPECT_EQ(texts[1].args, (std::vector<double>{302, 332, double(packColor(255, 255, 255))}));
  EXPECT_EQ(texts[2].args, (std::vector<double>{317, 349, double(packColor(80, 80, 80))}));
  const auto cursor = recorder::callsNamed("drawImageAt");
  ASSERT_EQ(cursor.size(), 1u);
  // The cursor is drawn 50 pixels left of the selected line's x, at that line's y.
  EXPECT_EQ(cursor[0].args[0], 302 - 50);
  EXPECT_EQ(cursor[0].args[1], 332);
}

TEST_F(Hub, MenuCursorStandsStillWhileTheGameIsFrozen) {
  QZLSequence* cursor = m_game.hub().m_imageSets.findSequence(0, 4);
  ASSERT_NE(cursor, nullptr);
  // m_nTotalElapsed grows only when the cursor sequence advances, so it shows whether a draw
  // advanced it.
  const int before = cursor->m_nTotalElapsed;
  m_game.hub().m_game.m_bPause = true;
  m_game.hub().drawMenuCursor(0, 0);
  EXPECT_EQ(cursor->m_nTotalElapsed, before);
  m_game.hub().m_game.m_bPause = false;
  m_game.hub().drawMenuCursor(0, 0);
  EXPECT_NE(cursor->m_nTotalElapsed, before);
}

TEST_F(Hub, ExitChangeHappensAtOnceAndALaterFadeKeepsItsTwentyFrames) {
  GStaticData& sd = m_game.hub();
  sd.m_nNextScene = kSceneGallery;
  sd.m_nNextMap = -1;
  sd.m_nPendingStartIndex = 2;
  sd.m_bApplyAtOnce = true;
  // With m_bApplyAtOnce set, the change happens inside this call, with no fade, and afterwards the
  // pending start index, the flag and the next scene are all reset.
  sd.applyPendingChange();
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, kSceneGallery);
  EXPECT_EQ(sd.m_nPendingStartIndex, -1);
  EXPECT_FALSE(sd.m_bApplyAtOnce);
  EXPECT_EQ(sd.m_nNextScene, -1);

  // A requested transition runs the 20-frame fade: after 19 frames the scene is unchanged, and the
  // 20th frame applies the change.
  sd.requestTransition(kSceneTitle, -1);
  m_game.frames(19);
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, kSceneGallery);
  m_game.frame();
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, kSceneTitle);
}

TEST_F(Hub, ExitDuringAFadeLeavesTheFadedChangeAlone) {
  GStaticData& sd = m_game.hub();
  sd.requestTransition(kSceneTitle, -1);
  m_game.frame();
  // One frame into the fade, the at-once request is dropped: its flag is cleared, but the scene
  // stays on the splash and the faded change stays pending.
  sd.m_bApplyAtOnce = true;
  sd.applyPendingChange();
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, kSceneSplash);
  EXPECT_EQ(sd.m_nNextScene, kSceneTitle);
  EXPECT_FALSE(sd.m_bApplyAtOnce);
  // The fade still ends on its own count, 20 frames after the request.
  m_game.frames(19);
  EXPECT_EQ(sd.m_sceneManager.m_nCurrentScene, kSceneTitle);
}

TEST_F(Hub, RefusalSoundIsEffectEleven) {
  m_game.hub().playErrorSE();
  // The recorder counts exactly one play of effect 11.
  EXPECT_EQ(recorder::soundPlayCount(m_game.hub().m_mixer.getSE(11)), 1);
}

}  // namespace
