// The game's settings: the three setting files read at start-up, what a
// missing or odd file gives, and the sample data.
#include <gtest/gtest.h>

#include <algorithm>

#include "GSetting.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"

namespace {

using testing_support::TempWorkDir;

// The full General.txt that most tests use. Its GAME_RANGE height of 448 lets the non-finite cases
// tell it apart from the built-in 480, and the erase below needs "TILE_SIZE=32" to match word for
// word.
const std::vector<std::string> kGeneral = {
    "WINDOW_WIDTH=640", "WINDOW_HEIGHT=480", "BIT_PER_PIXELS=32", "GAME_RANGE=0,0,640,448",
    "TILE_SIZE=32",     "SCREEN_OUT_MERGIN=100", "RESIST=2.0", "GRAVITY=0.45",
};
// Only the two walking keys. These tests check no other player value read from this file.
const std::vector<std::string> kPlayer = {"WALK_MAX_SPEED=4.0", "WALK_ACCEL=0.5"};

// One row of the stage table. name becomes the test's suffix, so it must be a valid identifier.
// mapSetting is written as MapSetting.txt, and stageLine and stages are what GSetting must hold
// afterwards.
struct StageCase {
  const char* name;
  std::vector<std::string> mapSetting;
  std::int32_t stageLine;
  std::vector<std::vector<std::int32_t>> stages;
};

class SettingGameStages : public ::testing::TestWithParam<StageCase> {};

// The general and player files stay fixed, so only MapSetting.txt changes from row to row.
TEST_P(SettingGameStages, StageLineCountsTheListsAndMissingListsRead123456) {
  TempWorkDir dir;
  dir.writeLines("data/General.txt", kGeneral);
  dir.writeLines("data/PlayerSetting.txt", kPlayer);
  dir.writeLines("data/maps/MapSetting.txt", GetParam().mapSetting);
  // Building GSetting reads the three files from the working directory, so dir must exist and be
  // written before this line.
  const GSetting setting;
  EXPECT_EQ(setting.m_nStageLine, GetParam().stageLine);
  EXPECT_EQ(setting.m_vecStages, GetParam().stages);
  // No message box: neither a missing list nor an odd count is reported.
  EXPECT_TRUE(recorder::boxes().empty());
}

// What 999 unwritten lists read: each list holds the single value 123456. The missing-count case
// and the capped case both compare against it.
const std::vector<std::vector<std::int32_t>> k999Missing(999, std::vector<std::int32_t>{123456});

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingGameStages,
    ::testing::Values(
        StageCase{"SecondListMissing", {"STAGE_LINE=2", "STAGE00=1,2,3"}, 2, {{1, 2, 3}, {123456}}},
        StageCase{"ListsBeyondTheCountIgnored", {"STAGE_LINE=1", "STAGE00=4", "STAGE01=5"}, 1, {{4}}},
        StageCase{"ZeroReadsNoList", {"STAGE_LINE=0", "STAGE00=1"}, 0, {}},
        StageCase{"NegativeReadsNoList", {"STAGE_LINE=-3"}, -3, {}},
        StageCase{"MissingCountReads999Lists", {"STAGE00=1"}, 999,
                  [] {
                    // Only STAGE00 is written, so list 0 reads {1} and the other 998 keep 123456.
                    auto stages = k999Missing;
                    stages[0] = {1};
                    return stages;
                  }()},
        // Nothing reads the lists; a huge count must not stall start-up.
        StageCase{"HugeCountCappedAt999Lists", {"STAGE_LINE=2000000000"}, 2000000000, k999Missing},
        StageCase{"TenthListKeyHasThreeDigits",
                  {"STAGE_LINE=11", "STAGE09=9", "STAGE010=10", "STAGE10=99"},
                  11,
                  {{123456}, {123456}, {123456}, {123456}, {123456}, {123456}, {123456}, {123456}, {123456},
                   {9}, {10}}}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; });

// Keys are looked up only in their own file. WALK_MAX_SPEED=7 in General.txt is not a player
// value, and TILE_SIZE=16 in PlayerSetting.txt does not replace 32.
TEST(SettingGame, KeysOfOneFileAreNotSeenInTheNext) {
  TempWorkDir dir;
  std::vector<std::string> general = kGeneral;
  general.push_back("WALK_MAX_SPEED=7");
  dir.writeLines("data/General.txt", general);
  dir.writeLines("data/PlayerSetting.txt", {"WALK_ACCEL=0.5", "TILE_SIZE=16"});
  dir.writeLines("data/maps/MapSetting.txt", {"STAGE_LINE=0"});
  const GSetting setting;
  // The 7 is ignored, so the speed is the missing value 999, while WALK_ACCEL still reads 0.5 from
  // its own file.
  EXPECT_EQ(setting.m_fWalkMaxSpeed, 999.0f);
  EXPECT_EQ(setting.m_fWalkAccel, 0.5f);
  EXPECT_EQ(setting.m_nTileSize, 32);
}

