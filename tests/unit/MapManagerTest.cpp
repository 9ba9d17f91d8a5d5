/*
 * Tests how QZLMapManager reads the map file list and looks up a map's base path by index. The
 * fixture writes a list mixing paths with comment and blank lines and loads it in SetUp.
 * getMapFilePath returns the path and makes that index current when the index is in range.
 * Otherwise it reports an out-of-bounds box, returns an empty string and keeps the current index.
 * Further tests cover a work directory without the list and the 111-map sample.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLMapManager.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TempWorkDir;

class MapFileList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines starting with #, ; or / and blank lines are skipped without taking an index. The
    // trailing blank of the last path is kept.
    m_dir.writeLines("data/MapFileList.txt", {"# the maps of the run", "data\\maps\\map000", "",
                                              "; a note", "data\\maps\\map001", "/ another note",
                                              "data\\maps\\map002 "});
    m_manager.load();
  }

  TempWorkDir m_dir;
  QZLMapManager m_manager;
};

TEST_F(MapFileList, CommentLinesTakeNoIndex) {
  EXPECT_EQ(m_manager.getMapList(),
            (std::vector<std::string>{"data\\maps\\map000", "data\\maps\\map001", "data\\maps\\map002 "}));
  // Right after load, before any lookup, map 0 is current.
  EXPECT_EQ(m_manager.getCurrentMapIndex(), 0);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(MapFileList, LookUpInsideTheListMakesTheMapCurrent) {
  EXPECT_EQ(m_manager.getMapFilePath(1), "data\\maps\\map001");
  EXPECT_EQ(m_manager.getCurrentMapIndex(), 1);
  // Base paths are kept untrimmed.
  EXPECT_EQ(m_manager.getMapFilePath(2), "data\\maps\\map002 ");
  EXPECT_EQ(m_manager.getCurrentMapIndex(), 2);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(MapFileList, LookUpOutsideTheListReportsAndKeepsTheCurrentMap) {
  // Map 1 is made current first, so each failed lookup can be seen leaving it at 1.
  m_manager.getMapFilePath(1);
  struct Case {
    int index;
    const char* report;
  };
  // -1 and the int maximum fail exactly like one past the end, and the report prints the index as
  // given.
  const Case cases[] = {
      {3, "QZLMapManager::getMapFilePath -> Out of bounds [index=3, mapList.size()=3]"},
      {-1, "QZLMapManager::getMapFilePath -> Out of bounds [index=-1, mapList.size()=3]"},
      {2147483647, "QZLMapManager::getMapFilePath -> Out of bounds [index=2147483647, mapList.size()=3]"},
  };
  for (const Case& c : cases) {
    // Boxes are cleared so each case sees only its own report.
    recorder::clearBoxes();
    EXPECT_EQ(m_manager.getMapFilePath(c.index), "") << c.index;
    EXPECT_EQ(m_manager.getCurrentMapIndex(), 1) << c.index;
    EXPECT_EQ(reportedTexts(), std::vector<std::string>{c.report}) << c.index;
  }
}

// Without the list the count is 0, so even index 0 is out of bounds, and the report shows size 0.
TEST(MapFileListMissing, ReportsTheFileAndEveryLookUpIsOutOfBounds) {
  TempWorkDir dir;
  QZLMapManager manager;
  manager.load();
  EXPECT_EQ(manager.getMapCount(), 0);
  EXPECT_EQ(manager.getMapFilePath(0), "");
  EXPECT_EQ(reportedTexts(), (std::vector<std::string>{
                                 "Cannot open file[data\\MapFileList.txt]",
                                 "QZLMapManager::getMapFilePath -> Out of bounds [index=0, mapList.size()=0]"}));
}

TEST(MapFileListSample, ListsEveryMapOfTheGame) {
  TempWorkDir dir(true);
  QZLMapManager manager;
  manager.load();
  ASSERT_EQ(manager.getMapCount(), 111);
  EXPECT_EQ(manager.getMapFilePath(0), "data\\maps\\map000");
  EXPECT_EQ(manager.getMapFilePath(110), "data\\maps\\map110");
  EXPECT_TRUE(recorder::boxes().empty());
}

}  // namespace
