// The engine's log file: emptied when the run's log object is built, one
// CR LF line per print, flushed at once, UTF-8 on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"

namespace {

using testing_support::TempWorkDir;

// Each test reads this name inside its own TempWorkDir, which is also where the log object writes
// it.
constexpr char kLogName[] = "qzllib-log.txt";

TEST(LogFile, BuildingTheLogEmptiesTheFileOfTheLastRun) {
  TempWorkDir dir;
  // The old line is written before the log object exists, so an empty read afterward shows that
  // the constructor truncated the file.
  dir.write(kLogName, "a line of the last run\r\n");
  QZLLog log;
  // Checking isOpen first keeps a failed open from passing as an empty file.
  EXPECT_TRUE(log.isOpen());
  EXPECT_TRUE(dir.exists(kLogName));
  EXPECT_EQ(dir.read(kLogName), "");
}

TEST(LogFile, SecondRunStartsWithAnEmptyLog) {
  TempWorkDir dir;
  { QZLLog first; first.print("run %d", 1); }
  // The first log is destroyed at the closing brace, so this read shows what a finished run leaves
  // on disk.
  EXPECT_EQ(dir.read(kLogName), "run 1\r\n");
  QZLLog second;
  // The second log is only built and never prints, yet the first run's line is already gone.
  EXPECT_EQ(dir.read(kLogName), "");
}

TEST(LogFile, EachPrintIsOneCrLfLineInTheFileBeforeTheCallReturns) {
  TempWorkDir dir;
  QZLLog log;
  log.print("%s:%d", "first", 1);
  // No destructor runs between the print and the read, so the line must already be flushed when
  // print returns.
  EXPECT_EQ(dir.read(kLogName), "first:1\r\n");
  log.print("second");
  EXPECT_EQ(dir.read(kLogName), "first:1\r\nsecond\r\n");
}

struct LogTextCase {
  const char* name;
  std::string text;  // Shift-JIS, as the program holds it
  std::string file;  // the bytes of the line in the file
};

class LogFileText : public ::testing::TestWithParam<LogTextCase> {};

TEST_P(LogFileText, TextIsWrittenAsItStandsInUtf8) {
  TempWorkDir dir;
  QZLLog log;
  // printText takes the text as it stands, so in PercentSignsStay the %d, %s and %n come out
  // literally and are not read as conversions.
  log.printText(GetParam().text);
  EXPECT_EQ(dir.read(kLogName), GetParam().file);
}

// The lambda names each instance after its name field in gtest's report.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFileText,
    ::testing::Values(LogTextCase{"Ascii", "NML:GSDMap:setupMap(12):ok", "NML:GSDMap:setupMap(12):ok\r\n"},
                      LogTextCase{"PercentSignsStay", "data\\%d%s%n.txt", "data\\%d%s%n.txt\r\n"},
                      LogTextCase{"ShiftJisBecomesUtf8", "\x82\xa0\x83\x41", "\xe3\x81\x82\xe3\x82\xa2\r\n"},
                      LogTextCase{"HalfWidthKatakana", "\xb1", "\xef\xbd\xb1\r\n"},
                      LogTextCase{"LoneLeadByteBecomesReplacement", "\x82", "\xef\xbf\xbd\r\n"},
                      LogTextCase{"EmptyTextIsAnEmptyLine", "", "\r\n"}),
    [](const ::testing::TestParamInfo<LogTextCase>& info) { return info.param.name; });

// A line is formatted into a buffer of 102400 bytes: up to 102399 bytes of
// text stand in the file, whichever way the line is written.
struct LineLengthCase {
  const char* name;
  std::size_t length;
  std::size_t kept;
};

class LogLineLength : public ::testing::TestWithParam<LineLengthCase> {};

TEST_P(LogLineLength, KeepsUpTo102399BytesOfTheFormattedText) {
  const std::string text(GetParam().length, 'a');
  // The CR LF comes after the cut: for OneTooLong, 102400 bytes keep 102399 and add two more,
  // 102401 bytes on disk.
  const std::string expected = std::string(GetParam().kept, 'a') + "\r\n";
  {
    // Each way of writing gets a fresh TempWorkDir, so each read sees only its own line.
    TempWorkDir dir;
    QZLLog log;
    log.print("%s", text.c_str());
    EXPECT_EQ(dir.read(kLogName), expected);
  }
  {
    TempWorkDir dir;
    // The shorthand writes only while a log object lives, so this one is built although it is
    // never named.
    QZLLog log;
    QZLLogPrint("%s", text.c_str());
    EXPECT_EQ(dir.read(kLogName), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LogLineLength,
                         ::testing::Values(LineLengthCase{"Short", 40, 40}, LineLengthCase{"Long", 5000, 5000},
                                           LineLengthCase{"Longest", 102399, 102399},
                                           LineLengthCase{"OneTooLong", 102400, 102399},
                                           LineLengthCase{"FarTooLong", 150000, 102399}),
                         [](const ::testing::TestParamInfo<LineLengthCase>& info) { return info.param.name; });

TEST(LogFile, UnwritableLogIsShownNotLoggedAndRetriedOnEachPrint) {
  TempWorkDir dir;
  // A folder of the log's name: the file cannot be created.
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / kLogName);
  QZLLog log;
  EXPECT_FALSE(log.isOpen());
  // recorder::boxes() collects the message boxes shown so far; the failed open in the constructor
  // adds exactly one.
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "error");
  EXPECT_EQ(recorder::boxes()[0].text, "failed to open log file");

  log.print("dropped");
  // The print tries the open again, fails, and shows a second box.
  EXPECT_EQ(recorder::boxes().size(), 2u);

  std::filesystem::remove(std::filesystem::path(dir.path()) / kLogName);
  // With the folder gone, this print's retry opens the file, so "kept" is its only line and no box
  // is added.
  log.print("kept");
  EXPECT_TRUE(log.isOpen());
  EXPECT_EQ(dir.read(kLogName), "kept\r\n");
  EXPECT_EQ(recorder::boxes().size(), 2u);
}

TEST(LogFile, ShorthandWithoutALogObjectDoesNothing) {
  TempWorkDir dir;
  // With no log object built, the call has nowhere to write and creates no file.
  QZLLogPrint("%s", "nowhere");
  EXPECT_FALSE(dir.exists(kLogName));
}

}  // namespace
