// The string helpers of the readers and the display code: split, trim,
// format, wrapLines and the name of the next screenshot.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "qzllib/QZLText.h"

namespace {

using testing_support::TempWorkDir;

// --- split ------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  std::string text;
  std::string delimiter;
  std::vector<std::string> pieces;
};

class TextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextSplit, GivesOnlyTheNonEmptyPiecesBetweenWholeDelimiters) {
  // A whole delimiter splits the text; the empty pieces it leaves at the ends or between doubled
  // delimiters are dropped.
  EXPECT_EQ(split(GetParam().text, GetParam().delimiter), GetParam().pieces);
}

// With the two-byte delimiter, the lone angle brackets in "b<c>>" are not matches and stay in the
// piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSplit,
    ::testing::Values(SplitCase{"EqualsAtBothEndsAndDoubledInside", "=a==b=", "=", {"a", "b"}},
                      SplitCase{"EmptyTextGivesNoPiece", "", ",", {}},
                      SplitCase{"NoDelimiterGivesTheWholeText", "abc", ",", {"abc"}},
                      SplitCase{"DelimitersAloneGiveNoPiece", ",,,", ",", {}},
                      SplitCase{"TrailingDelimiterGivesNoEmptyPiece", "a,b,", ",", {"a", "b"}},
                      SplitCase{"BlanksStayInThePieces", " a , b ", ",", {" a ", " b "}},
                      SplitCase{"LongDelimiterMatchedWhole", "a<>b<c>><>d", "<>", {"a", "b<c>>", "d"}},
                      SplitCase{"DoubleByteTextKeptWhole", "\x82\xa0,\x82\xa2", ",", {"\x82\xa0", "\x82\xa2"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// --- trim -------------------------------------------------------------------------

struct TrimCase {
  const char* name;
  std::string text;
  std::string trimmed;
};

class TextTrim : public ::testing::TestWithParam<TrimCase> {};

// Only blanks, tabs, CR and LF are dropped: vertical tab and form feed stay, as do double-byte
// characters.
TEST_P(TextTrim, DropsBlanksTabsCrAndLfAtBothEnds) { EXPECT_EQ(trim(GetParam().text), GetParam().trimmed); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTrim,
    ::testing::Values(TrimCase{"TwoWordsKeepTheirBlank", "  \t two words \r\n", "two words"},
                      TrimCase{"CrLfAloneGivesEmpty", "\r\n", ""},
                      TrimCase{"EmptyStaysEmpty", "", ""},
                      TrimCase{"NothingToTrim", "a", "a"},
                      TrimCase{"OtherControlBytesStay", "\v x\f", "\v x\f"},
                      TrimCase{"DoubleByteTextKept", " \x82\xa0 ", "\x82\xa0"}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

// --- format -----------------------------------------------------------------------

TEST(TextFormat, FormatsByPrintfRules) { EXPECT_EQ(format("Screen%05d.bmp", 42), "Screen00042.bmp"); }

TEST(TextFormat, LongOutputKeepsItsFirst1023Bytes) {
  // The 2000-byte result is cut to 1023 bytes: all 1000 a's and 23 b's.
  const std::string text = format("%s", (std::string(1000, 'a') + std::string(1000, 'b')).c_str());
  EXPECT_EQ(text, std::string(1000, 'a') + std::string(23, 'b'));
}

// --- wrapLines ----------------------------------------------------------------------

struct WrapCase {
  const char* name;
  QZLLineList lines;
  int width;
  QZLLineList pieces;
};

class TextWrapLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapLines, CutsLinesIntoPiecesOfTheWidthInBytes) {
  // Pre-filled so the test checks that wrapLines replaces the output rather than appending to it.
  QZLLineList out = {"left over from before"};
  wrapLines(GetParam().lines, out, GetParam().width);
  EXPECT_EQ(out, GetParam().pieces);
}

// Hiragana a, i, u, e: four double-byte characters.
const std::string kAiue = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6";

// Each piece is at most the width in bytes, and a line is cut whether or not the cut lands inside
// a double-byte character. Ten letters at width 4 give 4, 4 and 2 bytes, and an empty line still
// gives one empty piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapLines,
    ::testing::Values(
        WrapCase{"TenLettersGive442", {"abcdefghij"}, 4, {"abcd", "efgh", "ij"}},
        WrapCase{"LineOfExactlyTheWidthStaysWhole", {"abcd"}, 4, {"abcd"}},
        WrapCase{"ShortLineStaysWhole", {"abc"}, 4, {"abc"}},
        WrapCase{"EmptyLineStaysAnEmptyLine", {""}, 4, {""}},
        // 1 + 8 bytes: the cuts fall inside the second and the fourth character.
        WrapCase{"DoubleByteCharactersSplitByBytes", {"a" + kAiue}, 4,
                 {"a\x82\xa0\x82", "\xa2\x82\xa4\x82", "\xa6"}},
        WrapCase{"DoubleByteOnlyAtEvenWidthNeverSplit", {kAiue}, 4, {"\x82\xa0\x82\xa2", "\x82\xa4\x82\xa6"}},
        WrapCase{"LinesKeepTheirOrder", {"abcdef", "", "xy"}, 3, {"abc", "def", "", "xy"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// --- nextScreenshotName ----------------------------------------------------------------

struct ScreenshotCase {
  const char* name;
  std::vector<int> present;
  std::string next;
};

class TextScreenshotName : public ::testing::TestWithParam<ScreenshotCase> {};

TEST_P(TextScreenshotName, TakesTheFirstFreeNumber) {
  // Each case gets its own empty scratch folder, so only the files written here are seen.
  TempWorkDir dir;
  for (int n : GetParam().present) dir.write(format("Screen%05d.bmp", n), "BM");
  EXPECT_EQ(nextScreenshotName(), GetParam().next);
}

// The search starts at 0 and takes the first missing number: {0, 1, 3} gives 2, and {1, 2} gives 0
// because 0 is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScreenshotName,
    ::testing::Values(ScreenshotCase{"NoneGivesZero", {}, "Screen00000.bmp"},
                      ScreenshotCase{"GapIsFilled", {0, 1, 3}, "Screen00002.bmp"},
                      ScreenshotCase{"AfterARun", {0, 1, 2, 3, 4}, "Screen00005.bmp"},
                      ScreenshotCase{"LaterNumbersDoNotMatter", {1, 2}, "Screen00000.bmp"}),
    [](const ::testing::TestParamInfo<ScreenshotCase>& info) { return info.param.name; });

}  // namespace
