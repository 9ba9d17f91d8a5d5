// The shot settings file: one record per shot type by position, its
// booleans, its numbers, and what a broken or short file gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GShotManager.h"
#include "GStaticData.h"
#include "GShotSetting.h"
#include "TestWorld.h"
#include "platform/Recorder.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TempWorkDir;

// The path the file is written to, with forward slashes. Reports show it in the backslash form of
// kShownPath.
constexpr char kPath[] = "data/image/shot/ShotSettings.txt";
constexpr char kShownPath[] = "data\\image\\shot\\ShotSettings.txt";

// A well-formed line of the type.
std::string goodLine(int type) {
  // Ten comma-separated fields: name, type, the four hit-rectangle numbers, power, then the
  // enemy-side, face-velocity and shake-on-vanish booleans. The type column equals the position.
  return "Shot" + std::to_string(type) + "," + std::to_string(type) + ",1,2,3,4,1.0,FALSE,FALSE,FALSE";
}

// The 58 good lines, with some of them replaced.
std::vector<std::string> fullFile() {
  // The lines are in type order, so line i holds type i.
  std::vector<std::string> lines;
  for (int type = 0; type < GShotManager::kShotTypeCount; ++type) lines.push_back(goodLine(type));
  return lines;
}

// One boolean case: the text, the value expected in the chosen field, and whether the text is
// reported.
struct BoolCase {
  const char* name;
  std::string text;
  bool value;
  bool reported;
};

