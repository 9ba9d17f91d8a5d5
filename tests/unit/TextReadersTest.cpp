// The line reader and the table reader: which lines every data file yields,
// by file kind, and what a bad or missing file gives.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLText.h"

namespace {

using testing_support::TempWorkDir;

// --- readLines ------------------------------------------------------------------

struct ReadLinesCase {
  const char* name;
  std::string bytes;      // the file exactly as it lies on disk
  bool skipComments;      // true: lists and tables; false: setting, block, event files
  // The lines readLines must return, in order; each is compared whole, so a stray CR or a trimmed
  // blank fails the case.
  QZLLineList lines;
};

class TextReadLines : public ::testing::TestWithParam<ReadLinesCase> {};

TEST_P(TextReadLines, YieldsTheLinesOfItsFileKind) {
  const ReadLinesCase& c = GetParam();
  TempWorkDir dir;
  dir.write("data/f.txt", c.bytes);
  EXPECT_EQ(readLines("data\\f.txt", c.skipComments), c.lines);
  // Comment lines, odd line endings and long lines are no error: no case may record a message box.
  EXPECT_TRUE(recorder::boxes().empty());
}

// Each of the three comment markers opens one line, followed by an empty line and one kept line,
// so the skipping and non-skipping cases read the same bytes.
const std::string kCommented = "#hash\r\n/slash\r\n;semi\r\n\r\nkeep\r\n";
// Longer than one piece of the reader, so LongLineComesInPieces sees it split.
const std::string kLong(20000, 'x');

// Only CR LF ends a line, so a lone LF or CR stays inside: "a\nb\nc\n" is one line with its LFs.
// Only a line whose first byte is '#', '/' or ';' is a comment, so a leading space keeps " #x".
// The 20000-byte line comes back as a piece of 10239 bytes, then the remaining 9761, then "z".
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

// The path holds printf-style specifiers, and the reported text shows them unchanged; the list is
// also emptied, so "stale" does not survive a failed read.
TEST(TextReadLinesFailure, MissingFileIsReportedWithItsPathAsTextAndGivesNoLines) {
  TempWorkDir dir;
  QZLLineList lines = {"stale"};
  readLinesInto(lines, "data\\%d%s.txt");
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Error! : QZLLib QZLError");
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\%d%s.txt]");
}

// data\maps exists as a folder holding x.txt, yet opening it as a file fails with the same message
// and no lines as a missing file.
TEST(TextReadLinesFailure, FolderIsReportedLikeAMissingFile) {
  TempWorkDir dir;
  dir.write("data/maps/x.txt", "1\r\n");
  EXPECT_TRUE(readLines("data\\maps").empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\maps]");
}

// A reader that keeps what it read for later uses must know whether reading
// the file again would say something again.
struct AsWrittenCase {
  const char* name;
  const char* bytes;  // null: no such file
  bool asWritten;
};

class TextReadAsWritten : public ::testing::TestWithParam<AsWrittenCase> {};

TEST_P(TextReadAsWritten, IsTrueOnlyWhenNothingWasReportedOfTheFile) {
  TempWorkDir dir;
  QZLLog log;
  if (GetParam().bytes != nullptr) dir.write("data/f.txt", GetParam().bytes);
  QZLLineList lines;
  EXPECT_EQ(readLinesInto(lines, "data\\f.txt"), GetParam().asWritten);
  // A report may be a message box or a line in qzllib-log.txt; either one counts, so the return
  // value must be false exactly when one of them appeared.
  const bool reported = !recorder::boxes().empty() || !dir.read("qzllib-log.txt").empty();
  EXPECT_EQ(reported, !GetParam().asWritten);
}

// An empty file counts as written, having no line end to get wrong; an LF-only file, a leading
// byte-order mark and a missing file each report and give false.
INSTANTIATE_TEST_SUITE_P(Cases, TextReadAsWritten,
                         ::testing::Values(AsWrittenCase{"CrLfFile", "a\r\nb\r\n", true},
                                           AsWrittenCase{"EmptyFile", "", true},
                                           AsWrittenCase{"LfOnlyFile", "a\nb\n", false},
                                           AsWrittenCase{"ByteOrderMark", "\xEF\xBB\xBF" "a\r\n", false},
                                           AsWrittenCase{"MissingFile", nullptr, false}),
                         [](const ::testing::TestParamInfo<AsWrittenCase>& info) { return info.param.name; });

// --- readIntTable -----------------------------------------------------------------

struct IntTableCase {
  const char* name;
  std::string bytes;
  std::vector<QZLIntRow> rows;
  std::int32_t width;
};

class TextIntTable : public ::testing::TestWithParam<IntTableCase> {};

// width is the cell count of the last row read, not the widest row.
TEST_P(TextIntTable, ReadsRowsAndTheWidthOfTheLastRow) {
  const IntTableCase& c = GetParam();
  TempWorkDir dir;
  dir.write("data/maps/layer.csv", c.bytes);
  const std::unique_ptr<QZLIntTable> table = readIntTable("data\\maps\\layer.csv");
  // Even a missing file gives an allocated table, so a null pointer here is a failure.
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows, c.rows);
  EXPECT_EQ(table->width, c.width);
  EXPECT_TRUE(recorder::boxes().empty());
}

