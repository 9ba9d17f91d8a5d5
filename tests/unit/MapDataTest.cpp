/*
 * Tests how QZLMapData reads the map command list and the map item list from files written into a
 * temporary work directory, and what each parsed item holds. The MapItemList fixture writes both
 * files and then calls loadCommandList, which reads both in one call. Command names get their kind
 * from their position among the kept lines. Each item line gives a chip id, a command kind, a
 * prototype type and parameters. Bad lines are checked through the box texts that get reported and
 * through which chip ids still end up among the items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLMapData.h"
#include "qzllib/QZLMapDataItemObject.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TempWorkDir;

// With no comment or blank lines, each name's kind is its index here: NONE is 0, ENEMY 2, ITEM 4
// and NEUTRAL 6, as the item tests expect.
const std::vector<std::string> kCommands = {"NONE", "BLOCK", "ENEMY", "START", "ITEM", "OTHER", "NEUTRAL"};

class MapItemList : public ::testing::Test {
 protected:
  // Both files are written before loading because loadCommandList reads the command list and then
  // the item list in the same call.
  void load(const std::vector<std::string>& itemLines, const std::vector<std::string>& commands = kCommands) {
    m_dir.writeLines("data/maps/MapCommandList.dat", commands);
    m_dir.writeLines("data/maps/MapItemList.txt", itemLines);
    m_data.loadCommandList();
  }

  TempWorkDir m_dir;
  QZLMapData m_data;
};

TEST_F(MapItemList, CommandKindsCountOnlyKeptLines) {
  // Comment and blank lines take no kind, so NONE is 0, ENEMY 1 and ITEM 2, and the second NONE is
  // 3.
  load({}, {"# kinds", "NONE", "; between", "ENEMY", "", "ITEM", "NONE"});
  EXPECT_EQ(m_data.getCommandKind("ENEMY"), 1);
  EXPECT_EQ(m_data.getCommandKind("ITEM"), 2);
  // A name that stands twice takes the later number.
  EXPECT_EQ(m_data.getCommandKind("NONE"), 3);
  // A name never registered as a kind looks up as -1, and a comment line is never registered.
  EXPECT_EQ(m_data.getCommandKind("# kinds"), -1);
}

TEST_F(MapItemList, PiecesAreTrimmedAndDummyParametersLeftOut) {
  // Pieces are split at commas and trimmed, so " ENEMY " matches ENEMY. The third piece, 5, is the
  // prototype type. The remaining pieces become parameters except the exact word DUMMY, so
  // 1,DUMMY,3 gives {1, 3}.
  load({"120, ENEMY ,5,1,DUMMY,3", "121,NEUTRAL,28,4,3, dummy ,0"});
  const QZLMapDataItem* item = m_data.getItem(120);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getCommand(), 2);
  ASSERT_NE(item->getPrototype(), nullptr);
  EXPECT_EQ(item->getPrototype()->m_nType, 5);
  EXPECT_EQ(item->getIntParams(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(item->getStringParams(), (std::vector<std::string>{"1", "3"}));
  // Only the exact word is left out; anything else reads as a number.
  const QZLMapDataItem* exit = m_data.getItem(121);
  ASSERT_NE(exit, nullptr);
  // " dummy " trims to "dummy", which is not DUMMY: it reads as 0 in the integer list and stays
  // "dummy" in the string list, so both lists keep the same length.
  EXPECT_EQ(exit->getIntParams(), (std::vector<std::int32_t>{4, 3, 0, 0}));
  EXPECT_EQ(exit->getStringParams(), (std::vector<std::string>{"4", "3", "dummy", "0"}));
  // No box was raised, so trimming and the DUMMY rule count as normal input.
  EXPECT_TRUE(recorder::boxes().empty());
}

// An object built from a type keeps only that type: setState leaves m_nState at 0, and it has no
// sequence key or sequence.
TEST(MapDataItemObject, CarriesOnlyItsType) {
  QZLMapDataItemObject object(7);
  object.setState(4);
  EXPECT_EQ(object.m_nState, 0);
  EXPECT_EQ(object.getSequenceKey(), 0);
  EXPECT_EQ(object.getSequence(), nullptr);
  EXPECT_EQ(object.m_nType, 7);
}

TEST_F(MapItemList, RepeatedChipIdReplacesTheEarlierItem) {
  // Both lines use chip id 130, so the second replaces the first without a report: ITEM gives kind
  // 4, type 9, and none of the earlier parameters 1 remain.
  load({"130,ENEMY,5,1", "130,ITEM,9"});
  ASSERT_EQ(m_data.getItems().size(), 1u);
  const QZLMapDataItem* item = m_data.getItem(130);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getCommand(), 4);
  EXPECT_EQ(item->getPrototype()->m_nType, 9);
  EXPECT_TRUE(item->getIntParams().empty());
  EXPECT_TRUE(recorder::boxes().empty());
}

// lines is the item list, commands replaces kCommands when not empty, reports are the expected box
// texts in order, and chipIds are compared against the order in which getItems yields them.
struct BadItemCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> commands;
  std::vector<std::string> reports;
  std::vector<int> chipIds;  // the items that are made anyway
};

class MapItemListBadLines : public MapItemList, public ::testing::WithParamInterface<BadItemCase> {};

TEST_P(MapItemListBadLines, AreReportedAsWrittenAndLoadingGoesOn) {
  const BadItemCase& c = GetParam();
  // An empty commands field falls back to kCommands, so most cases share the default kinds.
  load(c.lines, c.commands.empty() ? kCommands : c.commands);
  EXPECT_EQ(reportedTexts(), c.reports);
  std::vector<int> made;
  for (const auto& [chipId, item] : m_data.getItems()) made.push_back(chipId);
  EXPECT_EQ(made, c.chipIds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapItemListBadLines,
    ::testing::Values(
        BadItemCase{"OnePieceIsSkipped",
                    {"# items", "150", "151,ITEM,3"},
                    {},
                    {"マップアイテム情報に問題あり（few num of elements）[data\\maps\\MapItemList.txt][line = 1][150]"},
                    {151}},
        BadItemCase{"BlankPiecesCountAsEmptyNames",
                    {" , ,", "152,ITEM,3"},
                    {},
                    {"マップアイテム情報に問題あり（no chip type found）[][line = 0][ , ,]",
                     "QZLMapData::loadMapData:too few arguments:2<3"},
                    {152}},
        BadItemCase{"TwoPiecesHaveNoTypeAndAreSkipped",
                    {"153,ENEMY", "154,ITEM,3"},
                    {},
                    {"QZLMapData::loadMapData:too few arguments:2<3"},
                    {154}},
        BadItemCase{"UnknownCommandGetsKindZeroAndIsReportedOnce",
                    {"160,BOGUS,3", "161,BOGUS,4", "162,BOGUS"},
                    {},
                    {"マップアイテム情報に問題あり（no chip type found）[BOGUS][line = 0][160,BOGUS,3]",
                     "QZLMapData::loadMapData:too few arguments:2<3"},
                    {160, 161}},
        BadItemCase{"UntrimmedCommandNameMatchesNothing",
                    {"170,ENEMY,3"},
                    {"NONE", "BLOCK", "ENEMY "},
                    {"マップアイテム情報に問題あり（no chip type found）[ENEMY][line = 0][170,ENEMY,3]"},
                    {170}},
        BadItemCase{"LineNumbersCountCommentLines",
                    {"", "# one", "; two", "/ three", "180"},
                    {},
                    {"マップアイテム情報に問題あり（few num of elements）[data\\maps\\MapItemList.txt][line = 4][180]"},
                    {}}),
    [](const ::testing::TestParamInfo<BadItemCase>& info) { return info.param.name; });

// An item line with an unknown command still makes an item of kind 0, and the name afterwards
// looks up as 0 rather than -1, which is why later BOGUS lines are not reported again.
TEST_F(MapItemList, UnknownCommandItemHasKindZero) {
  load({"160,BOGUS,3"});
  ASSERT_NE(m_data.getItem(160), nullptr);
  EXPECT_EQ(m_data.getItem(160)->getCommand(), 0);
  EXPECT_EQ(m_data.getCommandKind("BOGUS"), 0);
}

TEST_F(MapItemList, ReportsGoToTheLogAsWell) {
  // With a QZLLog alive for the test, reports are written to qzllib-log.txt in the work directory,
  // each ending in \r\n.
  QZLLog log;
  load({"150"});
  // The error routine logs the text, and the box logs it once more.
  const std::string expected =
      "マップアイテム情報に問題あり（few num of elements）[data\\maps\\MapItemList.txt][line = 0][150]\r\n";
  EXPECT_EQ(m_dir.read("qzllib-log.txt"), expected + expected);
}

// The work directory is empty, so both reads fail. The item list is still attempted after the
// command list fails, and no items are held.
TEST(MapItemListMissing, ReportsBothFilesAndHoldsNothing) {
  TempWorkDir dir;
  QZLMapData data;
  data.loadCommandList();
  EXPECT_TRUE(data.getItems().empty());
  EXPECT_EQ(reportedTexts(), (std::vector<std::string>{"Cannot open file[data\\maps\\MapCommandList.dat]",
                                                       "Cannot open file[data\\maps\\MapItemList.txt]"}));
}

TEST(MapItemListSample, LoadsCleanlyWithEveryKindTheObjectLayerUses) {
  // TempWorkDir(true) gives a directory holding the sample lists these expectations are checked
  // against.
  TempWorkDir dir(true);
  QZLMapData data;
  data.loadCommandList();
  EXPECT_TRUE(recorder::boxes().empty());
  struct Expect {
    int chipId;
    int kind;
    int type;
  };
  // Each entry pairs a sample chip id with the kind and prototype type it must load with. Ids in
  // the same hundred can still differ in kind, as 600 is an enemy and 800 a neutral.
  const Expect expected[] = {{100, kMapCommandPlayerStart, 0}, {101, kMapCommandOther, 0},
                             {200, kMapCommandEnemy, 0},       {316, kMapCommandEnemy, 116},
                             {400, kMapCommandItem, 0},        {431, kMapCommandItem, 31},
                             {523, kMapCommandNeutral, 23},    {600, kMapCommandEnemy, 2},
                             {800, kMapCommandNeutral, 23},    {1110, kMapCommandNeutral, 28}};
  for (const Expect& e : expected) {
    const QZLMapDataItem* item = data.getItem(e.chipId);
    ASSERT_NE(item, nullptr) << e.chipId;
    EXPECT_EQ(item->getCommand(), e.kind) << e.chipId;
    EXPECT_EQ(item->getPrototype()->m_nType, e.type) << e.chipId;
  }
  // Every neutral passes a next map and a next scene; exits name their map.
  for (const auto& [chipId, item] : data.getItems()) {
    if (item->getCommand() == kMapCommandNeutral) {
      EXPECT_GE(item->getIntParams().size(), 2u) << chipId;
    }
  }
  // Chip 1042 passes map 42 and scene 3, followed by two zeros.
  EXPECT_EQ(data.getItem(1042)->getIntParams(), (std::vector<std::int32_t>{42, 3, 0, 0}));
  // Non-numeric pieces stay available as strings. Only the last string parameter of chip 605 is
  // checked.
  EXPECT_EQ(data.getItem(605)->getStringParams().back(), "FTTL");
}

}  // namespace
