// The line reader and the table reader: which lines every data file yields,
// by file kind, and what a bad or missing file gives.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLText.h"

namespace {

using testing_support::TempWorkDir;

// --- readLines ------------------------------------------------------------------

struct ReadLinesCase {
  const char* name;
  std::string bytes;      // the file exactly as it lies on disk
  bool skipComments;      // true: lists and tables; false: setting, block, event files
  QZLLineList lines;
};

class TextReadLines : public ::testing::TestWithParam<ReadLinesCase> {};

TEST_P(TextReadLines, YieldsTheLinesOfItsFileKind) {
  const ReadLinesCase& c = GetParam();
  TempWorkDir dir;
  dir.write("data/f.txt", c.bytes);
  EXPECT_EQ(readLines("data\\f.txt", c.skipComments), c.lines);
  EXPECT_TRUE(recorder::boxes().empty());
}

const std::string kCommented = "#hash\r\n/slash\r\n;semi\r\n\r\nkeep\r\n";
const std::string kLong(20000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, TextReadLines,
    ::testing::Values(
        ReadLinesCase{"LastLineWithoutCrLfIsKept", "a\r\nb", true, {"a", "b"}},
        ReadLinesCase{"FinalCrLfAddsNoEmptyLine", "a\r\nb\r\n", false, {"a", "b"}},
        ReadLinesCase{"CommentsDroppedWhenSkipping", kCommented, true, {"keep"}},
        ReadLinesCase{"EveryLineKeptWhenNotSkipping", kCommented, false, {"#hash", "/slash", ";semi", "", "keep"}},
        ReadLinesCase{"BlankLineAndBlankBeforeHashAreNoComments", " \r\n #x\r\n", true, {" ", " #x"}},
        ReadLinesCase{"LinesAreNotTrimmed", " a \t\r\n", true, {" a \t"}},
        ReadLinesCase{"LfOnlyFileIsOneLine", "a\nb\nc\n", true, {"a\nb\nc\n"}},
        ReadLinesCase{"LoneCrStaysInTheLine", "a\rb\r\n", false, {"a\rb"}},
        ReadLinesCase{"EmptyFileHasNoLines", "", false, {}},
        ReadLinesCase{"OnlyCrLfIsOneEmptyLine", "\r\n", false, {""}},
        ReadLinesCase{"PercentSignsStayLiteral", "%d%s%n\r\n", true, {"%d%s%n"}},
        ReadLinesCase{"LongLineComesInPieces", kLong + "\r\nz\r\n", true,
                      {std::string(10239, 'x'), std::string(20000 - 10239, 'x'), "z"}}),
    [](const ::testing::TestParamInfo<ReadLinesCase>& info) { return info.param.name; });

TEST(TextReadLinesFailure, MissingFileIsReportedWithItsPathAsTextAndGivesNoLines) {
  TempWorkDir dir;
  QZLLineList lines = {"stale"};
  readLinesInto(lines, "data\\%d%s.txt");
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Error! : QZLLib QZLError");
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\%d%s.txt]");
}

TEST(TextReadLinesFailure, FolderIsReportedLikeAMissingFile) {
  TempWorkDir dir;
  dir.write("data/maps/x.txt", "1\r\n");
  EXPECT_TRUE(readLines("data\\maps").empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\maps]");
}

// --- readIntTable -----------------------------------------------------------------

struct IntTableCase {
  const char* name;
  std::string bytes;
  std::vector<QZLIntRow> rows;
  std::int32_t width;
};

class TextIntTable : public ::testing::TestWithParam<IntTableCase> {};

TEST_P(TextIntTable, ReadsRowsAndTheWidthOfTheLastRow) {
  const IntTableCase& c = GetParam();
  TempWorkDir dir;
  dir.write("data/maps/layer.csv", c.bytes);
  const std::unique_ptr<QZLIntTable> table = readIntTable("data\\maps\\layer.csv");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows, c.rows);
  EXPECT_EQ(table->width, c.width);
  EXPECT_TRUE(recorder::boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextIntTable,
    ::testing::Values(
        IntTableCase{"SlashAndEmptyLinesSkippedEmptyCellShiftsLeft", "1,2,3\r\n/comment\r\n\r\n4,,5\r\n",
                     {{1, 2, 3}, {4, 5}}, 2},
        IntTableCase{"LineOfCommasIsAnEmptyRow", ",,,\r\n", {{}}, 0},
        IntTableCase{"HashAndSemicolonLinesReadAsZeros", "#a,b\r\n;c\r\n", {{0, 0}, {0}}, 1},
        IntTableCase{"FieldsReadWithAtoi", " 7, x8,9z,-3,+4\r\n", {{7, 0, 9, -3, 4}}, 5},
        IntTableCase{"WidthFollowsTheLastRowNotTheFirst", "1,2,3,4\r\n5\r\n", {{1, 2, 3, 4}, {5}}, 1},
        IntTableCase{"LfOnlyLayerIsOneRow", "1,2\n3,4\n", {{1, 2, 4}}, 3},
        IntTableCase{"EmptyFileIsAnEmptyTable", "", {}, 0}),
    [](const ::testing::TestParamInfo<IntTableCase>& info) { return info.param.name; });

TEST(TextIntTableFailure, MissingFileIsReportedAndGivesAnEmptyTable) {
  TempWorkDir dir;
  const std::unique_ptr<QZLIntTable> table = readIntTable("data\\maps\\none.csv");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->rows.empty());
  EXPECT_EQ(table->width, 0);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\maps\\none.csv]");
}

TEST(TextIntTableRows, BuiltRowsAreAppendedInOrder) {
  QZLIntTable table;
  const std::int32_t values[] = {3, -1, 7};
  addIntRow(makeIntRow(3, values), table);
  appendIntRow(table, "8,9");
  EXPECT_EQ(table.rows, (std::vector<QZLIntRow>{{3, -1, 7}, {8, 9}}));
  EXPECT_EQ(table.width, 2);
}

}  // namespace
