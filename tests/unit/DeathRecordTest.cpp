/*
 * Checks the death record's one-line text form and the file built from it. fromLine reads seven
 * comma-separated numbers into killer type, killer colour, shot type, map, difficulty, score and
 * time, and toLine writes the same seven back ending in CR LF. The killer id is not among them, so
 * every record read here has it at -1. writeDeathRecords and readDeathRecords keep a list of
 * records in a file, and the hub's loadRIP and saveRIP do the same with RIP.rip. A line with too
 * few fields is reported in a message box, which the recorder keeps, and its missing fields keep
 * their defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "GDeathRecord.h"
#include "TestWorld.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

GDeathRecord makeRecord(std::int32_t type, std::int32_t color, std::int32_t shot, std::int32_t map,
                        std::int32_t difficulty, std::int64_t score, std::int64_t time) {
  GDeathRecord record;
  record.m_nKillerType = type;
  record.m_nKillerColor = color;
  record.m_nShotType = shot;
  record.m_nMap = map;
  record.m_nDifficulty = difficulty;
  record.m_llScore = score;
  record.m_llTime = time;
  return record;
}

void expectRecord(const GDeathRecord& r, std::int32_t type, std::int32_t color, std::int32_t shot, std::int32_t map,
                  std::int32_t difficulty, std::int64_t score, std::int64_t time) {
  EXPECT_EQ(r.m_nKillerType, type);
  EXPECT_EQ(r.m_nKillerColor, color);
  EXPECT_EQ(r.m_nShotType, shot);
  EXPECT_EQ(r.m_nKillerId, -1);
  EXPECT_EQ(r.m_nMap, map);
  EXPECT_EQ(r.m_nDifficulty, difficulty);
  EXPECT_EQ(r.m_llScore, score);
  EXPECT_EQ(r.m_llTime, time);
}

// Counts the recorded message boxes whose text is the short-line report.
int tooFewArgumentReports() {
  int n = 0;
  for (const recorder::Box& box : recorder::boxes()) n += box.text == "RIP, too few arguments" ? 1 : 0;
  return n;
}

TEST(DeathRecord, LineLoadsFieldByFieldAndIsWrittenBackTheSame) {
  const GDeathRecord record = GDeathRecord::fromLine("38,0,-1,10,2,12345,1700000000");
  expectRecord(record, 38, 0, -1, 10, 2, 12345, 1700000000);
  EXPECT_EQ(record.toLine(), "38,0,-1,10,2,12345,1700000000\r\n");
  EXPECT_EQ(tooFewArgumentReports(), 0);
}

TEST(DeathRecord, ScoreAndTimeGoOutAsTheirLow32Bits) {
  const GDeathRecord record = makeRecord(1, 2, 3, 4, 5, 4294967296LL + 5, 2147483648LL);
  // Only the low 32 bits are written, read as signed. 4294967296 + 5 keeps 5, and 2147483648 wraps
  // to -2147483648.
  EXPECT_EQ(record.toLine(), "1,2,3,4,5,5,-2147483648\r\n");
  // A number the writer could not have produced keeps its low 32 bits too.
  expectRecord(GDeathRecord::fromLine("1,2,3,4,5,4294967301,-1"), 1, 2, 3, 4, 5, 5, -1);
}

TEST(DeathRecord, ShortLineIsReportedAndKeepsTheDefaults) {
  const std::int64_t before = std::time(nullptr);
  // Only three fields are given, so map, difficulty and score keep -1, 0 and 0. The time defaults
  // to the clock at reading, so it must fall between the two calls to std::time.
  const GDeathRecord record = GDeathRecord::fromLine("7,1,4");
  const std::int64_t after = std::time(nullptr);
  EXPECT_EQ(tooFewArgumentReports(), 1);
  ASSERT_FALSE(recorder::boxes().empty());
  EXPECT_EQ(recorder::boxes().back().caption, "Error! : QZLLib QZLError");
  EXPECT_EQ(record.m_nKillerType, 7);
  EXPECT_EQ(record.m_nKillerColor, 1);
  EXPECT_EQ(record.m_nShotType, 4);
  EXPECT_EQ(record.m_nMap, -1);
  EXPECT_EQ(record.m_nDifficulty, 0);
  EXPECT_EQ(record.m_llScore, 0);
  EXPECT_GE(record.m_llTime, before);
  EXPECT_LE(record.m_llTime, after);
}

TEST(DeathLogFile, RoundTripsANegativeScoreWithCrLfLines) {
  TempWorkDir dir;
  const std::vector<GDeathRecord> records = {makeRecord(38, 0, -1, 10, 2, -500, 1700000000),
                                             makeRecord(-1, -1, 12, 0, 5, 0, -3)};
  ASSERT_TRUE(writeDeathRecords("RIP.rip", records));
  EXPECT_EQ(dir.read("RIP.rip"), "38,0,-1,10,2,-500,1700000000\r\n-1,-1,12,0,5,0,-3\r\n");
  // The write leaves no RIP.rip.tmp behind.
  EXPECT_FALSE(dir.exists("RIP.rip.tmp"));
  const std::vector<GDeathRecord> read = readDeathRecords("RIP.rip");
  ASSERT_EQ(read.size(), 2u);
  expectRecord(read[0], 38, 0, -1, 10, 2, -500, 1700000000);
  expectRecord(read[1], -1, -1, 12, 0, 5, 0, -3);
}

TEST(DeathLogFile, JunkLinesNeverStopTheLoad) {
  TempWorkDir dir;
  dir.writeLines("RIP.rip", {"# a comment", "", "/ another", "; and another", "1,2,3,4,5,6,7,8,9",
                             "x,y,z,w,v,u,t", ",,,1,2", "\x83\x5A,\x83\x8B", std::string(300, ','),
                             "99999999999999999999,1,1,1,1,99999999999999999999,-99999999999999999999"});
  const std::vector<GDeathRecord> read = readDeathRecords("RIP.rip");
  // The four comment and empty lines are skipped. The other six each give a record, whatever their
  // text.
  ASSERT_EQ(read.size(), 6u);
  expectRecord(read[0], 1, 2, 3, 4, 5, 6, 7);  // fields past the seventh are ignored
  expectRecord(read[1], 0, 0, 0, 0, 0, 0, 0);  // text reads as 0
  EXPECT_EQ(read[2].m_nKillerType, 1);         // empty fields are dropped, so the rest moves left
  EXPECT_EQ(read[2].m_nKillerColor, 2);
  // ,,,1,2 keeps only two fields, so the line is short: its map stays -1 and it is reported.
  EXPECT_EQ(read[2].m_nMap, -1);
  EXPECT_EQ(read[3].m_nMap, -1);
  // A line of 300 commas has no fields at all, so the killer type keeps its default of -1.
  EXPECT_EQ(read[4].m_nKillerType, -1);
  EXPECT_EQ(read[5].m_llScore, -1);  // saturated text keeps the low 32 bits
  // The score saturates to the largest 64-bit value, whose low 32 bits read back as -1. The time
  // saturates to the smallest, whose low 32 bits are 0.
  EXPECT_EQ(read[5].m_llTime, 0);
  // The three reports come from the three short lines: the two-field line, the byte line and the
  // line of commas.
  EXPECT_EQ(tooFewArgumentReports(), 3);
}

TEST(DeathLogFile, LoneLfDoesNotEndARecord) {
  TempWorkDir dir;
  dir.write("RIP.rip", "1,2,3,4,5,6,7\n8,9,10,11,12,13,14\r\n");
  const std::vector<GDeathRecord> read = readDeathRecords("RIP.rip");
  ASSERT_EQ(read.size(), 1u);
  // The LF stays inside the seventh field, which still reads as 7. The numbers after it fall away
  // with the fields past the seventh.
  EXPECT_EQ(read[0].m_llTime, 7);
}

TEST(DeathLog, HubLoadsAndSavesItsDeathRecords) {
  TestGame game;
  EXPECT_TRUE(game.hub().m_vecDeathRecords.empty());
  game.dir().writeLines("RIP.rip", {"38,0,-1,10,2,12345,1700000000", "5,1,-1,3"});
  recorder::clearBoxes();
  EXPECT_TRUE(game.hub().loadRIP());
  ASSERT_EQ(game.hub().m_vecDeathRecords.size(), 2u);
  expectRecord(game.hub().m_vecDeathRecords[0], 38, 0, -1, 10, 2, 12345, 1700000000);
  EXPECT_EQ(game.hub().m_vecDeathRecords[1].m_nMap, 3);
  // The second line has four fields, so it loads with map 3 and is reported once.
  EXPECT_EQ(tooFewArgumentReports(), 1);

  game.hub().m_vecDeathRecords.push_back(makeRecord(9, 0, 4, 20, 1, 3000000000LL, 1700000100));
  ASSERT_TRUE(game.hub().saveRIP());
  const std::string bytes = game.dir().read("RIP.rip");
  // The first line is 29 characters long, so its CR LF ends at byte 31.
  EXPECT_EQ(bytes.substr(0, 31), "38,0,-1,10,2,12345,1700000000\r\n");
  // 3000000000 is written as its low 32 bits: 3000000000 - 4294967296 = -1294967296.
  EXPECT_NE(bytes.find("\r\n9,0,4,20,1,-1294967296,1700000100\r\n"), std::string::npos);
  // The first LF in the file comes right after the first CR.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

TEST(DeathLog, MissingFileIsReportedAndLeavesTheListEmpty) {
  TestGame game;
  game.hub().m_vecDeathRecords.push_back(GDeathRecord());
  recorder::clearBoxes();
  // Loading a missing file still returns true. It empties the list, reports the file once and does
  // not create it.
  EXPECT_TRUE(game.hub().loadRIP());
  EXPECT_TRUE(game.hub().m_vecDeathRecords.empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[RIP.rip]");
  EXPECT_FALSE(game.dir().exists("RIP.rip"));
}

}  // namespace