class ShotSettingBool : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ShotSettingBool, ReadsExactlyUpperCaseTrueAndReportsAnythingButTrueOrFalse) {
  const BoolCase& c = GetParam();
  // The index chooses the field: 0 for enemy side, 1 for face velocity and 2 for shake on vanish.
  // The other two fields are preset to the opposite value to prove that they are left alone. The
  // return value is false exactly when a box is shown.
  for (int index = 0; index < 3; ++index) {
    recorder::clearBoxes();
    GShotSetting record;
    record.m_bEnemySide = !c.value;
    record.m_bFaceVelocity = !c.value;
    record.m_bShakeOnVanish = !c.value;
    EXPECT_EQ(parseShotSettingBool(record, c.text, index, "the line"), !c.reported);
    const bool fields[] = {record.m_bEnemySide, record.m_bFaceVelocity, record.m_bShakeOnVanish};
    EXPECT_EQ(fields[index], c.value) << index;
    for (int other = 0; other < 3; ++other) {
      if (other != index) {
        EXPECT_EQ(fields[other], !c.value) << index << "/" << other;
      }
    }
    EXPECT_EQ(recorder::boxes().size(), c.reported ? 1u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotSettingBool,
    ::testing::Values(BoolCase{"True", "TRUE", true, false}, BoolCase{"False", "FALSE", false, false},
                      BoolCase{"TrueWithBlankBeforeAndCrAfter", " TRUE\r", true, false},
                      BoolCase{"FalseWithTabsAndLf", "\tFALSE\n", false, false},
                      BoolCase{"CapitalTOnly", "True", false, true}, BoolCase{"LowerCase", "true", false, true},
                      BoolCase{"Garbage", "yes", false, true}, BoolCase{"Empty", "", false, true},
                      BoolCase{"TrueWithTrailingText", "TRUEx", false, true}),
    [](const auto& info) { return info.param.name; });

TEST(ShotSettings, BadBooleanIsReportedWithTheLineAndItsTrimmedText) {
  TempWorkDir dir;
  std::vector<std::string> lines = fullFile();
  // The report quotes the whole line, with its CR, and the trimmed text True. The field stays
  // false, and loading goes on.
  lines[5] = "Five,5,1,2,3,4,1.0, True\r,FALSE,FALSE";
  dir.writeLines(kPath, lines);
  GShotManager manager;
  EXPECT_EQ(reportedTexts(),
            std::vector<std::string>{std::string(kShownPath) + ":line[Five,5,1,2,3,4,1.0, True\r,FALSE,FALSE], strTrim=True"});
  EXPECT_FALSE(manager.m_vecShotSettings[5].m_bEnemySide);
}

TEST(ShotSettings, ReadsEveryColumnOfTheExampleLines) {
  TempWorkDir dir;
  std::vector<std::string> lines = fullFile();
  // A name keeps its blanks. A power of 4 with no decimal point reads as 4.
  lines[3] = " Missile ,3,8,6,16,20,3.5,FALSE,TRUE,FALSE";
  lines[4] = "Blast,4,-8,8,48,48,4,TRUE,FALSE,TRUE";
  // Letters end a number: a power of 2.5 and a rectangle column of 0.
  lines[7] = "Odd,7,abc,2,3,4,2.5xyz,FALSE,FALSE,FALSE";
  dir.writeLines(kPath, lines);
  GShotManager manager;
  EXPECT_TRUE(recorder::boxes().empty());
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);

  const GShotSetting& missile = manager.m_vecShotSettings[3];
  EXPECT_EQ(missile.m_nType, 3);
  EXPECT_EQ(missile.m_strName, " Missile ");
  EXPECT_FLOAT_EQ(missile.m_rcHit.x, 8.0f);
  EXPECT_FLOAT_EQ(missile.m_rcHit.y, 6.0f);
  EXPECT_FLOAT_EQ(missile.m_rcHit.w, 16.0f);
  EXPECT_FLOAT_EQ(missile.m_rcHit.h, 20.0f);
  EXPECT_FLOAT_EQ(missile.m_fPower, 3.5f);
  EXPECT_FALSE(missile.m_bEnemySide);
  EXPECT_TRUE(missile.m_bFaceVelocity);
  EXPECT_FALSE(missile.m_bShakeOnVanish);

  const GShotSetting& blast = manager.m_vecShotSettings[4];
  EXPECT_FLOAT_EQ(blast.m_rcHit.x, -8.0f);
  EXPECT_FLOAT_EQ(blast.m_fPower, 4.0f);
  EXPECT_TRUE(blast.m_bEnemySide);
  EXPECT_FALSE(blast.m_bFaceVelocity);
  EXPECT_TRUE(blast.m_bShakeOnVanish);

  const GShotSetting& odd = manager.m_vecShotSettings[7];
  EXPECT_FLOAT_EQ(odd.m_rcHit.x, 0.0f);
  EXPECT_FLOAT_EQ(odd.m_fPower, 2.5f);
}

// Empty lines and lines that start with #, / or ; are skipped before counting, so all 58 names
// still match their positions.
TEST(ShotSettings, CommentsAndEmptyLinesDoNotShiftTheNumbering) {
  TempWorkDir dir;
  std::vector<std::string> lines = fullFile();
  lines.insert(lines.begin() + 10, "");
  lines.insert(lines.begin() + 10, "# a comment");
  lines.insert(lines.begin() + 10, "/ another");
  lines.insert(lines.begin() + 10, "; and another");
  dir.writeLines(kPath, lines);
  GShotManager manager;
  EXPECT_TRUE(recorder::boxes().empty());
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);
  for (int type = 0; type < 58; ++type) EXPECT_EQ(manager.m_vecShotSettings[type].m_strName, "Shot" + std::to_string(type));
}

