/*
 * Tests that QZLScenarioItem turns one comma-separated script line into the fields of its command,
 * and what it reports for lines it cannot use. describe flattens an item's command-specific fields
 * into one string, so each parse case is a single comparison, with the count of message boxes as
 * the report check. The report cases compare the reported texts themselves after masking a source
 * line number. The last tests cover an unknown keyword, Shift-JIS speech, and how the script's
 * object classes treat state.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/game/scenario/QZLScenarioItem.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TempWorkDir;

// Brackets keep empty and padded lines visible: {" a ", ""} gives "[ a ][]".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "[" + line + "]";
  return text;
}

// Names each set member from kScenarioObjectTypeKeywords in index order, joined by "|". An empty
// set gives "".
std::string kinds(const QZLWaitCommand::KindSet& set) {
  std::string text;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (!set[i]) continue;
    if (!text.empty()) text += "|";
    text += kScenarioObjectTypeKeywords[i];
  }
  return text;
}

// What the item holds for its command, in one line.
std::string describe(const QZLScenarioItem& item) {
  std::ostringstream out;
  const auto speech = [&] { out << " lines=" << joined(item.m_vecLines); };
  const auto args = [&] {
    out << " flags=" << item.m_nFlags << " a=" << item.m_nA1 << "," << item.m_nA2 << "," << item.m_nA3 << ","
        << item.m_nA4;
  };
  // Only the fields the command uses are printed, and parts held by pointer are read only in their
  // own command's case. Any other command value prints NONE.
  switch (item.m_nCommand) {
    case QZLScenarioCommand::TALK:
      out << "TALK";
      args();
      speech();
      break;
    case QZLScenarioCommand::EMOTION:
      out << "EMOTION";
      args();
      out << " emotion=" << item.m_nEmotionSprite << "," << item.m_nEmotionSequence << "," << item.m_nEmotionIndex;
      speech();
      break;
    case QZLScenarioCommand::SELECT: {
      out << "SELECT";
      args();
      const QZLSelectCommand& select = *item.m_lpSelect;
      out << " choices=";
      for (const auto& [first, second] : select.m_vecChoices) out << "(" << first << "," << second << ")";
      out << " default=" << select.m_nDefault << " keep=" << select.m_nKeep << " mode=" << select.m_nMode;
      speech();
      break;
    }
    case QZLScenarioCommand::MAP:
      out << "MAP " << item.m_nMapScene << "," << item.m_nMapNumber << "," << item.m_nMapThird;
      break;
    case QZLScenarioCommand::MUSIC:
      out << "MUSIC " << item.m_nMusicIndex;
      break;
    case QZLScenarioCommand::SE:
      // The counter's limit shows the wait value copied into it.
      out << "SE " << item.m_nSEIndex << " wait=" << item.m_nSEWait << " counter=" << item.m_lpSECounter->getLimit();
      break;
    case QZLScenarioCommand::BG:
      out << "BG " << item.m_anBG[0] << "," << item.m_anBG[1] << "," << item.m_anBG[2];
      break;
    case QZLScenarioCommand::BG_IMAGE:
      out << "BG_IMAGE " << item.m_anBGImage[0] << "," << item.m_anBGImage[1];
      break;
    case QZLScenarioCommand::DARK:
      out << "DARK " << item.m_nDark;
      break;
    case QZLScenarioCommand::IMAGE:
      out << "IMAGE " << item.m_nImageSprite << "," << item.m_nImageSequence << " at=" << item.m_nImageX << ","
          << item.m_nImageY << " scale=" << item.m_fImageScale;
      break;
    case QZLScenarioCommand::UNLOCK:
      out << "UNLOCK " << item.m_nUnlock;
      break;
    case QZLScenarioCommand::FADE:
      out << "FADE " << item.m_anFade[0] << "," << item.m_anFade[1] << "," << item.m_anFade[2] << ","
          << item.m_anFade[3] << "," << item.m_anFade[4];
      break;
    case QZLScenarioCommand::CREATE: {
      const QZLScenarioCreateObject& object = *item.m_lpCreateObject;
      out << "CREATE object=" << object.m_nObjectType << " type=" << object.m_nType << " at=" << object.m_fX << ","
          << object.m_fY << " v=" << object.m_fVX << "," << object.m_fVY << " values=" << object.m_anValues[0]
          << "," << object.m_anValues[1] << " extra=";
      for (int k : item.m_vecExtraInts) out << "(" << k << ")";
      break;
    }
    case QZLScenarioCommand::SCROLL: {
      const QZLScrollCommand& scroll = *item.m_lpScroll;
      out << "SCROLL mode=" << scroll.m_nMode << " frames=" << scroll.m_cnt.getLimit() << " values="
          << scroll.m_anValues[0] << "," << scroll.m_anValues[1];
      break;
    }
    case QZLScenarioCommand::OBJECT_MANAGER: {
      const QZLObjectManagerCommand& command = *item.m_lpObjectManager;
      const QZLScenarioObjectManagerObject& object = command.m_object;
      out << "OBJECT_MANAGER sub=" << command.m_nSubcommand << " object=" << object.m_nObjectType
          << " type=" << object.m_nType << " at=" << command.m_nX << "," << command.m_nY
          << " facing=" << object.m_nFacing << " state=" << object.m_nState << " v=" << object.m_fVX << ","
          << object.m_fVY << " frames=" << command.m_cnt.getLimit();
      break;
    }
    case QZLScenarioCommand::WAIT:
      out << "WAIT frames=" << item.m_lpWait->m_cnt.getLimit() << " kinds1=" << kinds(item.m_lpWait->m_abKinds1)
          << " kinds2=" << kinds(item.m_lpWait->m_abKinds2);
      break;
    default:
      out << "NONE";
      break;
  }
  return out.str();
}

// The script line, the describe text it must give, and how many message boxes parsing raises.
struct ParseCase {
  const char* line;
  const char* parsed;
  int reports;
};

// The fixture gives each case its own scratch working folder.
class ScriptLines : public ::testing::TestWithParam<ParseCase> {
 protected:
  TempWorkDir m_dir;
};

TEST_P(ScriptLines, ParseIntoTheirFields) {
  const ParseCase& c = GetParam();
  const QZLScenarioItem item(c.line);
  EXPECT_EQ(describe(item), c.parsed);
  // Each report of a bad line shows up as one recorded box.
  EXPECT_EQ(static_cast<int>(recorder::boxes().size()), c.reports);
}

// Empty fields are skipped, so "TALK,1,,2,3,4,x" still gets a=1,2,3,4. A trailing empty field is
// dropped, while spaces inside speech stay. A missing int reads 0 (or -1 for MAP and MUSIC) and
// raises a report. A SELECT spec is slash-separated: colon lists paired into choices, with a
// missing second filled as 0. Here a default of 7 or -1 gives 0. Lowercase keep/roll leave keep
// and mode at 0. CREATE truncates 1.5 to 1 and puts fields past the eighth into extra. WAIT clamps
// negative frames to 0, trims and matches keywords in any case, and adds EFFECT to both sets.
INSTANTIATE_TEST_SUITE_P(
    AllCommands, ScriptLines,
    ::testing::Values(
        ParseCase{"TALK,0,13,0,0,Hello,World", "TALK flags=3 a=0,13,0,0 lines=[Hello][World]", 0},
        ParseCase{"TALK,1,2,3,4", "TALK flags=3 a=1,2,3,4 lines=", 0},
        ParseCase{"TALK,1,2,3", "TALK flags=3 a=1,2,3,0 lines=", 1},
        ParseCase{"TALK,1,,2,3,4,x", "TALK flags=3 a=1,2,3,4 lines=[x]", 0},
        ParseCase{"TALK,1,2,3,4, spaced ,,last,", "TALK flags=3 a=1,2,3,4 lines=[ spaced ][last]", 0},
        ParseCase{"EMOTION,1,2,3,4,5,6,7,smile,again", "EMOTION flags=3 a=1,2,3,4 emotion=5,6,7 lines=[smile][again]",
                  0},
        ParseCase{"EMOTION,1,2,3,4,5,6", "EMOTION flags=3 a=1,2,3,4 emotion=5,6,0 lines=", 1},
        ParseCase{"SELECT,0,0,0,0,1:2:3/10:20/1/KEEP/ROLL,Which?",
                  "SELECT flags=1 a=0,0,0,0 choices=(1,10)(2,20)(3,0) default=1 keep=1 mode=1 lines=[Which?]", 0},
        ParseCase{"SELECT,0,0,0,0,Which?,No",
                  "SELECT flags=1 a=0,0,0,0 choices= default=0 keep=0 mode=0 lines=[Which?][No]", 0},
        ParseCase{"SELECT,0,0,0,0, 4 : 5 / 6 / 7 / NOKEEP / STOP ,Q",
                  "SELECT flags=1 a=0,0,0,0 choices=(4,6)(5,0) default=0 keep=0 mode=0 lines=[Q]", 0},
        ParseCase{"SELECT,0,0,0,0,1:2/3:4:5/-1/keep/roll",
                  "SELECT flags=1 a=0,0,0,0 choices=(1,3)(2,4) default=0 keep=0 mode=0 lines=", 0},
        ParseCase{"SELECT,0,0,0,0", "SELECT flags=1 a=0,0,0,0 choices= default=0 keep=0 mode=0 lines=", 1},
        ParseCase{"MAP,3,12", "MAP 3,12,-1", 0},
        ParseCase{"MAP,3,12,4", "MAP 3,12,4", 0},
        ParseCase{"MAP,3", "MAP 3,-1,-1", 1},
        ParseCase{"MUSIC,4", "MUSIC 4", 0},
        ParseCase{"MUSIC", "MUSIC -1", 2},
        ParseCase{"SE,11,20", "SE 11 wait=20 counter=20", 0},
        ParseCase{"SE,11,-5", "SE 11 wait=-5 counter=-5", 0},
        ParseCase{"SE,11", "SE 11 wait=0 counter=0", 1},
        ParseCase{"BG,1,2,3", "BG 1,2,3", 0},
        ParseCase{"BG,1", "BG 1,0,0", 0},
        ParseCase{"BG_IMAGE,4,5", "BG_IMAGE 4,5", 0},
        ParseCase{"BG_IMAGE,4", "BG_IMAGE 4,-1", 0},
        ParseCase{"DARK,1", "DARK 1", 0},
        ParseCase{"IMAGE,3,1", "IMAGE 3,1 at=0,0 scale=1", 0},
        ParseCase{"IMAGE,3,1,100", "IMAGE 3,1 at=0,0 scale=1", 0},
        ParseCase{"IMAGE,3,1,100,50,2.5", "IMAGE 3,1 at=100,50 scale=2.5", 0},
        ParseCase{"IMAGE,3,1,,,2.5", "IMAGE 3,1 at=0,0 scale=1", 0},
        ParseCase{"UNLOCK,2", "UNLOCK 2", 0},
        ParseCase{"FADE,1,2,3,4,5", "FADE 1,2,3,4,5", 0},
        ParseCase{"FADE,1,2,3", "FADE 1,2,0,0,0", 0},
        ParseCase{"FADE,1", "FADE 1,-1,0,0,0", 0},
        ParseCase{"CREATE,1,7,10,20,1,-2,5,6,8,9", "CREATE object=1 type=7 at=10,20 v=1,-2 values=5,6 extra=(8)(9)", 0},
        ParseCase{"CREATE,1,7,10,20,1.5,-2,5,6", "CREATE object=1 type=7 at=10,20 v=1,-2 values=5,6 extra=", 0},
        ParseCase{"CREATE,1,7,10", "CREATE object=1 type=7 at=10,0 v=0,0 values=0,0 extra=", 1},
        ParseCase{"SCROLL,REDUCE,30,4,5", "SCROLL mode=1 frames=30 values=4,5", 0},
        ParseCase{"SCROLL,SLIDE,-3,4", "SCROLL mode=0 frames=0 values=4,0", 0},
        ParseCase{"OBJECT_MANAGER,CREATE,1,5,100,200,1",
                  "OBJECT_MANAGER sub=0 object=1 type=5 at=100,200 facing=1 state=0 v=0,0 frames=0", 0},
        ParseCase{"OBJECT_MANAGER, FACE ,1,5,-1",
                  "OBJECT_MANAGER sub=1 object=1 type=5 at=0,0 facing=-1 state=0 v=0,0 frames=0", 0},
        ParseCase{"OBJECT_MANAGER,STATE, 7 ",
                  "OBJECT_MANAGER sub=2 object=-1 type=0 at=0,0 facing=-1 state=7 v=0,0 frames=0", 0},
        ParseCase{"OBJECT_MANAGER,MOVE,1.5,-2,20",
                  "OBJECT_MANAGER sub=3 object=-1 type=0 at=0,0 facing=-1 state=0 v=1.5,-2 frames=20", 0},
        ParseCase{"OBJECT_MANAGER,RECOGNIZE,3",
                  "OBJECT_MANAGER sub=4 object=3 type=0 at=0,0 facing=-1 state=0 v=0,0 frames=0", 0},
        ParseCase{"OBJECT_MANAGER,REMOVE,1,9",
                  "OBJECT_MANAGER sub=5 object=1 type=9 at=0,0 facing=-1 state=0 v=0,0 frames=0", 0},
        ParseCase{"OBJECT_MANAGER,JUMP,1",
                  "OBJECT_MANAGER sub=0 object=-1 type=0 at=0,0 facing=-1 state=0 v=0,0 frames=0", 0},
        ParseCase{"WAIT,30,PLAYER/ENEMY,ITEM", "WAIT frames=30 kinds1=PLAYER|ENEMY|EFFECT kinds2=ITEM|EFFECT", 0},
        ParseCase{"WAIT,-5", "WAIT frames=0 kinds1=EFFECT kinds2=EFFECT", 0},
        ParseCase{"WAIT,10, SHOT / neutral //NEUTRAL", "WAIT frames=10 kinds1=SHOT|NEUTRAL|EFFECT kinds2=EFFECT", 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "Line" + std::to_string(info.index); });

// The script line and every text it must report, in order.
struct ReportCase {
  const char* line;
  std::vector<std::string> reports;
};

class BadScriptLines : public ::testing::TestWithParam<ReportCase> {
 protected:
  TempWorkDir m_dir;
};

// The check text names the source line of the check, which moves with edits.
std::string withoutSourceLine(const std::string& text) {
  // Matches "(digits):that type's" so that only the number is replaced.
  static const std::regex sourceLine(R"(\((\d+)\):that type's)");
  return std::regex_replace(text, sourceLine, "(LINE):that type's");
}

TEST_P(BadScriptLines, AreReportedAsWritten) {
  const QZLScenarioItem item(GetParam().line);
  std::vector<std::string> reports;
  // The masked texts are compared as a whole list, so order and count both matter.
  for (const std::string& text : reportedTexts()) reports.push_back(withoutSourceLine(text));
  EXPECT_EQ(reports, GetParam().reports);
}

// The opening shared by the reports of too few arguments.
const std::string kShortHead = "エラー：イベントスクリプト[";

// Keywords are case-sensitive and not trimmed, so "talk" and " TALK" are unknown commands. ",,,"
// first fails the one-argument minimum, then reports an empty command name. Text with format signs
// such as "%s%n%d" comes back verbatim. "MUSIC" raises both the low-level count report and the
// short-argument report.
INSTANTIATE_TEST_SUITE_P(
    Reports, BadScriptLines,
    ::testing::Values(
        ReportCase{"talk,1,2,3,4",
                   {"エラー：存在しないスクリプト命令[talk]\nMAPS_LEFTstring=talk,1,2,3,4",
                    "QZLScenarioItem.cpp:QZLScenarioItem::QZLScenarioItem(LINE):that type's operation is not found:-1:type"}},
        ReportCase{" TALK,1,2,3,4",
                   {"エラー：存在しないスクリプト命令[ TALK]\nMAPS_LEFTstring= TALK,1,2,3,4",
                    "QZLScenarioItem.cpp:QZLScenarioItem::QZLScenarioItem(LINE):that type's operation is not found:-1:type"}},
        ReportCase{",,,",
                   {"QZLScenarioItem::QZLScenarioItem:too few arguments:0<1",
                    "エラー：存在しないスクリプト命令[]\nMAPS_LEFTstring=,,,",
                    "QZLScenarioItem.cpp:QZLScenarioItem::QZLScenarioItem(LINE):that type's operation is not found:-1:type"}},
        ReportCase{"DARK", {"QZLScenarioItem::QZLScenarioItem:too few arguments:1<1"}},
        ReportCase{"TALK,1,2,3",
                   {kShortHead + "TALK]に引数が足りない。\nMAPS_LEFTTALK,(),(),(),(),(発言1),...\n"
                                 "MAPS_LEFTstring=TALK,1,2,3"}},
        ReportCase{"SELECT,1,2,3,4",
                   {kShortHead + "SELECT]に引数が足りない。\nMAPS_LEFTSELECT,(),(),(),(),(発言1),...\n"
                                 "MAPS_LEFTstring=SELECT,1,2,3,4"}},
        ReportCase{"EMOTION,1,2,3,4,5,6",
                   {kShortHead + "EMOTION]に引数が足りない。\nMAPS_LEFTEMOTION,(),(),(),(),(スプライト番号),"
                                 "(シーケンス番号),(インデックス),(発言1),...\nMAPS_LEFTstring=EMOTION,1,2,3,4,5,6"}},
        ReportCase{"MAP,3",
                   {kShortHead + "MAP]に引数が足りない。\nMAPS_LEFTMAP,(シーン),(マップ)\nMAPS_LEFTstring=MAP,3"}},
        ReportCase{"MUSIC",
                   {"QZLScenarioItem::QZLScenarioItem:too few arguments:1<1",
                    kShortHead + "MUSIC]に引数が足りない。\nMAPS_LEFTMUSIC,(インデックス)\nMAPS_LEFTstring=MUSIC"}},
        ReportCase{"SE,3",
                   {kShortHead + "SE]に引数が足りない。\nMAPS_LEFTSE,(インデックス),(ウエイトフレーム)\n"
                                 "MAPS_LEFTstring=SE,3"}},
        ReportCase{"CREATE,1,2,3,4,5,6,7", {"QZLScenarioItem::QZLScenarioItem:too few arguments:8<8"}},
        ReportCase{"NOPE,%s%n%d",
                   {"エラー：存在しないスクリプト命令[NOPE]\nMAPS_LEFTstring=NOPE,%s%n%d",
                    "QZLScenarioItem.cpp:QZLScenarioItem::QZLScenarioItem(LINE):that type's operation is not found:-1:type"}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return "Line" + std::to_string(info.index); });

// Items with an unknown keyword keep their starting values: A1..A4 are -1,0,-1,0, map fields
// -1,-1,0, image sprite -1 and scale 1. None of the pointer-held parts are created.
TEST(ScriptLine, UnknownKeywordKeepsEveryValueOfAFreshItem) {
  TempWorkDir dir;
  const QZLScenarioItem item("Talk,1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(item.m_nCommand, -1);
  EXPECT_EQ(item.m_nFlags, 0u);
  EXPECT_EQ(std::vector<int>({item.m_nA1, item.m_nA2, item.m_nA3, item.m_nA4}), std::vector<int>({-1, 0, -1, 0}));
  EXPECT_EQ(std::vector<int>({item.m_nMapScene, item.m_nMapNumber, item.m_nMapThird}), std::vector<int>({-1, -1, 0}));
  EXPECT_EQ(item.m_nImageSprite, -1);
  EXPECT_EQ(item.m_fImageScale, 1.0f);
  EXPECT_TRUE(item.m_vecLines.empty());
  EXPECT_FALSE(item.m_lpSECounter || item.m_lpCreateObject || item.m_lpScroll || item.m_lpObjectManager ||
               item.m_lpWait || item.m_lpSelect);
}

TEST(ScriptLine, ShiftJisSpeechIsKeptByteForByte) {
  TempWorkDir dir;
  // Both characters end in the byte 0x5C; the third line holds format signs.
  const std::string speech[] = {"\x95\x5c\x8e\xa6", "\x83\x5c\x83\x74\x83\x67", "50% %s %n"};
  const QZLScenarioItem item("TALK,1,0,0,0," + speech[0] + "," + speech[1] + "," + speech[2]);
  // Each speech line comes back with the same bytes, including the 0x5C trail bytes and the format
  // signs, and nothing is reported.
  EXPECT_EQ(item.m_vecLines, std::vector<std::string>(std::begin(speech), std::end(speech)));
  EXPECT_TRUE(recorder::boxes().empty());
}

// The created object ignores setState, keeping state 0, and has no sequence. The manager object
// stores the state it is given but has no sequence either.
TEST(ScriptLine, ObjectsOfTheScriptStayOutOfPlay) {
  QZLScenarioCreateObject created(4);
  created.setState(3);
  EXPECT_EQ(created.m_nState, 0);
  EXPECT_EQ(created.getSequenceKey(), 0);
  EXPECT_EQ(created.getSequence(), nullptr);
  QZLScenarioObjectManagerObject managed;
  managed.setState(3);
  EXPECT_EQ(managed.m_nState, 3);
  EXPECT_EQ(managed.m_nType, 0);
  EXPECT_EQ(managed.getSequence(), nullptr);
}

}  // namespace
