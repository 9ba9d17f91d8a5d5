// Setting files: which lines define which keys, what the typed getters make
// of a value or of a missing key, and the engine's general settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLSetting.h"
#include "qzllib/QZLSettingFile.h"

namespace {

using testing_support::TempWorkDir;

// --- loadSettingFile ---------------------------------------------------------------

struct ParseCase {
  const char* name;
  std::string bytes;  // the file as it lies on disk
  // The complete expected map: a stale or extra key fails the comparison.
  QZLSettingMap keys;
};

class SettingFileParsing : public ::testing::TestWithParam<ParseCase> {};

// Each case writes its bytes to data/s.txt and loads them through the backslash path. The
// pre-filled "left over" key must be gone, so loading replaces the map rather than merging into
// it.
TEST_P(SettingFileParsing, DefinesExactlyTheseKeys) {
  TempWorkDir dir;
  dir.write("data/s.txt", GetParam().bytes);
  QZLSettingMap map = {{"left over", "from before"}};
  loadSettingFile(map, "data\\s.txt");
  EXPECT_EQ(map, GetParam().keys);
  // No case, however odd, raises a message box.
  EXPECT_TRUE(recorder::boxes().empty());
}

// Longer than one piece of reading. The case below expects the value cut to 10237 characters while
// the next line L=1 is still read.
const std::string kLongValue(20000, 'v');

// Lines end only at CR LF, so an LF-only file is one line and "A=1\nB=2\n" gives key A with value
// "1\nB". Blanks around '=' stay in key and value. Lines starting with #, / or ; define nothing,
// nor do lines with an empty key or value. Leading and doubled '=' are skipped. The value stops at
// the next '=', and a later line replaces an earlier key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingFileParsing,
    ::testing::Values(
        ParseCase{"PlainLines", "A=1\r\nB=two\r\n", {{"A", "1"}, {"B", "two"}}},
        ParseCase{"LaterKeyWins", "A=1\r\nA=4\r\n", {{"A", "4"}}},
        ParseCase{"BlanksAroundEqualsBelongToKeyAndValue", "K = v\r\n", {{"K ", " v"}}},
        ParseCase{"CommentsAndHalfLinesDefineNothing", "#C=1\r\n/D=1\r\n;E=1\r\nF=\r\nG\r\n\r\n=H\r\n", {}},
        ParseCase{"BlankBeforeHashIsAKey", " #A=1\r\n", {{" #A", "1"}}},
        ParseCase{"ValueEndsAtTheNextEquals", "E=x=y\r\n", {{"E", "x"}}},
        ParseCase{"EqualsAroundTheKeyAreDropped", "==A==5\r\n", {{"A", "5"}}},
        ParseCase{"DoubledEqualsCountsAsOne", "A==5\r\n", {{"A", "5"}}},
        ParseCase{"CaseCounts", "a=1\r\nA=2\r\n", {{"a", "1"}, {"A", "2"}}},
        ParseCase{"LoneCrStaysInTheValue", "A=1\r\r\n", {{"A", "1\r"}}},
        ParseCase{"LfOnlyFileIsOneLine", "A=1\nB=2\n", {{"A", "1\nB"}}},
        ParseCase{"OverlongValueIsCutAtThePieceEnd", "K=" + kLongValue + "\r\nL=1\r\n",
                  {{"K", std::string(10237, 'v')}, {"L", "1"}}},
        ParseCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(SettingFileMissing, IsReportedAndLeavesTheMapEmpty) {
  TempWorkDir dir;
  QZLSettingMap map = {{"A", "1"}};
  // The map is emptied even though the file is missing, and the box names the path exactly as it
  // was passed.
  loadSettingFile(map, "data\\General.txt");
  EXPECT_TRUE(map.empty());
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].text, "Cannot open file[data\\General.txt]");
  // The missing-key result of getSettingString, which the getter tests below treat like an absent
  // key.
  EXPECT_EQ(getSettingString("A", map), "123456ERROR!!");
}

// --- Getters ---------------------------------------------------------------------