// Cells are split on commas and read with atoi. Empty cells are dropped, so "4,,5" gives {4, 5}
// and ",,," an empty row. Only '/' lines and empty lines are skipped, so "#a,b" gives {0, 0}.
// Since only CR LF ends a row, "1,2\n3,4\n" is one row with cells "1", "2\n3" and "4\n", which
// atoi reads as 1, 2 and 4.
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

// A missing layer gives an empty table of width 0 and one message box naming the path.
TEST(TextIntTableFailure, MissingFileIsReportedAndGivesAnEmptyTable) {
  TempWorkDir dir;
  const std::unique_ptr<QZLIntTable> table = readIntTable("data\\maps\\none.csv");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->rows.empty());
  EXPECT_EQ(table->width, 0);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\maps\\none.csv]");
}

// makeIntRow builds a row from a count and an array, and appendIntRow parses "8,9" into {8, 9};
// both append after the rows already there, and width follows the last one added, giving 2.
TEST(TextIntTableRows, BuiltRowsAreAppendedInOrder) {
  QZLIntTable table;
  const std::int32_t values[] = {3, -1, 7};
  addIntRow(makeIntRow(3, values), table);
  appendIntRow(table, "8,9");
  EXPECT_EQ(table.rows, (std::vector<QZLIntRow>{{3, -1, 7}, {8, 9}}));
  EXPECT_EQ(table.width, 2);
}

// --- What the log says about files saved by other editors ---------------------------

// The log's lines, without their CR LF.
std::vector<std::string> logLines(const TempWorkDir& dir) {
  std::vector<std::string> lines;
  const std::string bytes = dir.read("qzllib-log.txt");
  // Splits on CR LF and keeps a last piece that has none; a log ending in CR LF gives no empty
  // last line, because the loop stops once start reaches the size.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // Adding 2 steps over both bytes of the CR LF.
    start = end + 2;
  }
  return lines;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct EditorCase {
  const char* name;
  std::string bytes;
  const char* complaint;  // a part of the one log line; nullptr: nothing is logged
};

class TextReadersLogEditorFaults : public ::testing::TestWithParam<EditorCase> {};

TEST_P(TextReadersLogEditorFaults, EveryReaderLogsOneLineNamingTheFile) {
  const EditorCase& c = GetParam();
  TempWorkDir dir;
  QZLLog log;
  // The same bytes go to a list file and to a map layer, so both readers meet the same fault and
  // each must log it once under its own path.
  dir.write("data/maps/map000.csv", c.bytes);
  dir.write("data/MapFileList.txt", c.bytes);
  const QZLLineList lines = readLines("data\\MapFileList.txt");
  const std::unique_ptr<QZLIntTable> table = readIntTable("data\\maps\\map000.csv");
  const std::vector<std::string> logged = logLines(dir);
  // The reading itself stays what the format makes of the bytes.
  EXPECT_EQ(lines.size(), table->rows.size());
  if (c.complaint == nullptr) {
    // The streamed message is evaluated only when the expectation fails, that is when logged has a
    // line, so front() is not called on an empty vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
    return;
  }
  // One line from each reader, in call order; rfind(prefix, 0) == 0 checks that the line starts
  // with the path and ": ".
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].rfind("data\\MapFileList.txt: ", 0), 0u) << logged[0];
  EXPECT_TRUE(contains(logged[0], c.complaint)) << logged[0];
  EXPECT_EQ(logged[1].rfind("data\\maps\\map000.csv: ", 0), 0u) << logged[1];
  EXPECT_TRUE(contains(logged[1], c.complaint)) << logged[1];
  // These faults go to the log only, with no message box.
  EXPECT_TRUE(recorder::boxes().empty());
}

// A lone LF inside a CR LF file, a byte-order mark after the first line and non-ASCII first bytes
// draw no complaint; of these cases, only an LF-only file and a mark at the very start are logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReadersLogEditorFaults,
    ::testing::Values(EditorCase{"CrLfFile", "0,1\r\n2,3\r\n", nullptr},
                      // A lone LF inside a line of a CR LF file may be meant.
                      EditorCase{"LfInsideALineOfACrLfFile", "0,1\n2\r\n3\r\n", nullptr},
                      EditorCase{"LfOnlyFile", "0,1\n2,3\n", "must end with CR LF"},
                      EditorCase{"LfOnlyFileWithoutFinalLineEnd", "0,1\n2,3", "must end with CR LF"},
                      EditorCase{"ByteOrderMark", "\xEF\xBB\xBF" "0,1\r\n2,3\r\n", "byte-order mark"},
                      EditorCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "byte-order mark"},
                      EditorCase{"ByteOrderMarkAfterTheFirstLine", "0\r\n\xEF\xBB\xBF" "1\r\n", nullptr},
                      EditorCase{"ShiftJisFirstLine", "\x82\xa0,1\r\n", nullptr}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return info.param.name; });

TEST(TextReadersLogEditorFaults, LfOnlyFileWithAByteOrderMarkLogsBothOnce) {
  TempWorkDir dir;
  QZLLog log;
  dir.write("data/event/EventPack.txt", "\xEF\xBB\xBF[1]\nTALK,1\n");
  // Read without skipping comments, the LF-only file is one line; the log gets the CR LF complaint
  // first and the byte-order-mark complaint second, each once.
  EXPECT_EQ(readLines("data\\event\\EventPack.txt", false).size(), 1u);
  const std::vector<std::string> logged = logLines(dir);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_TRUE(contains(logged[0], "CR LF"));
  EXPECT_TRUE(contains(logged[1], "byte-order mark"));
}

}  // namespace
