/*
 * Checks GUserData, the player's records: ten high-score rows, kill counts per enemy type with
 * three colour cells for type 1, and a cleared counter for each of six difficulties. save writes
 * them as a fixed 3140-byte little-endian layout through user.sav.tmp. load reads user.sav back;
 * it writes the defaults when the file is missing, and copies a shorter file to user.sav.bad while
 * leaving the file in place until the next save. toBytes and fromBytes give the same layout
 * without files, and small offset helpers read it back. insertHighScore and the kill-count methods
 * are tested for ordering, bounds and saturation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GUserData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// The warning text expected when user.sav is missing, in UTF-8; the recorded box text is converted
// from CP932 before it is compared.
constexpr const char* kMissingUserFileText = "セーブファイルが存在しないか破損しています。初期化します。";

// Reads eight bytes at offset as a little-endian signed value, starting at the highest byte and
// shifting each lower one in; bytes 01 00 00 00 00 00 00 00 give 1. at() throws if the bytes end
// before offset + 8.
std::int64_t le64(const std::string& bytes, std::size_t offset) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return static_cast<std::int64_t>(value);
}

// The four-byte form of le64, used for kill counts and cleared counters.
std::int32_t le32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return static_cast<std::int32_t>(value);
}

// Each high-score row is 264 bytes, an 8-byte score then a 256-byte name field, so row 9 starts at
// 2376 and the rows end at 2640.
std::size_t rowOffset(int row) { return static_cast<std::size_t>(264 * row); }
// Kill counts follow the rows as int32 cells. Type 0 is at 2640, the three colours of type 1 are
// at 2644, 2648 and 2652, and type t of 2 or more is at 2640 + 4 × (t + 2), so type 2 is at 2656
// and type 116 at 3112.
std::size_t killOffset(int type, int color) {
  if (type == 0) return 2640;
  if (type == 1) return 2644 + 4 * static_cast<std::size_t>(color);
  return 2640 + 4 * static_cast<std::size_t>(type + 2);
}
// The six cleared counters follow the last kill cell, from 3116 to 3136, and the layout ends at
// 3140.
std::size_t clearedOffset(int difficulty) { return 3116 + 4 * static_cast<std::size_t>(difficulty); }

// Records with something in every part of the layout.
GUserData sampleRecords() {
  // Each value probes an edge: the largest int64, a negative score, raw non-ASCII name bytes, a
  // 255-byte name that leaves room for one zero, the first and last kill types with colours of
  // type 1, and nonzero counters.
  GUserData data;
  data.m_vecHighScores[0].m_llScore = std::numeric_limits<std::int64_t>::max();
  data.m_vecHighScores[0].m_strName = "MAXIMA";
  data.m_vecHighScores[3].m_llScore = -2;
  data.m_vecHighScores[3].m_strName = "ABC";
  data.m_vecHighScores[5].m_strName = "\x83\x5A\x83\x8B";  // Shift-JIS, kept as bytes
  data.m_vecHighScores[9].m_strName = std::string(255, 'N');
  data.m_vecKillCounts[0][0] = 1;
  data.m_vecKillCounts[1] = {4, 5, 7};
  data.m_vecKillCounts[2][0] = -3;
  data.m_vecKillCounts[116][0] = 9;
  data.m_nCleared = {0, 1, 0, 0, 2, 1};
  return data;
}

void expectSameRecords(const GUserData& a, const GUserData& b) {
  // Compares row by row so that a failure names its row; kill counts and counters are compared
  // whole.
  for (int row = 0; row < GUserData::kHighScoreRows; ++row) {
    EXPECT_EQ(a.m_vecHighScores[row].m_llScore, b.m_vecHighScores[row].m_llScore) << "row " << row;
    EXPECT_EQ(a.m_vecHighScores[row].m_strName, b.m_vecHighScores[row].m_strName) << "row " << row;
  }
  EXPECT_EQ(a.m_vecKillCounts, b.m_vecKillCounts);
  EXPECT_EQ(a.m_nCleared, b.m_nCleared);
}

// In the default records every row scores 10000 under the same name; type 1 has three zero colour
// cells, and each of the other 116 types has one.
TEST(UserData, StartsWithTenDefaultRowsAndNoKills) {
  const GUserData data;
  ASSERT_EQ(data.m_vecHighScores.size(), 10u);
  for (const GHighScoreEntry& entry : data.m_vecHighScores) {
    EXPECT_EQ(entry.m_llScore, 10000);
    EXPECT_EQ(entry.m_strName, "TARVEN");
  }
  ASSERT_EQ(data.m_vecKillCounts.size(), 117u);
  for (std::size_t type = 0; type < data.m_vecKillCounts.size(); ++type) {
    EXPECT_EQ(data.m_vecKillCounts[type], std::vector<std::int32_t>(type == 1 ? 3 : 1, 0)) << type;
  }
  for (std::int32_t cleared : data.m_nCleared) EXPECT_EQ(cleared, 0);
}

TEST(UserSaveFile, HoldsTheLayoutByteForByte) {
  TempWorkDir dir;
  ASSERT_TRUE(sampleRecords().save());
  const std::string bytes = dir.read("user.sav");
  // The layout is 10 × 264 + 119 × 4 + 6 × 4 = 2640 + 476 + 24 = 3140 bytes.
  ASSERT_EQ(bytes.size(), 3140u);
  EXPECT_EQ(le64(bytes, rowOffset(0)), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(le64(bytes, rowOffset(3)), -2);
  // A short name is padded with zeros to fill its 256-byte field.
  EXPECT_EQ(bytes.substr(rowOffset(3) + 8, 256), "ABC" + std::string(253, '\0'));
  EXPECT_EQ(le64(bytes, rowOffset(4)), 10000);
  EXPECT_EQ(bytes.substr(rowOffset(4) + 8, 7), std::string("TARVEN\0", 7));
  EXPECT_EQ(bytes.substr(rowOffset(9) + 8, 256), std::string(255, 'N') + '\0');
  EXPECT_EQ(le32(bytes, killOffset(0, 0)), 1);
  EXPECT_EQ(le32(bytes, killOffset(1, 0)), 4);
  EXPECT_EQ(le32(bytes, killOffset(1, 2)), 7);
  EXPECT_EQ(le32(bytes, killOffset(2, 0)), -3);
  EXPECT_EQ(le32(bytes, killOffset(116, 0)), 9);
  EXPECT_EQ(le32(bytes, clearedOffset(1)), 1);
  EXPECT_EQ(le32(bytes, clearedOffset(4)), 2);
  EXPECT_EQ(le32(bytes, clearedOffset(5)), 1);
  // The temporary file is gone once save has succeeded.
  EXPECT_FALSE(dir.exists("user.sav.tmp"));
}

// A full-length file loads with no message box and leaves no .bad copy.
TEST(UserSaveFile, LoadsBackWhatWasSaved) {
  TempWorkDir dir;
  const GUserData written = sampleRecords();
  ASSERT_TRUE(written.save());
  GUserData read;
  ASSERT_TRUE(read.load());
  expectSameRecords(read, written);
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_FALSE(dir.exists("user.sav.bad"));
}

// A 300-byte name is cut to 255 bytes, the most its 256-byte field holds with the zero after it.
TEST(UserSaveFile, NameLongerThanItsFieldKeeps255Bytes) {
  GUserData data;
  data.m_vecHighScores[0].m_strName = std::string(300, 'L');
  GUserData read;
  read.fromBytes(data.toBytes());
  EXPECT_EQ(read.m_vecHighScores[0].m_strName, std::string(255, 'L'));
}

// All 256 bytes of row 2's name are 'Z', with no zero. The read still stops at 255 and does not
// run into row 3, whose default name stays as it was.
TEST(UserSaveFile, NameFieldWithoutAZeroReadsAsItsFirst255Bytes) {
  std::string bytes = GUserData().toBytes();
  for (std::size_t i = 0; i < 256; ++i) bytes[rowOffset(2) + 8 + i] = 'Z';
  GUserData read;
  read.fromBytes(bytes);
  EXPECT_EQ(read.m_vecHighScores[2].m_strName, std::string(255, 'Z'));
  EXPECT_EQ(read.m_vecHighScores[3].m_strName, "TARVEN");
}

// A missing file is no failure: load returns true, warns once, and writes the default records,
// with every row at 10000.
TEST(UserSaveFile, MissingFileIsAnnouncedAndWrittenWithTheDefaults) {
  TempWorkDir dir;
  GUserData data;
  EXPECT_TRUE(data.load());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Warning");
  EXPECT_EQ(cp932ToUtf8(recorder::boxes()[0].text), kMissingUserFileText);
  const std::string bytes = dir.read("user.sav");
  EXPECT_EQ(bytes, GUserData().toBytes());
  ASSERT_EQ(bytes.size(), 3140u);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(le64(bytes, rowOffset(row)), 10000) << row;
  expectSameRecords(data, GUserData());
}

TEST(UserSaveFile, ShortFileReadsWhatItHoldsAndIsCopiedAsideAndLeftInPlace) {
  TempWorkDir dir;
  const std::string full = sampleRecords().toBytes();
  // Ends inside the name of row 3, after its score.
  const std::string shortFile = full.substr(0, rowOffset(3) + 100);
  dir.write("user.sav", shortFile);
  dir.write("user.sav.bad", "an older broken file");
  GUserData data;
  EXPECT_TRUE(data.load());
  EXPECT_EQ(data.m_vecHighScores[0].m_strName, "MAXIMA");
  EXPECT_EQ(data.m_vecHighScores[3].m_llScore, -2);
  // Row 3's name field is cut short, so it reads as empty even though its bytes begin with ABC;
  // rows 4 to 9 and all counts, which the file lacks, read as zeros rather than defaults.
  EXPECT_EQ(data.m_vecHighScores[3].m_strName, "");
  for (int row = 4; row < 10; ++row) {
    EXPECT_EQ(data.m_vecHighScores[row].m_llScore, 0) << row;
    EXPECT_EQ(data.m_vecHighScores[row].m_strName, "") << row;
  }
  EXPECT_EQ(data.getKillCount(1, 2), 0);
  EXPECT_EQ(data.m_nCleared[5], 0);
  EXPECT_TRUE(recorder::boxes().empty());
  // A copy of the player's records survives the exit's save beside it, and
  // until that save the file itself stays as it was, so a run that never
  // reaches its exit loses nothing.
  EXPECT_EQ(dir.read("user.sav.bad"), shortFile);
  EXPECT_EQ(dir.read("user.sav"), shortFile);
  EXPECT_TRUE(data.save());
  // The short file replaced the older .bad copy, and the save rewrites user.sav at full length
  // without touching that copy.
  EXPECT_EQ(dir.read("user.sav.bad"), shortFile);
  EXPECT_EQ(dir.read("user.sav").size(), 3140u);
}

// A zero-length file reads as all zeros, not defaults, and raises no box; a .bad copy is made, and
// user.sav stays empty until a save.
TEST(UserSaveFile, EmptyFileReadsAsZerosAndIsCopiedAside) {
  TempWorkDir dir;
  dir.write("user.sav", "");
  GUserData data;
  EXPECT_TRUE(data.load());
  for (const GHighScoreEntry& entry : data.m_vecHighScores) {
    EXPECT_EQ(entry.m_llScore, 0);
    EXPECT_EQ(entry.m_strName, "");
  }
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_TRUE(dir.exists("user.sav.bad"));
  EXPECT_TRUE(dir.exists("user.sav"));
  EXPECT_EQ(dir.read("user.sav"), "");
}

// Bytes past 3140 are ignored on load; the file counts as whole, so no copy is made and nothing is
// rewritten.
TEST(UserSaveFile, LongerFileReadsItsLayoutAndIsLeftAlone) {
  TempWorkDir dir;
  const std::string longer = sampleRecords().toBytes() + std::string(100, '\x7F');
  dir.write("user.sav", longer);
  GUserData data;
  EXPECT_TRUE(data.load());
  expectSameRecords(data, sampleRecords());
  EXPECT_FALSE(dir.exists("user.sav.bad"));
  EXPECT_EQ(dir.read("user.sav"), longer);
}

TEST(UserSaveFile, RandomBytesOfAnyLengthLoadWithoutHarm) {
  TempWorkDir dir;
  // A fixed seed makes the 40 lengths and contents the same on every run.
  std::mt19937 random(20240611u);
  for (int round = 0; round < 40; ++round) {
    std::string bytes(random() % 4000, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    dir.write("user.sav", bytes);
    GUserData data;
    EXPECT_TRUE(data.load());
    EXPECT_EQ(data.toBytes().size(), 3140u);
    // A .bad copy exists exactly when the file is shorter than the layout, and it holds the same
    // bytes.
    EXPECT_EQ(dir.exists("user.sav.bad"), bytes.size() < 3140u);
    if (bytes.size() < 3140u) {
      EXPECT_EQ(dir.read("user.sav.bad"), bytes);
    }
    EXPECT_EQ(dir.read("user.sav"), bytes);
    // Reading the rewritten layout gives the same records again.
    GUserData again;
    again.fromBytes(data.toBytes());
    expectSameRecords(again, data);
    // Removing the copy makes the next round's existence check start with no .bad file.
    std::remove("user.sav.bad");
  }
  EXPECT_TRUE(recorder::boxes().empty());
}

TEST(UserSaveFile, FailedWriteKeepsTheLastGoodFile) {
  TempWorkDir dir;
  GUserData data = sampleRecords();
  ASSERT_TRUE(data.save());
  const std::string good = dir.read("user.sav");
  // A folder in the way of the temporary file makes the write fail.
  dir.write("user.sav.tmp/blocker", "");
  data.m_vecHighScores[0].m_llScore = 1;
  // save returns false, reports once, and leaves the earlier user.sav byte for byte.
  EXPECT_FALSE(data.save());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Error");
  EXPECT_EQ(recorder::boxes()[0].text, "Save faild");
  EXPECT_EQ(dir.read("user.sav"), good);
}

// The defaults cannot be written. The missing-file warning, the save's own error and a final write
// error make three boxes; load returns false, and the records in memory stay the defaults.
TEST(UserSaveFile, MissingFileThatCannotBeWrittenIsReported) {
  TempWorkDir dir;
  dir.write("user.sav.tmp/blocker", "");
  GUserData data;
  EXPECT_FALSE(data.load());
  const auto& boxes = recorder::boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[1].text, "Save faild");
  EXPECT_EQ(boxes[2].caption, "Error");
  EXPECT_EQ(boxes[2].text, "Cannot write save data");
  expectSameRecords(data, GUserData());
}

// Scores of the table before an insertion: 1000, 900, ..., 100.
GUserData descendingTable() {
  GUserData data;
  for (int row = 0; row < 10; ++row) {
    data.m_vecHighScores[row].m_llScore = 1000 - 100 * row;
    // The names R0 to R9 show which row an entry came from after the shift.
    data.m_vecHighScores[row].m_strName = "R" + std::to_string(row);
  }
  return data;
}

struct InsertCase {
  const char* name;
  std::int64_t score;
  int row;  // -1: not inserted
};

class HighScoreInsert : public ::testing::TestWithParam<InsertCase> {};

// Rows above the insertion keep their entries, the new entry takes its row, and each row below
// holds the entry from the row above it, so the old row 9 is dropped.
TEST_P(HighScoreInsert, TakesTheFirstLowerRowAndDropsTheLast) {
  const InsertCase& c = GetParam();
  GUserData data = descendingTable();
  const GUserData before = data;
  EXPECT_EQ(data.insertHighScore(c.score, "NEW"), c.row);
  if (c.row < 0) {
    expectSameRecords(data, before);
    return;
  }
  for (int row = 0; row < 10; ++row) {
    const GHighScoreEntry& entry = data.m_vecHighScores[row];
    if (row < c.row) {
      EXPECT_EQ(entry.m_strName, before.m_vecHighScores[row].m_strName);
    } else if (row == c.row) {
      EXPECT_EQ(entry.m_llScore, c.score);
      EXPECT_EQ(entry.m_strName, "NEW");
    } else {
      EXPECT_EQ(entry.m_strName, before.m_vecHighScores[row - 1].m_strName);
    }
  }
}

// A new score goes below every row with an equal or higher score: 500 ties row 5 and lands at 6,
// 1000 ties row 0 and lands at 1, and 100 ties the last row, so it has no place.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoreInsert,
    ::testing::Values(InsertCase{"BestGoesFirst", 5000, 0}, InsertCase{"EqualScoreGoesBelowTheExistingRow", 500, 6},
                      InsertCase{"EqualToTheBestGoesSecond", 1000, 1}, InsertCase{"JustAboveTheLastRow", 101, 9},
                      InsertCase{"EqualToTheLastRowIsNotInserted", 100, -1},
                      InsertCase{"BelowTheLastRowIsNotInserted", 50, -1},
                      InsertCase{"NegativeIsNotInserted", -1, -1},
                      InsertCase{"HighestScoreGoesFirst", std::numeric_limits<std::int64_t>::max(), 0}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

// All ten default rows hold 10000, so a tie is refused, while 10001 takes row 0 and pushes one
// default row out.
TEST(HighScoreInsert, DefaultTableTakes10001ButNot10000) {
  GUserData data;
  EXPECT_EQ(data.insertHighScore(10000, "SAME"), -1);
  expectSameRecords(data, GUserData());
  EXPECT_EQ(data.insertHighScore(10001, "ABOVE"), 0);
  EXPECT_EQ(data.m_vecHighScores[0].m_strName, "ABOVE");
  for (int row = 1; row < 10; ++row) EXPECT_EQ(data.m_vecHighScores[row].m_strName, "TARVEN");
}

// The rank is read from the game state of the same hub whose records take the insert; 750 beats
// 700 and lands at row 3, and a refused insert leaves that rank of 3 in place.
TEST(HighScoreInsert, MarksTheRowTakenForTheList) {
  TestGame game;
  game.hub().m_game.m_nHighScoreRank = -1;
  GUserData& data = game.hub().m_userData;
  data = descendingTable();
  EXPECT_EQ(data.insertHighScore(750, "MID"), 3);
  EXPECT_EQ(game.hub().m_game.m_nHighScoreRank, 3);
  EXPECT_EQ(data.insertHighScore(1, "LOW"), -1);
  EXPECT_EQ(game.hub().m_game.m_nHighScoreRank, 3);
}

// Type 1 keeps a count for each colour from 0 to 2, and each add raises one cell by 1.
TEST(KillCounts, CountPerTypeAndPerColourOfTypeOne) {
  GUserData data;
  data.addKillCount(1, 0);
  data.addKillCount(1, 2);
  data.addKillCount(1, 2);
  data.addKillCount(116, 0);
  EXPECT_EQ(data.getKillCount(1, 0), 1);
  EXPECT_EQ(data.getKillCount(1, 1), 0);
  EXPECT_EQ(data.getKillCount(1, 2), 2);
  EXPECT_EQ(data.getKillCount(116, 0), 1);
}

// For types other than 1 the colour is ignored, and add and read both use cell 0; for type 1, a
// colour outside 0 to 2, such as 3, -4 or -1, also maps to cell 0.
TEST(KillCounts, ColoursARowDoesNotCountGoToColourZero) {
  GUserData data;
  data.addKillCount(5, 2);
  data.addKillCount(5, -1);
  data.addKillCount(1, 3);
  data.addKillCount(1, -4);
  EXPECT_EQ(data.getKillCount(5, 0), 2);
  EXPECT_EQ(data.getKillCount(5, 7), 2);
  EXPECT_EQ(data.getKillCount(1, 0), 2);
  EXPECT_EQ(data.getKillCount(1, -1), 2);
}

// Types below 0 or above 116, the int extremes included, neither change the records nor read as
// anything but 0.
TEST(KillCounts, TypesOutsideTheTableAreIgnoredAndReadZero) {
  GUserData data;
  for (int type : {-1, 117, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    data.addKillCount(type, 0);
    EXPECT_EQ(data.getKillCount(type, 0), 0) << type;
  }
  expectSameRecords(data, GUserData());
}

// Adding to a count already at INT32_MAX leaves it at INT32_MAX instead of overflowing.
TEST(KillCounts, CountLoadedAtTheTopStaysThere) {
  GUserData data;
  data.m_vecKillCounts[7][0] = std::numeric_limits<std::int32_t>::max();
  data.addKillCount(7, 0);
  EXPECT_EQ(data.getKillCount(7, 0), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