struct ScalarCase {
  const char* name;
  const char* value;  // nullptr: the key is missing
  // Expected results of getSettingInt, getSettingFloat and getSettingBool for the same stored
  // value.
  std::int32_t asInt;
  double asFloat;
  bool asBool;
};

class SettingGetters : public ::testing::TestWithParam<ScalarCase> {};

// An absent key yields 999, 999.0 and false.
TEST_P(SettingGetters, ReadTheValueOrTheirMissingKeyResult) {
  QZLSettingMap map;
  if (GetParam().value != nullptr) setSettingString("K", map, GetParam().value);
  EXPECT_EQ(getSettingInt("K", map), GetParam().asInt);
  EXPECT_DOUBLE_EQ(getSettingFloat("K", map), GetParam().asFloat);
  EXPECT_EQ(getSettingBool("K", map), GetParam().asBool);
}

// Storing the literal missing-key text reads exactly like an absent key. The int and float getters
// read a leading number after blanks and stop at the first other character: "12px" gives 12, "px"
// gives 0, "0.45" gives int 0, and "1e2" gives int 1 but float 100. Bool is true only for exactly
// "true", "TRUE" or "True", with no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingGetters,
    ::testing::Values(ScalarCase{"Missing", nullptr, 999, 999.0, false},
                      ScalarCase{"MissingKeyTextItself", "123456ERROR!!", 999, 999.0, false},
                      ScalarCase{"NumberWithUnit", "12px", 12, 12.0, false},
                      ScalarCase{"NoNumber", "px", 0, 0.0, false},
                      ScalarCase{"LeadingBlanksSkipped", "  -7", -7, -7.0, false},
                      ScalarCase{"Fraction", "0.45", 0, 0.45, false},
                      ScalarCase{"Exponent", "1e2", 1, 100.0, false},
                      ScalarCase{"LowerTrue", "true", 0, 0.0, true},
                      ScalarCase{"UpperTrue", "TRUE", 0, 0.0, true},
                      ScalarCase{"CapitalTrue", "True", 0, 0.0, true},
                      ScalarCase{"TrueWithTrailingBlank", "true ", 0, 0.0, false},
                      ScalarCase{"TrueWithLeadingBlank", " true", 0, 0.0, false},
                      ScalarCase{"MixedCaseTrue", "tRUE", 0, 0.0, false},
                      ScalarCase{"One", "1", 1, 1.0, false},
                      ScalarCase{"Yes", "yes", 0, 0.0, false}),
    [](const ::testing::TestParamInfo<ScalarCase>& info) { return info.param.name; });

struct RectCase {
  const char* name;
  const char* value;  // nullptr: the key is missing
  QZLRect rect;
  // Whether exactly one error box is expected.
  bool reported;
};

class SettingRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(SettingRect, ReadsFourNumbersOrReportsAndKeepsTheFallback) {
  QZLSettingMap map;
  if (GetParam().value != nullptr) setSettingString("GAME_RANGE", map, GetParam().value);
  // When fewer than four numbers are read, this fallback is returned unchanged.
  const QZLRect r = getSettingRect("GAME_RANGE", map, QZLRect{0.0f, 0.0f, 640.0f, 480.0f});
  EXPECT_EQ(r.x, GetParam().rect.x);
  EXPECT_EQ(r.y, GetParam().rect.y);
  EXPECT_EQ(r.w, GetParam().rect.w);
  EXPECT_EQ(r.h, GetParam().rect.h);
  ASSERT_EQ(recorder::boxes().size(), GetParam().reported ? 1u : 0u);
  if (GetParam().reported) {
    EXPECT_EQ(recorder::boxes()[0].caption, "Error! : QZLLib QZLError");
    EXPECT_NE(recorder::boxes()[0].text.find("GAME_RANGE"), std::string::npos);
    // Every reported case, the missing key included, expects index 3 and a list starting with 0 in
    // the text.
    EXPECT_NE(recorder::boxes()[0].text.find("index out of bounds:3 {0,"), std::string::npos);
  }
}