TEST(SettingGame, GeneralWithoutTileSizeGives999) {
  TempWorkDir dir;
  std::vector<std::string> general = kGeneral;
  // The entry must be in kGeneral word for word, since erasing the end() iterator that find
  // returns on a miss is undefined.
  general.erase(std::find(general.begin(), general.end(), "TILE_SIZE=32"));
  dir.writeLines("data/General.txt", general);
  dir.writeLines("data/PlayerSetting.txt", kPlayer);
  dir.writeLines("data/maps/MapSetting.txt", {"STAGE_LINE=0"});
  const GSetting setting;
  EXPECT_EQ(setting.m_nTileSize, 999);
  // A key missing from a file that does exist gives 999 without a message box, unlike a missing
  // file.
  EXPECT_TRUE(recorder::boxes().empty());
}

// No file is written, so every open fails. The four boxes arrive in reading order: General.txt,
// then the GAME_RANGE report, then the player file, then the map file.
TEST(SettingGame, MissingFilesAreReportedAndEveryValueIsItsMissingValue) {
  TempWorkDir dir;
  const GSetting setting;
  const std::vector<recorder::Box>& boxes = recorder::boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // Paths in the messages use backslash separators.
  EXPECT_EQ(boxes[0].text, "Cannot open file[data\\General.txt]");
  // GAME_RANGE has no number at all: reported, and the built-in range kept.
  EXPECT_NE(boxes[1].text.find("GAME_RANGE"), std::string::npos);
  EXPECT_EQ(boxes[2].text, "Cannot open file[data\\PlayerSetting.txt]");
  EXPECT_EQ(boxes[3].text, "Cannot open file[data\\maps\\MapSetting.txt]");
  // Every number whose key cannot be read falls back to 999, ints and floats alike.
  EXPECT_EQ(setting.m_nWindowWidth, 999);
  EXPECT_EQ(setting.m_nTileSize, 999);
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  EXPECT_EQ(setting.m_rcGameRange.h, 480.0f);
  EXPECT_EQ(setting.m_fResist, 999.0f);
  // The flag reads false when its file is missing.
  EXPECT_FALSE(setting.m_bPlayBGM);
  EXPECT_EQ(setting.m_fWalkMaxSpeed, 999.0f);
  EXPECT_EQ(setting.m_fJumpAccel, 999.0f);
  // The stage count also falls back to 999, which then gives 999 missing lists.
  EXPECT_EQ(setting.m_nStageLine, 999);
  EXPECT_EQ(setting.m_vecStages, k999Missing);
}

TEST(SettingGame, LfOnlyGeneralHidesEveryKeyAfterTheFirst) {
  TempWorkDir dir;
  // write stores the text exactly as given, with bare line feeds and no carriage returns.
  dir.write("data/General.txt", "TILE_SIZE=16\nWINDOW_WIDTH=800\n");
  dir.writeLines("data/PlayerSetting.txt", kPlayer);
  dir.writeLines("data/maps/MapSetting.txt", {"STAGE_LINE=0"});
  const GSetting setting;
  // The whole file is one line: TILE_SIZE reads "16\nWINDOW_WIDTH" (16).
  EXPECT_EQ(setting.m_nTileSize, 16);
  // WINDOW_WIDTH sits inside TILE_SIZE's value, so its own lookup finds nothing and it reads 999.
  EXPECT_EQ(setting.m_nWindowWidth, 999);
}

TEST(SettingGame, ValueThatIsNoNumberIsTakenAsReadAndLoggedWithFileKeyAndText) {
  TempWorkDir dir;
  // log is created before GSetting and lives through the read. The test then reads the entry back
  // from qzllib-log.txt.
  QZLLog log;
  dir.writeLines("data/General.txt", kGeneral);
  dir.writeLines("data/PlayerSetting.txt", {"WALK_MAX_SPEED=abc", "WALK_ACCEL=0.5"});
  dir.writeLines("data/maps/MapSetting.txt", {"STAGE_LINE=0"});
  const GSetting setting;
  // "abc" is not replaced by 999: the value taken is 0, as read.
  EXPECT_EQ(setting.m_fWalkMaxSpeed, 0.0f);
  EXPECT_EQ(setting.m_fWalkAccel, 0.5f);
  const std::string logged = dir.read("qzllib-log.txt");
  // rfind(prefix, 0) == 0 is a starts-with check, so the text after the key and value is not
  // fixed.
  EXPECT_EQ(logged.rfind("data\\PlayerSetting.txt: WALK_MAX_SPEED=abc: ", 0), 0u) << logged;
  // Exactly one newline means only the bad value is logged, none of the good ones.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  EXPECT_TRUE(recorder::boxes().empty());
}

// file is the path as the message spells it, with backslashes. key is the name the message must
// carry.
struct NonFiniteFileCase {
  const char* name;
  const char* file;
  std::vector<std::string> general;
  std::vector<std::string> player;
  const char* key;
};

class SettingGameNonFinite : public ::testing::TestWithParam<NonFiniteFileCase> {};

