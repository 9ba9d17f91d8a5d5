/*
 * Tests how QZLEventBoxManager reads box lines (x, y, w, h and event index, in tiles) and finds
 * the first active box under a pixel point, and how reloadMapEvents and findEventPackAt join those
 * boxes to event packs. Fixtures write files into a TempWorkDir and load them by backslash paths,
 * and reports are recorder message boxes read back with reportedTexts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLEventBoxManager.h"
#include "qzllib/QZLEventPackManager.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TempWorkDir;

class EventBoxes : public ::testing::Test {
 protected:
  void load(const std::vector<std::string>& lines) {
    m_dir.writeLines("data/maps/map001.txt", lines);
    m_boxes.load("data\\maps\\map001.txt");
  }
  // The event index of the box found under the point, or -1.
  int indexAt(float x, float y, float tileSize = 32.0f) {
    // findBox takes the tile size before the point, and the point is in pixels.
    const QZLEventBox* box = m_boxes.findBox(tileSize, x, y);
    return box == nullptr ? -1 : box->m_nEventIndex;
  }

  TempWorkDir m_dir;
  QZLEventBoxManager m_boxes;
};

TEST_F(EventBoxes, BoxIsFoundUnderAPointUpToItsEdges) {
  // With 32-pixel tiles the box covers x from 64 up to 192 and y from 96 up to 128, the upper ends
  // excluded; each case sits just inside or just outside one edge.
  load({"2,3,4,1,7"});
  struct Case {
    float x, y;
    int index;
  };
  const Case cases[] = {
      {64.0f, 96.0f, 7},    // top-left corner of column 2, row 3
      {191.9f, 127.9f, 7},  // inside column 5, row 3
      {192.0f, 100.0f, -1}, // column 6 lies outside
      {63.9f, 100.0f, -1},  // column 1
      {100.0f, 95.9f, -1},  // row 2
      {100.0f, 128.0f, -1}, // row 4
  };
  for (const Case& c : cases) EXPECT_EQ(indexAt(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST_F(EventBoxes, TileIndexIsTruncatedTowardZero) {
  load({"0,0,1,1,4"});
  // -10 / 32 truncates to column 0, so a point just left of the map is in
  // the first column.
  EXPECT_EQ(indexAt(-10.0f, 5.0f), 4);
  // -40 / 32 is -1.25, which truncates to column -1 and misses the box.
  EXPECT_EQ(indexAt(-40.0f, 5.0f), -1);
}

TEST_F(EventBoxes, FirstBoxInFileOrderWinsAndInactiveBoxesAreSkipped) {
  // (80, 80) is tile (2, 2), inside both the first box and the second; the third box has no width
  // and the fourth no height.
  load({"0,0,10,10,1", "2,2,2,2,2", "5,5,0,3,3", "5,5,3,0,4"});
  EXPECT_EQ(indexAt(80.0f, 80.0f), 1);
  m_boxes.getBoxes()[0]->m_bActive = false;
  // Tile (5, 5), checked below, also lies in the first box, so its -1 holds only while that box
  // stays off.
  EXPECT_EQ(indexAt(80.0f, 80.0f), 2);
  // Boxes without width or height never match.
  EXPECT_EQ(indexAt(170.0f, 170.0f), -1);
}

TEST_F(EventBoxes, FieldsBeyondTheFifthAreIgnored) {
  load({"1,2,3,4,5,6,7"});
  ASSERT_EQ(m_boxes.getBoxes().size(), 1u);
  const QZLEventBox& box = *m_boxes.getBoxes()[0];
  EXPECT_EQ(std::vector<int>({box.m_nX, box.m_nY, box.m_nW, box.m_nH, box.m_nEventIndex}),
            std::vector<int>({1, 2, 3, 4, 5}));
  EXPECT_TRUE(box.m_bActive);
}

TEST_F(EventBoxes, ShortLinesAreReportedWithTheirLineNumberAndSkipped) {
  // Line numbers count from zero over all lines, so "1,2,3,4" is reported as line=2. "1,,2,,3,4"
  // has six slots yet is short, so empty fields are not arguments. Comment and blank lines raise
  // nothing.
  load({"# boxes", "", "1,2,3,4", "1,,2,,3,4", "0,0,1,1,9"});
  EXPECT_EQ(reportedTexts(),
            (std::vector<std::string>{
                "イベントボックスの引数が足りない(line=2,string=1,2,3,4)\\n(x),(y),(w),(h),(イベントインデックス)",
                "イベントボックスの引数が足りない(line=3,string=1,,2,,3,4)\\n(x),(y),(w),(h),(イベントインデックス)"}));
  ASSERT_EQ(m_boxes.getBoxes().size(), 1u);
  EXPECT_EQ(m_boxes.getBoxes()[0]->m_nEventIndex, 9);
}

TEST_F(EventBoxes, LoadingReplacesTheBoxesOfTheLastMap) {
  load({"0,0,1,1,1", "1,1,1,1,2"});
  load({"4,4,1,1,3"});
  ASSERT_EQ(m_boxes.getBoxes().size(), 1u);
  EXPECT_EQ(indexAt(0.0f, 0.0f), -1);
  EXPECT_EQ(indexAt(130.0f, 130.0f), 3);
}

TEST_F(EventBoxes, MissingFileGivesNoBoxes) {
  load({"0,0,1,1,1"});
  // A missing file also drops the boxes held from before.
  m_boxes.load("data\\maps\\none.txt");
  EXPECT_TRUE(m_boxes.getBoxes().empty());
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{"Cannot open file[data\\maps\\none.txt]"});
}

class EventsUnderThePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir.writeLines("data/event/EventPack.txt", {"[1]", "TALK,1,0,0,0,hello"});
    m_dir.writeLines("data/maps/NULL_EventBox.txt", {"# no boxes"});
    // The first box (tiles 0 to 1, event 9) lies over the second (tiles 0 to 3, event 1) and has
    // no pack.
    m_dir.writeLines("data/maps/map002.txt", {"0,0,2,2,9", "0,0,4,4,1"});
  }

  TempWorkDir m_dir;
  QZLEventBoxManager m_boxes;
  QZLEventPackManager m_packs;
};

TEST_F(EventsUnderThePlayer, MapWithoutBoxFileReadsTheEmptyOne) {
  // map001 has no box file, so the empty NULL_EventBox.txt is read instead, with no report, and
  // the packs are loaded as well.
  reloadMapEvents(m_packs, m_boxes, "data\\maps\\map001");
  EXPECT_TRUE(m_boxes.getBoxes().empty());
  EXPECT_NE(m_packs.getEventPack(1), nullptr);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(EventsUnderThePlayer, BoxWithoutPackIsReportedOnceAndThenLeftInactive) {
  reloadMapEvents(m_packs, m_boxes, "data\\maps\\map002");
  ASSERT_EQ(m_boxes.getBoxes().size(), 2u);
  // (10, 10) is tile (0, 0), which is in both boxes. The first box is reported and turned off, and
  // this call gives no pack rather than trying the second.
  EXPECT_EQ(findEventPackAt(m_boxes, m_packs, 32.0f, 10.0f, 10.0f), nullptr);
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{"Event Pack not found(index=9)"});
  EXPECT_FALSE(m_boxes.getBoxes()[0]->m_bActive);

  // The next frame finds the box behind it, without a second report.
  recorder::clearBoxes();
  QZLEventPack* pack = findEventPackAt(m_boxes, m_packs, 32.0f, 10.0f, 10.0f);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->getPackIndex(), 1);
  EXPECT_EQ(m_packs.getCurrentIndex(), 1);
  EXPECT_TRUE(recorder::boxes().empty());

  // The next set-up of the map makes the box active again.
  reloadMapEvents(m_packs, m_boxes, "data\\maps\\map002");
  EXPECT_TRUE(m_boxes.getBoxes()[0]->m_bActive);
}

TEST_F(EventsUnderThePlayer, NothingUnderThePointAsksForNoPack) {
  reloadMapEvents(m_packs, m_boxes, "data\\maps\\map002");
  // 500 / 32 gives column 15, outside both boxes; the current index stays -1, so no pack was asked
  // for.
  EXPECT_EQ(findEventPackAt(m_boxes, m_packs, 32.0f, 500.0f, 10.0f), nullptr);
  EXPECT_EQ(m_packs.getCurrentIndex(), -1);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST(EventBoxSample, EmptyBoxFileHoldsNoBoxes) {
  // In the directory built with true, kNullEventBoxPath loads with no boxes; a missing file would
  // raise a report, so the empty recorder shows the file is there.
  TempWorkDir dir(true);
  QZLEventBoxManager boxes;
  boxes.load(kNullEventBoxPath);
  EXPECT_TRUE(boxes.getBoxes().empty());
  EXPECT_TRUE(recorder::boxes().empty());
}

}  // namespace