// The value is split on commas and empty pieces are dropped, so "1,,2,3,4" reads 1,2,3,4. A fifth
// number is ignored, and fractions and negatives read as floats.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingRect,
    ::testing::Values(RectCase{"FifthNumberIgnored", "0,0,640,480,9", {0, 0, 640, 480}, false},
                      RectCase{"EmptyPieceDropped", "1,,2,3,4", {1, 2, 3, 4}, false},
                      RectCase{"Fractions", "0.5,-8,640.25,448", {0.5f, -8, 640.25f, 448}, false},
                      RectCase{"ThreeNumbers", "0,0,640", {0, 0, 640, 480}, true},
                      RectCase{"CommasOnly", ",,,,", {0, 0, 640, 480}, true},
                      RectCase{"Missing", nullptr, {0, 0, 640, 480}, true}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return info.param.name; });

struct IntListCase {
  const char* name;
  const char* value;  // nullptr: the key is missing
  std::vector<std::int32_t> list;
};

class SettingIntList : public ::testing::TestWithParam<IntListCase> {};

TEST_P(SettingIntList, AppendsBehindWhatTheListHeld) {
  QZLSettingMap map;
  if (GetParam().value != nullptr) setSettingString("STAGE00", map, GetParam().value);
  std::vector<std::int32_t> list = {-1};
  // Appends after the -1 already in the list and never clears it.
  getSettingIntList("STAGE00", map, list);
  EXPECT_EQ(list, GetParam().list);
}

// An absent key appends 123456. "x" reads 0, "5y" reads 5, and commas alone or an empty value
// append nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingIntList,
    ::testing::Values(IntListCase{"EmptyPieceDropped", "1,2,,3", {-1, 1, 2, 3}},
                      IntListCase{"MissingKeyAppends123456", nullptr, {-1, 123456}},
                      IntListCase{"TextReadsAsZero", "4,x,5y", {-1, 4, 0, 5}},
                      IntListCase{"CommasOnlyAppendNothing", ",,", {-1}},
                      IntListCase{"EmptyValueAppendsNothing", "", {-1}}),
    [](const ::testing::TestParamInfo<IntListCase>& info) { return info.param.name; });

// --- Values that do not read as they are written ------------------------------------

struct UnreadableCase {
  const char* name;
  const char* key;
  const char* value;
  char getter;           // 'i' int, 'f' float, 'r' rectangle, 'l' list of ints
  const char* readsAs;   // what the log says it reads as; nullptr: nothing is logged
  const char* piece;     // the piece of a list named in the log, or nullptr
};

class SettingUnreadableValue : public ::testing::TestWithParam<UnreadableCase> {};

// Writes a three-line file so the log can be checked for the file, the key=value as written, and
// what the getter made of it. A value that reads exactly as written logs nothing.
TEST_P(SettingUnreadableValue, IsReadAsTheReadersReadItAndLoggedOnceWithFileKeyAndText) {
  const UnreadableCase& c = GetParam();
  TempWorkDir dir;
  QZLLog log;
  dir.writeLines("data/PlayerSetting.txt", {"# comment", std::string(c.key) + "=" + c.value, "OTHER=1"});
  QZLSettingMap map;
  loadSettingFile(map, "data\\PlayerSetting.txt");
  std::vector<std::int32_t> list;
  switch (c.getter) {
    case 'i':
      // The expected result is whatever atoi or atof make of the text, so the getter reads the
      // value the same way the standard readers do.
      EXPECT_EQ(getSettingInt(c.key, map), std::atoi(c.value));
      break;
    case 'f':
      EXPECT_EQ(getSettingFloat(c.key, map), std::atof(c.value));
      break;
    case 'r':
      getSettingRect(c.key, map, QZLRect{});
      break;
    default:
      getSettingIntList(c.key, map, list);
      break;
  }
  const std::string logged = dir.read("qzllib-log.txt");
  if (c.readsAs == nullptr) {
    EXPECT_EQ(logged, "");
    return;
  }
  // rfind from position 0 checks that the log begins with this prefix.
  EXPECT_EQ(logged.rfind("data\\PlayerSetting.txt: " + std::string(c.key) + "=" + c.value + ": ", 0), 0u) << logged;
  EXPECT_NE(logged.find(std::string("reads as ") + c.readsAs + "\r\n"), std::string::npos) << logged;
  if (c.piece != nullptr) {
    EXPECT_NE(logged.find(std::string("\"") + c.piece + "\""), std::string::npos) << logged;
  }
  // One line, and no box: the game goes on with the value.
  EXPECT_EQ(logged.find("\r\n"), logged.size() - 2);
  EXPECT_TRUE(recorder::boxes().empty());
}