TEST(ShotSettings, ExtraFieldsAreIgnoredAndAWrongTypeColumnKeepsThePosition) {
  TempWorkDir dir;
  std::vector<std::string> lines = fullFile();
  // Fields after the tenth are ignored without a report.
  lines[2] = "Two,2,1,2,3,4,1.0,TRUE,FALSE,FALSE,junk,more";
  // A type column that does not match the position is reported, but the record is still stored at
  // position 13, keeping m_nType 12, and the following lines stay aligned.
  lines[13] = "Thirteen,12,5,6,7,8,1.5,FALSE,FALSE,TRUE";
  dir.writeLines(kPath, lines);
  GShotManager manager;
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{std::string(kShownPath) +
                                                       ":line[Thirteen,12,5,6,7,8,1.5,FALSE,FALSE,TRUE], "
                                                       "setting.m_nType=12 != i=13"});
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);
  EXPECT_TRUE(manager.m_vecShotSettings[2].m_bEnemySide);
  EXPECT_FALSE(manager.m_vecShotSettings[2].m_bShakeOnVanish);
  EXPECT_EQ(manager.m_vecShotSettings[13].m_strName, "Thirteen");
  EXPECT_EQ(manager.m_vecShotSettings[13].m_nType, 12);
  EXPECT_FLOAT_EQ(manager.m_vecShotSettings[13].m_rcHit.x, 5.0f);
  EXPECT_TRUE(manager.m_vecShotSettings[13].m_bShakeOnVanish);
  EXPECT_EQ(manager.m_vecShotSettings[14].m_strName, "Shot14");
}

TEST(ShotSettings, DoubledCommasMakeOneFieldSoTheLineComesUpShort) {
  TempWorkDir dir;
  std::vector<std::string> lines = fullFile();
  // The empty hit-x column is dropped: every later column slides one left.
  const std::string line = "Six,6,,2,3,4,1.0,FALSE,TRUE,FALSE";
  lines[6] = line;
  dir.writeLines(kPath, lines);
  GShotManager manager;
  // Nine fields fall short of ten, so the line is reported but still read column by column, with
  // each field one column earlier than intended.
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{std::string(kShownPath) + ":line[" + line +
                                                       "], vecItems.size()=9 < MaxNum=10"});
  const GShotSetting& six = manager.m_vecShotSettings[6];
  EXPECT_FLOAT_EQ(six.m_rcHit.x, 2.0f);
  EXPECT_FLOAT_EQ(six.m_rcHit.h, 1.0f);  // "1.0" read as a whole number
  EXPECT_FLOAT_EQ(six.m_fPower, 0.0f);   // "FALSE" read as a number
  EXPECT_TRUE(six.m_bEnemySide);         // the face-velocity column's TRUE
  EXPECT_FALSE(six.m_bFaceVelocity);
  EXPECT_FALSE(six.m_bShakeOnVanish);    // no tenth field
  EXPECT_EQ(manager.m_vecShotSettings[7].m_strName, "Shot7");
}

TEST(ShotSettings, LineWithTooFewFieldsReadsWhatItHasAndHoldsItsPlace) {
  TempWorkDir dir;
  std::vector<std::string> lines = fullFile();
  // Only four fields: name, type and two rectangle numbers are read, the rest keep their defaults
  // of 0 and false, and the short line is reported.
  lines[9] = "Nine,9,4,5";
  dir.writeLines(kPath, lines);
  GShotManager manager;
  EXPECT_EQ(reportedTexts(), std::vector<std::string>{std::string(kShownPath) +
                                                       ":line[Nine,9,4,5], vecItems.size()=4 < MaxNum=10"});
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);
  const GShotSetting& nine = manager.m_vecShotSettings[9];
  EXPECT_EQ(nine.m_strName, "Nine");
  EXPECT_EQ(nine.m_nType, 9);
  EXPECT_FLOAT_EQ(nine.m_rcHit.x, 4.0f);
  EXPECT_FLOAT_EQ(nine.m_rcHit.y, 5.0f);
  EXPECT_FLOAT_EQ(nine.m_rcHit.w, 0.0f);
  EXPECT_FLOAT_EQ(nine.m_fPower, 0.0f);
  EXPECT_FALSE(nine.m_bEnemySide);
  EXPECT_EQ(manager.m_vecShotSettings[10].m_strName, "Shot10");
}

