// The error routine, the message box routine, the exception and the checked
// look-up: what a failed check leaves in the log and on the screen.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLException.h"
#include "qzllib/QZLLog.h"

namespace {

using testing_support::TempWorkDir;

// The log file QZLLog writes into the temporary working directory.
constexpr char kLogName[] = "qzllib-log.txt";
constexpr char kErrorCaption[] = "Error! : QZLLib QZLError";

// A passing check writes no log text and no standard error output, shows no box, and records no
// platform call.
TEST(ErrorRoutine, PassedCheckWritesNothingAndShowsNothing) {
  TempWorkDir dir;
  QZLLog log;
  QZLError(true, "%s", "never");
  EXPECT_EQ(dir.read(kLogName), "");
  EXPECT_EQ(recorder::standardError(), "");
  EXPECT_TRUE(recorder::boxes().empty());
  EXPECT_TRUE(recorder::calls().empty());
}

struct FailedCheckCase {
  const char* name;
  std::string text;     // what the check formats
  std::string logLine;  // the text as one line of the UTF-8 log
};

class ErrorRoutineFailedCheck : public ::testing::TestWithParam<FailedCheckCase> {};

// The QZLLog is created first so the log file exists. A failed check then writes the line twice,
// each followed by CRLF, and shows one error box holding the text as formatted.
TEST_P(ErrorRoutineFailedCheck, LogsTheTextTwiceAndShowsOneBox) {
  TempWorkDir dir;
  QZLLog log;
  QZLError(false, "%s", GetParam().text.c_str());
  EXPECT_EQ(dir.read(kLogName), GetParam().logLine + "\r\n" + GetParam().logLine + "\r\n");
  // The standard error stream gets the text as it stands, without a line end.
  EXPECT_EQ(recorder::standardError(), GetParam().logLine);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, kErrorCaption);
  EXPECT_EQ(recorder::boxes()[0].text, GetParam().text);
}

// Each case is passed as a "%s" argument, so the percent signs in the path stay literal. The box
// and the log may hold different bytes for the same text, as in the second case. Empty text still
// writes two bare CRLF lines and shows an empty box.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorRoutineFailedCheck,
    ::testing::Values(
        FailedCheckCase{"PercentInAPathStaysLiteral", "Cannot open file[data\\%d%s%n.txt]",
                        "Cannot open file[data\\%d%s%n.txt]"},
        FailedCheckCase{"ShiftJisInBoxUtf8InLog", "\x82\xa0", "\xe3\x81\x82"},
        FailedCheckCase{"EmptyText", "", ""}),
    [](const ::testing::TestParamInfo<FailedCheckCase>& info) { return info.param.name; });

// The arguments are formatted into the text before it reaches the box.
TEST(ErrorRoutine, CheckTextIsFormattedFromItsArguments) {
  TempWorkDir dir;
  QZLLog log;
  QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", "QZLAttackItem", "getCounter", 42, 4, 0, 4);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "QZLAttackItem:getCounter(42):index out of bounds:4 {0,4}");
}

// A 20000-byte text is cut to its first 10239 bytes. No QZLLog is made here, so only the box is
// checked.
TEST(ErrorRoutine, OverlongTextKeepsIts10239FirstBytes) {
  TempWorkDir dir;
  QZLError(false, "%s", std::string(20000, 'e').c_str());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, std::string(10239, 'e'));
}

// Without a QZLLog the box is still shown, and no log file is created.
TEST(ErrorRoutine, WorksBeforeTheLogExists) {
  TempWorkDir dir;
  QZLError(false, "%s", "early");
  EXPECT_EQ(recorder::boxes().size(), 1u);
  EXPECT_FALSE(dir.exists(kLogName));
}

// --- showMessageBox ----------------------------------------------------------------