// An int logs "1.5" as 1. A float reads fractions, exponents and surrounding blanks without
// logging. "3000000000" is beyond an int and is expected to read as -1294967296, that is,
// 3000000000 - 4294967296. Rectangles and lists name the unreadable piece, and a list names only
// the first such piece ("x", not "y"). An empty list piece is dropped silently.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingUnreadableValue,
    ::testing::Values(UnreadableCase{"FloatOfLetters", "WALK_MAX_SPEED", "abc", 'f', "0", nullptr},
                      UnreadableCase{"FloatWithUnit", "WALK_MAX_SPEED", "4px", 'f', "4", nullptr},
                      UnreadableCase{"FloatFraction", "WALK_MAX_SPEED", "4.5", 'f', nullptr, nullptr},
                      UnreadableCase{"FloatExponent", "WALK_MAX_SPEED", "1e2", 'f', nullptr, nullptr},
                      UnreadableCase{"FloatWithBlanks", "WALK_MAX_SPEED", " 4.5 ", 'f', nullptr, nullptr},
                      UnreadableCase{"IntOfLetters", "STAGE_LINE", "five", 'i', "0", nullptr},
                      UnreadableCase{"IntWithUnit", "STAGE_LINE", "12px", 'i', "12", nullptr},
                      UnreadableCase{"IntFraction", "STAGE_LINE", "1.5", 'i', "1", nullptr},
                      UnreadableCase{"IntBeyondTheRange", "STAGE_LINE", "3000000000", 'i', "-1294967296",
                                     nullptr},
                      UnreadableCase{"IntNegative", "STAGE_LINE", "-3", 'i', nullptr, nullptr},
                      UnreadableCase{"RectanglePiece", "GAME_RANGE", "0,0,x640,480", 'r', "0", "x640"},
                      UnreadableCase{"RectangleOfNumbers", "GAME_RANGE", "0,0,640.5,480", 'r', nullptr, nullptr},
                      UnreadableCase{"ListPieceOnlyTheFirstNamed", "STAGE00", "1,x,3,y", 'l', "0", "x"},
                      UnreadableCase{"ListWithEmptyPiece", "STAGE00", "1,2,,3", 'l', nullptr, nullptr}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// Absent keys give their missing-key results, 999, 999.0 and 123456, and write no log line.
TEST(SettingUnreadableValue, MissingKeyIsNotReportedAsText) {
  TempWorkDir dir;
  QZLLog log;
  dir.writeLines("data/s.txt", {"A=1"});
  QZLSettingMap map;
  loadSettingFile(map, "data\\s.txt");
  std::vector<std::int32_t> list;
  getSettingIntList("B", map, list);
  EXPECT_EQ(getSettingInt("B", map), 999);
  EXPECT_EQ(getSettingFloat("B", map), 999.0);
  EXPECT_EQ(list, std::vector<std::int32_t>{123456});
  EXPECT_EQ(dir.read("qzllib-log.txt"), "");
}

// The whole file is one line, so TILE_SIZE holds "16\nWINDOW_WIDTH" up to the next '='. atoi still
// gives 16. The log writes the LF as the two characters \n and mentions CR LF, and the whole log
// holds just two line ends.
TEST(SettingUnreadableValue, LineEndOfAnLfOnlyFileIsShownAsAnEscapeInItsOneLogLine) {
  TempWorkDir dir;
  QZLLog log;
  dir.write("data/General.txt", "TILE_SIZE=16\nWINDOW_WIDTH=800\n");
  QZLSettingMap map;
  loadSettingFile(map, "data\\General.txt");
  EXPECT_EQ(getSettingInt("TILE_SIZE", map), 16);
  const std::string logged = dir.read("qzllib-log.txt");
  EXPECT_NE(logged.find("CR LF"), std::string::npos) << logged;
  EXPECT_NE(logged.find("data\\General.txt: TILE_SIZE=16\\nWINDOW_WIDTH: "), std::string::npos) << logged;
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2);
}

