/*
 * Checks the platform's text-stream reader and path helpers on files written into a temporary
 * working folder. readStreamLine hands back one line per call, split at CR LF and not at a lone CR
 * or LF. Its pieces are no longer than the buffer minus one byte, and a piece that would end on a
 * lead byte stops before it. isStreamLfOnly tells apart files that use LF alone. toHostPath and
 * PathFileExistsA resolve backslashed names in any letter case to the file on disk. cp932ToUtf8
 * turns each broken byte into one replacement character.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Platform.h"

namespace {

using testing_support::TempWorkDir;

// Reads a whole file through the stream calls. Each call's count n gives the line as the first n
// bytes of the buffer, so a last line without CR LF still comes back and an empty file gives no
// lines.
std::vector<std::string> readAll(const std::string& bytes, int bufferSize = 10240) {
  TempWorkDir dir;
  dir.write("f.txt", bytes);
  std::vector<std::string> lines;
  const DXStreamHandle h = openReadStream("f.txt");
  EXPECT_NE(h, 0);
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
  while (isStreamAtEnd(h) == 0) {
    const int n = readStreamLine(buffer.data(), bufferSize, h);
    lines.emplace_back(buffer.data(), static_cast<std::size_t>(n));
  }
  closeReadStream(h);
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class ReadStreamLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadStreamLineRules, SplitsOnlyAtCrLf) { EXPECT_EQ(readAll(GetParam().bytes), GetParam().lines); }

// A lone LF or CR stays inside its line, and a CR just before CR LF stays as the line's last byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadStreamLineRules,
    ::testing::Values(LineCase{"CrLfEndsLines", "a\r\nb\r\n", {"a", "b"}},
                      LineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      LineCase{"LoneLfStays", "a\nb\r\n", {"a\nb"}},
                      LineCase{"LoneCrStays", "a\rb\r\n", {"a\rb"}},
                      LineCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
                      LineCase{"EmptyFile", "", {}},
                      LineCase{"CrBeforeCrLf", "a\r\r\n", {"a\r"}},
                      LineCase{"SjisTrailBackslashKept", "\x95\x5c\r\n", {"\x95\x5c"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(ReadStreamLine, LongLineComesBackInPieces) {
  const std::string line(25000, 'x');
  // With the default 10240-byte buffer each piece holds 10239 bytes, one being kept for the
  // terminator: 25000 bytes give 10239, 10239 and 4522.
  const auto lines = readAll(line + "\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 10239u);
  EXPECT_EQ(lines[1].size(), 10239u);
  EXPECT_EQ(lines[2].size(), 25000u - 2 * 10239u);
}

TEST(ReadStreamLine, LeadByteNeverEndsAPiece) {
  // Four bytes of buffer hold three bytes: "a" and one double-byte
  // character fit, the next character starts the next piece.
  const auto lines = readAll("a\x82\xa0\x82\xa0\r\n", 4);
  // The second double-byte character would need bytes four and five, so it is held back whole for
  // the next piece.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "a\x82\xa0");
  EXPECT_EQ(lines[1], "\x82\xa0");
}

struct LfOnlyCase {
  const char* name;
  std::string bytes;
  bool lfOnly;
};

class StreamLfOnly : public ::testing::TestWithParam<LfOnlyCase> {};

TEST_P(StreamLfOnly, TellsAFileWithLfAloneAndNoCrLf) {
  TempWorkDir dir;
  dir.write("f.txt", GetParam().bytes);
  const DXStreamHandle h = openReadStream("f.txt");
  ASSERT_NE(h, 0);
  EXPECT_EQ(isStreamLfOnly(h), GetParam().lfOnly);
  closeReadStream(h);
  // Once closed, the same handle reports false.
  EXPECT_FALSE(isStreamLfOnly(h));
}

// True only where the file has at least one LF and no CR LF: one line without any end, CR alone
// and an empty file all give false.
INSTANTIATE_TEST_SUITE_P(Cases, StreamLfOnly,
                         ::testing::Values(LfOnlyCase{"LfLines", "a\nb\n", true},
                                           LfOnlyCase{"LfAlone", "\n", true},
                                           LfOnlyCase{"LfWithoutFinalEnd", "a\nb", true},
                                           LfOnlyCase{"CrLfLines", "a\r\nb\r\n", false},
                                           LfOnlyCase{"LfInACrLfFile", "a\nb\r\n", false},
                                           LfOnlyCase{"CrLfAfterLfs", "a\nb\nc\r\n", false},
                                           LfOnlyCase{"CrOnly", "a\rb\r", false},
                                           LfOnlyCase{"OneLineWithoutEnd", "abc", false},
                                           LfOnlyCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<LfOnlyCase>& info) { return info.param.name; });

TEST(ReadStreamLine, MissingFileGivesHandleZero) {
  TempWorkDir dir;
  // A missing file opens as handle 0.
  EXPECT_EQ(openReadStream("data\\nothing.txt"), 0);
}

TEST(DataPaths, BackslashesAndLetterCaseResolveAsOnWindows) {
  TempWorkDir dir;
  dir.write("data/maps/Block000.txt", "x\r\n");
  // Names match regardless of letter case, with backslashes taken as separators.
  EXPECT_TRUE(PathFileExistsA("data\\maps\\Block000.txt"));
  EXPECT_TRUE(PathFileExistsA("DATA\\Maps\\block000.TXT"));
  EXPECT_FALSE(PathFileExistsA("data\\maps\\Block001.txt"));
  // toHostPath gives the spelling found on disk when the file exists; for a missing file it only
  // turns the separators.
  EXPECT_EQ(toHostPath("DATA\\Maps\\block000.TXT"), "data/maps/Block000.txt");
  EXPECT_EQ(toHostPath("data\\maps\\Block001.txt"), "data/maps/Block001.txt");
  const DXStreamHandle stream = openReadStream("DATA\\Maps\\block000.TXT");
  ASSERT_NE(stream, 0);
  char line[16];
  // The count 1 leaves out the CR LF, and the buffer is terminated, as EXPECT_STREQ needs.
  EXPECT_EQ(readStreamLine(line, sizeof line, stream), 1);
  EXPECT_STREQ(line, "x");
  closeReadStream(stream);
  // A folder does not open as a stream.
  EXPECT_EQ(openReadStream("DATA\\Maps"), 0);
}

}  // namespace

namespace {

struct DecodeCase {
  const char* name;
  std::string sjis;
  std::string utf8;
};

class Cp932Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932Decoding, BrokenBytesCostOneReplacementEach) {
  EXPECT_EQ(cp932ToUtf8(GetParam().sjis), GetParam().utf8);
}

// A lead byte with nothing after it, or followed by CR, gives one replacement and leaves the CR in
// place. An undefined single byte is replaced the same way, and the half-width case comes out as
// three UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Decoding,
    ::testing::Values(DecodeCase{"Ascii", "abc", "abc"},
                      DecodeCase{"DoubleByte", "\x82\xa0", "\xe3\x81\x82"},
                      DecodeCase{"TrailBackslash", "\x95\x5c", "\xe8\xa1\xa8"},
                      DecodeCase{"LoneLeadAtTheEnd", "a\x82", "a\xef\xbf\xbd"},
                      DecodeCase{"LoneLeadBeforeCr", "\x82\r\n", "\xef\xbf\xbd\r\n"},
                      DecodeCase{"HalfWidthKana", "\xb1x", "\xef\xbd\xb1x"},
                      DecodeCase{"UndefinedByte", "\xa0x", "\xef\xbf\xbdx"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

}  // namespace
