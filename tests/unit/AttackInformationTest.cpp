// The attack patterns of data\image\Enemy\AttackInfo.txt: headers, waits,
// items, the ring of the Order line, the reports of bad lines, and the
// fresh copies the enemies play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TempWorkDir;

// Each test gets a fresh working folder, log and map, and the constructor clears the recorder's
// message boxes so a test sees only the reports raised during its own run. m_dir is declared
// before m_log, so the folder exists before the log is built and is torn down after it.
class AttackInfo : public ::testing::Test {
 protected:
  AttackInfo() : m_log(std::make_unique<QZLLog>()) { recorder::clearBoxes(); }

  // The lines as the file, read through the loader.
  const QZLAttackInformation* load(const std::vector<std::string>& lines, int type = 3) {
    // Writes the given lines as the attack file, runs the loader into m_map, and returns the
    // pattern stored under type. It returns nullptr when no section of that type was kept, which
    // the callers check before reading anything.
    m_dir.writeLines("data/image/Enemy/AttackInfo.txt", lines);
    loadAttackInformation(m_map);
    const auto found = m_map.find(type);
    return found == m_map.end() ? nullptr : found->second.get();
  }
  std::vector<int> nexts(const QZLAttackInformation& info) {
    std::vector<int> out;
    // Collects each item's link in list order; -1 means no Order name linked that item anywhere.
    for (const auto& item : info.m_vecItems) out.push_back(item->m_nNext);
    return out;
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const recorder::Box& box : recorder::boxes()) texts.push_back(box.text);
    return texts;
  }
  std::string log() { return m_dir.read("qzllib-log.txt"); }

  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  QZLAttackInformationMap m_map;
};

TEST_F(AttackInfo, WaitsItemsAndOrderMakeARingInTheOrderGiven) {
  const QZLAttackInformation* info =
      load({"[3]", "WaitForStart=30", "a,10,3,0,5", "b,20,1,0,5", "Order=a,b"});
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_cntWaitForStart.getLimit(), 30);
  EXPECT_EQ(info->m_cntWaitForNext.getLimit(), 0);
  ASSERT_EQ(info->getItemCount(), 2);
  EXPECT_EQ(info->getItem(0)->m_strName, "a");
  EXPECT_EQ(info->getItem(1)->m_strName, "b");
  // Order=a,b links a to index 1, and the last name, b, wraps back to the first, index 0, closing
  // the ring.
  EXPECT_EQ(nexts(*info), (std::vector<int>{1, 0}));
  const std::vector<int> values = {info->getItem(0)->getValue(0), info->getItem(0)->getValue(1),
                                   info->getItem(0)->getValue(2), info->getItem(0)->getValue(3)};
  EXPECT_EQ(values, (std::vector<int>{10, 3, 0, 5}));
  // Slot 0's counter takes the slot's value as its limit: item b's first number is 20.
  EXPECT_EQ(info->getItem(1)->m_aSlots[0].m_cntCounter.getLimit(), 20);
  EXPECT_FALSE(info->m_bStartEnded);
  EXPECT_FALSE(info->m_bWaitEnded);
  EXPECT_TRUE(recorder::boxes().empty());
}

// One Order scenario. order is the text after "Order=" and is left out entirely when empty; next
// holds the expected link per item and reports the expected message-box texts in order.
struct OrderCase {
  const char* name;
  std::vector<std::string> items;
  std::string order;
  std::vector<int> next;
  std::vector<std::string> reports;
};

class AttackInfoOrder : public AttackInfo, public ::testing::WithParamInterface<OrderCase> {};