// Each row spoils one value with nan in one file. The other file is the good sample, so its values
// still read normally.
TEST_P(SettingGameNonFinite, IsReportedWithItsFileAndTheBuiltInValueUsed) {
  TempWorkDir dir;
  dir.writeLines("data/General.txt", GetParam().general);
  dir.writeLines("data/PlayerSetting.txt", GetParam().player);
  dir.writeLines("data/maps/MapSetting.txt", {"STAGE_LINE=0"});
  const GSetting setting;
  // The width is 640 either way, from the file or from the built-in range. Only the height and the
  // walking speed tell the rows apart.
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  // 448 comes from kGeneral's GAME_RANGE, and the nan row falls back to the built-in height 480.
  // In the same way, the good player file gives 4.0 and the nan speed reads 0.
  EXPECT_EQ(setting.m_rcGameRange.h, GetParam().general == kGeneral ? 448.0f : 480.0f);
  EXPECT_EQ(setting.m_fWalkMaxSpeed, GetParam().player == kPlayer ? 4.0f : 0.0f);
  ASSERT_EQ(recorder::boxes().size(), 1u);
  const std::string& text = recorder::boxes()[0].text;
  EXPECT_NE(text.find(std::string(GetParam().file) + ": " + GetParam().key + " must be"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingGameNonFinite,
    ::testing::Values(
        NonFiniteFileCase{"GameRange",
                          "data\\General.txt",
                          {"WINDOW_WIDTH=640", "WINDOW_HEIGHT=480", "BIT_PER_PIXELS=32", "GAME_RANGE=nan,nan,nan,nan",
                           "TILE_SIZE=32", "SCREEN_OUT_MERGIN=100", "RESIST=2.0", "GRAVITY=0.45"},
                          kPlayer,
                          "GAME_RANGE"},
        NonFiniteFileCase{"WalkingSpeed", "data\\PlayerSetting.txt", kGeneral,
                          {"WALK_MAX_SPEED=nan", "WALK_ACCEL=0.5"}, "WALK_MAX_SPEED"}),
    [](const ::testing::TestParamInfo<NonFiniteFileCase>& info) { return info.param.name; });

TEST(SettingGame, SampleDataHoldsEveryKeyWithPlayableValues) {
  // With true the directory already holds the sample data: nothing is written here, and reading it
  // raises no box.
  TempWorkDir dir(true);
  QZLLog log;
  const GSetting setting;
  EXPECT_TRUE(recorder::boxes().empty());
  // Every value reads as it is written.
  EXPECT_EQ(dir.read("qzllib-log.txt"), "");
  EXPECT_EQ(setting.m_nWindowWidth, 640);
  EXPECT_EQ(setting.m_nWindowHeight, 480);
  EXPECT_EQ(setting.m_nBitPerPixels, 32);
  EXPECT_EQ(setting.m_rcGameRange.x, 0.0f);
  EXPECT_EQ(setting.m_rcGameRange.y, 0.0f);
  EXPECT_EQ(setting.m_rcGameRange.w, 640.0f);
  EXPECT_EQ(setting.m_rcGameRange.h, 448.0f);
  EXPECT_EQ(setting.m_nTileSize, 32);
  EXPECT_EQ(setting.m_nScreenOutMargin, 100);
  // The off-screen rectangle grows the game range by the margin on every side: x = 0 - 100 = -100,
  // w = 640 + 2 × 100 = 840, h = 448 + 2 × 100 = 648.
  EXPECT_EQ(setting.m_rcScreenOut.x, -100.0f);
  EXPECT_EQ(setting.m_rcScreenOut.w, 840.0f);
  EXPECT_EQ(setting.m_rcScreenOut.h, 648.0f);
  EXPECT_EQ(setting.m_fResist, 2.0f);
  EXPECT_EQ(setting.m_fGravity, 0.45f);
  // No key of the sample may fall back to a missing value.
  for (float f : {setting.m_fFallMaxSpeed, setting.m_fWallBoundReflection, setting.m_fFloorBoundReflection,
                  setting.m_fFlyDownSpeedThreshold, setting.m_fWalkMaxSpeed, setting.m_fWalkAccel,
                  setting.m_fAirMaxSpeed, setting.m_fAirAccel, setting.m_fJumpSpeed, setting.m_fJumpAccel}) {
    // 999 is the value a missing key gives.
    EXPECT_NE(f, 999.0f);
  }
  EXPECT_GT(setting.m_fWalkMaxSpeed, 0.0f);
  // With a tile size of 32, the walking speed must stay below 16.
  EXPECT_LT(setting.m_fWalkMaxSpeed, static_cast<float>(setting.m_nTileSize) / 2.0f);
  EXPECT_FALSE(setting.m_bFullScreen);
  EXPECT_TRUE(setting.m_bPlaySE);
  EXPECT_TRUE(setting.m_bPlayBGM);
  // Five stage lists, each non-empty and free of the 123456 that an unread list holds.
  EXPECT_EQ(setting.m_nStageLine, 5);
  ASSERT_EQ(setting.m_vecStages.size(), 5u);
  for (const std::vector<std::int32_t>& stage : setting.m_vecStages) {
    EXPECT_FALSE(stage.empty());
    EXPECT_EQ(std::count(stage.begin(), stage.end(), 123456), 0);
  }
}

}  // namespace