TEST(MessageBoxRoutine, LogsOnceAndShowsTheBoxWithItsCaption) {
  TempWorkDir dir;
  QZLLog log;
  // Unlike QZLError, this logs the text only once, returns kMessageBoxOk, and records one
  // MessageBoxA call whose only recorded argument is the 0 passed in.
  EXPECT_EQ(showMessageBox("Warning", 0, "%s %d", "user.sav", 3), kMessageBoxOk);
  EXPECT_EQ(dir.read(kLogName), "user.sav 3\r\n");
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Warning");
  EXPECT_EQ(recorder::boxes()[0].text, "user.sav 3");
  ASSERT_EQ(recorder::callsNamed("MessageBoxA").size(), 1u);
  EXPECT_EQ(recorder::callsNamed("MessageBoxA")[0].args, std::vector<double>{0});
}

struct CursorCase {
  const char* name;
  bool hiddenBefore;
  int showCalls;
};

class MessageBoxCursor : public ::testing::TestWithParam<CursorCase> {};

// Calls are cleared after the cursor is hidden, so only calls made by showMessageBox are counted.
// A hidden cursor gets one showMouseCursor(1) call, and a visible one gets none.
TEST_P(MessageBoxCursor, HiddenMouseCursorIsMadeVisible) {
  if (GetParam().hiddenBefore) showMouseCursor(0);
  recorder::clearCalls();
  showMessageBox("help", 0, "%s", "x");
  const std::vector<recorder::Call> shows = recorder::callsNamed("showMouseCursor");
  ASSERT_EQ(static_cast<int>(shows.size()), GetParam().showCalls);
  if (!shows.empty()) {
    EXPECT_EQ(shows[0].args, std::vector<double>{1});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxCursor,
                         ::testing::Values(CursorCase{"Hidden", true, 1}, CursorCase{"Showing", false, 0}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return info.param.name; });

// --- QZLException and getCheckedInt -----------------------------------------------

struct CheckedIntCase {
  const char* name;
  int index;
  bool throws;
  std::int32_t value;
};

class CheckedInt : public ::testing::TestWithParam<CheckedIntCase> {};

// An index in range returns its element. Both 3 and -1 throw, and the message is formatted with
// the element count 3, not with the index.
TEST_P(CheckedInt, ReturnsTheElementOrThrowsWithTheCount) {
  const std::vector<std::int32_t> list = {10, 20, 30};
  if (!GetParam().throws) {
    EXPECT_EQ(getCheckedInt(list, GetParam().index), GetParam().value);
    return;
  }
  try {
    getCheckedInt(list, GetParam().index);
    // Reached only if no exception was thrown.
    FAIL() << "no exception";
  } catch (const QZLException& e) {
    EXPECT_EQ(e.getMessage(), "Out of bounds 3");
    // The standard what() keeps the unformatted text.
    EXPECT_STREQ(e.what(), "Out of bounds %d");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckedInt,
                         ::testing::Values(CheckedIntCase{"First", 0, false, 10},
                                           CheckedIntCase{"Last", 2, false, 30},
                                           CheckedIntCase{"OnePastTheEnd", 3, true, 0},
                                           CheckedIntCase{"Negative", -1, true, 0}),
                         [](const ::testing::TestParamInfo<CheckedIntCase>& info) { return info.param.name; });

// A copy keeps both the formatted message and the raw format. A 3000-byte message is cut to its
// first 1023 bytes.
TEST(QZLExceptionMessage, CopyKeepsMessageAndFormatAndLongTextIsCut) {
  const QZLException original("Out of bounds vecSprites to[%d]", 12);
  const QZLException copy(original);
  EXPECT_EQ(copy.getMessage(), "Out of bounds vecSprites to[12]");
  EXPECT_STREQ(copy.what(), "Out of bounds vecSprites to[%d]");

  const QZLException longOne("%s", std::string(3000, 'q').c_str());
  EXPECT_EQ(longOne.getMessage(), std::string(1023, 'q'));
}

}  // namespace