// Worked case "a,x,b": a's link to x fails and stays -1, b wraps back to a (0), and c is never
// named, giving {-1, 0, -1}.
TEST_P(AttackInfoOrder, LinksTheNamedItemsFromTheLastBackToTheFirst) {
  std::vector<std::string> lines = {"[3]"};
  lines.insert(lines.end(), GetParam().items.begin(), GetParam().items.end());
  if (!GetParam().order.empty()) lines.push_back("Order=" + GetParam().order);
  const QZLAttackInformation* info = load(lines);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(nexts(*info), GetParam().next);
  EXPECT_EQ(boxTexts(), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttackInfoOrder,
    ::testing::Values(
        OrderCase{"OneNameIsARingOfOne", {"a,1,1,1,1", "b,1,1,1,1"}, "b", {-1, 1}, {}},
        OrderCase{"AMissingNameLeavesMinusOneWhereItStands",
                  {"a,1,1,1,1", "b,1,1,1,1", "c,1,1,1,1"},
                  "a,x,b",
                  {-1, 0, -1},
                  {"[x] not found"}},
        OrderCase{"NamesBeyondTheItemCountAreIgnoredSilently", {"a,1,1,1,1", "b,1,1,1,1"}, "a,b,c", {1, 0}, {}},
        OrderCase{"NoOrderLeavesEveryNextAtMinusOne", {"a,1,1,1,1", "b,1,1,1,1"}, "", {-1, -1}, {}},
        OrderCase{"NamesAreTrimmedAndMatchedExactly", {"a,1,1,1,1", "A,1,1,1,1"}, " A , a ", {1, 0}, {}},
        OrderCase{"AnItemNamedTwiceKeepsItsLaterLink",
                  {"a,1,1,1,1", "b,1,1,1,1", "c,1,1,1,1"},
                  "a,b,a",
                  {0, 0, -1},
                  {}},
        OrderCase{"NoNameFoundReportsBothEnds",
                  {"a,1,1,1,1"},
                  "x",
                  {-1},
                  {"[x] not found", "Last index invalid:-1", "First index invalid:-1"}},
        OrderCase{"ALaterOrderReplacesAnEarlierOne",
                  {"a,1,1,1,1", "b,1,1,1,1", "Order=b"},
                  "a,b",
                  {1, 0},
                  {}}),
    [](const auto& info) { return info.param.name; });

// "c,1,2,3" has only four pieces and is reported. "d,1,,2,3,4" drops its empty piece and keeps
// 1,2,3,4, so slot 1 reads 2 and slot 3 reads 4.
TEST_F(AttackInfo, ItemLinesNeedFiveNonEmptyPieces) {
  const QZLAttackInformation* info = load({"[3]", "c,1,2,3", "d,1,,2,3,4"});
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->getItemCount(), 1);
  EXPECT_EQ(info->getItem(0)->m_strName, "d");
  EXPECT_EQ(info->getItem(0)->getValue(1), 2);
  EXPECT_EQ(info->getItem(0)->getValue(3), 4);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "error");
  EXPECT_EQ(recorder::boxes()[0].text, "Too few arguments[type=3][c,1,2,3]");
}

TEST_F(AttackInfo, AKeyWithoutAValueIsAnItemLineThatIsTooShort) {
  // With nothing after '=', the line is not taken as a key, so it falls through to the item rule
  // and is too short.
  load({"[3]", "WaitForStart="});
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Too few arguments[type=3][WaitForStart=]"}));
}

TEST_F(AttackInfo, AnUnknownKeyIsReportedAndSkipped) {
  // Keys are trimmed but compared case-sensitively, so "waitForNext" is unknown and is reported in
  // trimmed form. In "WaitForNext = 7 = 9" the value read is 7.
  const QZLAttackInformation* info = load({"[3]", "  waitForNext = 5  ", "WaitForNext = 7 = 9"});
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_cntWaitForNext.getLimit(), 7);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "error");
  EXPECT_EQ(recorder::boxes()[0].text, "Unknown [type=3][waitForNext = 5]");
}

TEST_F(AttackInfo, ANegativeValueIsKeptWithACounterOfLimitZero) {
  // A negative wait leaves its counter at limit 0, while an item keeps its raw -5 as the value and
  // still gets a slot counter of limit 0.
  const QZLAttackInformation* info = load({"[3]", "WaitForStart=-4", "a,-5,1,1,1"});
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_cntWaitForStart.getLimit(), 0);
  EXPECT_EQ(info->getItem(0)->getValue(0), -5);
  EXPECT_EQ(info->getItem(0)->m_aSlots[0].m_cntCounter.getLimit(), 0);
}

TEST_F(AttackInfo, TheHeaderNumberStopsAtTheFirstNonDigit) {
  // The header number is read up to the first non-digit, so the trailing words still give section
  // 3.
  EXPECT_NE(load({"[3] trailing words", "a,1,1,1,1"}), nullptr);
  EXPECT_EQ(m_map.size(), 1u);
}

TEST_F(AttackInfo, ALaterSectionOfTheSameTypeReplacesTheEarlier) {
  // The second [3] replaces the first: its items b and c are kept and a is gone. [4] is a separate
  // entry, so the map holds two.
  const QZLAttackInformation* info = load({"[3]", "a,1,1,1,1", "[4]", "x,1,1,1,1", "[3]", "b,2,2,2,2", "c,1,1,1,1"});
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->getItemCount(), 2);
  EXPECT_EQ(info->getItem(0)->m_strName, "b");
  EXPECT_EQ(m_map.size(), 2u);
}

TEST_F(AttackInfo, LinesBeforeTheFirstHeaderAndNegativeSectionsAreStoredNowhere) {
  // Lines before any header, including WaitForStart=10, reach no pattern, and the [-1] section's
  // item is stored nowhere, so type 2 keeps a wait of 0. Only the first case is checked in the
  // log.
  load({"a,1,1,1,1", "WaitForStart=10", "[-1]", "b,1,1,1,1", "[2]", "c,1,1,1,1"}, 2);
  ASSERT_EQ(m_map.size(), 1u);
  ASSERT_EQ(m_map.count(2), 1u);
  EXPECT_EQ(m_map[2]->getItemCount(), 1);
  EXPECT_EQ(m_map[2]->m_cntWaitForStart.getLimit(), 0);
  EXPECT_NE(log().find("line before first header ignored[a,1,1,1,1]"), std::string::npos);
}

