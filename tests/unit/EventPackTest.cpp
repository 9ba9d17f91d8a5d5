/*
 * Tests how QZLEventPackManager reads the pack file, where an "[index]" header starts a pack and
 * each later script line becomes one of its items. It also covers lookup by index and how
 * QZLEventPack steps through its items. Fixtures write data/event/EventPack.txt into a TempWorkDir
 * and call load() with no path, which reads that file; reports are recorder message boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLEventPackManager.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TempWorkDir;

// The expected lists rely on getPacks iterating in ascending index order.
std::vector<int> packIndices(const QZLEventPackManager& packs) {
  std::vector<int> indices;
  for (const auto& [index, pack] : packs.getPacks()) indices.push_back(index);
  return indices;
}

class EventPacks : public ::testing::Test {
 protected:
  void load(const std::vector<std::string>& lines) {
    m_dir.writeLines("data/event/EventPack.txt", lines);
    m_packs.load();
  }

  TempWorkDir m_dir;
  QZLEventPackManager m_packs;
};

TEST_F(EventPacks, HeadersNumberThePacksAndEmptyPacksAreDropped) {
  // Pack 3 holds only comment lines ("#" and ";") and is dropped. Spaces inside a header are
  // allowed, "[x]" is read as index 0, and pack -1 is kept.
  load({"[3]", "# nothing", "; here", "[4]", "TALK,1,0,0,0,four", "[ 12 ]", "TALK,1,0,0,0,twelve", "[x]",
        "TALK,1,0,0,0,zero", "[-1]", "MUSIC,2"});
  EXPECT_EQ(packIndices(m_packs), (std::vector<int>{-1, 0, 4, 12}));
  EXPECT_TRUE(recorder::boxes().empty());

  EXPECT_EQ(m_packs.getEventPack(3), nullptr);
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{"Event Pack not found(index=3)"});
  // getEventPack records the asked index as current even when nothing is found.
  EXPECT_EQ(m_packs.getCurrentIndex(), 3);

  QZLEventPack* pack = m_packs.getEventPack(12);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->getPackIndex(), 12);
  EXPECT_EQ(pack->getItems()[0]->getLines(), std::vector<std::string>{"twelve"});
}

TEST_F(EventPacks, LaterPackWithTheSameNumberReplacesTheEarlier) {
  // The second "[5]" replaces the first pack whole rather than adding to it.
  load({"[5]", "TALK,1,0,0,0,first", "TALK,1,0,0,0,first again", "[5]", "TALK,1,0,0,0,second"});
  QZLEventPack* pack = m_packs.getEventPack(5);
  ASSERT_NE(pack, nullptr);
  ASSERT_EQ(pack->getItemCount(), 1);
  EXPECT_EQ(pack->getItems()[0]->getLines(), std::vector<std::string>{"second"});
}

TEST_F(EventPacks, ScriptLinesBeforeTheFirstHeaderAreReportedAndSkipped) {
  load({"TALK,1,0,0,0,lost", "MUSIC,1", "[2]", "TALK,1,0,0,0,kept"});
  EXPECT_EQ(reportedTexts(), (std::vector<std::string>{"Must write [index] first", "Must write [index] first"}));
  EXPECT_EQ(packIndices(m_packs), std::vector<int>{2});
}

TEST_F(EventPacks, OpenBracketWithoutCloseIsAScriptLine) {
  // "[8" starts no pack. It becomes item 0 of pack 7 with command NONE, ahead of the TALK.
  load({"[7]", "[8", "TALK,1,0,0,0,x"});
  QZLEventPack* pack = m_packs.getEventPack(7);
  ASSERT_NE(pack, nullptr);
  ASSERT_EQ(pack->getItemCount(), 2);
  EXPECT_EQ(pack->getItems()[0]->getCommand(), QZLScenarioCommand::NONE);
  ASSERT_EQ(recorder::boxes().size(), 3u);  // one field, unknown keyword twice
}

TEST_F(EventPacks, NegativeOrAbsentIndexGivesNoPack) {
  load({"[-1]", "TALK,1,0,0,0,unreachable", "[1]", "TALK,1,0,0,0,x"});
  // -1 is loaded as a pack yet still gives null: a negative index gives no pack even when one is
  // stored under it.
  for (int index : {-1, -7, 2, 1000}) {
    recorder::clearBoxes();
    EXPECT_EQ(m_packs.getEventPack(index), nullptr) << index;
    EXPECT_EQ(m_packs.getCurrentIndex(), index);
    EXPECT_EQ(reportedTexts(), std::vector<std::string>{"Event Pack not found(index=" + std::to_string(index) + ")"});
  }
}

TEST_F(EventPacks, NextStepsThroughThePackAndStopsAfterTheLastItem) {
  // Starting at item 0, next returns true while another item follows. Stepping past the last item
  // returns false, stops the pack and leaves the index one past the end.
  load({"[1]", "TALK,1,0,0,0,a", "TALK,1,0,0,0,b"});
  QZLEventPack* pack = m_packs.getEventPack(1);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->m_bRunning);
  EXPECT_EQ(pack->get(), pack->getItems()[0].get());

  EXPECT_TRUE(pack->next());
  EXPECT_EQ(pack->m_nNowIndex, 1);
  EXPECT_EQ(pack->get(), pack->getItems()[1].get());

  EXPECT_FALSE(pack->next());
  EXPECT_FALSE(pack->m_bRunning);
  EXPECT_EQ(pack->m_nNowIndex, 2);
  EXPECT_EQ(pack->get(), nullptr);

  EXPECT_FALSE(pack->next());
  EXPECT_EQ(pack->m_nNowIndex, 2);

  pack->restart();
  EXPECT_EQ(pack->get(), pack->getItems()[0].get());
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(EventPacks, SteppingOntoAnItemRestartsItsCounters) {
  // Every counter is moved off its start before stepping. A reset then shows as elapsed 0, the
  // scroll's current value back at its start of 8, and its value back at 0.
  load({"[1]", "WAIT,10", "WAIT,10", "SCROLL,CONSTANT,10,1,2"});
  QZLEventPack* pack = m_packs.getEventPack(1);
  ASSERT_NE(pack, nullptr);
  for (const auto& item : pack->getItems()) {
    if (item->m_lpWait) item->m_lpWait->m_cnt.update(3);
    if (item->m_lpScroll) {
      item->m_lpScroll->m_cnt.update(3);
      item->m_lpScroll->m_anStart[0] = 8;
      item->m_lpScroll->m_anCurrent[0] = 40;
      item->m_lpScroll->m_nValue = 9;
    }
  }
  ASSERT_TRUE(pack->next());
  // The first item is not restarted when the pack starts; the one stepped
  // onto is.
  EXPECT_EQ(pack->getItems()[0]->m_lpWait->m_cnt.m_nElapsed, 3);
  EXPECT_EQ(pack->getItems()[1]->m_lpWait->m_cnt.m_nElapsed, 0);
  ASSERT_TRUE(pack->next());
  const QZLScrollCommand& scroll = *pack->getItems()[2]->m_lpScroll;
  EXPECT_EQ(scroll.m_cnt.m_nElapsed, 0);
  EXPECT_EQ(scroll.m_anCurrent[0], 8);
  EXPECT_EQ(scroll.m_nValue, 0);
}

TEST_F(EventPacks, NegativeNowIndexIsReportedAndGivesNoItem) {
  load({"[1]", "TALK,1,0,0,0,a"});
  QZLEventPack* pack = m_packs.getEventPack(1);
  ASSERT_NE(pack, nullptr);
  // A negative index on a running pack is reported and gives no item.
  pack->m_nNowIndex = -1;
  EXPECT_EQ(pack->get(), nullptr);
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{"QZLEventPack::get 内部エラー(nowIndex=-1 < 0)"});
  // A stopped pack answers none without a check.
  recorder::clearBoxes();
  pack->m_bRunning = false;
  EXPECT_EQ(pack->get(), nullptr);
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST_F(EventPacks, ShiftJisTalkLinesAreKeptByteForByte) {
  // 表 and ソ end in 0x5C; "%s%n" must stay text.
  const std::string line = "\x95\x5c\x83\x5c %s%n 100%";
  load({"[1]", "TALK,1,0,0,0," + line});
  QZLEventPack* pack = m_packs.getEventPack(1);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->getItems()[0]->getLines(), std::vector<std::string>{line});
}

TEST_F(EventPacks, ReloadMakesEveryPackPlayableAgain) {
  load({"[1]", "TALK,1,0,0,0,a"});
  // Stepping past the only item stops the pack; load builds the packs anew, running from item 0.
  m_packs.getEventPack(1)->next();
  EXPECT_FALSE(m_packs.getEventPack(1)->m_bRunning);
  m_packs.load();
  EXPECT_TRUE(m_packs.getEventPack(1)->m_bRunning);
  EXPECT_EQ(m_packs.getEventPack(1)->m_nNowIndex, 0);
}

TEST(EventPackFile, PackWithEveryCommandLoadsInOrder) {
  TempWorkDir dir;
  QZLEventPackManager packs;
  // The fixture's pack 1 lists one item of each command, so for all 16 items, item i has command
  // value i. Its first line is CP932 text.
  packs.load(std::string(SORVEN_FIXTURES_DIR) + "/events/AllCommands.txt");
  EXPECT_TRUE(recorder::boxes().empty());
  QZLEventPack* pack = packs.getEventPack(1);
  ASSERT_NE(pack, nullptr);
  ASSERT_EQ(pack->getItemCount(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pack->getItems()[static_cast<std::size_t>(i)]->getCommand(), i);
  EXPECT_EQ(cp932ToUtf8(pack->getItems()[0]->getLines()[0]), "こんにちは");
}

TEST(EventPackFile, MissingFileGivesNoPacks) {
  TempWorkDir dir;
  QZLEventPackManager packs;
  // The report shows the default path that load() reads.
  packs.load();
  EXPECT_TRUE(packs.getPacks().empty());
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{"Cannot open file[data\\event\\EventPack.txt]"});
}

TEST(EventPackSample, HoldsTheEndingPacksAndOnlyLinesTheGamePlays) {
  TempWorkDir dir(true);
  QZLEventPackManager packs;
  packs.load();
  EXPECT_TRUE(recorder::boxes().empty());
  // The sample holds the ending packs 100 to 108, and every item of every pack is a TALK or an
  // IMAGE.
  for (int index = 100; index <= 108; ++index) EXPECT_NE(packs.getPacks().count(index), 0u) << index;
  for (const auto& [index, pack] : packs.getPacks()) {
    for (const auto& item : pack->getItems()) {
      const int command = item->getCommand();
      EXPECT_TRUE(command == QZLScenarioCommand::TALK || command == QZLScenarioCommand::IMAGE) << index;
    }
  }
}

}  // namespace