// --- QZLSetting::readGeneralSettings --------------------------------------------------

QZLSettingMap fullGeneralMap() {
  // Each key gets a distinct value. "True" and "TRUE" read as true, while "yes" reads as false.
  return {{"WINDOW_WIDTH", "800"},          {"WINDOW_HEIGHT", "600"},
          {"BIT_PER_PIXELS", "16"},         {"GAME_RANGE", "10,20,640,448"},
          {"TILE_SIZE", "24"},              {"SCREEN_OUT_MERGIN", "50"},
          {"RESIST", "1.5"},                {"GRAVITY", "0.5"},
          {"FALL_MAX_SPEED", "4"},          {"WALL_BOUND_REFRECTION", "0.25"},
          {"FLOOR_BOUND_REFRECTION", "0.75"}, {"FLYDOWN_SPEED_THRESHOLD", "-2"},
          {"FULL_SCREEN", "True"},          {"PLAY_SE", "TRUE"},
          {"PLAY_BGM", "yes"}};
}

// The cull rectangle is the game range 10,20,640,448 widened by the margin of 50 on each side: x
// 10 - 50 = -40, y 20 - 50 = -30, w 640 + 100 = 740, h 448 + 100 = 548.
TEST(SettingGeneral, EveryKeyIsStoredAndTheCullRectangleWidensTheGameRange) {
  QZLSetting setting;
  setting.readGeneralSettings(fullGeneralMap());
  EXPECT_EQ(setting.m_nWindowWidth, 800);
  EXPECT_EQ(setting.m_nWindowHeight, 600);
  EXPECT_EQ(setting.m_nBitPerPixels, 16);
  EXPECT_EQ(setting.m_rcGameRange.x, 10.0f);
  EXPECT_EQ(setting.m_rcGameRange.y, 20.0f);
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  EXPECT_EQ(setting.m_rcGameRange.h, 448.0f);
  EXPECT_EQ(setting.m_nTileSize, 24);
  EXPECT_EQ(setting.m_nScreenOutMargin, 50);
  EXPECT_EQ(setting.m_rcScreenOut.x, -40.0f);
  EXPECT_EQ(setting.m_rcScreenOut.y, -30.0f);
  EXPECT_EQ(setting.m_rcScreenOut.w, 740.0f);
  EXPECT_EQ(setting.m_rcScreenOut.h, 548.0f);
  EXPECT_EQ(setting.m_fResist, 1.5f);
  EXPECT_EQ(setting.m_fGravity, 0.5f);
  EXPECT_EQ(setting.m_fFallMaxSpeed, 4.0f);
  EXPECT_EQ(setting.m_fWallBoundReflection, 0.25f);
  EXPECT_EQ(setting.m_fFloorBoundReflection, 0.75f);
  EXPECT_EQ(setting.m_fFlyDownSpeedThreshold, -2.0f);
  EXPECT_TRUE(setting.m_bFullScreen);
  EXPECT_TRUE(setting.m_bPlaySE);
  EXPECT_FALSE(setting.m_bPlayBGM);
  EXPECT_TRUE(recorder::boxes().empty());
}

// Absent keys store the getters' missing-key results (999, 999.0, false) instead of keeping the
// built-in values, and no box is raised.
TEST(SettingGeneral, MissingKeysStoreTheirMissingValuesOverTheBuiltIns) {
  QZLSettingMap map = fullGeneralMap();
  map.erase("TILE_SIZE");
  map.erase("WINDOW_WIDTH");
  map.erase("GRAVITY");
  map.erase("PLAY_SE");
  QZLSetting setting;
  setting.readGeneralSettings(map);
  EXPECT_EQ(setting.m_nTileSize, 999);
  EXPECT_EQ(setting.m_nWindowWidth, 999);
  EXPECT_EQ(setting.m_fGravity, 999.0f);
  EXPECT_FALSE(setting.m_bPlaySE);
  EXPECT_TRUE(recorder::boxes().empty());
}