TEST_F(AttackInfo, EachStoredPatternAndEveryLinkIsLogged) {
  load({"[3]", "a,1,1,1,1", "b,1,1,1,1", "Order=a,b"});
  const std::string text = log();
  // The log must show the type first, then each forward link, then the wrap from the last item
  // back to the first, each line ending in CR LF.
  const std::size_t type = text.find("type=3\r\n");
  const std::size_t previous = text.find("nPrev[0]'s next attack=1,\r\n");
  const std::size_t last = text.find("nLast[1]'s next attack(nFirst)=0,\r\n");
  ASSERT_NE(type, std::string::npos);
  ASSERT_NE(previous, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  EXPECT_LT(type, previous);
  EXPECT_LT(previous, last);
}

TEST_F(AttackInfo, AMissingFileIsReportedAndGivesNoPatterns) {
  // No file is written here, so the loader finds nothing at the expected path. The report spells
  // that path with backslashes.
  loadAttackInformation(m_map);
  EXPECT_TRUE(m_map.empty());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot open file[data\\image\\Enemy\\AttackInfo.txt]"}));
}

TEST_F(AttackInfo, ACloneHasTheSameNumbersAndFreshCounters) {
  // load returns a const view of a pattern that m_map owns; the cast lets the test advance its
  // counters and set its flags so the clone's reset can be seen.
  QZLAttackInformation* info =
      const_cast<QZLAttackInformation*>(load({"[3]", "WaitForStart=30", "WaitForNext=12", "a,10,3,2,5",
                                               "b,20,1,4,5", "Order=b,a"}));
  ASSERT_NE(info, nullptr);
  info->m_cntWaitForStart.update(5);
  info->getItem(0)->getCounter(2)->update(1);
  info->m_bStartEnded = true;
  info->m_bWaitEnded = true;
  const std::unique_ptr<QZLAttackInformation> copy = info->clone();
  EXPECT_EQ(copy->m_cntWaitForStart.getLimit(), 30);
  EXPECT_EQ(copy->m_cntWaitForStart.m_nElapsed, 0);
  EXPECT_EQ(copy->m_cntWaitForNext.getLimit(), 12);
  EXPECT_FALSE(copy->m_bStartEnded);
  EXPECT_FALSE(copy->m_bWaitEnded);
  ASSERT_EQ(copy->getItemCount(), 2);
  EXPECT_EQ(copy->getItem(0)->m_strName, "a");
  // Order=b,a makes b link to a (0) and a wrap back to b (1), and the clone keeps those links.
  EXPECT_EQ(nexts(*copy), (std::vector<int>{1, 0}));
  EXPECT_EQ(copy->getItem(0)->getValue(2), 2);
  EXPECT_EQ(copy->getItem(0)->getCounter(2)->m_nElapsed, 0);
  EXPECT_EQ(copy->getItem(0)->getCounter(2)->getLimit(), 2);
  // The copy plays on its own.
  copy->getItem(1)->getCounter(0)->update(3);
  // Advancing the copy's counter leaves the original at 0, so the clone shares no counter with it.
  EXPECT_EQ(info->getItem(1)->getCounter(0)->m_nElapsed, 0);
}

TEST_F(AttackInfo, ResettingAnItemRestartsItsFourCounters) {
  QZLAttackItem item;
  // Each slot value becomes that counter's limit, so three updates of 3 finish all four counters
  // before the reset.
  for (int slot = 0; slot < 4; ++slot) item.setValue(slot, 3);
  for (int slot = 0; slot < 4; ++slot) item.getCounter(slot)->update(3);
  item.resetCounters();
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(item.getCounter(slot)->m_nElapsed, 0);
    EXPECT_FALSE(item.getCounter(slot)->isFinished());
  }
}

TEST_F(AttackInfo, ACounterOutsideTheFourSlotsIsReportedAndSlotZeroAnswers) {
  QZLAttackItem item;
  item.setValue(0, 7);
  // Indexes 4 and -1 each post one report and both give back slot 0's counter. The report names
  // the method and the valid range {0,4}.
  EXPECT_EQ(item.getCounter(4), item.getCounter(0));
  EXPECT_EQ(item.getCounter(-1), item.getCounter(0));
  ASSERT_EQ(recorder::boxes().size(), 2u);
  EXPECT_NE(recorder::boxes()[0].text.find("QZLAttackItem::getCounter"), std::string::npos);
  EXPECT_NE(recorder::boxes()[0].text.find("index out of bounds:4 {0,4}"), std::string::npos);
}

TEST_F(AttackInfo, ItemsAreFoundByExactNameAndByIndexInsideTheList) {
  const QZLAttackInformation* info = load({"[3]", "Shot,1,1,1,1", "shot,1,1,1,1"});
  ASSERT_NE(info, nullptr);
  // Lookup is exact and case-sensitive with no trimming, so "shot " matches nothing. Indexes
  // outside 0..count-1 give nullptr.
  EXPECT_EQ(info->findItem("shot"), 1);
  EXPECT_EQ(info->findItem("Shot"), 0);
  EXPECT_EQ(info->findItem("shot "), -1);
  EXPECT_EQ(info->getItem(-1), nullptr);
  EXPECT_EQ(info->getItem(2), nullptr);
}

}  // namespace