TEST(ShotSettings, ShortFileIsReportedOnceAndPaddedWithDefaultRecords) {
  TempWorkDir dir;
  // A file of three lines is reported once and padded up to 58 records. Each padded record has
  // type -1, an empty name, zeros and false values.
  dir.writeLines(kPath, {goodLine(0), goodLine(1), goodLine(2)});
  GShotManager manager;
  EXPECT_EQ(reportedTexts(),
            std::vector<std::string>{std::string(kShownPath) + ":vecShotSettings.size()=3 < MaxNum=58"});
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);
  EXPECT_EQ(manager.m_vecShotSettings[2].m_strName, "Shot2");
  const GShotSetting& padded = manager.m_vecShotSettings[57];
  EXPECT_EQ(padded.m_nType, -1);
  EXPECT_EQ(padded.m_strName, "");
  EXPECT_FLOAT_EQ(padded.m_rcHit.w, 0.0f);
  EXPECT_FLOAT_EQ(padded.m_fPower, 0.0f);
  EXPECT_FALSE(padded.m_bEnemySide || padded.m_bFaceVelocity || padded.m_bShakeOnVanish);
  // The lookup goes by position and not by m_nType. Position 57 finds its padded record even
  // though that record's type is -1, while 58 and -1 are out of range and give nullptr.
  EXPECT_NE(manager.findShotSetting(57), nullptr);
  EXPECT_EQ(manager.findShotSetting(58), nullptr);
  EXPECT_EQ(manager.findShotSetting(-1), nullptr);
}

TEST(ShotSettings, MissingFileIsReportedAndGivesDefaultRecords) {
  TempWorkDir dir;
  GShotManager manager;
  // A missing file gives two reports, in order: first the open failure, then the short table. The
  // table is still padded to 58 records.
  EXPECT_EQ(reportedTexts(), (std::vector<std::string>{std::string("Cannot open file[") + kShownPath + "]",
                                                       std::string(kShownPath) + ":vecShotSettings.size()=0 < MaxNum=58"}));
  EXPECT_EQ(manager.m_vecShotSettings.size(), 58u);
}

TEST(ShotSettings, LoadingAgainReplacesTheTable) {
  TempWorkDir dir;
  dir.writeLines(kPath, fullFile());
  GShotManager manager;
  // Loading a second time replaces the table instead of appending to it, so it still holds 58
  // records.
  manager.loadShotSettings();
  EXPECT_EQ(manager.m_vecShotSettings.size(), 58u);
}

TEST(ShotSettings, AManagerBuiltOnItsOwnHoldsTheRecords) {
  TempWorkDir dir(true);
  // The manager is built with no GStaticData instance present, so loading must not need one. The
  // lookup returns the address of the record at that index.
  ASSERT_EQ(GStaticData::instance(), nullptr) << "the manager must not lean on a hub";
  const GShotManager manager;
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);
  for (int type = 0; type < 58; ++type) {
    EXPECT_EQ(manager.m_vecShotSettings[type].m_nType, type);
    EXPECT_EQ(manager.findShotSetting(type), &manager.m_vecShotSettings[type]);
  }
}

TEST(ShotSettings, SampleFileLoadsWithoutAReport) {
  TempWorkDir dir(true);
  GShotManager manager;
  // Every record in the sample file matches its position and has a hit rectangle of positive size.
  EXPECT_TRUE(recorder::boxes().empty());
  ASSERT_EQ(manager.m_vecShotSettings.size(), 58u);
  for (int type = 0; type < 58; ++type) {
    const GShotSetting& s = manager.m_vecShotSettings[type];
    EXPECT_EQ(s.m_nType, type);
    EXPECT_GT(s.m_rcHit.w, 0.0f) << type;
    EXPECT_GT(s.m_rcHit.h, 0.0f) << type;
  }
  // The shots whose drawing turns by their own rule must not face their velocity.
  for (int type : {13, 20, 28, 29, 30, 42, 49, 55, 56}) EXPECT_FALSE(manager.m_vecShotSettings[type].m_bFaceVelocity) << type;
  // The player's weapons, its thrown enemy and the blasts its shots leave hit enemies.
  for (int type : {0, 1, 2, 3, 4, 7, 9, 18, 19, 21, 22, 32}) EXPECT_FALSE(manager.m_vecShotSettings[type].m_bEnemySide) << type;
}

}  // namespace