struct TileSizeCase {
  const char* name;
  std::string value;
};

class SettingTileSize : public ::testing::TestWithParam<TileSizeCase> {};

// "abc" reads as 0. So 0, "abc" and -32 all fall below one, raise one box naming TILE_SIZE, and
// are replaced by 32.
TEST_P(SettingTileSize, BelowOneIsReportedAndReplacedBy32) {
  QZLSettingMap map = fullGeneralMap();
  map["TILE_SIZE"] = GetParam().value;
  QZLSetting setting;
  setting.readGeneralSettings(map);
  EXPECT_EQ(setting.m_nTileSize, 32);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("TILE_SIZE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingTileSize,
                         ::testing::Values(TileSizeCase{"Zero", "0"}, TileSizeCase{"Text", "abc"},
                                           TileSizeCase{"Negative", "-32"}),
                         [](const ::testing::TestParamInfo<TileSizeCase>& info) { return info.param.name; });

// With only three numbers the fallback 0,0,640,480 is kept and then widened by 50: x -50, h 480 +
// 100 = 580.
TEST(SettingGeneral, ShortGameRangeIsReportedAndTheBuiltInRangeIsWidened) {
  QZLSettingMap map = fullGeneralMap();
  map["GAME_RANGE"] = "0,0,640";
  QZLSetting setting;
  setting.readGeneralSettings(map);
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  EXPECT_EQ(setting.m_rcGameRange.h, 480.0f);
  EXPECT_EQ(setting.m_rcScreenOut.x, -50.0f);
  EXPECT_EQ(setting.m_rcScreenOut.h, 580.0f);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find("GAME_RANGE"), std::string::npos);
}

struct LargeTileCase {
  const char* name;
  std::string value;
  std::int32_t tileSize;
  bool reported;
};

class SettingTileSizeLimit : public ::testing::TestWithParam<LargeTileCase> {};

// A map's pixel size, tiles times the tile size, must stay within an int.
TEST_P(SettingTileSizeLimit, AboveTheLimitIsReportedAndReplacedBy32) {
  QZLSettingMap map = fullGeneralMap();
  map["TILE_SIZE"] = GetParam().value;
  QZLSetting setting;
  setting.readGeneralSettings(map);
  EXPECT_EQ(setting.m_nTileSize, GetParam().tileSize);
  ASSERT_EQ(recorder::boxes().size(), GetParam().reported ? 1u : 0u);
  if (GetParam().reported) {
    EXPECT_NE(recorder::boxes()[0].text.find("TILE_SIZE"), std::string::npos);
  }
}

// 65536 is accepted without a box. Any larger value, up to the largest int, raises one box and is
// replaced by 32.
INSTANTIATE_TEST_SUITE_P(Cases, SettingTileSizeLimit,
                         ::testing::Values(LargeTileCase{"AtTheLimit", "65536", 65536, false},
                                           LargeTileCase{"JustAbove", "65537", 32, true},
                                           LargeTileCase{"FiftyThreeMillion", "53000000", 32, true},
                                           LargeTileCase{"LargestInt", "2147483647", 32, true}),
                         [](const ::testing::TestParamInfo<LargeTileCase>& info) { return info.param.name; });

struct NonFiniteCase {
  const char* name;
  const char* key;
  const char* value;
  // A pointer to member lets one test body check whichever float field the key fills.
  float QZLSetting::*field;
  // The value the field must hold after the bad value is rejected.
  float builtIn;
};

class SettingNonFinite : public ::testing::TestWithParam<NonFiniteCase> {};

