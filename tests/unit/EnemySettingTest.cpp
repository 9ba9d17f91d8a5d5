// The enemy settings of data\image\Enemy\EnemySetting.dat and the labels of
// data\image\Enemy\EnemyLabel.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GEnemyManager.h"
#include "GEnemySetting.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"

namespace {

using testing_support::TempWorkDir;

// The five keys a section needs, with the given sprite.
std::vector<std::string> required(int sprite = 4) {
  // The values are distinct so each parsed field can be told apart: HitRect 1,2,30,40 gives x = 1
  // and h = 40 as the first test checks, and the default sprite 4 is what several later tests
  // expect to survive.
  return {"SpriteID=" + std::to_string(sprite), "HitRect=1,2,30,40", "HPRate=3.5", "PowerRate=1.5",
          "BlowRate=0.5"};
}

// The lines are taken by value, so the header "[type]" is put in front of a copy and the caller's
// vector stays as it was.
std::vector<std::string> section(int type, std::vector<std::string> lines) {
  lines.insert(lines.begin(), "[" + std::to_string(type) + "]");
  return lines;
}

// Returns a copy of a with b appended; nested calls build a file of several sections in order.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each test gets its own temporary work directory, a log, and an emptied box record, so
// recorder::boxes() holds only what the test itself caused. m_dir is declared before m_log, so the
// log is destroyed before the directory it writes into.
class EnemySettingFile : public ::testing::Test {
 protected:
  EnemySettingFile() : m_log(std::make_unique<QZLLog>()) { recorder::clearBoxes(); }

  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  GEnemySettingMap m_map;
};

// Gravity=false turns off a flag whose default is true, so reading it back as false shows the key
// was applied and not merely defaulted.
TEST_F(EnemySettingFile, ASectionWithTheFiveKeysIsStoredWithItsFlags) {
  std::vector<std::string> lines = section(3, required());
  lines.push_back("Gravity=false");
  parseEnemySetting(m_map, lines);
  ASSERT_EQ(m_map.count(3), 1u);
  const GEnemySetting& s = m_map[3];
  EXPECT_EQ(s.m_nSpriteID, 4);
  EXPECT_FLOAT_EQ(s.m_rcHit.x, 1.0f);
  EXPECT_FLOAT_EQ(s.m_rcHit.h, 40.0f);
  EXPECT_FLOAT_EQ(s.m_fHPRate, 3.5f);
  EXPECT_FLOAT_EQ(s.m_fPowerRate, 1.5f);
  EXPECT_FLOAT_EQ(s.m_fBlowRate, 0.5f);
  EXPECT_FALSE(s.m_bGravity);
  // The other flags keep their defaults.
  EXPECT_TRUE(s.m_bReturnAtEdge);
  EXPECT_TRUE(s.m_bHitToPlayer);
  EXPECT_TRUE(s.m_bHitToShot);
  EXPECT_FALSE(s.m_bInvinsible);
  EXPECT_FALSE(s.m_bSuperArmor);
  EXPECT_TRUE(recorder::boxes().empty());
}

// The member pointer picks which bool of GEnemySetting a case reads back, and name becomes the
// generated test name.
struct FlagCase {
  const char* name;
  const char* line;
  bool GEnemySetting::*flag;
  bool value;
};

class EnemySettingFlag : public EnemySettingFile, public ::testing::WithParamInterface<FlagCase> {};

// Any value other than exactly "true" stores false, even for a flag whose default is true:
// "HitToShot=yes" and "HitToPlayer=true " (trailing blank) both yield false. A key in the wrong
// case, as in "gravity=false", is not recognised, so Gravity keeps its default of true.
TEST_P(EnemySettingFlag, OnlyLowerCaseTrueSetsAFlag) {
  std::vector<std::string> lines = section(7, required());
  lines.push_back(GetParam().line);
  parseEnemySetting(m_map, lines);
  EXPECT_EQ(m_map[7].*GetParam().flag, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemySettingFlag,
    ::testing::Values(FlagCase{"InvinsibleTrue", "Invinsible=true", &GEnemySetting::m_bInvinsible, true},
                      FlagCase{"InvinsibleUpperCase", "Invinsible=TRUE", &GEnemySetting::m_bInvinsible, false},
                      FlagCase{"SuperArmorCapital", "SuperArmor=True", &GEnemySetting::m_bSuperArmor, false},
                      FlagCase{"SuperArmorTrue", "SuperArmor=true", &GEnemySetting::m_bSuperArmor, true},
                      FlagCase{"HitToShotYes", "HitToShot=yes", &GEnemySetting::m_bHitToShot, false},
                      FlagCase{"HitToPlayerBlank", "HitToPlayer=true ", &GEnemySetting::m_bHitToPlayer, false},
                      FlagCase{"ReturnAtEdgeFalse", "ReturnAtEdge=false", &GEnemySetting::m_bReturnAtEdge, false},
                      FlagCase{"NoRecognize", "NoRecognize=true", &GEnemySetting::m_bNoRecognize, true},
                      FlagCase{"HasDead", "HasDead=true", &GEnemySetting::m_bHasDead, true},
                      FlagCase{"JumpOverCollision", "JumpOverCollision=true",
                               &GEnemySetting::m_bJumpOverCollision, true},
                      FlagCase{"KeysAreCaseSensitive", "gravity=false", &GEnemySetting::m_bGravity, true}),
    [](const auto& info) { return info.param.name; });

// Fractions are cut to whole pixels: 1.5 reads as 1 and 2.5 as 2.
TEST_F(EnemySettingFile, HitRectNumbersAreReadAsWholePixels) {
  std::vector<std::string> lines = section(2, required());
  lines.push_back("HitRect=1.5,2.5,10,12");
  parseEnemySetting(m_map, lines);
  const QZLRect& r = m_map[2].m_rcHit;
  EXPECT_EQ((std::vector<float>{r.x, r.y, r.w, r.h}), (std::vector<float>{1.0f, 2.0f, 10.0f, 12.0f}));
}

// "HitRect=5,6" fills x and y and leaves w and h at 0, yet the key counts as given, so the section
// is still stored.
TEST_F(EnemySettingFile, AShortHitRectReadsZeroForTheMissingNumbersAndStillCounts) {
  parseEnemySetting(m_map, {"[2]", "SpriteID=1", "HitRect=5,6", "HPRate=1", "PowerRate=1", "BlowRate=1"});
  ASSERT_EQ(m_map.count(2), 1u);
  const QZLRect& r = m_map[2].m_rcHit;
  EXPECT_EQ((std::vector<float>{r.x, r.y, r.w, r.h}), (std::vector<float>{5.0f, 6.0f, 0.0f, 0.0f}));
}

// Values are not reset at a header: [5] lacks BlowRate and is dropped, while [6] inherits SpriteID
// 9, HPRate 2 and PowerRate 3 from it and adds BlowRate 4, so [6] is stored with all five.
TEST_F(EnemySettingFile, AnIncompleteSectionCarriesItsValuesIntoTheNext) {
  parseEnemySetting(m_map, {"[5]", "SpriteID=9", "HitRect=1,1,8,8", "HPRate=2", "PowerRate=3", "[6]", "BlowRate=4"});
  EXPECT_EQ(m_map.count(5), 0u);
  ASSERT_EQ(m_map.count(6), 1u);
  EXPECT_EQ(m_map[6].m_nSpriteID, 9);
  EXPECT_FLOAT_EQ(m_map[6].m_fHPRate, 2.0f);
  EXPECT_FLOAT_EQ(m_map[6].m_fPowerRate, 3.0f);
  EXPECT_FLOAT_EQ(m_map[6].m_fBlowRate, 4.0f);
}

// The completeness check also runs at the end of the input, not only at the next header, so a
// trailing short section is dropped.
TEST_F(EnemySettingFile, ALastSectionWithoutAllFiveKeysIsNotStored) {
  parseEnemySetting(m_map, join(section(1, required()), {"[2]", "SpriteID=3"}));
  EXPECT_EQ(m_map.count(1), 1u);
  EXPECT_EQ(m_map.count(2), 0u);
}

// Both sections are complete; the second one stored overwrites the first, giving sprite 2.
TEST_F(EnemySettingFile, ALaterSectionOfTheSameTypeWins) {
  parseEnemySetting(m_map, join(section(4, required(1)), section(4, required(2))));
  EXPECT_EQ(m_map[4].m_nSpriteID, 2);
}

// The "[9]" header closes the headerless block, which is then stored under type 0 with sprite 8.
TEST_F(EnemySettingFile, LinesBeforeTheFirstHeaderBelongToTypeZero) {
  std::vector<std::string> lines = required(8);
  lines.push_back("[9]");
  parseEnemySetting(m_map, lines);
  ASSERT_EQ(m_map.count(0), 1u);
  EXPECT_EQ(m_map[0].m_nSpriteID, 8);
}

// A header with no number reads as type 0.
TEST_F(EnemySettingFile, ABareBracketIsTypeZero) {
  parseEnemySetting(m_map, join({"["}, required(6)));
  EXPECT_EQ(m_map[0].m_nSpriteID, 6);
}

// Both inserts go to position 1, so the final order is "no equals sign" and then "SpriteID=". Each
// produces a "Warning" box in file order, an empty value counts as a missing one, and neither
// changes the sprite of 4 set later.
TEST_F(EnemySettingFile, ALineWithoutKeyAndValueShowsAWarningAndIsSkipped) {
  std::vector<std::string> lines = section(2, required());
  lines.insert(lines.begin() + 1, "SpriteID=");
  lines.insert(lines.begin() + 1, "no equals sign");
  parseEnemySetting(m_map, lines);
  EXPECT_EQ(m_map[2].m_nSpriteID, 4);
  ASSERT_EQ(recorder::boxes().size(), 2u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Warning");
  EXPECT_EQ(recorder::boxes()[0].text, "Error:no equals sign");
  EXPECT_EQ(recorder::boxes()[1].text, "Error:SpriteID=");
}

// Unknown keys are ignored without a box, and text where a number belongs reads as 0. The keys
// still count as given, so the section is stored.
TEST_F(EnemySettingFile, UnknownKeysAndTextForNumbersAreQuiet) {
  parseEnemySetting(m_map, {"[2]", "Colour=red", "SpriteID=abc", "HitRect=a,b,c,d", "HPRate=x", "PowerRate=1",
                            "BlowRate=1"});
  ASSERT_EQ(m_map.count(2), 1u);
  EXPECT_EQ(m_map[2].m_nSpriteID, 0);
  EXPECT_FLOAT_EQ(m_map[2].m_fHPRate, 0.0f);
  EXPECT_TRUE(recorder::boxes().empty());
}

// The lines of the log that speak of the settings file.
std::vector<std::string> settingLogLines(const std::string& log) {
  // Splits on CRLF; a last line without CRLF ends at the end of the log. For example, "a\r\nb"
  // yields "a" and then "b", and only lines naming EnemySetting.dat are kept.
  std::vector<std::string> found;
  std::size_t begin = 0;
  while (begin < log.size()) {
    std::size_t end = log.find("\r\n", begin);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(begin, end - begin);
    if (line.find("EnemySetting.dat") != std::string::npos) found.push_back(line);
    begin = end + 2;
  }
  return found;
}

// True only if every word occurs in the line; an empty word list is always true.
bool mentions(const std::string& line, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (line.find(word) == std::string::npos) return false;
  }
  return true;
}

// reports[i] lists the words the i-th settings log line must contain, and the number of reports
// must equal the number of such lines.
struct DroppedCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> reports;  // the words of each log line, in order
  std::vector<std::string> absent;                // words no report may hold
};

class EnemySettingDropped : public EnemySettingFile, public ::testing::WithParamInterface<DroppedCase> {};

// The section is still dropped as before; the load now says so in the log,
// naming the file, the section and the keys it lacked, without a box.
TEST_P(EnemySettingDropped, ASectionWithoutARequiredKeyIsNamedInTheLogWithItsMissingKeys) {
  // The label and attack files are written too, so no "Cannot open" box appears; the dropped
  // section must show up only in the log.
  const DroppedCase& c = GetParam();
  m_dir.writeLines("data/image/Enemy/EnemySetting.dat", c.lines);
  m_dir.writeLines("data/image/Enemy/EnemyLabel.txt", {"Zero"});
  m_dir.writeLines("data/image/Enemy/AttackInfo.txt", {"# none"});
  recorder::clearBoxes();
  GEnemyManager manager;
  EXPECT_TRUE(recorder::boxes().empty());
  const std::vector<std::string> logged = settingLogLines(m_dir.read("qzllib-log.txt"));
  ASSERT_EQ(logged.size(), c.reports.size()) << ::testing::PrintToString(logged);
  for (std::size_t i = 0; i < logged.size(); ++i) {
    EXPECT_TRUE(mentions(logged[i], c.reports[i])) << logged[i];
    for (const std::string& word : c.absent) EXPECT_EQ(logged[i].find(word), std::string::npos) << logged[i];
  }
}

// Backslashes, because the log names the file in that form, as the "Cannot open" texts below also
// do.
const char kFile[] = "data\\image\\Enemy\\EnemySetting.dat";

// In the last two cases, the absent list checks that a complete section ([5]) is never reported,
// and that a headerless block is reported without a header like "[6]".
INSTANTIATE_TEST_SUITE_P(
    Files, EnemySettingDropped,
    ::testing::Values(
        DroppedCase{"EveryKeyGivenIsQuiet", join(section(1, required()), section(2, required())), {}, {}},
        DroppedCase{"TwoKeysLeftOut",
                    join(join(section(3, required()), {"[7]", "SpriteID=2", "HitRect=0,0,8,8", "PowerRate=1"}),
                         section(8, required())),
                    {{kFile, "[7]", "HPRate", "BlowRate"}},
                    {"SpriteID", "HitRect", "PowerRate"}},
        DroppedCase{"TheLastSectionIsReportedAtTheEnd",
                    join(section(1, required()), {"[2]", "SpriteID=3", "HitRect=1,1,4,4", "HPRate=1", "PowerRate=1"}),
                    {{kFile, "[2]", "BlowRate"}},
                    {"SpriteID", "HitRect", "HPRate", "PowerRate"}},
        DroppedCase{"AnEmptySectionLacksAllFive",
                    join({"[4]"}, section(5, required())),
                    {{kFile, "[4]", "SpriteID", "HitRect", "HPRate", "PowerRate", "BlowRate"}},
                    {"[5]"}},
        DroppedCase{"LinesBeforeTheFirstHeaderAreASectionToo",
                    join({"SpriteID=1"}, section(6, required())),
                    {{kFile, "HitRect", "HPRate", "PowerRate", "BlowRate"}},
                    {"[6]", "SpriteID"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the manager's load, [5] is reported as lacking BlowRate but is still not stored, and its
// SpriteID 9 still carries into [6].
TEST_F(EnemySettingFile, ADroppedSectionIsStillNotStoredAndCarriesItsKeysOver) {
  m_dir.writeLines("data/image/Enemy/EnemySetting.dat",
                   {"[5]", "SpriteID=9", "HitRect=1,1,8,8", "HPRate=2", "PowerRate=3", "[6]", "BlowRate=4"});
  GEnemyManager manager;
  EXPECT_EQ(manager.m_mapEnemySetting.count(5), 0u);
  ASSERT_EQ(manager.m_mapEnemySetting.count(6), 1u);
  EXPECT_EQ(manager.m_mapEnemySetting.at(6).m_nSpriteID, 9);
  const std::vector<std::string> logged = settingLogLines(m_dir.read("qzllib-log.txt"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(mentions(logged[0], {kFile, "[5]", "BlowRate"})) << logged[0];
}

// Type 12 has no section, so the look-up returns a default setting: sprite -1, hit rect 0,0,2,2,
// rates of 1, and flags of which only the first four are on. It also inserts that record into the
// map, while type 3 keeps its parsed sprite 4.
TEST_F(EnemySettingFile, ATypeWithoutASectionLooksUpAsTheDefaults) {
  m_dir.writeLines("data/image/Enemy/EnemySetting.dat", section(3, required()));
  GEnemyManager manager;
  const GEnemySetting& s = manager.getEnemySetting(12);
  EXPECT_EQ(s.m_nSpriteID, -1);
  const QZLRect& r = s.m_rcHit;
  EXPECT_EQ((std::vector<float>{r.x, r.y, r.w, r.h}), (std::vector<float>{0.0f, 0.0f, 2.0f, 2.0f}));
  EXPECT_FLOAT_EQ(s.m_fHPRate, 1.0f);
  EXPECT_FLOAT_EQ(s.m_fPowerRate, 1.0f);
  EXPECT_FLOAT_EQ(s.m_fBlowRate, 1.0f);
  EXPECT_EQ(s.m_nReserved, 0);
  EXPECT_TRUE(s.m_bReturnAtEdge && s.m_bHitToPlayer && s.m_bHitToShot && s.m_bGravity);
  EXPECT_FALSE(s.m_bNoRecognize || s.m_bHasDead || s.m_bInvinsible || s.m_bSuperArmor || s.m_bJumpOverCollision);
  // The look-up keeps the record it made.
  EXPECT_EQ(manager.m_mapEnemySetting.count(12), 1u);
  EXPECT_EQ(manager.getEnemySetting(3).m_nSpriteID, 4);
}

// Empty lines and lines starting with '#' or ';' are skipped and take no index, so "Two/2" is
// label 2. A trailing blank is kept, and indexes past the end or below zero give an empty label.
TEST_F(EnemySettingFile, LabelsAreNumberedByTheLinesThatAreNotComments) {
  m_dir.writeLines("data/image/Enemy/EnemyLabel.txt", {"Zero", "# comment", "", "One ", ";x", "Two/2"});
  GEnemyManager manager;
  EXPECT_EQ(manager.getEnemyLabel(0), "Zero");
  EXPECT_EQ(manager.getEnemyLabel(1), "One ");
  EXPECT_EQ(manager.getEnemyLabel(2), "Two/2");
  EXPECT_EQ(manager.getEnemyLabel(3), "");
  EXPECT_EQ(manager.getEnemyLabel(-1), "");
}

// With no files in the work directory, every map stays empty and one box per failed open is raised
// in load order. The attack file's box is expected twice, matching the two attack maps read from
// it.
TEST_F(EnemySettingFile, TheManagerReadsItsFilesInOrderAndMissingOnesAreReported) {
  GEnemyManager manager;
  EXPECT_TRUE(manager.m_mapEnemySetting.empty());
  EXPECT_TRUE(manager.m_vecEnemyLabel.empty());
  EXPECT_TRUE(manager.m_mapAttackInfo.empty());
  std::vector<std::string> texts;
  for (const recorder::Box& box : recorder::boxes()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Cannot open file[data\\image\\Enemy\\EnemySetting.dat]",
                                             "Cannot open file[data\\image\\Enemy\\EnemyLabel.txt]",
                                             "Cannot open file[data\\image\\Enemy\\AttackInfo.txt]",
                                             "Cannot open file[data\\image\\Enemy\\AttackInfo.txt]"}));
}

// Both maps get type 5 from one file but hold separate objects: the pointers differ. The base map
// holds WaitForNext 9 as its counter limit, and an unlisted type 6 finds nothing.
TEST_F(EnemySettingFile, BothAttackMapsHoldTheFileAsReadAndApartFromEachOther) {
  m_dir.writeLines("data/image/Enemy/AttackInfo.txt", {"[5]", "WaitForNext=9", "a,1,2,3,4"});
  GEnemyManager manager;
  ASSERT_NE(manager.findAttackInformation(5), nullptr);
  ASSERT_EQ(manager.m_mapAttackInfoBase.count(5), 1u);
  EXPECT_NE(manager.findAttackInformation(5), manager.m_mapAttackInfoBase[5].get());
  EXPECT_EQ(manager.m_mapAttackInfoBase[5]->m_cntWaitForNext.getLimit(), 9);
  EXPECT_EQ(manager.findAttackInformation(6), nullptr);
}

}  // namespace