// Rejects nan, the infinities, and 1e39, which is beyond a float's range. One box names the key
// and quotes the value, and the field keeps its built-in value.
TEST_P(SettingNonFinite, PhysicsValueIsReportedAndTheBuiltInValueUsed) {
  QZLSettingMap map = fullGeneralMap();
  map[GetParam().key] = GetParam().value;
  QZLSetting setting;
  setting.readGeneralSettings(map);
  EXPECT_EQ(setting.*GetParam().field, GetParam().builtIn);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_EQ(recorder::boxes()[0].caption, "Error! : QZLLib QZLError");
  EXPECT_NE(recorder::boxes()[0].text.find(std::string(GetParam().key) + " must be a finite number, not " +
                                           GetParam().value),
            std::string::npos)
      << recorder::boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingNonFinite,
    ::testing::Values(NonFiniteCase{"ResistNan", "RESIST", "nan", &QZLSetting::m_fResist, 2.0f},
                      NonFiniteCase{"GravityInfinite", "GRAVITY", "inf", &QZLSetting::m_fGravity, 0.45f},
                      NonFiniteCase{"GravityBeyondAFloat", "GRAVITY", "1e39", &QZLSetting::m_fGravity, 0.45f},
                      NonFiniteCase{"FallMinusInfinite", "FALL_MAX_SPEED", "-inf", &QZLSetting::m_fFallMaxSpeed,
                                    3.0f},
                      NonFiniteCase{"WallNan", "WALL_BOUND_REFRECTION", "NAN", &QZLSetting::m_fWallBoundReflection,
                                    0.5f},
                      NonFiniteCase{"FloorNan", "FLOOR_BOUND_REFRECTION", "nan",
                                    &QZLSetting::m_fFloorBoundReflection, 0.5f},
                      NonFiniteCase{"FlyDownInfinite", "FLYDOWN_SPEED_THRESHOLD", "infinity",
                                    &QZLSetting::m_fFlyDownSpeedThreshold, -3.5f}),
    [](const ::testing::TestParamInfo<NonFiniteCase>& info) { return info.param.name; });

class SettingNonFiniteRange : public ::testing::TestWithParam<const char*> {};

// One non-finite piece rejects the whole rectangle. The built-in 0,0,640,480 is then widened by
// the margin of 50: x -50, w 740.
TEST_P(SettingNonFiniteRange, IsReportedAndTheBuiltInRangeIsWidened) {
  QZLSettingMap map = fullGeneralMap();
  map["GAME_RANGE"] = GetParam();
  QZLSetting setting;
  setting.readGeneralSettings(map);
  EXPECT_EQ(setting.m_rcGameRange.x, 0.0f);
  EXPECT_EQ(setting.m_rcGameRange.y, 0.0f);
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  EXPECT_EQ(setting.m_rcGameRange.h, 480.0f);
  EXPECT_EQ(setting.m_rcScreenOut.x, -50.0f);
  EXPECT_EQ(setting.m_rcScreenOut.w, 740.0f);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  EXPECT_NE(recorder::boxes()[0].text.find(std::string("GAME_RANGE must be four finite numbers, not ") + GetParam()),
            std::string::npos)
      << recorder::boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingNonFiniteRange,
                         ::testing::Values("nan,nan,nan,nan", "0,0,inf,480", "0,-inf,640,480", "1e39,0,640,480"));

// These built-in values hold only until readGeneralSettings runs, since absent keys overwrite them
// with missing-key results.
TEST(SettingGeneral, BuiltInValuesBeforeAnyFileIsRead) {
  const QZLSetting setting;
  EXPECT_EQ(setting.m_nWindowWidth, 640);
  EXPECT_EQ(setting.m_nWindowHeight, 480);
  EXPECT_EQ(setting.m_nTileSize, 32);
  EXPECT_EQ(setting.m_rcGameRange.h, 480.0f);
  EXPECT_EQ(setting.m_fFlyDownSpeedThreshold, -3.5f);
  EXPECT_FALSE(setting.m_bFullScreen);
  EXPECT_TRUE(setting.m_bPlaySE);
  EXPECT_TRUE(setting.m_vecStages.empty());
}

}  // namespace
